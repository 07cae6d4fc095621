#include "standings/trace.h"

#include <cstddef>
#include <utility>

namespace punktomat::standings::detail {

namespace {

void Rozdziel(const std::vector<int>& druzyny, const std::vector<Kolumna>& kolumny, std::size_t od, std::size_t do_,
              std::size_t c, std::vector<Runda>& rundy, std::vector<std::vector<int>>* na_rowni) {
  if (do_ - od < 2) {
    return;
  }
  if (c == kolumny.size()) {
    if (na_rowni != nullptr) {
      na_rowni->emplace_back(druzyny.begin() + static_cast<std::ptrdiff_t>(od),
                             druzyny.begin() + static_cast<std::ptrdiff_t>(do_));
    }
    return;
  }
  const std::vector<Int>& w = kolumny[c].wartosci;
  Runda runda;
  runda.kryterium = kolumny[c].kryterium;
  for (std::size_t i = od; i < do_; ++i) {
    runda.druzyny.push_back(druzyny[i]);
    runda.wartosci.push_back(w[i]);
  }
  rundy.push_back(std::move(runda));
  // The teams are sorted by the whole key, so those level on this column
  // (and every earlier one) stand next to each other.
  std::size_t i = od;
  while (i < do_) {
    std::size_t j = i + 1;
    while (j < do_ && w[j] == w[i]) {
      ++j;
    }
    Rozdziel(druzyny, kolumny, i, j, c + 1, rundy, na_rowni);
    i = j;
  }
}

}  // namespace

void ZapiszRundy(const std::vector<int>& druzyny, const std::vector<Kolumna>& kolumny, Krok& krok,
                 bool zapisz_na_rowni) {
  for (const Kolumna& k : kolumny) {
    krok.kryteria.push_back(k.kryterium);
  }
  Rozdziel(druzyny, kolumny, 0, druzyny.size(), 0, krok.rundy, zapisz_na_rowni ? &krok.na_rowni : nullptr);
}

Krok& DodajKrok(Slad& slad, int pozycja_start, int pozycja_stop, Krok krok) {
  const auto w_grupie = [&](const GrupaRemisowa& g) {
    return g.pozycja_start <= pozycja_start && pozycja_stop <= g.pozycja_stop;
  };
  if (slad.grupy.empty() || !w_grupie(slad.grupy.back())) {
    GrupaRemisowa g;
    g.pozycja_start = pozycja_start;
    g.pozycja_stop = pozycja_stop;
    g.druzyny = krok.druzyny;
    slad.grupy.push_back(std::move(g));
  }
  return slad.grupy.back().kroki.emplace_back(std::move(krok));
}

}  // namespace punktomat::standings::detail
