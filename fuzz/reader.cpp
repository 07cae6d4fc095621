// The league reader from bytes: cross tables and match lists. Leading option
// bytes choose the delimiter, the encoding, the header and number-column
// options, the scoring system, the result separator, the walkover mark, the
// excluded teams and a match list's round or date limit. A list read
// successfully is written as a cross table and read back.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>
#include <string_view>
#include <vector>

#include "league/settings.h"
#include "common.h"
#include "league/cross_table_reader.h"
#include "league/league.h"
#include "league/reader.h"
#include "output/input_cross_table.h"
#include "output/sink.h"

namespace {

using namespace punktomat;
using league::League;

constexpr const char* kDelimiters[] = {";", ",", "\t", "|", " ", "", ";;", "ą", ":", "\"", "\n"};
constexpr const char* kEncodings[] = {
    "utf-8-sig", "windows-1250", "iso-8859-2", "mac_latin2", "iso-8859-1", "windows-1251", "windows-1252",
    "windows-1257", "ascii", "utf-8", "utf-16", "latin2", "bogus", "UTF8", "cp1250", "", "utf-8-sig "};
constexpr const char* kSeparators[] = {"-", ":", " : ", "", "--", "-1", "ab", "*", ";"};
constexpr const char* kWalkovers[] = {"*", "", "wo", "**", "-", "*-", " "};

void SetSystem(Settings& u, int which) {
  Int* systems[] = {&u.polish_system,   &u.albanian_system, &u.bulgarian_system, &u.french_system,
                    &u.greek_system,   &u.iraqi_system,   &u.irish_system, &u.soviet_system};
  if (which < 8) {
    *systems[which] = 1;
  }
}

Settings SettingsFrom(fuzz::Options& o, std::vector<Int>& excluded, league::MatchListLimits& limits) {
  Settings u;
  u.input_csv_separator = o.choose(kDelimiters);
  u.character_encoding = o.choose(kEncodings);
  const std::uint8_t flags = o.byte();
  u.skip_first_line = flags & 1;
  u.skip_first_column = (flags >> 1) & 1;
  SetSystem(u, (flags >> 2) % 10);
  u.points_per_win = (flags & 0x40) ? 2 : 3;
  u.draw_limit = (flags & 0x80) ? 1 : 10;
  u.score_separator = o.choose(kSeparators);
  u.walkover_mark_text = o.choose(kWalkovers);
  // Excluded numbers around the edges: below 1, up to n and beyond it. The
  // same byte's higher bits set a round or date limit for match lists.
  const std::uint8_t excluded_byte = o.byte();
  if (excluded_byte & 4) {
    limits.to_round = excluded_byte >> 4;
  }
  if (excluded_byte & 8) {
    limits.to_date = 20240101 + (excluded_byte >> 4);
  }
  const int count = excluded_byte % 4;
  for (int i = 0; i < count; ++i) {
    excluded.push_back(static_cast<std::int8_t>(o.byte()) % 8);
  }
  return u;
}

// Everything the reader fills, compared field by field.
bool SameSeasons(const League& a, const League& b) {
  return a.n == b.n && a.name == b.name && a.ranking == b.ranking && a.matches == b.matches && a.points == b.points &&
         a.goals_for_count == b.goals_for_count && a.goals_against == b.goals_against && a.wins == b.wins && a.draws == b.draws &&
         a.losses == b.losses && a.goals_for_home == b.goals_for_home && a.goals_against_home == b.goals_against_home &&
         a.wins_home == b.wins_home && a.draws_home == b.draws_home && a.losses_home == b.losses_home &&
         a.goals_for_away_count == b.goals_for_away_count && a.goals_against_away == b.goals_against_away &&
         a.wins_away == b.wins_away && a.draws_away == b.draws_away &&
         a.losses_away == b.losses_away && a.home_matches == b.home_matches && a.away_matches == b.away_matches &&
         a.match_goals_for == b.match_goals_for && a.match_goals_against == b.match_goals_against && a.walkover == b.walkover &&
         a.walkover_mark == b.walkover_mark;
}

void CheckLeague(const League& l) {
  const auto n = static_cast<std::size_t>(l.n);
  PUNKTOMAT_CHECK(l.n >= 0);
  for (const auto* v : {&l.ranking, &l.matches, &l.points, &l.goals_for_count, &l.goals_against, &l.wins, &l.draws,
                        &l.losses, &l.goals_for_home, &l.goals_against_home, &l.wins_home, &l.draws_home,
                        &l.losses_home, &l.goals_for_away_count, &l.goals_against_away, &l.wins_away,
                        &l.draws_away, &l.losses_away, &l.home_matches, &l.away_matches}) {
    PUNKTOMAT_CHECK(v->size() == n);
  }
  PUNKTOMAT_CHECK(l.name.size() == n);
  PUNKTOMAT_CHECK(l.match_goals_for.size() == n * n && l.match_goals_against.size() == n * n && l.walkover.size() == n * n);
  for (const auto& name : l.name) {
    PUNKTOMAT_CHECK(fuzz::ValidUtf8(name));
  }
  for (int t = 0; t < l.n; ++t) {
    PUNKTOMAT_CHECK(!l.played_value(t, t));
  }
}

// The cross table written from a list reads back, with the same settings, as
// the same season.
void CheckWrittenTable(const League& list, const Settings& u) {
  if (!output::unreadable_results_reason(u).empty()) {
    return;
  }
  output::MemorySink records;
  output::write_input_cross_table(list, u, records);
  std::string text;
  for (const auto& r : records.lines) {
    text += r;
    text += '\n';
  }
  League from_table;
  from_table.excluded = list.excluded;
  try {
    league::load_cross_table(from_table, u, text);
  } catch (const league::ReadError& e) {
    std::fprintf(stderr, "%s\n%s\n", e.what(), text.c_str());
    PUNKTOMAT_CHECK(!"the written cross table reads back");
  }
  PUNKTOMAT_CHECK(SameSeasons(list, from_table));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Options o(data, size, 8);
  std::vector<Int> excluded;
  league::MatchListLimits limits;
  const Settings u = SettingsFrom(o, excluded, limits);
  const std::string_view bytes = o.rest();

  League fresh;
  bool succeeded = true;
  std::optional<league::MatchListDescriptor> list;
  try {
    list = league::load_league_from_bytes(fresh, u, bytes, excluded, limits);
  } catch (const league::ReadError& e) {
    succeeded = false;
    PUNKTOMAT_CHECK(e.row == fresh.row && e.column == fresh.column);
    PUNKTOMAT_CHECK(e.row >= -1 && e.column >= -1);
    if (e.in_match_list) {
      // A record of the list, the header included, or none.
      PUNKTOMAT_CHECK(e.column == -1);
    } else {
      PUNKTOMAT_CHECK(fresh.n < 0 || e.row < std::max(fresh.n, 1));
    }
  }
  if (succeeded) {
    CheckLeague(fresh);
  }
  if (succeeded && list) {
    PUNKTOMAT_CHECK(list->teams == fresh.n && list->without_result >= 0);
    Int played = 0;
    for (int h = 0; h < fresh.n; ++h) {
      for (int a = 0; a < fresh.n; ++a) {
        played += fresh.played_value(h, a) ? 1 : 0;
      }
    }
    PUNKTOMAT_CHECK(list->matches == played);
    CheckWrittenTable(fresh, u);
  }

  // A league state left by an earlier file must not leak into the next read.
  League used;
  league::load_from_bytes(used, Settings{}, "A;;1-0*;2-2\nB;3-1;;0-0\nC;1-1;0-5;;4;1;2;3\n");
  bool succeeded_after = true;
  try {
    league::load_league_from_bytes(used, u, bytes, excluded, limits);
  } catch (const league::ReadError& e) {
    succeeded_after = false;
    PUNKTOMAT_CHECK(e.row == fresh.row && e.column == fresh.column);
  }
  PUNKTOMAT_CHECK(succeeded == succeeded_after);
  if (succeeded) {
    PUNKTOMAT_CHECK(SameSeasons(fresh, used));
  }
  return 0;
}
