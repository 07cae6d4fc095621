#include "league/settings.h"

#include "league/criteria.h"
#include "text/encoding.h"
#include "text/utf8.h"

namespace punktomat {

namespace {

bool accepts_flag(std::string_view v) { return v == "0" || v == "1"; }
bool accepts_integer(std::string_view v) { return text::parse_integer_text(v).has_value(); }
bool accepts_any(std::string_view) { return true; }
bool accepts_not_empty(std::string_view v) { return !v.empty(); }
bool accepts_one_character(std::string_view v) { return text::valid_utf8(v) && text::utf8_length(v) == 1; }
bool accepts_encoding(std::string_view v) { return text::canonical_encoding(v).has_value(); }
bool accepts_criteria_list(std::string_view v) { return league::parse_criteria_list(v).has_value(); }
bool accepts_head_to_head_list(std::string_view v) { return league::parse_head_to_head_list(v).has_value(); }

constexpr std::string_view kFlag = "0 (nie) albo 1 (tak)";
constexpr std::string_view kInteger = "liczba całkowita";

// Reference-returning accessors as plain function pointers, so the table stays data.
#define FLAG(section, field, key, default_value, meaning)                                                                         \
  SettingDescriptor {                                                                                                    \
    section, key, default_value, [](Settings& u) -> Int& { return u.field; }, nullptr, nullptr, nullptr, kFlag, meaning, \
        accepts_flag                                                                                                  \
  }
#define NUMBER_SETTING(section, field, key, default_value, meaning)                                                                 \
  SettingDescriptor {                                                                                              \
    section, key, default_value, [](Settings& u) -> Int& { return u.field; }, nullptr, nullptr, nullptr, kInteger, \
        meaning, accepts_integer                                                                                \
  }
#define NUMBER_SETTING_FOR(section, field, key, index, suffix, default_value, meaning)                                         \
  SettingDescriptor {                                                                                              \
    section, key suffix, default_value, [](Settings& u) -> Int& { return u.field[index]; }, nullptr, nullptr, \
        nullptr, kFlag, meaning, accepts_flag                                                                   \
  }
#define TEXT_SETTING(section, field, key, default_value, allowed, meaning, accepts_value)                                               \
  SettingDescriptor {                                                                                                   \
    section, key, default_value, nullptr, [](const Settings& u) -> const std::string& { return u.field; },              \
        [](Settings& u, std::string_view t) { u.field = std::string(t); }, nullptr, allowed, meaning, accepts_value \
  }

constexpr std::string_view kScoringSection = kSettingsSections[0];
constexpr std::string_view kCriteriaSection = kSettingsSections[1];
constexpr std::string_view kTablesSection = kSettingsSections[2];
constexpr std::string_view kMarksSection = kSettingsSections[3];

constexpr std::array<SettingDescriptor, 53> kTable = {
    NUMBER_SETTING(kScoringSection, points_per_win, "punkty_za_zwyciestwo", "3", "punkty za zwycięstwo (3 w systemie 3-1-0, 2 w systemie 2-1-0)"),
    FLAG(kScoringSection, polish_system, "system_polski", "0",
         "system polski: zwycięstwo 2 pkt, 3 bramkami lub więcej 3 pkt, a przegrany traci punkt"),
    FLAG(kScoringSection, albanian_system, "system_albanski", "0", "system albański: zwycięstwo gości za 3 pkt, gospodarzy za 2"),
    FLAG(kScoringSection, bulgarian_system, "system_bulgarski", "0", "system bułgarski: remis 0-0 bez punktów"),
    FLAG(kScoringSection, french_system, "system_francuski", "0", "system francuski: dodatkowy punkt za co najmniej 3 zdobyte bramki"),
    FLAG(kScoringSection, greek_system, "system_grecki", "0", "system grecki: 3 pkt za zwycięstwo, 2 za remis, 1 za porażkę"),
    FLAG(kScoringSection, iraqi_system, "system_iracki", "0", "system iracki: 4 pkt za zwycięstwo 3 bramkami lub więcej"),
    FLAG(kScoringSection, irish_system, "system_irlandzki", "0", "system irlandzki: zwycięstwo na wyjeździe za 4 pkt, remis na wyjeździe za 2"),
    FLAG(kScoringSection, soviet_system, "system_radziecki", "0", "system radziecki: remisy ponad limit_remisow nie dają punktu"),
    NUMBER_SETTING(kScoringSection, draw_limit, "limit_remisow", "10", "limit remisów dający punkty w systemie radzieckim"),
    FLAG(kCriteriaSection, points_criterion, "liczba_punktow", "1", "kryterium podstawowe: liczba punktów"),
    FLAG(kCriteriaSection, points_average, "srednia_punktow", "0", "kryterium podstawowe: średnia punktów na mecz"),
    FLAG(kCriteriaSection, points_ratio, "iloraz_punktow", "0", "kryterium podstawowe: punkty przez największą możliwą liczbę punktów"),
    FLAG(kCriteriaSection, head_to_head_criterion, "kryterium_meczow_bezposrednich", "1", "mecze bezpośrednie (minitabelka drużyn równych punktami)"),
    FLAG(kCriteriaSection, head_to_head_only_when_all_played, "kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie", "1",
         "minitabelka tylko, gdy te drużyny rozegrały już wszystkie mecze między sobą"),
    FLAG(kCriteriaSection, repeat_head_to_head_criterion, "powtarzaj_kryterium_meczow_bezposrednich", "0",
         "kolejna, mniejsza minitabelka dla drużyn, których poprzednia nie rozdzieliła"),
    FLAG(kCriteriaSection, goal_ratio_criterion, "kryterium_ilorazu_bramek", "0", "iloraz bramek (zdobyte przez stracone)"),
    FLAG(kCriteriaSection, goal_difference_criterion, "kryterium_roznicy_bramek", "1", "różnica bramek"),
    FLAG(kCriteriaSection, goals_for_criterion, "kryterium_bramek_zdobytych", "1", "bramki zdobyte"),
    FLAG(kCriteriaSection, wins_criterion, "kryterium_liczby_zwyciestw", "1", "liczba zwycięstw"),
    FLAG(kCriteriaSection, away_wins_criterion, "kryterium_liczby_zwyciestw_na_wyjezdzie", "1", "liczba zwycięstw na wyjeździe"),
    FLAG(kCriteriaSection, ranking_criterion, "kryterium_rankingu", "0", "ranking z kolumny rankingu pliku"),
    FLAG(kCriteriaSection, draw_of_lots_criterion, "kryterium_losowania", "0", "losowanie na końcu (przy każdym przebiegu od nowa)"),
    NUMBER_SETTING_FOR(kCriteriaSection, head_to_head_goal_difference_criterion, "kryterium_roznicy_bramek_w_minitabelce", 0, "_dla_2", "1",
               "w minitabelce dwóch drużyn: różnica bramek"),
    NUMBER_SETTING_FOR(kCriteriaSection, head_to_head_away_goals_for_criterion, "kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce", 0, "_dla_2", "0",
               "w minitabelce dwóch drużyn: bramki zdobyte na wyjeździe"),
    NUMBER_SETTING_FOR(kCriteriaSection, head_to_head_goals_for_criterion, "kryterium_bramek_zdobytych_w_minitabelce", 0, "_dla_2", "0",
               "w minitabelce dwóch drużyn: bramki zdobyte"),
    NUMBER_SETTING_FOR(kCriteriaSection, head_to_head_goal_difference_criterion, "kryterium_roznicy_bramek_w_minitabelce", 1, "_dla_3", "1",
               "w minitabelce trzech i więcej drużyn: różnica bramek"),
    NUMBER_SETTING_FOR(kCriteriaSection, head_to_head_away_goals_for_criterion, "kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce", 1, "_dla_3", "0",
               "w minitabelce trzech i więcej drużyn: bramki zdobyte na wyjeździe"),
    NUMBER_SETTING_FOR(kCriteriaSection, head_to_head_goals_for_criterion, "kryterium_bramek_zdobytych_w_minitabelce", 1, "_dla_3", "0",
               "w minitabelce trzech i więcej drużyn: bramki zdobyte"),
    FLAG(kCriteriaSection, away_goals_criterion, "kryterium_bramek_wyjazdowych", "0", "bramki zdobyte na wyjeździe (we wszystkich meczach)"),
    FLAG(kCriteriaSection, fewer_goals_against_criterion, "kryterium_mniej_bramek_straconych", "0", "mniej bramek straconych"),
    FLAG(kCriteriaSection, fewer_matches_criterion, "kryterium_mniej_meczow", "0", "mniej rozegranych meczów"),
    FLAG(kCriteriaSection, alphabetical_criterion, "kryterium_alfabetyczne", "0", "kolejność alfabetyczna nazw (polski alfabet)"),
    // Parsed once, here, into the order the standings apply.
    SettingDescriptor{kCriteriaSection, "kolejnosc_kryteriow", "", nullptr,
                   [](const Settings& u) -> const std::string& { return u.criteria_order.text(); },
                   [](Settings& u, std::string_view t) { u.criteria_order.set(t); }, accepts_criteria_list,
                   "pusta albo nazwy kryteriów oddzielone przecinkami: mecze_bezposrednie, iloraz_bramek, "
                   "roznica_bramek, bramki_zdobyte, bramki_wyjazdowe, mniej_bramek_straconych, zwyciestwa, "
                   "zwyciestwa_na_wyjezdzie, mniej_meczow, ranking, alfabetycznie, losowanie",
                   "własna kolejność kryteriów; pusta: kolejność stała", accepts_criteria_list},
    TEXT_SETTING(kCriteriaSection, preset, "regulamin", "", "identyfikator regulaminu (punktomat --regulaminy) albo pusta",
          "regulamin, według którego ostatnio ustawiono kryteria (tylko do pokazania w oknie)", accepts_any),
    // Last of its section, so a file written before it existed reads the same.
    SettingDescriptor{kCriteriaSection, "kolejnosc_minitabeli", "", nullptr,
                   [](const Settings& u) -> const std::string& { return u.head_to_head_order.text(); },
                   [](Settings& u, std::string_view t) { u.head_to_head_order.set(t); }, accepts_head_to_head_list,
                   "pusta albo nazwy kryteriów minitabelki oddzielone przecinkami: roznica_bramek, "
                   "bramki_wyjazdowe, bramki_zdobyte",
                   "własna kolejność kryteriów w minitabelce; pusta: kolejność stała", accepts_head_to_head_list},
    FLAG(kTablesSection, output_essential_table, "wynik_jako_tabela_istotna", "1", "tabela istotna (kolumny kryteriów, które rozstrzygały)"),
    FLAG(kTablesSection, output_standard_table, "wynik_jako_tabela_standardowa", "1", "tabela standardowa"),
    FLAG(kTablesSection, output_full_table, "wynik_jako_tabela_pelna", "1", "tabela pełna (osobno mecze u siebie i na wyjeździe)"),
    FLAG(kTablesSection, output_sorted_cross_table, "wynik_jako_posortowana_tabela_krzyzowa", "0", "tabela krzyżowa w kolejności miejsc"),
    FLAG(kTablesSection, save_txt_file, "zapis_wyniku_do_pliku_txt", "1", "zapis tabel do plików .txt w katalogu Tabele"),
    FLAG(kTablesSection, save_csv_file, "zapis_wyniku_do_pliku_csv", "1", "zapis tabel do plików .csv w katalogu Tabele"),
    FLAG(kTablesSection, save_html_file, "zapis_wyniku_do_pliku_html", "0", "zapis strony WWW Tabele/<liga>.html"),
    FLAG(kTablesSection, save_json_file, "zapis_wyniku_do_pliku_json", "0", "zapis danych tabel Tabele/<liga>.json"),
    // Last of its section: a new file then reads like an older one that got
    // the key added at its section's end.
    FLAG(kTablesSection, output_explanation, "wynik_jako_wyjasnienie", "0", "wyjaśnienie kolejności po tabelach"),
    TEXT_SETTING(kTablesSection, competition_title, "tytul_rozgrywek", "", "dowolny tekst; pusty: nazwa ligi",
                 "tytuł tabel na stronie WWW, w PDF, na wydruku i obrazie (np. Klasa A 2024/25, grupa 1)", accepts_any),
    TEXT_SETTING(kMarksSection, score_separator, "separator_wyniku", "-", "niepusty tekst, zwykle - albo :",
          "znak między bramkami gospodarza i gościa w komórce wyniku (2-1)", accepts_not_empty),
    TEXT_SETTING(kMarksSection, walkover_mark_text, "oznaczenie_walkowera", "*", "dowolny tekst; pusty: żaden mecz nie jest walkowerem",
          "znak walkowera dopisany do wyniku (3-0*)", accepts_any),
    TEXT_SETTING(kMarksSection, input_csv_separator, "separator_danych_w_pliku_csv_z_danymi", ";", "jeden znak, zwykle ; albo ,",
          "znak oddzielający pola w pliku CSV z danymi", accepts_one_character),
    FLAG(kMarksSection, skip_first_line, "pomin_1_linie_w_pliku_csv_z_danymi", "0", "pierwszy wiersz pliku to nagłówki, nie drużyna"),
    FLAG(kMarksSection, skip_first_column, "pomin_1_kolumne_w_pliku_csv_z_danymi", "0", "pierwsza kolumna pliku to numery, nie nazwy drużyn"),
    TEXT_SETTING(kMarksSection, character_encoding, "kodowanie_znakow", "utf-8-sig",
          "utf-8-sig, windows-1250, iso-8859-2, mac_latin2, iso-8859-1, windows-1251, windows-1252, windows-1257, "
          "ascii",
          "kodowanie znaków pliku z danymi", accepts_encoding),
    FLAG(kMarksSection, same_output_encoding, "takie_samo_kodowanie_wynikowe", "0", "pliki z tabelami w kodowaniu pliku z danymi (inaczej UTF-8)"),
};

#undef FLAG
#undef NUMBER_SETTING
#undef NUMBER_SETTING_FOR
#undef TEXT_SETTING

}  // namespace

std::string setting_key(std::string_view t) {
  std::string result(t);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return result;
}

Settings::Settings() {
  for (const SettingDescriptor& o : kTable) {
    if (o.number != nullptr) {
      o.number(*this) = *text::parse_integer_text(o.default_value);
    } else {
      o.set_text(*this, o.default_value);
    }
  }
}

const std::array<SettingDescriptor, 53>& settings_table() { return kTable; }

const SettingDescriptor* find_setting(std::string_view key) {
  const std::string sought = setting_key(key);
  for (const SettingDescriptor& o : kTable) {
    if (o.key == sought) {
      return &o;
    }
  }
  return nullptr;
}

bool set_for_run(Settings& u, const SettingDescriptor& o, std::string_view value) {
  if (o.accepts != nullptr && !o.accepts(value)) {
    return false;
  }
  if (o.number != nullptr) {
    o.number(u) = *text::parse_integer_text(value);
  } else {
    o.set_text(u, value);
  }
  return true;
}

std::string output_encoding(const Settings& u) {
  if (!enabled(u.same_output_encoding)) {
    return "utf-8";
  }
  return u.character_encoding == "utf-8-sig" ? std::string("utf-8") : u.character_encoding;
}

}  // namespace punktomat
