#pragma once

// The window's controls that stand for a stored setting, as tables of
// {label, element key}. The setting behind an element comes from the settings
// descriptor table (its window element key), so no control names its setting
// a second time.

#include <array>
#include <string_view>

#include "league/settings.h"

namespace punktomat::window {

struct Kontrolka {
  std::string_view etykieta;
  std::string_view element;
};

// A scoring radio: the points per win it sets, and whether its element has a
// system flag of its own (3-1-0 and 2-1-0 have none).
struct RadioPunktacji {
  std::string_view etykieta;
  std::string_view element;
  Int punkty_za_zwyciestwo;
  bool ma_flage;
};

// The setting bound to `element`, or nullptr when none is.
const OpisUstawienia* OpisElementu(std::string_view element);
// Like OpisElementu, for a table row that must have one: a misspelt key ends
// the program at start-up rather than leave a control bound to nothing.
const OpisUstawienia& UstawienieElementu(std::string_view element);
// The setting stored under `klucz`, ending the program when there is none.
const OpisUstawienia& UstawienieKlucza(std::string_view klucz);

// "Kryteria": in layout order, three rows of 2, 4 and 4.
inline constexpr std::array<RadioPunktacji, 10> kRadiaPunktacji = {{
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
inline constexpr std::string_view kLimitRemisow = "-LIMIT_REMISOW-";

inline constexpr std::array<Kontrolka, 3> kRadiaPodstawowe = {{
    {"liczba punktów", "-LICZBA_PUNKTOW-"},
    {"średnia punktów", "-SREDNIA_PUNKTOW-"},
    {"iloraz punktów", "-ILORAZ_PUNKTOW-"},
}};

inline constexpr std::array<Kontrolka, 14> kKolejneKryteria = {{
    {"mecze bezpośrednie", "-MECZE_BEZPOSREDNIE-"},
    {"... tylko gdy rozegrano wszystkie", "-MECZE_BEZPOSREDNIE_TYLKO_WSZYSTKIE-"},
    {"... powtarzaj dla mniejszego podzbioru", "-POWTARZAJ_MECZE_BEZPOSREDNIE-"},
    {"iloraz bramek", "-ILORAZ_BRAMEK-"},
    {"różnica bramek", "-ROZNICA_BRAMEK-"},
    {"bramki zdobyte", "-BRAMKI_ZDOBYTE-"},
    {"zwycięstwa", "-ZWYCIESTWA-"},
    {"zwycięstwa na wyjeżdzie", "-ZWYCIESTWA_WYJAZD-"},
    {"bramki zdobyte na wyjeździe", "-BRAMKI_WYJAZDOWE-"},
    {"mniej bramek straconych", "-MNIEJ_BRAMEK_STRACONYCH-"},
    {"mniej rozegranych meczów", "-MNIEJ_MECZOW-"},
    {"kolejność alfabetyczna", "-ALFABETYCZNIE-"},
    {"ranking", "-RANKING-"},
    {"losowanie", "-LOSOWANIE-"},
}};

inline constexpr std::array<Kontrolka, 3> kMinitabelka2 = {{
    {"różnica bramek", "-MINI_2_ROZNICA_BRAMEK-"},
    {"bramki zdobyte na wyjeździe", "-MINI_2_BRAMKI_WYJAZD-"},
    {"bramki zdobyte", "-MINI_2_BRAMKI_ZDOBYTE-"},
}};
inline constexpr std::array<Kontrolka, 3> kMinitabelka3 = {{
    {"różnica bramek", "-MINI_3_ROZNICA_BRAMEK-"},
    {"bramki zdobyte na wyjeździe", "-MINI_3_BRAMKI_WYJAZD-"},
    {"bramki zdobyte", "-MINI_3_BRAMKI_ZDOBYTE-"},
}};

// "Tabele".
inline constexpr std::array<Kontrolka, 5> kPreferowaneTabele = {{
    {"tabela istotna", "-TABELA_ISTOTNA-"},
    {"tabela standardowa", "-TABELA_STANDARDOWA-"},
    {"tabela pełna", "-TABELA_PELNA-"},
    {"tabela krzyżowa posortowana według miejsc", "-POSORTOWANA_TABELA_KRZYZOWA-"},
    {"wyjaśnienie kolejności", "-WYJASNIENIE_KOLEJNOSCI-"},
}};
inline constexpr std::array<Kontrolka, 4> kZapisDoPliku = {{
    {"jako plik *.txt", "-ZAPIS_DO_PLIKU_TXT-"},
    {"jako plik *.csv", "-ZAPIS_DO_PLIKU_CSV-"},
    {"jako plik *.html", "-ZAPIS_DO_PLIKU_HTML-"},
    {"jako plik *.json", "-ZAPIS_DO_PLIKU_JSON-"},
}};

// "Ustawienia": text fields stored exactly as typed, then the file's layout.
inline constexpr std::array<Kontrolka, 3> kPolaTekstowe = {{
    {"separator wyniku", "-SEPARATOR_WYNIKU-"},
    {"oznaczenie walkowera", "-OZNACZENIE_WALKOWERA-"},
    {"separator danych w pliku CSV", "-SEPARATOR_DANYCH-"},
}};
inline constexpr std::array<Kontrolka, 2> kUkladPliku = {{
    {"pierwszy wiersz to nagłówki (np. nazwy, skróty, numery)", "-PIERWSZA_LINIA-"},
    {"pierwsza kolumna to numery, nazwy drużyn są w drugiej kolumnie", "-PIERWSZA_KOLUMNA-"},
}};
inline constexpr Kontrolka kKodowanieWynikowe = {"zastosuj także w plikach wynikowych", "-WYNIKOWE_KODOWANIE-"};

}  // namespace punktomat::window
