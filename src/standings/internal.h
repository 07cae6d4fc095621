#pragma once

// Helpers shared by the standings sources; not part of the public interface.

#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "league/criteria.h"
#include "league/settings.h"
#include "league/league.h"
#include "league/scoring.h"

namespace punktomat::standings::detail {

using league::League;
using league::HeadToHeadLevel;

using league::Wide;

// One team of a range being sorted, with its key. Keys are compared whole
// (std::array compares element by element), so criteria never carry into
// each other the way a key packed into one number would.
template <class Key>
struct Entry {
  int team = 0;
  Key key{};
};

// The place sort: selection sort, strictly greater, first maximum wins, swap.
// Its order of equal-key teams shows in every table, so no other sort may
// replace it: keys 3, 3, 5 for A, B, C give C, B, A.
template <class Key>
void selection_sort(std::vector<Entry<Key>>& entries) {
  const std::size_t k = entries.size();
  for (std::size_t i = 0; i + 1 < k; ++i) {
    std::size_t m = i;
    for (std::size_t j = i + 1; j < k; ++j) {
      if (entries[j].key > entries[m].key) {
        m = j;
      }
    }
    if (m != i) {
      std::swap(entries[i], entries[m]);
    }
  }
}

// Calls f(i, r) for each run of r >= 2 equal keys starting at index i of
// sorted `wpisy`, in order: the groups still level after a sort.
template <class Key, class F>
void for_tie_groups(const std::vector<Entry<Key>>& entries, F&& f) {
  const std::size_t number = entries.size();
  std::size_t i = 0;
  while (i + 1 < number) {
    std::size_t r = 1;
    while (i + r < number && entries[i + r].key == entries[i].key) {
      ++r;
    }
    if (r >= 2) {
      f(static_cast<int>(i), static_cast<int>(r));
    }
    i += r;
  }
}

// The teams at positions [s, t) of the place order, keys zeroed.
template <class Key>
std::vector<Entry<Key>> range_entries(const League& league, int s, int t) {
  std::vector<Entry<Key>> entries;
  entries.reserve(static_cast<std::size_t>(t - s));
  for (int p = s; p < t; ++p) {
    entries.push_back({league.place[static_cast<std::size_t>(p)], Key{}});
  }
  return entries;
}

template <class Key>
void save_range(League& league, int s, const std::vector<Entry<Key>>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    league.place[static_cast<std::size_t>(s) + i] = entries[i].team;
  }
}

// Level `poziom` of the head-to-head state, created (with every level below
// it) on first use so that memory follows the levels a run actually reaches.
HeadToHeadLevel& level(League& league, int level_value);
void append_tied_team(League& league, int level_value, int team);
void append_applied(League& league, int level_value, int team);
void append_ex_aequo(League& league, int team);

// Integer part, toward zero, of 1000 * licznik / mianownik; 0 when the
// divisor is 0. 7, 4 -> 1750; -60, 20 -> -3000; -59, 30 -> -1966.
Int thousandths(Wide counter, Wide denominator);

// The keys of `teams` under `criteria`, one element per criterion, from
// each criterion's key function in the catalogue: larger is better.
std::vector<std::vector<Int>> criteria_keys(const League& league, const std::vector<int>& teams,
                                            const std::vector<league::Criterion>& criteria);

}  // namespace punktomat::standings::detail
