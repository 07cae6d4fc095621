#include "league/scoring.h"

#include <cstddef>
#include <cstdint>

namespace punktomat::league {

bool system_irlandzki_lub_albanski(const Ustawienia& u) {
  return wlaczone(u.system_irlandzki) || wlaczone(u.system_albanski);
}

namespace {

// Home matches in the home team's figures: how many, the goals both ways and
// the results. One match, or a row's worth summed.
struct MeczeDomowe {
  Int mecze = 0, zdobyte = 0, stracone = 0, wygrane = 0, remisy = 0, przegrane = 0;
};

void DodajGospodarzowi(Liga& l, std::size_t h, const MeczeDomowe& d, bool dom_i_wyjazd) {
  l.mecze[h] += d.mecze;
  l.zbramki[h] += d.zdobyte;
  l.sbramki[h] += d.stracone;
  l.zbramki_dom[h] += d.zdobyte;
  l.sbramki_dom[h] += d.stracone;
  if (dom_i_wyjazd) {
    l.mecze_dom[h] += d.mecze;
  }
  l.zwyciestwa[h] += d.wygrane;
  l.zwyciestwa_dom[h] += d.wygrane;
  l.remisy[h] += d.remisy;
  l.remisy_dom[h] += d.remisy;
  l.porazki[h] += d.przegrane;
  l.porazki_dom[h] += d.przegrane;
}

// One match, home goals g1 and away goals g2: into the away team's figures
// and into the home team's sums `d`, with one branch on the result.
void DodajMecz(Liga& l, std::size_t a, Int g1, Int g2, bool dom_i_wyjazd, MeczeDomowe& d) {
  d.mecze += 1;
  d.zdobyte += g1;
  d.stracone += g2;
  l.mecze[a] += 1;
  l.zbramki[a] += g2;
  l.sbramki[a] += g1;
  l.zbramki_wyjazd[a] += g2;
  l.sbramki_wyjazd[a] += g1;
  if (dom_i_wyjazd) {
    l.mecze_wyjazd[a] += 1;
  }
  if (g1 > g2) {
    d.wygrane += 1;
    l.porazki[a] += 1;
    l.porazki_wyjazd[a] += 1;
  } else if (g1 == g2) {
    d.remisy += 1;
    l.remisy[a] += 1;
    l.remisy_wyjazd[a] += 1;
  } else {
    d.przegrane += 1;
    l.zwyciestwa[a] += 1;
    l.zwyciestwa_wyjazd[a] += 1;
  }
}

}  // namespace

void ZliczMecz(Liga& l, const Ustawienia& u, int gospodarz, int gosc, Int g1, Int g2, bool walkower) {
  const auto h = static_cast<std::size_t>(gospodarz);
  const auto a = static_cast<std::size_t>(gosc);
  const bool dom_i_wyjazd = system_irlandzki_lub_albanski(u);
  MeczeDomowe d;
  DodajMecz(l, a, g1, g2, dom_i_wyjazd, d);
  DodajGospodarzowi(l, h, d, dom_i_wyjazd);
  // The Soviet draw limit sees the draw counts with this match included.
  const PunktyMeczu p = PunktyZaMecz(u, g1, g2, walkower, Wariant::sezon, l.remisy[h], l.remisy[a]);
  l.punkty[h] += p.gospodarz;
  l.punkty[a] += p.gosc;
}

void ZliczWierszMeczow(Liga& l, const Ustawienia& u, int gospodarz) {
  const auto h = static_cast<std::size_t>(gospodarz);
  const auto n = static_cast<std::size_t>(l.n);
  const std::size_t wiersz = l.indeks_meczu(h, std::size_t{0});
  const std::int32_t* zb = l.mecze_zbramki.data() + wiersz;
  const std::int32_t* sb = l.mecze_sbramki.data() + wiersz;
  const auto wo = l.walkower.cbegin() + static_cast<std::ptrdiff_t>(wiersz);
  if (wlaczone(u.system_radziecki)) {
    // A draw's points depend on the draws counted before it: one match at a time.
    for (std::size_t a = 0; a < n; ++a) {
      if (a != h && zb[a] != brak_meczu) {
        ZliczMecz(l, u, gospodarz, static_cast<int>(a), zb[a], sb[a], wo[a]);
      }
    }
    return;
  }
  // Otherwise the order does not matter: the home team's figures are summed
  // over the row and added once, the away teams' straight into their places.
  const bool dom_i_wyjazd = system_irlandzki_lub_albanski(u);
  MeczeDomowe d;
  Int punkty = 0;
  for (std::size_t a = 0; a < n; ++a) {
    const Int g1 = zb[a];
    if (a == h || g1 == brak_meczu) {
      continue;
    }
    const Int g2 = sb[a];
    DodajMecz(l, a, g1, g2, dom_i_wyjazd, d);
    const PunktyMeczu p = PunktyZaMecz(u, g1, g2, wo[a], Wariant::sezon);
    punkty += p.gospodarz;
    l.punkty[a] += p.gosc;
  }
  DodajGospodarzowi(l, h, d, dom_i_wyjazd);
  l.punkty[h] += punkty;
}

PunktyMeczu PunktyZaMecz(const Ustawienia& u, Int g1, Int g2, bool walkower, Wariant wariant, Int remisy_gospodarza,
                         Int remisy_goscia) {
  PunktyMeczu p;
  const Int roznica = g1 - g2;
  if (g1 > g2) {
    p.gospodarz += u.punkty_za_zwyciestwo;
    if (wlaczone(u.system_polski) && !walkower && roznica >= 3) {
      p.gospodarz += 1;
      p.gosc -= 1;
    }
    if (wlaczone(u.system_iracki) && roznica >= 3) {
      p.gospodarz += 1;
    }
    if (wlaczone(u.system_grecki) && !walkower) {
      p.gosc += 1;
    }
  } else if (g1 == g2) {
    p.gospodarz += 1;
    p.gosc += 1;
    if (wlaczone(u.system_bulgarski) && g1 == 0) {
      p.gospodarz -= 1;
      p.gosc -= 1;
    }
    if (wlaczone(u.system_grecki)) {
      p.gospodarz += 1;
      p.gosc += 1;
    }
    if (wlaczone(u.system_irlandzki)) {
      p.gosc += 1;
    }
    // The draw limit counts the season's draws; a mini-table ignores it.
    if (wlaczone(u.system_radziecki) && wariant == Wariant::sezon) {
      if (remisy_gospodarza > u.limit_remisow) {
        p.gospodarz -= 1;
      }
      if (remisy_goscia > u.limit_remisow) {
        p.gosc -= 1;
      }
    }
  } else {
    p.gosc += u.punkty_za_zwyciestwo;
    if (wlaczone(u.system_polski) && !walkower && roznica <= -3) {
      p.gospodarz -= 1;
      p.gosc += 1;
    }
    if (wlaczone(u.system_albanski)) {
      p.gosc += 1;
    }
    if (wlaczone(u.system_grecki) && !walkower) {
      p.gospodarz += 1;
    }
    if (wlaczone(u.system_iracki) && roznica <= -3) {
      p.gosc += 1;
    }
    if (wlaczone(u.system_irlandzki)) {
      p.gosc += 1;
    }
  }
  if (wlaczone(u.system_francuski)) {
    if (g1 >= 3) {
      p.gospodarz += 1;
    }
    if (g2 >= 3) {
      p.gosc += 1;
    }
  }
  return p;
}

Szeroka PunktyZaZwyciestwa(const Ustawienia& u, Int mecze) { return Szeroka{u.punkty_za_zwyciestwo} * mecze; }

Szeroka MaksymalnePunkty(const Ustawienia& u, Int mecze, Int mecze_dom, Int mecze_wyjazd) {
  if (system_irlandzki_lub_albanski(u)) {
    const Szeroka ppw = u.punkty_za_zwyciestwo;
    return ppw * mecze_dom + (ppw + 1) * mecze_wyjazd;
  }
  return PunktyZaZwyciestwa(u, mecze);
}

}  // namespace punktomat::league
