#include <algorithm>
#include <array>

#include "standings/internal.h"
#include "standings/standings.h"

namespace punktomat::standings {

namespace detail {

std::vector<std::vector<Int>> criteria_keys(const League& league, const std::vector<int>& teams,
                                            const std::vector<league::Criterion>& criteria) {
  std::vector<std::vector<Int>> keys(teams.size(), std::vector<Int>(criteria.size(), 0));
  std::vector<Int> column(teams.size(), 0);
  for (std::size_t j = 0; j < criteria.size(); ++j) {
    const league::SeasonKey key = league::row(criteria[j]).season_key;
    if (key == nullptr) {
      continue;
    }
    std::fill(column.begin(), column.end(), 0);
    key(league, teams, column);
    for (std::size_t i = 0; i < teams.size(); ++i) {
      keys[i][j] = column[i];
    }
  }
  return keys;
}

}  // namespace detail

void use_remaining_criteria(League& league, const Settings& u, int start_position, int stop_position, Trace* trace) {
  // Only the criteria that are on, in their order: one that is off decides nothing.
  using Key = std::vector<Int>;
  auto entries = detail::range_entries<Key>(league, start_position, stop_position);
  std::vector<int> teams;
  teams.reserve(entries.size());
  for (const auto& w : entries) {
    teams.push_back(w.team);
  }
  const std::vector<league::Criterion> criteria = league::split_criteria(u).after;
  std::vector<Key> keys = detail::criteria_keys(league, teams, criteria);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i].key = std::move(keys[i]);
  }

  Step step;
  if (trace != nullptr) {
    for (const auto& w : entries) {
      step.teams.push_back(w.team);
    }
  }

  detail::selection_sort(entries);
  detail::save_range(league, start_position, entries);

  if (trace != nullptr) {
    std::vector<detail::Column> columns;
    // "Fewer" criteria show as compared: negated.
    for (std::size_t c = 0; c < criteria.size(); ++c) {
      detail::Column& column = columns.emplace_back();
      column.criterion = criteria[c];
      for (const auto& w : entries) {
        column.values.push_back(w.key[c]);
      }
    }
    std::vector<int> after;
    for (const auto& w : entries) {
      after.push_back(w.team);
    }
    detail::save_rounds(after, columns, step, true);
    detail::add_step(*trace, start_position, stop_position, std::move(step));
  }

  for (std::size_t i = 1; i < entries.size(); ++i) {
    if (entries[i].key == entries[i - 1].key) {
      detail::append_ex_aequo(league, entries[i].team);
    }
  }
}

}  // namespace punktomat::standings
