#include "league/settings.h"

#include "league/criteria_order.h"

namespace punktomat {

namespace {

// Reference-returning accessors as plain function pointers, so the table stays data.
#define LICZBA(sekcja, pole, domyslna, element)                                             \
  OpisUstawienia {                                                                          \
    sekcja, #pole, domyslna, element, [](Ustawienia& u) -> Int& { return u.pole; }, nullptr \
  }
#define LICZBA_DLA(sekcja, pole, indeks, przyrostek, domyslna, element)                                        \
  OpisUstawienia {                                                                                             \
    sekcja, #pole przyrostek, domyslna, element, [](Ustawienia& u) -> Int& { return u.pole[indeks]; }, nullptr \
  }
#define TEKST(sekcja, pole, domyslna, element)                                                      \
  OpisUstawienia {                                                                                  \
    sekcja, #pole, domyslna, element, nullptr, [](Ustawienia& u) -> std::string& { return u.pole; } \
  }

#define TEKST_CZYTELNY(sekcja, pole, domyslna, element, czytelna)                                              \
  OpisUstawienia {                                                                                             \
    sekcja, #pole, domyslna, element, nullptr, [](Ustawienia& u) -> std::string& { return u.pole; }, czytelna \
  }

constexpr std::string_view kSP = sekcje_ustawien[0];
constexpr std::string_view kKr = sekcje_ustawien[1];
constexpr std::string_view kTa = sekcje_ustawien[2];
constexpr std::string_view kOz = sekcje_ustawien[3];

constexpr std::array<OpisUstawienia, 51> kTabela = {
    LICZBA(kSP, punkty_za_zwyciestwo, "3", ""),
    LICZBA(kSP, system_polski, "0", "-PUNKTACJA_POLSKA-"),
    LICZBA(kSP, system_albanski, "0", "-PUNKTACJA_ALBANSKA-"),
    LICZBA(kSP, system_bulgarski, "0", "-PUNKTACJA_BULGARSKA-"),
    LICZBA(kSP, system_francuski, "0", "-PUNKTACJA_FRANCUSKA-"),
    LICZBA(kSP, system_grecki, "0", "-PUNKTACJA_GRECKA-"),
    LICZBA(kSP, system_iracki, "0", "-PUNKTACJA_IRACKA-"),
    LICZBA(kSP, system_irlandzki, "0", "-PUNKTACJA_IRLANDZKA-"),
    LICZBA(kSP, system_radziecki, "0", "-PUNKTACJA_RADZIECKA-"),
    LICZBA(kSP, limit_remisow, "10", "-LIMIT_REMISOW-"),
    LICZBA(kKr, liczba_punktow, "1", "-LICZBA_PUNKTOW-"),
    LICZBA(kKr, srednia_punktow, "0", "-SREDNIA_PUNKTOW-"),
    LICZBA(kKr, iloraz_punktow, "0", "-ILORAZ_PUNKTOW-"),
    LICZBA(kKr, kryterium_meczow_bezposrednich, "1", "-MECZE_BEZPOSREDNIE-"),
    LICZBA(kKr, kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie, "1",
           "-MECZE_BEZPOSREDNIE_TYLKO_WSZYSTKIE-"),
    LICZBA(kKr, powtarzaj_kryterium_meczow_bezposrednich, "0", "-POWTARZAJ_MECZE_BEZPOSREDNIE-"),
    LICZBA(kKr, kryterium_ilorazu_bramek, "0", "-ILORAZ_BRAMEK-"),
    LICZBA(kKr, kryterium_roznicy_bramek, "1", "-ROZNICA_BRAMEK-"),
    LICZBA(kKr, kryterium_bramek_zdobytych, "1", "-BRAMKI_ZDOBYTE-"),
    LICZBA(kKr, kryterium_liczby_zwyciestw, "1", "-ZWYCIESTWA-"),
    LICZBA(kKr, kryterium_liczby_zwyciestw_na_wyjezdzie, "1", "-ZWYCIESTWA_WYJAZD-"),
    LICZBA(kKr, kryterium_rankingu, "0", "-RANKING-"),
    LICZBA(kKr, kryterium_losowania, "0", "-LOSOWANIE-"),
    LICZBA_DLA(kKr, kryterium_roznicy_bramek_w_minitabelce, 0, "_dla_2", "1", "-MINI_2_ROZNICA_BRAMEK-"),
    LICZBA_DLA(kKr, kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce, 0, "_dla_2", "0", "-MINI_2_BRAMKI_WYJAZD-"),
    LICZBA_DLA(kKr, kryterium_bramek_zdobytych_w_minitabelce, 0, "_dla_2", "0", "-MINI_2_BRAMKI_ZDOBYTE-"),
    LICZBA_DLA(kKr, kryterium_roznicy_bramek_w_minitabelce, 1, "_dla_3", "1", "-MINI_3_ROZNICA_BRAMEK-"),
    LICZBA_DLA(kKr, kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce, 1, "_dla_3", "0", "-MINI_3_BRAMKI_WYJAZD-"),
    LICZBA_DLA(kKr, kryterium_bramek_zdobytych_w_minitabelce, 1, "_dla_3", "0", "-MINI_3_BRAMKI_ZDOBYTE-"),
    LICZBA(kKr, kryterium_bramek_wyjazdowych, "0", "-BRAMKI_WYJAZDOWE-"),
    LICZBA(kKr, kryterium_mniej_bramek_straconych, "0", "-MNIEJ_BRAMEK_STRACONYCH-"),
    LICZBA(kKr, kryterium_mniej_meczow, "0", "-MNIEJ_MECZOW-"),
    LICZBA(kKr, kryterium_alfabetyczne, "0", "-ALFABETYCZNIE-"),
    // No window control yet: edited in the file or set by a preset.
    TEKST_CZYTELNY(kKr, kolejnosc_kryteriow, "", "",
                   [](std::string_view t) { return CzytajKolejnoscKryteriow(t).has_value(); }),
    TEKST(kKr, regulamin, "", ""),
    LICZBA(kTa, wynik_jako_tabela_istotna, "1", "-TABELA_ISTOTNA-"),
    LICZBA(kTa, wynik_jako_tabela_standardowa, "1", "-TABELA_STANDARDOWA-"),
    LICZBA(kTa, wynik_jako_tabela_pelna, "1", "-TABELA_PELNA-"),
    LICZBA(kTa, wynik_jako_posortowana_tabela_krzyzowa, "0", "-POSORTOWANA_TABELA_KRZYZOWA-"),
    LICZBA(kTa, zapis_wyniku_do_pliku_txt, "1", "-ZAPIS_DO_PLIKU_TXT-"),
    LICZBA(kTa, zapis_wyniku_do_pliku_csv, "1", "-ZAPIS_DO_PLIKU_CSV-"),
    LICZBA(kTa, zapis_wyniku_do_pliku_html, "0", "-ZAPIS_DO_PLIKU_HTML-"),
    LICZBA(kTa, zapis_wyniku_do_pliku_json, "0", "-ZAPIS_DO_PLIKU_JSON-"),
    // Last of its section: a new file then reads like an older one that got
    // the key added at its section's end.
    LICZBA(kTa, wynik_jako_wyjasnienie, "0", "-WYJASNIENIE_KOLEJNOSCI-"),
    TEKST(kOz, separator_wyniku, "-", "-SEPARATOR_WYNIKU-"),
    TEKST(kOz, oznaczenie_walkowera, "*", "-OZNACZENIE_WALKOWERA-"),
    TEKST(kOz, separator_danych_w_pliku_csv_z_danymi, ";", "-SEPARATOR_DANYCH-"),
    LICZBA(kOz, pomin_1_linie_w_pliku_csv_z_danymi, "0", "-PIERWSZA_LINIA-"),
    LICZBA(kOz, pomin_1_kolumne_w_pliku_csv_z_danymi, "0", "-PIERWSZA_KOLUMNA-"),
    TEKST(kOz, kodowanie_znakow, "utf-8-sig", ""),
    LICZBA(kOz, takie_samo_kodowanie_wynikowe, "0", "-WYNIKOWE_KODOWANIE-"),
};

#undef LICZBA
#undef LICZBA_DLA
#undef TEKST
#undef TEKST_CZYTELNY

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
      o.tekst(*this) = std::string(o.domyslna);
    }
  }
}

const std::array<OpisUstawienia, 51>& TabelaUstawien() { return kTabela; }

const OpisUstawienia* ZnajdzUstawienie(std::string_view klucz) {
  const std::string szukany = KluczUstawienia(klucz);
  for (const OpisUstawienia& o : kTabela) {
    if (o.klucz == szukany) {
      return &o;
    }
  }
  return nullptr;
}

std::string KodowanieWynikowe(const Ustawienia& u) {
  if (!wlaczone(u.takie_samo_kodowanie_wynikowe)) {
    return "utf-8";
  }
  return u.kodowanie_znakow == "utf-8-sig" ? std::string("utf-8") : u.kodowanie_znakow;
}

}  // namespace punktomat
