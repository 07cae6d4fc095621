#include "league/scoring.h"

namespace punktomat::league {

bool system_irlandzki_lub_albanski(const Ustawienia& u) {
  return wlaczone(u.system_irlandzki) || wlaczone(u.system_albanski);
}

void ZliczMecz(Liga& l, const Ustawienia& u, int gospodarz, int gosc, Int g1, Int g2, bool walkower) {
  const auto h = static_cast<std::size_t>(gospodarz);
  const auto a = static_cast<std::size_t>(gosc);
  l.mecze[h] += 1;
  l.mecze[a] += 1;
  l.zbramki[h] += g1;
  l.sbramki[h] += g2;
  l.zbramki[a] += g2;
  l.sbramki[a] += g1;
  l.zbramki_dom[h] += g1;
  l.sbramki_dom[h] += g2;
  l.zbramki_wyjazd[a] += g2;
  l.sbramki_wyjazd[a] += g1;
  if (system_irlandzki_lub_albanski(u)) {
    l.mecze_dom[h] += 1;
    l.mecze_wyjazd[a] += 1;
  }
  if (g1 > g2) {
    l.zwyciestwa[h] += 1;
    l.zwyciestwa_dom[h] += 1;
    l.porazki[a] += 1;
    l.porazki_wyjazd[a] += 1;
  } else if (g1 == g2) {
    l.remisy[h] += 1;
    l.remisy_dom[h] += 1;
    l.remisy[a] += 1;
    l.remisy_wyjazd[a] += 1;
  } else {
    l.porazki[h] += 1;
    l.porazki_dom[h] += 1;
    l.zwyciestwa[a] += 1;
    l.zwyciestwa_wyjazd[a] += 1;
  }
  // The Soviet draw limit sees the draw counts with this match included.
  const PunktyMeczu p = PunktyZaMecz(u, g1, g2, walkower, Wariant::sezon, l.remisy[h], l.remisy[a]);
  l.punkty[h] += p.gospodarz;
  l.punkty[a] += p.gosc;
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
