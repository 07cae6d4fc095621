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
#define FLAG(sekcja, pole, domyslna, meaning)                                                                         \
  OpisUstawienia {                                                                                                    \
    sekcja, #pole, domyslna, [](Ustawienia& u) -> Int& { return u.pole; }, nullptr, nullptr, nullptr, kFlag, meaning, \
        accepts_flag                                                                                                  \
  }
#define LICZBA(sekcja, pole, domyslna, meaning)                                                                 \
  OpisUstawienia {                                                                                              \
    sekcja, #pole, domyslna, [](Ustawienia& u) -> Int& { return u.pole; }, nullptr, nullptr, nullptr, kInteger, \
        meaning, accepts_integer                                                                                \
  }
#define LICZBA_DLA(sekcja, pole, indeks, przyrostek, domyslna, meaning)                                         \
  OpisUstawienia {                                                                                              \
    sekcja, #pole przyrostek, domyslna, [](Ustawienia& u) -> Int& { return u.pole[indeks]; }, nullptr, nullptr, \
        nullptr, kFlag, meaning, accepts_flag                                                                   \
  }
#define TEKST(sekcja, pole, domyslna, allowed, meaning, accepts_value)                                               \
  OpisUstawienia {                                                                                                   \
    sekcja, #pole, domyslna, nullptr, [](const Ustawienia& u) -> const std::string& { return u.pole; },              \
        [](Ustawienia& u, std::string_view t) { u.pole = std::string(t); }, nullptr, allowed, meaning, accepts_value \
  }

constexpr std::string_view kSP = sekcje_ustawien[0];
constexpr std::string_view kKr = sekcje_ustawien[1];
constexpr std::string_view kTa = sekcje_ustawien[2];
constexpr std::string_view kOz = sekcje_ustawien[3];

constexpr std::array<OpisUstawienia, 52> kTabela = {
    LICZBA(kSP, punkty_za_zwyciestwo, "3", "punkty za zwycięstwo (3 w systemie 3-1-0, 2 w systemie 2-1-0)"),
    FLAG(kSP, system_polski, "0",
         "system polski: zwycięstwo 2 pkt, 3 bramkami lub więcej 3 pkt, a przegrany traci punkt"),
    FLAG(kSP, system_albanski, "0", "system albański: zwycięstwo gości za 3 pkt, gospodarzy za 2"),
    FLAG(kSP, system_bulgarski, "0", "system bułgarski: remis 0-0 bez punktów"),
    FLAG(kSP, system_francuski, "0", "system francuski: dodatkowy punkt za co najmniej 3 zdobyte bramki"),
    FLAG(kSP, system_grecki, "0", "system grecki: 3 pkt za zwycięstwo, 2 za remis, 1 za porażkę"),
    FLAG(kSP, system_iracki, "0", "system iracki: 4 pkt za zwycięstwo 3 bramkami lub więcej"),
    FLAG(kSP, system_irlandzki, "0", "system irlandzki: zwycięstwo na wyjeździe za 4 pkt, remis na wyjeździe za 2"),
    FLAG(kSP, system_radziecki, "0", "system radziecki: remisy ponad limit_remisow nie dają punktu"),
    LICZBA(kSP, limit_remisow, "10", "limit remisów dający punkty w systemie radzieckim"),
    FLAG(kKr, liczba_punktow, "1", "kryterium podstawowe: liczba punktów"),
    FLAG(kKr, srednia_punktow, "0", "kryterium podstawowe: średnia punktów na mecz"),
    FLAG(kKr, iloraz_punktow, "0", "kryterium podstawowe: punkty przez największą możliwą liczbę punktów"),
    FLAG(kKr, kryterium_meczow_bezposrednich, "1", "mecze bezpośrednie (minitabelka drużyn równych punktami)"),
    FLAG(kKr, kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie, "1",
         "minitabelka tylko, gdy te drużyny rozegrały już wszystkie mecze między sobą"),
    FLAG(kKr, powtarzaj_kryterium_meczow_bezposrednich, "0",
         "kolejna, mniejsza minitabelka dla drużyn, których poprzednia nie rozdzieliła"),
    FLAG(kKr, kryterium_ilorazu_bramek, "0", "iloraz bramek (zdobyte przez stracone)"),
    FLAG(kKr, kryterium_roznicy_bramek, "1", "różnica bramek"),
    FLAG(kKr, kryterium_bramek_zdobytych, "1", "bramki zdobyte"),
    FLAG(kKr, kryterium_liczby_zwyciestw, "1", "liczba zwycięstw"),
    FLAG(kKr, kryterium_liczby_zwyciestw_na_wyjezdzie, "1", "liczba zwycięstw na wyjeździe"),
    FLAG(kKr, kryterium_rankingu, "0", "ranking z kolumny rankingu pliku"),
    FLAG(kKr, kryterium_losowania, "0", "losowanie na końcu (przy każdym przebiegu od nowa)"),
    LICZBA_DLA(kKr, kryterium_roznicy_bramek_w_minitabelce, 0, "_dla_2", "1",
               "w minitabelce dwóch drużyn: różnica bramek"),
    LICZBA_DLA(kKr, kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce, 0, "_dla_2", "0",
               "w minitabelce dwóch drużyn: bramki zdobyte na wyjeździe"),
    LICZBA_DLA(kKr, kryterium_bramek_zdobytych_w_minitabelce, 0, "_dla_2", "0",
               "w minitabelce dwóch drużyn: bramki zdobyte"),
    LICZBA_DLA(kKr, kryterium_roznicy_bramek_w_minitabelce, 1, "_dla_3", "1",
               "w minitabelce trzech i więcej drużyn: różnica bramek"),
    LICZBA_DLA(kKr, kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce, 1, "_dla_3", "0",
               "w minitabelce trzech i więcej drużyn: bramki zdobyte na wyjeździe"),
    LICZBA_DLA(kKr, kryterium_bramek_zdobytych_w_minitabelce, 1, "_dla_3", "0",
               "w minitabelce trzech i więcej drużyn: bramki zdobyte"),
    FLAG(kKr, kryterium_bramek_wyjazdowych, "0", "bramki zdobyte na wyjeździe (we wszystkich meczach)"),
    FLAG(kKr, kryterium_mniej_bramek_straconych, "0", "mniej bramek straconych"),
    FLAG(kKr, kryterium_mniej_meczow, "0", "mniej rozegranych meczów"),
    FLAG(kKr, kryterium_alfabetyczne, "0", "kolejność alfabetyczna nazw (polski alfabet)"),
    // Parsed once, here, into the order the standings apply.
    OpisUstawienia{kKr, "kolejnosc_kryteriow", "", nullptr,
                   [](const Ustawienia& u) -> const std::string& { return u.kolejnosc_kryteriow.text(); },
                   [](Ustawienia& u, std::string_view t) { u.kolejnosc_kryteriow.set(t); }, accepts_criteria_list,
                   "pusta albo nazwy kryteriów oddzielone przecinkami: mecze_bezposrednie, iloraz_bramek, "
                   "roznica_bramek, bramki_zdobyte, bramki_wyjazdowe, mniej_bramek_straconych, zwyciestwa, "
                   "zwyciestwa_na_wyjezdzie, mniej_meczow, ranking, alfabetycznie, losowanie",
                   "własna kolejność kryteriów; pusta: kolejność stała", accepts_criteria_list},
    TEKST(kKr, regulamin, "", "identyfikator regulaminu (punktomat --regulaminy) albo pusta",
          "regulamin, według którego ostatnio ustawiono kryteria (tylko do pokazania w oknie)", accepts_any),
    // Last of its section, so a file written before it existed reads the same.
    OpisUstawienia{kKr, "kolejnosc_minitabeli", "", nullptr,
                   [](const Ustawienia& u) -> const std::string& { return u.head_to_head_order.text(); },
                   [](Ustawienia& u, std::string_view t) { u.head_to_head_order.set(t); }, accepts_head_to_head_list,
                   "pusta albo nazwy kryteriów minitabelki oddzielone przecinkami: roznica_bramek, "
                   "bramki_wyjazdowe, bramki_zdobyte",
                   "własna kolejność kryteriów w minitabelce; pusta: kolejność stała", accepts_head_to_head_list},
    FLAG(kTa, wynik_jako_tabela_istotna, "1", "tabela istotna (kolumny kryteriów, które rozstrzygały)"),
    FLAG(kTa, wynik_jako_tabela_standardowa, "1", "tabela standardowa"),
    FLAG(kTa, wynik_jako_tabela_pelna, "1", "tabela pełna (osobno mecze u siebie i na wyjeździe)"),
    FLAG(kTa, wynik_jako_posortowana_tabela_krzyzowa, "0", "tabela krzyżowa w kolejności miejsc"),
    FLAG(kTa, zapis_wyniku_do_pliku_txt, "1", "zapis tabel do plików .txt w katalogu Tabele"),
    FLAG(kTa, zapis_wyniku_do_pliku_csv, "1", "zapis tabel do plików .csv w katalogu Tabele"),
    FLAG(kTa, zapis_wyniku_do_pliku_html, "0", "zapis strony WWW Tabele/<liga>.html"),
    FLAG(kTa, zapis_wyniku_do_pliku_json, "0", "zapis danych tabel Tabele/<liga>.json"),
    // Last of its section: a new file then reads like an older one that got
    // the key added at its section's end.
    FLAG(kTa, wynik_jako_wyjasnienie, "0", "wyjaśnienie kolejności po tabelach"),
    TEKST(kOz, separator_wyniku, "-", "niepusty tekst, zwykle - albo :",
          "znak między bramkami gospodarza i gościa w komórce wyniku (2-1)", accepts_not_empty),
    TEKST(kOz, oznaczenie_walkowera, "*", "dowolny tekst; pusty: żaden mecz nie jest walkowerem",
          "znak walkowera dopisany do wyniku (3-0*)", accepts_any),
    TEKST(kOz, separator_danych_w_pliku_csv_z_danymi, ";", "jeden znak, zwykle ; albo ,",
          "znak oddzielający pola w pliku CSV z danymi", accepts_one_character),
    FLAG(kOz, pomin_1_linie_w_pliku_csv_z_danymi, "0", "pierwszy wiersz pliku to nagłówki, nie drużyna"),
    FLAG(kOz, pomin_1_kolumne_w_pliku_csv_z_danymi, "0", "pierwsza kolumna pliku to numery, nie nazwy drużyn"),
    TEKST(kOz, kodowanie_znakow, "utf-8-sig",
          "utf-8-sig, windows-1250, iso-8859-2, mac_latin2, iso-8859-1, windows-1251, windows-1252, windows-1257, "
          "ascii",
          "kodowanie znaków pliku z danymi", accepts_encoding),
    FLAG(kOz, takie_samo_kodowanie_wynikowe, "0", "pliki z tabelami w kodowaniu pliku z danymi (inaczej UTF-8)"),
};

#undef FLAG
#undef LICZBA
#undef LICZBA_DLA
#undef TEKST

}  // namespace

std::string KluczUstawienia(std::string_view t) {
  std::string wynik(t);
  for (char& c : wynik) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return wynik;
}

Ustawienia::Ustawienia() {
  for (const OpisUstawienia& o : kTabela) {
    if (o.liczba != nullptr) {
      o.liczba(*this) = *text::parse_integer_text(o.domyslna);
    } else {
      o.set_text(*this, o.domyslna);
    }
  }
}

const std::array<OpisUstawienia, 52>& TabelaUstawien() { return kTabela; }

const OpisUstawienia* ZnajdzUstawienie(std::string_view klucz) {
  const std::string szukany = KluczUstawienia(klucz);
  for (const OpisUstawienia& o : kTabela) {
    if (o.klucz == szukany) {
      return &o;
    }
  }
  return nullptr;
}

bool set_for_run(Ustawienia& u, const OpisUstawienia& o, std::string_view value) {
  if (o.accepts != nullptr && !o.accepts(value)) {
    return false;
  }
  if (o.liczba != nullptr) {
    o.liczba(u) = *text::parse_integer_text(value);
  } else {
    o.set_text(u, value);
  }
  return true;
}

std::string KodowanieWynikowe(const Ustawienia& u) {
  if (!wlaczone(u.takie_samo_kodowanie_wynikowe)) {
    return "utf-8";
  }
  return u.kodowanie_znakow == "utf-8-sig" ? std::string("utf-8") : u.kodowanie_znakow;
}

}  // namespace punktomat
