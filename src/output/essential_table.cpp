// The essential table: only the columns that decided the order, with one
// head-to-head block per level that the standings used.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "league/scoring.h"
#include "output/files.h"
#include "output/text.h"
#include "output/writers.h"

namespace punktomat::output {

namespace {

using league::MiniWartosci;
using league::PoziomMini;

// Reads that stay in range even if a vector is shorter than the league: the
// writer must never read past an array, whatever the standings left.
template <typename T>
T wartosc(const std::vector<T>& v, std::size_t i) {
  return i < v.size() ? v[i] : T{};
}

int szerokosc(const std::vector<int>& v, std::size_t p) { return p < v.size() ? v[p] : 0; }

// Quotient cells of an average or ratio: 0.000 / 0 when there is nothing to
// divide by, so no cell ever shows "nan" or "inf".
std::string iloraz_tekst(Int licznik, Int mianownik) {
  return trzy_miejsca(mianownik == 0 ? 0.0 : static_cast<double>(licznik) / static_cast<double>(mianownik));
}
std::string iloraz_csv(Int licznik, Int mianownik) {
  return mianownik == 0 ? std::string("0") : csv_float(static_cast<double>(licznik) / static_cast<double>(mianownik));
}

// A row under construction: the text line and the CSV record side by side.
struct Wiersz {
  std::string tekst;
  std::string csv;

  // Right-aligned cell after `odstep` spaces.
  void komorka(std::string_view t, int w, std::string_view c, int odstep = 1) {
    tekst.append(static_cast<std::size_t>(odstep), ' ');
    tekst += pad_left(t, static_cast<std::size_t>(std::max(w, 0)));
    pole(c);
  }
  void komorka(Int v, int w, int odstep = 1) {
    const std::string s = std::to_string(v);
    komorka(s, w, s, odstep);
  }
  // The heads "ŚP", "IP", "IB", "śp", "ip" end one character before their
  // column's right edge, so the piece is as wide as the cells below it.
  void glowka_z_odstepem(std::string_view t, int w, std::string_view c) {
    tekst.push_back(' ');
    tekst += pad_left(t, static_cast<std::size_t>(std::max(w - 1, 0)));
    tekst.push_back(' ');
    pole(c);
  }
  // Every field after the first; the first is set directly.
  void pole(std::string_view c) {
    csv.push_back(';');
    csv += c;
  }
};

struct Kolumny {
  bool srednia, iloraz, iloraz_bramek, roznica, zdobyte, zwyciestwa, zwyciestwa_wyjazd, ranking, losowanie;
  bool mini, mini_roznica, mini_wyjazd, mini_zdobyte;
};

Kolumny kolumny(const Ustawienia& u) {
  Kolumny k{};
  k.srednia = wlaczone(u.srednia_punktow);
  k.iloraz = wlaczone(u.iloraz_punktow);
  k.iloraz_bramek = wlaczone(u.kryterium_ilorazu_bramek);
  k.roznica = wlaczone(u.kryterium_roznicy_bramek);
  k.zdobyte = wlaczone(u.kryterium_bramek_zdobytych);
  k.zwyciestwa = wlaczone(u.kryterium_liczby_zwyciestw);
  k.zwyciestwa_wyjazd = wlaczone(u.kryterium_liczby_zwyciestw_na_wyjezdzie);
  k.ranking = wlaczone(u.kryterium_rankingu);
  k.losowanie = wlaczone(u.kryterium_losowania);
  k.mini = wlaczone(u.kryterium_meczow_bezposrednich);
  // A block's goal columns follow the criteria as set for either size of tie.
  const auto ktorykolwiek = [](const std::array<Int, 2>& f) { return wlaczone(f[0]) || wlaczone(f[1]); };
  k.mini_roznica = ktorykolwiek(u.kryterium_roznicy_bramek_w_minitabelce);
  k.mini_wyjazd = ktorykolwiek(u.kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce);
  k.mini_zdobyte = ktorykolwiek(u.kryterium_bramek_zdobytych_w_minitabelce);
  return k;
}

std::string numer_poziomu(std::string_view glowka, int p, int liczba_poziomow) {
  std::string s(glowka);
  if (liczba_poziomow > 1) {
    s += ' ';
    s += std::to_string(p + 1);
  }
  return s;
}

Wiersz glowka(const SzerokosciKolumn& s, const Kolumny& k, const std::vector<PoziomMini>& poziomy,
              int liczba_poziomow) {
  Wiersz w;
  w.tekst = pad_right(" ", static_cast<std::size_t>(3 + std::max(s.ile_znakow_nazwa, 0)));
  w.csv = "miejsce;drużyna";
  w.komorka("M", s.ile_cyfr_mecze, "mecze");
  w.komorka("P", s.ile_cyfr_punkty, "punkty");
  if (k.srednia) {
    w.glowka_z_odstepem("ŚP", s.ile_cyfr_srednia_punktow, "średnia punktów");
  }
  if (k.iloraz) {
    w.glowka_z_odstepem("IP", s.ile_cyfr_iloraz_punktow, "iloraz punktów");
  }
  if (k.iloraz_bramek) {
    w.glowka_z_odstepem("IB", s.ile_cyfr_iloraz_bramek, "iloraz bramek");
  }
  if (k.roznica) {
    w.komorka("RB", s.ile_cyfr_roznica_bramek, "różnica bramek");
  }
  if (k.zdobyte) {
    w.komorka("BZ", s.ile_cyfr_zbramki, "bramki zdobyte");
  }
  if (k.zwyciestwa) {
    w.komorka("Z", s.ile_cyfr_zwyciestwa, "zwycięstwa");
  }
  if (k.zwyciestwa_wyjazd) {
    w.komorka("ZW", s.ile_cyfr_zwyciestwa_wyjazd_do_istotnej, "zwycięstwa wyjazd");
  }
  if (k.ranking) {
    w.komorka("R", s.ile_cyfr_ranking, "ranking");
  }
  if (k.losowanie) {
    w.komorka("L", s.ile_cyfr_losowanie, "losowanie");
  }
  for (int p = 0; p < liczba_poziomow; ++p) {
    const auto up = static_cast<std::size_t>(p);
    const auto nr = [&](std::string_view g) { return numer_poziomu(g, p, liczba_poziomow); };
    w.komorka("m", szerokosc(s.ile_cyfr_mini_mecze, up), nr("mb mecze"), 2);
    if (poziomy[up].lista_zastosowano.empty()) {
      continue;
    }
    w.komorka("p", szerokosc(s.ile_cyfr_mini_punkty, up), nr("mb punkty"));
    if (k.srednia) {
      w.glowka_z_odstepem("śp", s.ile_cyfr_mini_srednia_punktow, nr("mb średnia punktów"));
    }
    if (k.iloraz) {
      w.glowka_z_odstepem("ip", s.ile_cyfr_mini_iloraz_punktow, nr("mb iloraz punktów"));
    }
    if (k.mini_roznica) {
      w.komorka("rb", szerokosc(s.ile_cyfr_mini_roznica_bramek, up), nr("mb różnica bramek"));
    }
    if (k.mini_wyjazd) {
      w.komorka("bzw", szerokosc(s.ile_cyfr_mini_zbramki_wyjazd, up), nr("mb bramki zdobyte wyjazd"));
    }
    if (k.mini_zdobyte) {
      w.komorka("bz", szerokosc(s.ile_cyfr_mini_zbramki, up), nr("mb bramki zdobyte"));
    }
  }
  return w;
}

Wiersz wiersz_druzyny(const Liga& liga, const Ustawienia& u, const SzerokosciKolumn& s, const Kolumny& k,
                      int liczba_poziomow, std::size_t i) {
  const int t = liga.miejsce[i];
  const auto ut = static_cast<std::size_t>(t);
  const bool ex_aequo = wartosc(liga.czy_ex_aequo, ut) != 0;

  Wiersz w;
  w.tekst = etykieta_miejsca_tekst(i, ex_aequo);
  w.tekst.push_back(' ');
  w.tekst += pad_right(wartosc(liga.nazwa, ut), static_cast<std::size_t>(std::max(s.ile_znakow_nazwa, 0)));
  w.csv = etykieta_miejsca_csv(i, ex_aequo);
  w.pole(pole_csv(wartosc(liga.nazwa, ut)));

  const Int mecze = wartosc(liga.mecze, ut);
  const Int punkty = wartosc(liga.punkty, ut);
  const Int zbramki = wartosc(liga.zbramki, ut);
  const Int sbramki = wartosc(liga.sbramki, ut);
  w.komorka(mecze, s.ile_cyfr_mecze);
  w.komorka(punkty, s.ile_cyfr_punkty);
  if (k.srednia) {
    w.komorka(iloraz_tekst(punkty, mecze), s.ile_cyfr_srednia_punktow, iloraz_csv(punkty, mecze));
  }
  if (k.iloraz) {
    // A team without matches has nothing to divide by; the same holds for a
    // maximum of 0, which only a hand-edited points per win can give.
    const Int maks =
        mecze == 0 ? 0
                   : league::MaksymalnePunkty(u, mecze, wartosc(liga.mecze_dom, ut), wartosc(liga.mecze_wyjazd, ut));
    w.komorka(iloraz_tekst(punkty, maks), s.ile_cyfr_iloraz_punktow, iloraz_csv(punkty, maks));
  }
  if (k.iloraz_bramek) {
    if (sbramki != 0) {
      const double q = static_cast<double>(zbramki) / static_cast<double>(sbramki);
      w.komorka(trzy_miejsca(q), s.ile_cyfr_iloraz_bramek, csv_float(q));
    } else if (zbramki == 0) {
      w.komorka("1.000", s.ile_cyfr_iloraz_bramek, "1");
    } else {
      w.komorka("+inf", s.ile_cyfr_iloraz_bramek, "+inf");
    }
  }
  if (k.roznica) {
    const Int r = zbramki - sbramki;
    w.komorka(z_plusem(r), s.ile_cyfr_roznica_bramek, std::to_string(r));
  }
  if (k.zdobyte) {
    w.komorka(zbramki, s.ile_cyfr_zbramki);
  }
  if (k.zwyciestwa) {
    w.komorka(wartosc(liga.zwyciestwa, ut), s.ile_cyfr_zwyciestwa);
  }
  if (k.zwyciestwa_wyjazd) {
    w.komorka(wartosc(liga.zwyciestwa_wyjazd, ut), s.ile_cyfr_zwyciestwa_wyjazd_do_istotnej);
  }
  if (k.ranking) {
    w.komorka(wartosc(liga.ranking, ut), s.ile_cyfr_ranking);
  }
  if (k.losowanie) {
    w.komorka(wartosc(liga.losowanie, ut), s.ile_cyfr_losowanie);
  }

  for (int p = 0; p < liczba_poziomow; ++p) {
    const auto up = static_cast<std::size_t>(p);
    const PoziomMini& poziom = liga.poziomy[up];
    // Only the levels at which the team was tied; there only "m" unless its
    // group was applied. A deeper tie always lies inside an applied group, so
    // the row stays a leading part of the head.
    if (wartosc(poziom.w_remisujacych, ut) == 0) {
      continue;
    }
    const MiniWartosci m = poziom.wartosci(static_cast<int>(ut));
    w.komorka(m.mecze, szerokosc(s.ile_cyfr_mini_mecze, up), 2);
    if (wartosc(poziom.w_zastosowano, ut) == 0) {
      continue;
    }
    w.komorka(m.punkty, szerokosc(s.ile_cyfr_mini_punkty, up));
    if (k.srednia) {
      w.komorka(iloraz_tekst(m.punkty, m.mecze), s.ile_cyfr_mini_srednia_punktow, iloraz_csv(m.punkty, m.mecze));
    }
    if (k.iloraz) {
      const Int maks = m.mecze == 0 ? 0 : league::MaksymalnePunkty(u, m.mecze, m.mecze_dom, m.mecze_wyjazd);
      w.komorka(iloraz_tekst(m.punkty, maks), s.ile_cyfr_mini_iloraz_punktow, iloraz_csv(m.punkty, maks));
    }
    if (k.mini_roznica) {
      const Int r = m.zbramki - m.sbramki;
      w.komorka(z_plusem(r), szerokosc(s.ile_cyfr_mini_roznica_bramek, up), std::to_string(r));
    }
    if (k.mini_wyjazd) {
      w.komorka(m.zbramki_wyjazd, szerokosc(s.ile_cyfr_mini_zbramki_wyjazd, up));
    }
    if (k.mini_zdobyte) {
      w.komorka(m.zbramki, szerokosc(s.ile_cyfr_mini_zbramki, up));
    }
  }
  return w;
}

}  // namespace

bool WypiszTabeleIstotna(const Liga& liga, const Ustawienia& u, const SzerokosciKolumn& s, Sink& pane) {
  WyjscieTabeli wyjscie(u, liga.nazwa_ligi, "istotna", pane);
  const auto wyslij = [&](const Wiersz& w) {
    wyjscie.tekst(w.tekst);
    wyjscie.csv(w.csv);
  };

  const Kolumny k = kolumny(u);
  // Levels exist only with the head-to-head criterion on; never read past the
  // levels the standings created.
  const int liczba_poziomow =
      k.mini ? std::min(liga.liczba_powtorzen_kryterium_meczow_bezposrednich, static_cast<int>(liga.poziomy.size()))
             : 0;

  wyslij(glowka(s, k, liga.poziomy, liczba_poziomow));
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(liga.n, 0)), liga.miejsce.size());
  for (std::size_t i = 0; i < n; ++i) {
    wyslij(wiersz_druzyny(liga, u, s, k, liczba_poziomow, i));
  }

  return wyjscie.zamknij();
}

}  // namespace punktomat::output
