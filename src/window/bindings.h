#pragma once

// The window's controls that stand for a stored setting, as tables of
// {label, element}, and the one table of element ids and their settings keys.
// A criterion's label and setting come from the catalogue of criteria.

#include <array>
#include <string_view>

#include "league/criteria.h"
#include "league/settings.h"

namespace punktomat::window {

struct Control {
  std::string_view label;
  std::string_view element;
};

// A window element id and the key of the stored setting it stands for. The
// element ids are the window's own names; the settings know nothing of them.
struct Element {
  std::string_view element;
  std::string_view key;
};

// A scoring radio: the points per win it sets, and whether its element has a
// system flag of its own (3-1-0 and 2-1-0 have none).
struct ScoringRadio {
  std::string_view label;
  std::string_view element;
  Int points_per_win;
  bool has_flag;
};

// A criterion's check box: its label and setting come from the catalogue.
struct CriterionBox {
  league::Criterion criterion;
  std::string_view element;
};

// The setting bound to `element`, or nullptr when none is.
const SettingDescriptor* element_descriptor(std::string_view element);
// Like element_descriptor, for a table row that must have one: a misspelt key ends
// the program at start-up rather than leave a control bound to nothing.
const SettingDescriptor& element_setting(std::string_view element);
// The setting stored under `klucz`, ending the program when there is none.
const SettingDescriptor& key_setting(std::string_view key);
// The check box of a criterion's switch, built from its catalogue row.
Control criterion_control(const CriterionBox& box);

// The elements of the settings that are not a criterion's switch.
inline constexpr std::array<Element, 36> kElements = {{
    {"-PUNKTACJA_POLSKA-", "system_polski"},
    {"-PUNKTACJA_ALBANSKA-", "system_albanski"},
    {"-PUNKTACJA_BULGARSKA-", "system_bulgarski"},
    {"-PUNKTACJA_FRANCUSKA-", "system_francuski"},
    {"-PUNKTACJA_GRECKA-", "system_grecki"},
    {"-PUNKTACJA_IRACKA-", "system_iracki"},
    {"-PUNKTACJA_IRLANDZKA-", "system_irlandzki"},
    {"-PUNKTACJA_RADZIECKA-", "system_radziecki"},
    {"-LIMIT_REMISOW-", "limit_remisow"},
    {"-LICZBA_PUNKTOW-", "liczba_punktow"},
    {"-SREDNIA_PUNKTOW-", "srednia_punktow"},
    {"-ILORAZ_PUNKTOW-", "iloraz_punktow"},
    {"-MECZE_BEZPOSREDNIE_TYLKO_WSZYSTKIE-", "kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie"},
    {"-POWTARZAJ_MECZE_BEZPOSREDNIE-", "powtarzaj_kryterium_meczow_bezposrednich"},
    {"-MINI_2_ROZNICA_BRAMEK-", "kryterium_roznicy_bramek_w_minitabelce_dla_2"},
    {"-MINI_2_BRAMKI_WYJAZD-", "kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce_dla_2"},
    {"-MINI_2_BRAMKI_ZDOBYTE-", "kryterium_bramek_zdobytych_w_minitabelce_dla_2"},
    {"-MINI_3_ROZNICA_BRAMEK-", "kryterium_roznicy_bramek_w_minitabelce_dla_3"},
    {"-MINI_3_BRAMKI_WYJAZD-", "kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce_dla_3"},
    {"-MINI_3_BRAMKI_ZDOBYTE-", "kryterium_bramek_zdobytych_w_minitabelce_dla_3"},
    {"-TABELA_ISTOTNA-", "wynik_jako_tabela_istotna"},
    {"-TABELA_STANDARDOWA-", "wynik_jako_tabela_standardowa"},
    {"-TABELA_PELNA-", "wynik_jako_tabela_pelna"},
    {"-POSORTOWANA_TABELA_KRZYZOWA-", "wynik_jako_posortowana_tabela_krzyzowa"},
    {"-ZAPIS_DO_PLIKU_TXT-", "zapis_wyniku_do_pliku_txt"},
    {"-ZAPIS_DO_PLIKU_CSV-", "zapis_wyniku_do_pliku_csv"},
    {"-ZAPIS_DO_PLIKU_HTML-", "zapis_wyniku_do_pliku_html"},
    {"-ZAPIS_DO_PLIKU_JSON-", "zapis_wyniku_do_pliku_json"},
    {"-WYJASNIENIE_KOLEJNOSCI-", "wynik_jako_wyjasnienie"},
    {"-TYTUL_ROZGRYWEK-", "tytul_rozgrywek"},
    {"-SEPARATOR_WYNIKU-", "separator_wyniku"},
    {"-OZNACZENIE_WALKOWERA-", "oznaczenie_walkowera"},
    {"-SEPARATOR_DANYCH-", "separator_danych_w_pliku_csv_z_danymi"},
    {"-PIERWSZA_LINIA-", "pomin_1_linie_w_pliku_csv_z_danymi"},
    {"-PIERWSZA_KOLUMNA-", "pomin_1_kolumne_w_pliku_csv_z_danymi"},
    {"-WYNIKOWE_KODOWANIE-", "takie_samo_kodowanie_wynikowe"},
}};

// "Kryteria": in layout order, three rows of 2, 4 and 4.
inline constexpr std::array<ScoringRadio, 10> kScoringRadios = {{
    {"3-1-0", "-PUNKTACJA_3-", 3, false},
    {"2-1-0", "-PUNKTACJA_2-", 2, false},
    {"albański", "-PUNKTACJA_ALBANSKA-", 2, true},
    {"bułgarski", "-PUNKTACJA_BULGARSKA-", 2, true},
    {"francuski", "-PUNKTACJA_FRANCUSKA-", 2, true},
    {"grecki", "-PUNKTACJA_GRECKA-", 3, true},
    {"iracki", "-PUNKTACJA_IRACKA-", 3, true},
    {"irlandzki", "-PUNKTACJA_IRLANDZKA-", 3, true},
    {"polski", "-PUNKTACJA_POLSKA-", 2, true},
    {"radziecki z limitem", "-PUNKTACJA_RADZIECKA-", 2, true},
}};
inline constexpr std::string_view kDrawLimit = "-LIMIT_REMISOW-";

inline constexpr std::array<Control, 3> kPrimaryRadios = {{
    {"liczba punktów", "-LICZBA_PUNKTOW-"},
    {"średnia punktów", "-SREDNIA_PUNKTOW-"},
    {"iloraz punktów", "-ILORAZ_PUNKTOW-"},
}};

// "Kolejne kryteria" in layout order: the head-to-head, its two options, then the rest.
using league::Criterion;
inline constexpr CriterionBox kHeadToHeadBox = {Criterion::head_to_head, "-MECZE_BEZPOSREDNIE-"};
inline constexpr std::array<Control, 2> kHeadToHeadOptions = {{
    {"... tylko gdy rozegrano wszystkie", "-MECZE_BEZPOSREDNIE_TYLKO_WSZYSTKIE-"},
    {"... powtarzaj dla mniejszego podzbioru", "-POWTARZAJ_MECZE_BEZPOSREDNIE-"},
}};
inline constexpr std::array<CriterionBox, 11> kCriterionBoxes = {{
    {Criterion::goal_ratio, "-ILORAZ_BRAMEK-"},
    {Criterion::goal_difference, "-ROZNICA_BRAMEK-"},
    {Criterion::goals_for, "-BRAMKI_ZDOBYTE-"},
    {Criterion::wins, "-ZWYCIESTWA-"},
    {Criterion::away_wins, "-ZWYCIESTWA_WYJAZD-"},
    {Criterion::away_goals, "-BRAMKI_WYJAZDOWE-"},
    {Criterion::fewer_goals_against, "-MNIEJ_BRAMEK_STRACONYCH-"},
    {Criterion::fewer_matches, "-MNIEJ_MECZOW-"},
    {Criterion::alphabetical, "-ALFABETYCZNIE-"},
    {Criterion::ranking, "-RANKING-"},
    {Criterion::draw_of_lots, "-LOSOWANIE-"},
}};

// The mini-table's check boxes, in its order of comparison; labels from the catalogue.
inline constexpr std::array<CriterionBox, 3> kHeadToHead2 = {{
    {Criterion::goal_difference, "-MINI_2_ROZNICA_BRAMEK-"},
    {Criterion::away_goals, "-MINI_2_BRAMKI_WYJAZD-"},
    {Criterion::goals_for, "-MINI_2_BRAMKI_ZDOBYTE-"},
}};
inline constexpr std::array<CriterionBox, 3> kHeadToHead3 = {{
    {Criterion::goal_difference, "-MINI_3_ROZNICA_BRAMEK-"},
    {Criterion::away_goals, "-MINI_3_BRAMKI_WYJAZD-"},
    {Criterion::goals_for, "-MINI_3_BRAMKI_ZDOBYTE-"},
}};

// "Tabele".
inline constexpr std::array<Control, 5> kPreferredTables = {{
    {"tabela istotna", "-TABELA_ISTOTNA-"},
    {"tabela standardowa", "-TABELA_STANDARDOWA-"},
    {"tabela pełna", "-TABELA_PELNA-"},
    {"tabela krzyżowa posortowana według miejsc", "-POSORTOWANA_TABELA_KRZYZOWA-"},
    {"wyjaśnienie kolejności", "-WYJASNIENIE_KOLEJNOSCI-"},
}};
inline constexpr std::array<Control, 4> kSaveToFile = {{
    {"jako plik *.txt", "-ZAPIS_DO_PLIKU_TXT-"},
    {"jako plik *.csv", "-ZAPIS_DO_PLIKU_CSV-"},
    {"jako plik *.html", "-ZAPIS_DO_PLIKU_HTML-"},
    {"jako plik *.json", "-ZAPIS_DO_PLIKU_JSON-"},
}};

// "Tabele", under the files: the title of the published forms, stored exactly as typed.
inline constexpr Control kCompetitionTitle = {"tytuł rozgrywek", "-TYTUL_ROZGRYWEK-"};

// "Ustawienia": text fields stored exactly as typed, then the file's layout.
inline constexpr std::array<Control, 3> kTextFields = {{
    {"separator wyniku", "-SEPARATOR_WYNIKU-"},
    {"oznaczenie walkowera", "-OZNACZENIE_WALKOWERA-"},
    {"separator danych w pliku CSV", "-SEPARATOR_DANYCH-"},
}};
inline constexpr std::array<Control, 2> kFileLayout = {{
    {"pierwszy wiersz to nagłówki (np. nazwy, skróty, numery)", "-PIERWSZA_LINIA-"},
    {"pierwsza kolumna to numery, nazwy drużyn są w drugiej kolumnie", "-PIERWSZA_KOLUMNA-"},
}};
inline constexpr Control kOutputEncoding = {"zastosuj także w plikach wynikowych", "-WYNIKOWE_KODOWANIE-"};

}  // namespace punktomat::window
