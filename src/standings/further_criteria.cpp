#include <algorithm>
#include <array>

#include "standings/internal.h"
#include "standings/standings.h"

namespace punktomat::standings {

namespace detail {

std::vector<std::vector<Int>> criteria_keys(const Liga& liga, const std::vector<int>& teams,
                                            const std::vector<league::Criterion>& criteria) {
  std::vector<std::vector<Int>> keys(teams.size(), std::vector<Int>(criteria.size(), 0));
  std::vector<Int> column(teams.size(), 0);
  for (std::size_t j = 0; j < criteria.size(); ++j) {
    const league::SeasonKey key = league::row(criteria[j]).season_key;
    if (key == nullptr) {
      continue;
    }
    std::fill(column.begin(), column.end(), 0);
    key(liga, teams, column);
    for (std::size_t i = 0; i < teams.size(); ++i) {
      keys[i][j] = column[i];
    }
  }
  return keys;
}

}  // namespace detail

void UzyjPozostalychKryteriow(Liga& liga, const Ustawienia& u, int pozycja_start, int pozycja_stop, Slad* slad) {
  // Only the criteria that are on, in their order: one that is off decides nothing.
  using Klucz = std::vector<Int>;
  auto wpisy = detail::WpisyZakresu<Klucz>(liga, pozycja_start, pozycja_stop);
  std::vector<int> druzyny;
  druzyny.reserve(wpisy.size());
  for (const auto& w : wpisy) {
    druzyny.push_back(w.druzyna);
  }
  const std::vector<league::Criterion> kryteria = league::split_criteria(u).after;
  std::vector<Klucz> klucze = detail::criteria_keys(liga, druzyny, kryteria);
  for (std::size_t i = 0; i < wpisy.size(); ++i) {
    wpisy[i].klucz = std::move(klucze[i]);
  }

  Krok krok;
  if (slad != nullptr) {
    for (const auto& w : wpisy) {
      krok.druzyny.push_back(w.druzyna);
    }
  }

  detail::SortujWybieraniem(wpisy);
  detail::ZapiszZakres(liga, pozycja_start, wpisy);

  if (slad != nullptr) {
    std::vector<detail::Kolumna> kolumny;
    // "Fewer" criteria show as compared: negated.
    for (std::size_t c = 0; c < kryteria.size(); ++c) {
      detail::Kolumna& kolumna = kolumny.emplace_back();
      kolumna.kryterium = kryteria[c];
      for (const auto& w : wpisy) {
        kolumna.wartosci.push_back(w.klucz[c]);
      }
    }
    std::vector<int> po;
    for (const auto& w : wpisy) {
      po.push_back(w.druzyna);
    }
    detail::ZapiszRundy(po, kolumny, krok, true);
    detail::DodajKrok(*slad, pozycja_start, pozycja_stop, std::move(krok));
  }

  for (std::size_t i = 1; i < wpisy.size(); ++i) {
    if (wpisy[i].klucz == wpisy[i - 1].klucz) {
      detail::DopiszExAequo(liga, wpisy[i].druzyna);
    }
  }
}

}  // namespace punktomat::standings
