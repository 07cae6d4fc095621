#include "league/settings.h"

#include "league/criteria.h"

namespace punktomat {

namespace {

// Reference-returning accessors as plain function pointers, so the table stays data.
#define LICZBA(sekcja, pole, domyslna)                                             \
  OpisUstawienia {                                                                 \
    sekcja, #pole, domyslna, [](Ustawienia& u) -> Int& { return u.pole; }, nullptr \
  }
#define LICZBA_DLA(sekcja, pole, indeks, przyrostek, domyslna)                                        \
  OpisUstawienia {                                                                                    \
    sekcja, #pole przyrostek, domyslna, [](Ustawienia& u) -> Int& { return u.pole[indeks]; }, nullptr \
  }
#define TEKST(sekcja, pole, domyslna)                                                                 \
  OpisUstawienia {                                                                                    \
    sekcja, #pole, domyslna, nullptr, [](const Ustawienia& u) -> const std::string& { return u.pole; }, \
        [](Ustawienia& u, std::string_view t) { u.pole = std::string(t); }                            \
  }

constexpr std::string_view kSP = sekcje_ustawien[0];
constexpr std::string_view kKr = sekcje_ustawien[1];
constexpr std::string_view kTa = sekcje_ustawien[2];
constexpr std::string_view kOz = sekcje_ustawien[3];

constexpr std::array<OpisUstawienia, 52> kTabela = {
    LICZBA(kSP, punkty_za_zwyciestwo, "3"),
    LICZBA(kSP, system_polski, "0"),
    LICZBA(kSP, system_albanski, "0"),
    LICZBA(kSP, system_bulgarski, "0"),
    LICZBA(kSP, system_francuski, "0"),
    LICZBA(kSP, system_grecki, "0"),
    LICZBA(kSP, system_iracki, "0"),
    LICZBA(kSP, system_irlandzki, "0"),
    LICZBA(kSP, system_radziecki, "0"),
    LICZBA(kSP, limit_remisow, "10"),
    LICZBA(kKr, liczba_punktow, "1"),
    LICZBA(kKr, srednia_punktow, "0"),
    LICZBA(kKr, iloraz_punktow, "0"),
    LICZBA(kKr, kryterium_meczow_bezposrednich, "1"),
    LICZBA(kKr, kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie, "1"),
    LICZBA(kKr, powtarzaj_kryterium_meczow_bezposrednich, "0"),
    LICZBA(kKr, kryterium_ilorazu_bramek, "0"),
    LICZBA(kKr, kryterium_roznicy_bramek, "1"),
    LICZBA(kKr, kryterium_bramek_zdobytych, "1"),
    LICZBA(kKr, kryterium_liczby_zwyciestw, "1"),
    LICZBA(kKr, kryterium_liczby_zwyciestw_na_wyjezdzie, "1"),
    LICZBA(kKr, kryterium_rankingu, "0"),
    LICZBA(kKr, kryterium_losowania, "0"),
    LICZBA_DLA(kKr, kryterium_roznicy_bramek_w_minitabelce, 0, "_dla_2", "1"),
    LICZBA_DLA(kKr, kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce, 0, "_dla_2", "0"),
    LICZBA_DLA(kKr, kryterium_bramek_zdobytych_w_minitabelce, 0, "_dla_2", "0"),
    LICZBA_DLA(kKr, kryterium_roznicy_bramek_w_minitabelce, 1, "_dla_3", "1"),
    LICZBA_DLA(kKr, kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce, 1, "_dla_3", "0"),
    LICZBA_DLA(kKr, kryterium_bramek_zdobytych_w_minitabelce, 1, "_dla_3", "0"),
    LICZBA(kKr, kryterium_bramek_wyjazdowych, "0"),
    LICZBA(kKr, kryterium_mniej_bramek_straconych, "0"),
    LICZBA(kKr, kryterium_mniej_meczow, "0"),
    LICZBA(kKr, kryterium_alfabetyczne, "0"),
    // Parsed once, here, into the order the standings apply.
    OpisUstawienia{kKr, "kolejnosc_kryteriow", "", nullptr,
                   [](const Ustawienia& u) -> const std::string& { return u.kolejnosc_kryteriow.text(); },
                   [](Ustawienia& u, std::string_view t) { u.kolejnosc_kryteriow.set(t); },
                   [](std::string_view t) { return league::parse_criteria_list(t).has_value(); }},
    TEKST(kKr, regulamin, ""),
    // Last of its section, so a file written before it existed reads the same.
    OpisUstawienia{kKr, "kolejnosc_minitabeli", "", nullptr,
                   [](const Ustawienia& u) -> const std::string& { return u.head_to_head_order.text(); },
                   [](Ustawienia& u, std::string_view t) { u.head_to_head_order.set(t); },
                   [](std::string_view t) { return league::parse_head_to_head_list(t).has_value(); }},
    LICZBA(kTa, wynik_jako_tabela_istotna, "1"),
    LICZBA(kTa, wynik_jako_tabela_standardowa, "1"),
    LICZBA(kTa, wynik_jako_tabela_pelna, "1"),
    LICZBA(kTa, wynik_jako_posortowana_tabela_krzyzowa, "0"),
    LICZBA(kTa, zapis_wyniku_do_pliku_txt, "1"),
    LICZBA(kTa, zapis_wyniku_do_pliku_csv, "1"),
    LICZBA(kTa, zapis_wyniku_do_pliku_html, "0"),
    LICZBA(kTa, zapis_wyniku_do_pliku_json, "0"),
    // Last of its section: a new file then reads like an older one that got
    // the key added at its section's end.
    LICZBA(kTa, wynik_jako_wyjasnienie, "0"),
    TEKST(kOz, separator_wyniku, "-"),
    TEKST(kOz, oznaczenie_walkowera, "*"),
    TEKST(kOz, separator_danych_w_pliku_csv_z_danymi, ";"),
    LICZBA(kOz, pomin_1_linie_w_pliku_csv_z_danymi, "0"),
    LICZBA(kOz, pomin_1_kolumne_w_pliku_csv_z_danymi, "0"),
    TEKST(kOz, kodowanie_znakow, "utf-8-sig"),
    LICZBA(kOz, takie_samo_kodowanie_wynikowe, "0"),
};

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

std::string KodowanieWynikowe(const Ustawienia& u) {
  if (!wlaczone(u.takie_samo_kodowanie_wynikowe)) {
    return "utf-8";
  }
  return u.kodowanie_znakow == "utf-8-sig" ? std::string("utf-8") : u.kodowanie_znakow;
}

}  // namespace punktomat
