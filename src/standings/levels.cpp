#include <algorithm>

#include "standings/internal.h"

namespace punktomat::standings::detail {

HeadToHeadLevel& level(League& league, int level_value) {
  const auto n = static_cast<std::size_t>(league.n);
  while (league.levels.size() <= static_cast<std::size_t>(level_value)) {
    HeadToHeadLevel new_value;
    new_value.in_tied.assign(n, 0);
    new_value.in_applied.assign(n, 0);
    new_value.head_to_head_index.assign(n, -1);
    league.levels.push_back(std::move(new_value));
  }
  return league.levels[static_cast<std::size_t>(level_value)];
}

void append_tied_team(League& league, int level_value, int team) {
  HeadToHeadLevel& p = level(league, level_value);
  p.tied_list.push_back(team);
  p.in_tied[static_cast<std::size_t>(team)] = 1;
}

void append_applied(League& league, int level_value, int team) {
  HeadToHeadLevel& p = level(league, level_value);
  p.applied_list.push_back(team);
  p.in_applied[static_cast<std::size_t>(team)] = 1;
}

void append_ex_aequo(League& league, int team) {
  // The flags may not be sized yet when the further criteria run on their own.
  if (league.is_ex_aequo.size() < static_cast<std::size_t>(league.n)) {
    league.is_ex_aequo.resize(static_cast<std::size_t>(league.n), 0);
  }
  league.ex_aequo.push_back(team);
  league.is_ex_aequo[static_cast<std::size_t>(team)] = 1;
}

Int thousandths(Wide counter, Wide denominator) {
  if (denominator == 0) {
    return 0;
  }
  // Built-in division truncates toward zero, as the keys require.
  const Wide result = counter * 1000 / denominator;
  constexpr Wide top = std::numeric_limits<Int>::max();
  constexpr Wide bottom = std::numeric_limits<Int>::min();
  return static_cast<Int>(std::clamp(result, bottom, top));
}

}  // namespace punktomat::standings::detail
