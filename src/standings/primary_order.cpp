#include <algorithm>
#include <limits>
#include <numeric>

#include "standings/internal.h"
#include "text/collation.h"
#include "standings/standings.h"

namespace punktomat::standings {

namespace {

// Excluded team numbers are 1-based; anything outside 1..n names no team.
bool PoprawnyWykluczony(const Liga& liga, Int w) { return w >= 1 && w <= liga.n; }

// Puts back the points of the excluded teams however the ordering ends.
class PrzywrocPunkty {
 public:
  explicit PrzywrocPunkty(Liga& liga) : liga_(liga), oryginal_(liga.punkty) {}
  PrzywrocPunkty(const PrzywrocPunkty&) = delete;
  PrzywrocPunkty& operator=(const PrzywrocPunkty&) = delete;
  ~PrzywrocPunkty() {
    for (Int w : liga_.wykluczeni) {
      if (PoprawnyWykluczony(liga_, w)) {
        const auto t = static_cast<std::size_t>(w - 1);
        liga_.punkty[t] = oryginal_[t];
      }
    }
  }

 private:
  Liga& liga_;
  std::vector<Int> oryginal_;
};

}  // namespace

Criterion RodzajPodstawowy(const Ustawienia& u) { return league::primary_criterion(u); }

Int WartoscPodstawowa(const Ustawienia& u, Int punkty, Int mecze, Int mecze_dom, Int mecze_wyjazd) {
  switch (RodzajPodstawowy(u)) {
    case Criterion::points_average:
      return mecze == 0 ? 0 : detail::Tysiaczne(punkty, mecze);
    case Criterion::points_ratio:
      return mecze == 0 ? 0 : detail::Tysiaczne(punkty, league::MaksymalnePunkty(u, mecze, mecze_dom, mecze_wyjazd));
    default:
      return punkty;
  }
}

std::vector<Int> KluczePodstawowe(const Liga& liga, const Ustawienia& u) {
  const auto n = static_cast<std::size_t>(liga.n);
  const bool dom_wyjazd = liga.mecze_dom.size() == n && liga.mecze_wyjazd.size() == n;
  std::vector<Int> klucze(n);
  for (std::size_t t = 0; t < n; ++t) {
    klucze[t] = WartoscPodstawowa(u, liga.punkty[t], liga.mecze[t], dom_wyjazd ? liga.mecze_dom[t] : 0,
                                  dom_wyjazd ? liga.mecze_wyjazd[t] : 0);
  }
  return klucze;
}

void StworzTabeleTylkoPunktami(Liga& liga, const std::vector<Int>& klucze) {
  liga.miejsce.resize(static_cast<std::size_t>(liga.n));
  std::iota(liga.miejsce.begin(), liga.miejsce.end(), 0);
  SortujMiejsca(liga, 0, liga.n, klucze);
}

namespace {

// The head-to-head for a tie group on the primary key. Criteria listed before
// the head-to-head first split the group; only teams level on all of them
// reach a mini-table, each run of them at level 0.
void RozstrzygnijGrupe(Liga& liga, const Ustawienia& u, const std::vector<league::Criterion>& przed, int s, int t,
                       Slad* slad) {
  if (przed.empty()) {
    for (int p = s; p < t; ++p) {
      detail::DopiszRemisujacego(liga, 0, liga.miejsce[static_cast<std::size_t>(p)]);
    }
    ZrobMiniTabelke(liga, u, 0, s, t, slad);
    return;
  }
  using Klucz = std::vector<Int>;
  auto wpisy = detail::WpisyZakresu<Klucz>(liga, s, t);
  std::vector<int> druzyny;
  for (const auto& w : wpisy) {
    druzyny.push_back(w.druzyna);
  }
  std::vector<Klucz> klucze = detail::criteria_keys(liga, druzyny, przed);
  for (std::size_t i = 0; i < wpisy.size(); ++i) {
    wpisy[i].klucz = std::move(klucze[i]);
  }
  Krok krok;
  if (slad != nullptr) {
    krok.rodzaj = Krok::Rodzaj::criteria_before;
    krok.druzyny = druzyny;
  }
  detail::SortujWybieraniem(wpisy);
  detail::ZapiszZakres(liga, s, wpisy);
  // Recorded before the mini-tables of the runs it leaves level.
  if (slad != nullptr) {
    std::vector<detail::Kolumna> kolumny;
    for (std::size_t c = 0; c < przed.size(); ++c) {
      detail::Kolumna& kolumna = kolumny.emplace_back();
      kolumna.kryterium = przed[c];
      for (const auto& w : wpisy) {
        kolumna.wartosci.push_back(w.klucz[c]);
      }
    }
    std::vector<int> po;
    for (const auto& w : wpisy) {
      po.push_back(w.druzyna);
    }
    detail::ZapiszRundy(po, kolumny, krok, false);
    detail::DodajKrok(*slad, s, t, std::move(krok));
  }
  detail::DlaGrupRownych(wpisy, [&](int i, int r) {
    for (int p = s + i; p < s + i + r; ++p) {
      detail::DopiszRemisujacego(liga, 0, liga.miejsce[static_cast<std::size_t>(p)]);
    }
    ZrobMiniTabelke(liga, u, 0, s + i, s + i + r, slad);
  });
}

}  // namespace

void SkorygujTabeleRozstrzygajacRemisy(Liga& liga, const Ustawienia& u, const std::vector<Int>& klucze, Slad* slad) {
  const auto klucz_na = [&](int p) {
    return klucze[static_cast<std::size_t>(liga.miejsce[static_cast<std::size_t>(p)])];
  };
  const std::vector<league::Criterion> przed = league::split_criteria(u).before;
  int i = 0;
  while (i < liga.n - 1) {
    int r = 1;
    // The order is sorted, so a tie group is the run of equal keys from i.
    while (i + r < liga.n && klucz_na(i + r) == klucz_na(i)) {
      ++r;
    }
    if (r >= 2) {
      if (slad != nullptr) {
        GrupaRemisowa& g = slad->grupy.emplace_back();
        g.pozycja_start = i;
        g.pozycja_stop = i + r;
        g.wartosc = klucz_na(i);
        for (int p = i; p < i + r; ++p) {
          g.druzyny.push_back(liga.miejsce[static_cast<std::size_t>(p)]);
        }
      }
      if (wlaczone(u.kryterium_meczow_bezposrednich)) {
        RozstrzygnijGrupe(liga, u, przed, i, i + r, slad);
      } else {
        // Level 0 lists every tie group, even when the head-to-head criterion is off.
        for (int p = i; p < i + r; ++p) {
          detail::DopiszRemisujacego(liga, 0, liga.miejsce[static_cast<std::size_t>(p)]);
        }
        UzyjPozostalychKryteriow(liga, u, i, i + r, slad);
      }
    }
    i += r;
  }
}

void UstalMiejsca(Liga& liga, const Ustawienia& u, Generator& gen, Slad* slad) {
  const auto n = static_cast<std::size_t>(liga.n);
  liga.miejsce.assign(n, 0);
  liga.ex_aequo.clear();
  liga.czy_ex_aequo.assign(n, 0);
  liga.poziomy.clear();
  liga.liczba_powtorzen_kryterium_meczow_bezposrednich = 0;
  liga.losowanie.clear();
  liga.alfabetycznie.clear();
  if (wlaczone(u.kryterium_alfabetyczne)) {
    const std::vector<int> rangi = text::RangiAlfabetyczne(liga.nazwa);
    liga.alfabetycznie.assign(rangi.begin(), rangi.end());
  }
  // The draw comes before any ordering, once per run.
  if (wlaczone(u.kryterium_losowania)) {
    PrzeprowadzLosowanie(liga, gen);
  }

  // Excluded teams drop 100 points per listing for the ordering only; their
  // averages and ratios come from the lowered points.
  const PrzywrocPunkty przywroc(liga);
  for (Int w : liga.wykluczeni) {
    if (PoprawnyWykluczony(liga, w)) {
      Int& punkty = liga.punkty[static_cast<std::size_t>(w - 1)];
      punkty = punkty < std::numeric_limits<Int>::min() + 100 ? std::numeric_limits<Int>::min() : punkty - 100;
    }
  }
  if (slad != nullptr) {
    *slad = Slad{};
    slad->podstawowe = RodzajPodstawowy(u);
    for (Int w : liga.wykluczeni) {
      const int t = static_cast<int>(w - 1);
      const bool nowy = std::find(slad->wykluczeni.begin(), slad->wykluczeni.end(), t) == slad->wykluczeni.end();
      if (PoprawnyWykluczony(liga, w) && nowy) {
        slad->wykluczeni.push_back(t);
      }
    }
  }
  const std::vector<Int> klucze = KluczePodstawowe(liga, u);
  StworzTabeleTylkoPunktami(liga, klucze);
  SkorygujTabeleRozstrzygajacRemisy(liga, u, klucze, slad);
}

}  // namespace punktomat::standings
