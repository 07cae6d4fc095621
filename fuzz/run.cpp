// The whole table-building run from bytes, a cross table or a match list, in
// memory: reader, standings with option bytes choosing the criteria and a
// seeded draw, widths, and all four writers into memory sinks (no table file
// is touched), with invariants checked on the way.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "league/settings.h"
#include "common.h"
#include "league/league.h"
#include "league/reader.h"
#include "output/sink.h"
#include "output/widths.h"
#include "output/writers.h"
#include "standings/standings.h"

namespace {

using namespace punktomat;
using league::League;
using output::MemorySink;

Settings SettingsFrom(fuzz::Options& o, std::vector<Int>& excluded) {
  Settings u;
  const std::uint8_t file = o.byte();
  constexpr const char* delimiters[] = {";", ",", "\t", ";"};
  u.input_csv_separator = delimiters[file & 3];
  u.character_encoding = (file & 4) ? "windows-1250" : "utf-8-sig";
  u.skip_first_line = (file >> 3) & 1;
  u.skip_first_column = (file >> 4) & 1;
  u.score_separator = (file & 0x20) ? ":" : "-";
  u.walkover_mark_text = (file & 0x40) ? "wo" : "*";

  const std::uint8_t criteria = o.byte();
  u.goal_ratio_criterion = criteria & 1;
  u.goal_difference_criterion = (criteria >> 1) & 1;
  u.goals_for_criterion = (criteria >> 2) & 1;
  u.wins_criterion = (criteria >> 3) & 1;
  u.away_wins_criterion = (criteria >> 4) & 1;
  u.ranking_criterion = (criteria >> 5) & 1;
  u.draw_of_lots_criterion = (criteria >> 6) & 1;
  u.head_to_head_criterion = (criteria >> 7) & 1;

  const std::uint8_t mini = o.byte();
  u.head_to_head_only_when_all_played = mini & 1;
  u.repeat_head_to_head_criterion = (mini >> 1) & 1;
  for (int i = 0; i < 2; ++i) {
    u.head_to_head_goal_difference_criterion[i] = (mini >> (2 + 3 * i)) & 1;
    u.head_to_head_away_goals_for_criterion[i] = (mini >> (3 + 3 * i)) & 1;
    u.head_to_head_goals_for_criterion[i] = (mini >> (4 + 3 * i)) & 1;
  }

  // Primary criterion: points, average, ratio, or none at all (hand-edited file).
  const std::uint8_t system = o.byte();
  u.points_criterion = (system & 3) == 0;
  u.points_average = (system & 3) == 1;
  u.points_ratio = (system & 3) == 2;
  Int* systems[] = {&u.polish_system,   &u.albanian_system, &u.bulgarian_system, &u.french_system,
                    &u.greek_system,   &u.iraqi_system,   &u.irish_system, &u.soviet_system};
  if (const int which = (system >> 2) % 10; which < 8) {
    *systems[which] = 1;
  }
  const std::uint8_t points = o.byte();
  u.points_per_win = points % 5;  // 0 too: a ratio with no attainable points
  u.draw_limit = (points >> 3) % 12;

  // Excluded teams within 1..8; a number beyond n makes the read fail.
  const int count = o.byte() % 4;
  for (int i = 0; i < count; ++i) {
    excluded.push_back(1 + o.byte() % 8);
  }
  // Memory only: both file flags off, every table on.
  u.save_txt_file = 0;
  u.save_csv_file = 0;
  return u;
}

// The primary key of a team with the excluded teams lowered, as the ordering saw it.
std::vector<Int> KeysWithDeduction(const League& l, const Settings& u) {
  League copy = l;
  for (const Int w : l.excluded) {
    copy.points[static_cast<std::size_t>(w - 1)] -= 100;
  }
  return standings::primary_keys(copy, u);
}

void CheckPlaces(const League& l, const Settings& u) {
  const auto n = static_cast<std::size_t>(l.n);
  PUNKTOMAT_CHECK(l.place.size() == n);
  std::vector<int> position(n, -1);
  for (std::size_t p = 0; p < n; ++p) {
    const int t = l.place[p];
    PUNKTOMAT_CHECK(t >= 0 && static_cast<std::size_t>(t) < n && position[static_cast<std::size_t>(t)] == -1);
    position[static_cast<std::size_t>(t)] = static_cast<int>(p);
  }

  PUNKTOMAT_CHECK(l.is_ex_aequo.size() == n);
  const std::vector<Int> keys = KeysWithDeduction(l, u);
  std::vector<std::uint8_t> seen(n, 0);
  for (const int t : l.ex_aequo) {
    PUNKTOMAT_CHECK(t >= 0 && static_cast<std::size_t>(t) < n);
    const auto tt = static_cast<std::size_t>(t);
    PUNKTOMAT_CHECK(!seen[tt]);
    seen[tt] = 1;
    PUNKTOMAT_CHECK(l.is_ex_aequo[tt]);
    const int p = position[tt];
    PUNKTOMAT_CHECK(p > 0);
    const auto above = static_cast<std::size_t>(l.place[static_cast<std::size_t>(p - 1)]);
    PUNKTOMAT_CHECK(keys[tt] == keys[above]);
  }
  for (std::size_t t = 0; t < n; ++t) {
    PUNKTOMAT_CHECK(!l.is_ex_aequo[t] == !seen[t]);
  }
  // The order never moves a team above one with a larger primary key.
  for (std::size_t p = 1; p < n; ++p) {
    PUNKTOMAT_CHECK(keys[static_cast<std::size_t>(l.place[p - 1])] >=
                      keys[static_cast<std::size_t>(l.place[p])]);
  }

  if (enabled(u.draw_of_lots_criterion)) {
    PUNKTOMAT_CHECK(l.draw_of_lots.size() == n);
    const Int r = n < 100 ? 99 : (n < 1000 ? 999 : 9999);
    std::vector<Int> lots = l.draw_of_lots;
    std::sort(lots.begin(), lots.end());
    PUNKTOMAT_CHECK(std::adjacent_find(lots.begin(), lots.end()) == lots.end());
    PUNKTOMAT_CHECK(lots.empty() || (lots.front() >= 0 && lots.back() <= r));
  }
}

struct Tables {
  MemorySink essential, standard, full, cross;
};

// A quoted name may hold a line break, which then reaches the lines as read;
// with names of our own no line may hold one.
Tables write(const League& l, const Settings& u, bool own_names) {
  const output::ColumnWidths s = output::compute_widths(l, u);
  Tables t;
  PUNKTOMAT_CHECK(output::write_essential_table(l, u, s, t.essential));
  PUNKTOMAT_CHECK(output::write_standard_table(l, u, s, t.standard));
  PUNKTOMAT_CHECK(output::write_full_table(l, u, s, t.full));
  PUNKTOMAT_CHECK(output::sort_and_write_cross_table(l, u, t.cross));
  for (const MemorySink* m : {&t.essential, &t.standard, &t.full, &t.cross}) {
    PUNKTOMAT_CHECK(m->details.empty());
    for (const auto& line : m->lines) {
      PUNKTOMAT_CHECK(fuzz::ValidUtf8(line));
      PUNKTOMAT_CHECK(!own_names || line.find_first_of("\r\n") == std::string::npos);
    }
  }
  return t;
}

std::string Mark(std::size_t t) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "Dr%05zu#", t);
  return buffer;
}

std::size_t Occurrences(std::string_view text, std::string_view sought) {
  std::size_t count = 0;
  for (auto p = text.find(sought); p != std::string_view::npos; p = text.find(sought, p + 1)) {
    ++count;
  }
  return count;
}

// Every team once in a table, its line in place order.
void CheckTeams(const MemorySink& m, const League& l) {
  std::size_t previous = 0;
  for (std::size_t p = 0; p < static_cast<std::size_t>(l.n); ++p) {
    const std::string z = Mark(static_cast<std::size_t>(l.place[p]));
    std::size_t count = 0;
    std::size_t where = 0;
    for (std::size_t i = 0; i < m.lines.size(); ++i) {
      if (const auto k = Occurrences(m.lines[i], z); k > 0) {
        count += k;
        where = i;
      }
    }
    PUNKTOMAT_CHECK(count == 1);
    PUNKTOMAT_CHECK(p == 0 || where > previous);
    previous = where;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Options o(data, size, 14);
  std::vector<Int> excluded;
  const Settings u = SettingsFrom(o, excluded);
  std::uint64_t seed = 0;
  for (int i = 0; i < 8; ++i) {
    seed = (seed << 8) | o.byte();
  }

  League league;
  league.league_name = "fuzz";
  try {
    league::load_league_from_bytes(league, u, o.rest(), excluded);
  } catch (const league::ReadError&) {
    return 0;
  }
  const auto n = static_cast<std::size_t>(league.n);
  const std::vector<Int> points = league.points;

  standings::Generator gen(seed);
  standings::assign_places(league, u, gen);
  PUNKTOMAT_CHECK(league.points == points);
  CheckPlaces(league, u);

  // A second computation on the state the first one left, with the same draw,
  // must give the same order: nothing of the previous standings survives.
  {
    League rerun = league;
    standings::Generator gen2(seed);
    standings::assign_places(rerun, u, gen2);
    PUNKTOMAT_CHECK(rerun.place == league.place && rerun.ex_aequo == league.ex_aequo &&
                      rerun.draw_of_lots == league.draw_of_lots);
  }

  write(league, u, false);

  // Again with names that cannot be confused, to find every team in every table.
  for (std::size_t t = 0; t < n; ++t) {
    const auto asterisks = league.name[t].size() - league.name[t].find_last_not_of('*') - 1;
    league.name[t] = Mark(t) + std::string(std::min(asterisks, league.name[t].size()), '*');
  }
  const Tables t = write(league, u, true);
  CheckTeams(t.essential, league);
  CheckTeams(t.standard, league);
  CheckTeams(t.full, league);
  PUNKTOMAT_CHECK(t.standard.lines.size() == n + 1);
  if (n < 100) {
    // Fixed-width columns: every line of the standard table is equally long.
    for (const auto& line : t.standard.lines) {
      PUNKTOMAT_CHECK(fuzz::Utf8Characters(line) == fuzz::Utf8Characters(t.standard.lines.front()));
    }
  }
  // Sorted cross table: an empty line, the head, then one row per place numbered in order.
  PUNKTOMAT_CHECK(t.cross.lines.size() == n + 2);
  for (std::size_t p = 1; p <= n; ++p) {
    std::string label = std::to_string(p);
    if (label.size() < 2) {
      label.insert(0, 2 - label.size(), ' ');
    }
    PUNKTOMAT_CHECK(t.cross.lines[p + 1].starts_with(label));
  }
  return 0;
}
