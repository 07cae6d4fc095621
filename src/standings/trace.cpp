#include "standings/trace.h"

#include <cstddef>
#include <utility>

namespace punktomat::standings::detail {

namespace {

void split(const std::vector<int>& teams, const std::vector<Column>& columns, std::size_t from, std::size_t to,
              std::size_t c, std::vector<Round>& rounds, std::vector<std::vector<int>>* level) {
  if (to - from < 2) {
    return;
  }
  if (c == columns.size()) {
    if (level != nullptr) {
      level->emplace_back(teams.begin() + static_cast<std::ptrdiff_t>(from),
                             teams.begin() + static_cast<std::ptrdiff_t>(to));
    }
    return;
  }
  const std::vector<Int>& w = columns[c].values;
  Round round_value;
  round_value.criterion = columns[c].criterion;
  for (std::size_t i = from; i < to; ++i) {
    round_value.teams.push_back(teams[i]);
    round_value.values.push_back(w[i]);
  }
  rounds.push_back(std::move(round_value));
  // The teams are sorted by the whole key, so those level on this column
  // (and every earlier one) stand next to each other.
  std::size_t i = from;
  while (i < to) {
    std::size_t j = i + 1;
    while (j < to && w[j] == w[i]) {
      ++j;
    }
    split(teams, columns, i, j, c + 1, rounds, level);
    i = j;
  }
}

}  // namespace

void save_rounds(const std::vector<int>& teams, const std::vector<Column>& columns, Step& step,
                 bool save_level) {
  for (const Column& k : columns) {
    step.criteria.push_back(k.criterion);
  }
  split(teams, columns, 0, teams.size(), 0, step.rounds, save_level ? &step.level : nullptr);
}

Step& add_step(Trace& trace, int start_position, int stop_position, Step step) {
  const auto in_group = [&](const TieGroup& g) {
    return g.start_position <= start_position && stop_position <= g.stop_position;
  };
  if (trace.groups.empty() || !in_group(trace.groups.back())) {
    TieGroup g;
    g.start_position = start_position;
    g.stop_position = stop_position;
    g.teams = step.teams;
    trace.groups.push_back(std::move(g));
  }
  return trace.groups.back().steps.emplace_back(std::move(step));
}

}  // namespace punktomat::standings::detail
