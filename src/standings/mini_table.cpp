#include <algorithm>
#include <array>

#include "league/scoring.h"
#include "standings/internal.h"
#include "standings/standings.h"

namespace punktomat::standings {

namespace {

// The primary value, then the mini-table's own criteria in the order set.
using Klucz = std::array<Int, 1 + league::kHeadToHeadCount>;

bool compared(const Ustawienia& u, league::Criterion c, std::size_t klasa) {
  return wlaczone((u.*league::row(c).in_head_to_head)[klasa]);
}

// The match counts as a walkover when the cell carried the mark that is set
// now; the flag already says the cell carried the mark used for reading.
bool MeczWalkowerem(const Liga& liga, const Ustawienia& u, int gospodarz, int gosc) {
  return liga.walkower_meczu(gospodarz, gosc) && liga.znak_walkowera == u.oznaczenie_walkowera;
}

// `brakujace`, when given, receives every mutual match that was not played.
void Podlicz(Liga& liga, const Ustawienia& u, league::PoziomMini& poziom, const std::vector<detail::Wpis<Klucz>>& wpisy,
             std::vector<BrakujacyMecz>* brakujace) {
  const bool dom_wyjazd = league::system_irlandzki_lub_albanski(u);
  // Every team of the group gets its entry before any is held by reference.
  for (const auto& w : wpisy) {
    poziom.wpis(w.druzyna);
  }
  for (const auto& h : wpisy) {
    for (const auto& a : wpisy) {
      if (h.druzyna == a.druzyna) {
        continue;
      }
      if (!liga.rozegrany(h.druzyna, a.druzyna)) {
        if (brakujace != nullptr) {
          brakujace->push_back({h.druzyna, a.druzyna});
        }
        continue;
      }
      const Int gole_h = liga.zbramki_meczu(h.druzyna, a.druzyna);
      const Int gole_a = liga.sbramki_meczu(h.druzyna, a.druzyna);
      auto& mh = poziom.wpis(h.druzyna);
      auto& ma = poziom.wpis(a.druzyna);
      mh.mecze += 1;
      ma.mecze += 1;
      mh.zbramki += gole_h;
      mh.sbramki += gole_a;
      ma.zbramki += gole_a;
      ma.sbramki += gole_h;
      if (dom_wyjazd) {
        mh.mecze_dom += 1;
        ma.mecze_wyjazd += 1;
      }
      ma.zbramki_wyjazd += gole_a;
      const league::PunktyMeczu punkty = league::PunktyZaMecz(
          u, gole_h, gole_a, MeczWalkowerem(liga, u, h.druzyna, a.druzyna), league::Wariant::minitabela);
      mh.punkty += punkty.gospodarz;
      ma.punkty += punkty.gosc;
    }
  }
}

Klucz KluczMini(const Ustawienia& u, const league::MiniWartosci& m, std::size_t klasa) {
  Klucz k{};
  k[0] = WartoscPodstawowa(u, m.punkty, m.mecze, m.mecze_dom, m.mecze_wyjazd);
  const league::HeadToHeadFullOrder& order = u.head_to_head_order.full();
  for (std::size_t i = 0; i < order.size(); ++i) {
    const league::Criterion c = order[i];
    if (compared(u, c, klasa)) {
      k[i + 1] = league::row(c).head_to_head_key(m);
    }
  }
  return k;
}

// The mini-table step as taken: the values tallied, why it was skipped or
// how its key columns split the teams (sorted by now when applied).
Krok KrokMiniTabelki(const Ustawienia& u, const league::PoziomMini& poziom, int iteracja, const std::vector<int>& przed,
                     const std::vector<detail::Wpis<Klucz>>& wpisy, std::size_t klasa, bool zastosowano,
                     std::vector<BrakujacyMecz> brakujace) {
  Krok krok;
  krok.rodzaj = Krok::Rodzaj::mini_tabela;
  krok.poziom = iteracja;
  krok.druzyny = przed;
  krok.zastosowano = zastosowano;
  for (int t : przed) {
    krok.mini.push_back(poziom.wartosci(t));
  }
  if (!zastosowano) {
    krok.brakujace = std::move(brakujace);
    return krok;
  }
  // The columns of KluczMini, as far as they are on.
  std::vector<detail::Kolumna> kolumny;
  const auto kolumna = [&](Criterion k, std::size_t indeks) {
    detail::Kolumna& c = kolumny.emplace_back();
    c.kryterium = k;
    for (const auto& w : wpisy) {
      c.wartosci.push_back(w.klucz[indeks]);
    }
  };
  kolumna(RodzajPodstawowy(u), 0);
  const league::HeadToHeadFullOrder& order = u.head_to_head_order.full();
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (compared(u, order[i], klasa)) {
      kolumna(order[i], i + 1);
    }
  }
  std::vector<int> po;
  for (const auto& w : wpisy) {
    po.push_back(w.druzyna);
  }
  detail::ZapiszRundy(po, kolumny, krok, false);
  return krok;
}

}  // namespace

void ZrobMiniTabelke(Liga& liga, const Ustawienia& u, int iteracja, int pozycja_start, int pozycja_stop, Slad* slad) {
  const int k = pozycja_stop - pozycja_start;
  auto wpisy = detail::WpisyZakresu<Klucz>(liga, pozycja_start, pozycja_stop);
  liga.liczba_powtorzen_kryterium_meczow_bezposrednich =
      std::max(liga.liczba_powtorzen_kryterium_meczow_bezposrednich, iteracja + 1);
  const std::size_t klasa = k == 2 ? 0 : 1;

  // Scoped: creating a deeper level below may move this level in memory.
  {
    league::PoziomMini& poziom = detail::Poziom(liga, iteracja);
    std::vector<BrakujacyMecz> brakujace;
    Podlicz(liga, u, poziom, wpisy, slad != nullptr ? &brakujace : nullptr);
    std::vector<int> przed;
    if (slad != nullptr) {
      for (const auto& w : wpisy) {
        przed.push_back(w.druzyna);
      }
    }

    // Each match adds one to both of its teams, so a full double round robin
    // sums to 2k(k-1).
    Int suma_meczow = 0;
    for (const auto& w : wpisy) {
      suma_meczow += poziom.wartosci(w.druzyna).mecze;
    }
    const bool zastosowano = !wlaczone(u.kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie) ||
                             suma_meczow == 2 * static_cast<Int>(k) * (k - 1);
    // A group that is not applied keeps every key 0, so it forms one run.
    if (zastosowano) {
      for (auto& w : wpisy) {
        w.klucz = KluczMini(u, poziom.wartosci(w.druzyna), klasa);
        detail::DopiszZastosowanego(liga, iteracja, w.druzyna);
      }
      detail::SortujWybieraniem(wpisy);
      detail::ZapiszZakres(liga, pozycja_start, wpisy);
    }
    // Recorded before the steps of its runs, which come below.
    if (slad != nullptr) {
      detail::DodajKrok(*slad, pozycja_start, pozycja_stop,
                        KrokMiniTabelki(u, poziom, iteracja, przed, wpisy, klasa, zastosowano, std::move(brakujace)));
    }
  }

  // Runs of equal keys: a smaller run gets its own mini-table one level down
  // when repeating is on; the whole group never does, so it cannot loop.
  detail::DlaGrupRownych(wpisy, [&](int i, int r) {
    const int s = pozycja_start + i;
    if (wlaczone(u.powtarzaj_kryterium_meczow_bezposrednich) && r != k) {
      for (int p = s; p < s + r; ++p) {
        detail::DopiszRemisujacego(liga, iteracja + 1, liga.miejsce[static_cast<std::size_t>(p)]);
      }
      ZrobMiniTabelke(liga, u, iteracja + 1, s, s + r, slad);
    } else {
      UzyjPozostalychKryteriow(liga, u, s, s + r, slad);
    }
  });
}

}  // namespace punktomat::standings
