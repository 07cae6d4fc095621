#include "league/cross_table_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/league_fingerprint.h"
#include "common/scratch_folder.h"
#include "text/encoding.h"

namespace punktomat::league {
namespace {

using testing::fingerprint;
using testing::result;

League read(std::string_view text, const Settings& u = {}, const std::vector<Int>& excluded = {}) {
  League league;
  load_from_bytes(league, u, text, excluded);
  return league;
}

struct Place {
  Int row;
  Int column;
};

// Reads and expects a failure; the location must be both in the exception and in the league.
std::optional<Place> read_error(std::string_view text, const Settings& u = {}, const std::vector<Int>& excluded = {}) {
  League league;
  try {
    load_from_bytes(league, u, text, excluded);
  } catch (const ReadError& b) {
    EXPECT_EQ(b.row, league.row);
    EXPECT_EQ(b.column, league.column);
    EXPECT_STRNE(b.what(), "");
    return Place{league.row, league.column};
  }
  return std::nullopt;
}

// A plays B 3:1 and C 0:0 at home; B plays A 1:1 and C 2:0; C plays A 0:2 and B 1:3.
constexpr std::string_view kThreeTeams = "A;X;3-1;0-0\nB;1-1;X;2-0\nC;0-2;1-3;X\n";

TEST(CrossTableReader, TalliesEveryMatch) {
  const League l = read(kThreeTeams);
  ASSERT_EQ(l.n, 3);
  EXPECT_EQ(l.name, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(result(l, 0, 1), "3:1");
  EXPECT_EQ(result(l, 2, 1), "1:3");
  for (int t = 0; t < 3; ++t) {
    EXPECT_FALSE(l.played_value(t, t));
    EXPECT_EQ(l.match_goals_against_value(t, t), kNoMatch);
  }
  const std::vector<Int> matches = {4, 4, 4}, points = {8, 7, 1}, goals_for_count = {6, 7, 1}, goals_against = {2, 5, 7};
  EXPECT_EQ(l.matches, matches);
  EXPECT_EQ(l.points, points);
  EXPECT_EQ(l.goals_for_count, goals_for_count);
  EXPECT_EQ(l.goals_against, goals_against);
  EXPECT_EQ(l.wins, (std::vector<Int>{2, 2, 0}));
  EXPECT_EQ(l.draws, (std::vector<Int>{2, 1, 1}));
  EXPECT_EQ(l.losses, (std::vector<Int>{0, 1, 3}));
  EXPECT_EQ(l.goals_for_home, (std::vector<Int>{3, 3, 1}));
  EXPECT_EQ(l.goals_against_home, (std::vector<Int>{1, 1, 5}));
  EXPECT_EQ(l.wins_home, (std::vector<Int>{1, 1, 0}));
  EXPECT_EQ(l.draws_home, (std::vector<Int>{1, 1, 0}));
  EXPECT_EQ(l.losses_home, (std::vector<Int>{0, 0, 2}));
  EXPECT_EQ(l.goals_for_away_count, (std::vector<Int>{3, 4, 0}));
  EXPECT_EQ(l.goals_against_away, (std::vector<Int>{1, 4, 2}));
  EXPECT_EQ(l.wins_away, (std::vector<Int>{1, 1, 0}));
  EXPECT_EQ(l.draws_away, (std::vector<Int>{1, 0, 1}));
  EXPECT_EQ(l.losses_away, (std::vector<Int>{0, 1, 1}));
  // Counted only under the Irish or Albanian system, but always sized n.
  EXPECT_EQ(l.home_matches, (std::vector<Int>{0, 0, 0}));
  EXPECT_EQ(l.away_matches, (std::vector<Int>{0, 0, 0}));
  EXPECT_EQ(l.ranking, (std::vector<Int>{0, 0, 0}));
  EXPECT_EQ(l.walkover_mark, "*");

  Settings irish_flag;
  irish_flag.irish_system = 1;
  const League li = read(kThreeTeams, irish_flag);
  EXPECT_EQ(li.home_matches, (std::vector<Int>{2, 2, 2}));
  EXPECT_EQ(li.away_matches, (std::vector<Int>{2, 2, 2}));
  // Irish: away team +1 on a draw and on an away win.
  EXPECT_EQ(li.points, (std::vector<Int>{3 + 1 + 2 + 4, 1 + 3 + 0 + 4, 0 + 0 + 2 + 0}));
}

// The same league in every layout the file format allows.
TEST(CrossTableReader, Layouts) {
  const std::string expected_one = fingerprint(read(kThreeTeams));
  const struct {
    std::string_view description;
    std::string text;
    std::function<void(Settings&)> set;
  } cases[] = {
      {"no final line break", "A;X;3-1;0-0\nB;1-1;X;2-0\nC;0-2;1-3;X", nullptr},
      {"CR LF", "A;X;3-1;0-0\r\nB;1-1;X;2-0\r\nC;0-2;1-3;X\r\n", nullptr},
      {"CR", "A;X;3-1;0-0\rB;1-1;X;2-0\rC;0-2;1-3;X\r", nullptr},
      {"last record stops before its diagonal", "A;X;3-1;0-0\nB;1-1;X;2-0\nC;0-2;1-3", nullptr},
      {"diagonal holds anything", "A;-;3-1;0-0\nB;1-1;;2-0\nC;0-2;1-3;3-1", nullptr},
      {"header line", "Drużyna;A;B;C\nA;X;3-1;0-0\nB;1-1;X;2-0\nC;0-2;1-3;X\n",
       [](Settings& u) { u.skip_first_line = 1; }},
      {"empty header line", "\nA;X;3-1;0-0\nB;1-1;X;2-0\nC;0-2;1-3;X\n",
       [](Settings& u) { u.skip_first_line = 1; }},
      {"number column", "1;A;X;3-1;0-0\n2;B;1-1;X;2-0\n3;C;0-2;1-3;X\n",
       [](Settings& u) { u.skip_first_column = 1; }},
      {"header and number column", "Lp;Drużyna\n1;A;X;3-1;0-0\n2;B;1-1;X;2-0\n3;C;0-2;1-3;X\n",
       [](Settings& u) {
         u.skip_first_line = 1;
         u.skip_first_column = 1;
       }},
      {"quoted fields", "\"A\";X;\"3-1\";0-0\nB;1-1;X;\"2-0\"\n\"C\";0-2;1-3;X\n", nullptr},
      {"comma delimiter", "A,X,3-1,0-0\nB,1-1,X,2-0\nC,0-2,1-3,X\n",
       [](Settings& u) { u.input_csv_separator = ","; }},
      {"non-ASCII delimiter", "A§X§3-1§0-0\nB§1-1§X§2-0\nC§0-2§1-3§X\n",
       [](Settings& u) { u.input_csv_separator = "§"; }},
      {"BOM",
       "\xEF\xBB\xBF"
       "A;X;3-1;0-0\nB;1-1;X;2-0\nC;0-2;1-3;X\n",
       nullptr},
      {"fields after the starting values ignored", "A;X;3-1;0-0;;;;;;;;;;;;;;;;;;;x;y\nB;1-1;X;2-0\nC;0-2;1-3;X\n",
       nullptr},
  };
  for (const auto& p : cases) {
    Settings u;
    if (p.set) {
      p.set(u);
    }
    EXPECT_EQ(fingerprint(read(p.text, u)), expected_one) << p.description;
  }
}

// Records are counted before the read, by lines when no field is quoted and
// by the full walk otherwise: both counts agree on empty lines, line ends and
// the header, seen through the teams read or the place of the failure.
TEST(CrossTableReader, RecordCountWithAndWithoutQuotes) {
  Settings header;
  header.skip_first_line = 1;
  Settings numbers;
  numbers.skip_first_column = 1;
  const struct {
    std::string_view text;  // its first field "A" is also tried quoted
    const Settings* u;
  } cases[] = {
      {"A;X;1-0\nB;0-1;X\n", nullptr},     {"A;X;1-0\r\nB;0-1;X", nullptr},   {"A;X;1-0\rB;0-1;X\r\n", nullptr},
      {"A;X;1-0\n\nB;0-1;X\n", nullptr},   {"A;X;1-0\nB;0-1;X\n\n", nullptr}, {"A;X;1-0\r\rB;0-1;X", nullptr},
      {"H\nA;X;1-0\nB;0-1;X", &header},  {"A;X;1-0\n\nB;0-1;X", &header}, {"1;A;X;1-0\n\n2;B;0-1;X", &numbers},
      {"1;A;X;1-0\n2;B;0-1;X\n", &numbers},
  };
  for (const auto& p : cases) {
    std::string quoted(p.text);
    quoted.replace(quoted.find('A'), 1, "\"A\"");
    SCOPED_TRACE(quoted);
    const Settings u = p.u != nullptr ? *p.u : Settings{};
    const std::optional<Place> without = read_error(p.text, u);
    const std::optional<Place> z = read_error(quoted, u);
    ASSERT_EQ(without.has_value(), z.has_value());
    if (without) {
      EXPECT_EQ(without->row, z->row);
      EXPECT_EQ(without->column, z->column);
    } else {
      EXPECT_EQ(fingerprint(read(p.text, u)), fingerprint(read(quoted, u)));
    }
  }
}

TEST(CrossTableReader, NamesAndHeader) {
  // A quoted name may hold the delimiter and quotes; names are not trimmed.
  const League l = read("\"Górnik; Zabrze \"\"Trzy\"\"\";X;1-0\n  Łódź ;0-1;X\n");
  EXPECT_EQ(l.name, (std::vector<std::string>{"Górnik; Zabrze \"Trzy\"", "  Łódź "}));

  // Without the header option a header line is a team; with it the first record goes even when it is a team.
  EXPECT_EQ(read("Drużyna;X;A\nA;;X").name, (std::vector<std::string>{"Drużyna", "A"}));
  Settings header;
  header.skip_first_line = 1;
  EXPECT_EQ(read("A;X;1-0\nB;0-1;X", header).name, (std::vector<std::string>{"B"}));

  // Names as shown: control characters as spaces, direction controls dropped,
  // also inside quotes where a line break would otherwise split a row.
  EXPECT_EQ(read("\"A\x1b[2J\nB\";X;1-0\n\xE2\x80\xAE" "C\x7f;0-1;X\n").name,
            (std::vector<std::string>{"A [2J B", "C "}));

  // No teams at all.
  EXPECT_EQ(read("").n, 0);
  EXPECT_EQ(read("Drużyna;A;B\n", header).n, 0);
  EXPECT_EQ(read("", header).n, 0);
}

TEST(CrossTableReader, RankingAndStartingValues) {
  // Team A: ranking 5, then the 17 starting values; B: malformed values count as 0, -3 points start.
  const League l = read(
      "A;X;1-0;5;10;20;30;40;1;2;3;4;5;6;7;8;9;10;11;12;13;99\n"
      "B;0-2;X;x;2.5;-3;1_000; 7 \n");
  EXPECT_EQ(l.ranking, (std::vector<Int>{5, 0}));
  EXPECT_EQ(l.matches, (std::vector<Int>{12, 2}));
  EXPECT_EQ(l.points, (std::vector<Int>{26, -3}));
  EXPECT_EQ(l.goals_for_count, (std::vector<Int>{33, 1000}));
  EXPECT_EQ(l.goals_against, (std::vector<Int>{40, 7 + 3}));
  EXPECT_EQ(l.wins, (std::vector<Int>{3, 0}));
  EXPECT_EQ(l.draws, (std::vector<Int>{2, 0}));
  EXPECT_EQ(l.losses, (std::vector<Int>{3, 2}));
  EXPECT_EQ(l.goals_for_home, (std::vector<Int>{5, 0}));
  EXPECT_EQ(l.goals_against_home, (std::vector<Int>{5, 2}));
  EXPECT_EQ(l.wins_home, (std::vector<Int>{7, 0}));
  EXPECT_EQ(l.draws_home, (std::vector<Int>{7, 0}));
  EXPECT_EQ(l.losses_home, (std::vector<Int>{8, 1}));
  EXPECT_EQ(l.goals_for_away_count, (std::vector<Int>{11, 0}));
  EXPECT_EQ(l.goals_against_away, (std::vector<Int>{10, 1}));
  EXPECT_EQ(l.wins_away, (std::vector<Int>{12, 0}));
  EXPECT_EQ(l.draws_away, (std::vector<Int>{12, 0}));
  EXPECT_EQ(l.losses_away, (std::vector<Int>{13, 1}));
  // Starting matches are not cross-table matches.
  Settings albanian_settings;
  albanian_settings.albanian_system = 1;
  albanian_settings.points_per_win = 2;
  const League la = read("A;X;1-0;0;10\nB;0-2;X\n", albanian_settings);
  EXPECT_EQ(la.matches, (std::vector<Int>{12, 2}));
  EXPECT_EQ(la.home_matches, (std::vector<Int>{1, 1}));
  EXPECT_EQ(la.away_matches, (std::vector<Int>{1, 1}));
}

// One result cell of A at home against B, with default settings unless told.
TEST(CrossTableReader, ResultCells) {
  const struct {
    std::string_view cell;
    std::string_view result;  // "" = no match; "*" = played and marked as a walkover
    bool character;               // the walkover flag is set
  } cases[] = {
      {"3-1", "3:1", false},     {" 3 - 1 ", "3:1", false}, {"+3-1", "3:1", false},
      {"007-000", "7:0", false}, {"1_0-0", "10:0", false},  {"3-1-0", "", false},
      {"", "", false},           {"3:1", "", false},        {"X", "", false},
      {"3--1", "", false},       {"3-0*", "3:0*", true},    {"*3-0", "3:0*", true},
      {"3*-0", "3:0*", true},    {"**3-0", "3:0*", true},   {"*3-0*", "3:0*", true},
      {"*", "", true},           {"*3", "", true},          {"999999999-0", "999999999:0", false},
  };
  for (const auto& p : cases) {
    const League l = read("A;X;" + std::string(p.cell) + "\nB;;X\n");
    EXPECT_EQ(result(l, 0, 1), p.result) << '"' << p.cell << '"';
    EXPECT_EQ(l.match_walkover(0, 1), p.character) << '"' << p.cell << '"';
    EXPECT_EQ(l.matches[0], l.played_value(0, 1) ? 1 : 0) << '"' << p.cell << '"';
  }
}

TEST(CrossTableReader, SeparatorsAndMarksOfAnyLength) {
  const struct {
    std::string_view separator;
    std::string_view character;
    std::string_view cell;
    std::string_view result;
  } cases[] = {
      {" : ", "*", "3 : 1", "3:1"},       {" : ", "*", "3:1", ""},
      {":", "*", " 2 :0 ", "2:0"},        {"--", "*", "3--1", "3:1"},
      {"--", "*", "3----1", ""},          {"-", "wo", "3-0wo", "3:0*"},
      {"-", "wo", "wo3-0wo", "3:0*"},     {"-", "**", "3-0**", "3:0*"},
      {"-", "**", "3-0****", "3:0*"},     {"-", "", "3-0", "3:0"},
      {"vs", "(wo)", "(wo)1vs0", "1:0*"},
  };
  for (const auto& p : cases) {
    Settings u;
    u.score_separator = p.separator;
    u.walkover_mark_text = p.character;
    const League l = read("A;X;" + std::string(p.cell) + "\nB;;X\n", u);
    EXPECT_EQ(result(l, 0, 1), p.result) << '"' << p.separator << "\" \"" << p.character << "\" \"" << p.cell << '"';
    EXPECT_EQ(l.walkover_mark, p.character);
  }
}

// Walkovers reach the scoring; an empty mark means no walkovers at all.
TEST(CrossTableReader, WalkoversScoring) {
  Settings polish;
  polish.points_per_win = 2;
  polish.polish_system = 1;
  EXPECT_EQ(read("A;X;3-0\nB;;X", polish).points, (std::vector<Int>{3, -1}));
  EXPECT_EQ(read("A;X;3-0*\nB;;X", polish).points, (std::vector<Int>{2, 0}));
  polish.walkover_mark_text = "";
  const League l = read("A;X;3-0\nB;;X", polish);
  EXPECT_EQ(l.points, (std::vector<Int>{3, -1}));
  EXPECT_FALSE(l.match_walkover(0, 1));

  Settings greek;
  greek.greek_system = 1;
  EXPECT_EQ(read("A;X;0-3*\nB;0-0*;X", greek).points, (std::vector<Int>{0 + 2, 3 + 2}));
}

// Draws exceed the limit in reading order, counting the starting draws.
TEST(CrossTableReader, SovietLimitInReadingOrder) {
  Settings u;
  u.points_per_win = 2;
  u.soviet_system = 1;
  u.draw_limit = 10;
  // A starts with 9 draws (field n+7) and draws all four of its matches.
  const League l = read("A;X;0-0;1-1;0;0;0;0;0;0;9\nB;2-2;X;0-0\nC;3-3;0-0;X\n", u);
  EXPECT_EQ(l.draws, (std::vector<Int>{13, 4, 4}));
  EXPECT_EQ(l.points, (std::vector<Int>{1, 4, 4}));

  // With limit 2 the third and fourth draw of B and C give nothing.
  u.draw_limit = 2;
  const League m = read("A;X;0-0;1-1\nB;2-2;X;0-0\nC;3-3;0-0;X\n", u);
  EXPECT_EQ(m.points, (std::vector<Int>{2, 2, 2}));
}

TEST(CrossTableReader, ExcludedTeams) {
  EXPECT_EQ(read(kThreeTeams, {}, {3, 1, 3}).name, (std::vector<std::string>{"A*", "B", "C**"}));
  EXPECT_EQ(read(kThreeTeams, {}, {}).name, (std::vector<std::string>{"A", "B", "C"}));
}

TEST(CrossTableReader, FailureLocations) {
  auto z = [](std::function<void(Settings&)> f) {
    Settings u;
    f(u);
    return u;
  };
  const Settings defaults;
  const struct {
    std::string_view description;
    std::string text;
    Settings u;
    Int row;
    Int column;
    std::vector<Int> excluded = {};
  } cases[] = {
      {"unknown encoding", std::string(kThreeTeams), z([](Settings& u) { u.character_encoding = "latin-2"; }), -1, -1},
      {"undefined byte", "A\x81;X;1-0\nB;0-1;X", z([](Settings& u) { u.character_encoding = "windows-1250"; }), -1, -1},
      {"truncated UTF-8", "A;X;1-0\nB;0-1;X\xC5", defaults, -1, -1},
      {"empty delimiter", std::string(kThreeTeams),
       z([](Settings& u) { u.input_csv_separator = ""; }), -1, -1},
      {"delimiter of two characters", std::string(kThreeTeams),
       z([](Settings& u) { u.input_csv_separator = ";;"; }), -1, -1},
      {"delimiter not UTF-8", std::string(kThreeTeams),
       z([](Settings& u) { u.input_csv_separator = "\xA7"; }), -1, -1},
      {"number column and an empty record", "1;A;X;1-0\n\n2;B;0-1;X\n",
       z([](Settings& u) { u.skip_first_column = 1; }), -1, -1},
      {"number column and two line breaks at the end", "1;A;X;1-0;\n2;B;0-1;X;\n\n",
       z([](Settings& u) { u.skip_first_column = 1; }), -1, -1},
      {"no name in row 0", "\nB;1-0;X;0-0\nC;1-1;2-2;X", defaults, 0, 3 + 18},
      {"no name in row 1", "A;X;1-0;2-0\n\nC;1-1;2-2;X", defaults, 1, 2},
      {"two line breaks at the end, rows too short", "A;X;1-0\nB;0-1;X\n\n", defaults, 0, 2},
      {"two line breaks at the end, rows long enough", "A;X;1-0;\nB;0-1;X;\n\n", defaults, 2, 2},
      {"missing result cell", "A;X\nB;1-0;X", defaults, 0, 1},
      {"missing cell after a missing diagonal", "A;X;1-0;1-0\nB;1-0\nC;1-0;1-0;X", defaults, 1, 2},
      {"last row too short", "A;X;1-0;1-0\nB;1-0;X;1-0\nC;1-0", defaults, 2, 1},
      {"empty result separator", std::string(kThreeTeams), z([](Settings& u) { u.score_separator = ""; }), 0, 1},
      {"only the separator", "A;X;-\nB;;X", defaults, 0, 1},
      {"letters", "A;X;a-b\nB;;X", defaults, 0, 1},
      {"one part empty", "A;X;;\nB;3-;X", defaults, 1, 0},
      {"bad part in a later row", "A;X;1-0;2-0\nB;0-0;X;3-x\nC;1-1;2-2;X", defaults, 1, 2},
      {"decimal score", "A;X;2.5-1\nB;;X", defaults, 0, 1},
      {"score beyond the integer range", "A;X;1000000000-0\nB;;X", defaults, 0, 1},
      {"walkover mark left inside a part", "A;X;3-0wo\nB;;X", defaults, 0, 1},
      {"empty walkover mark leaves \"*\" in the score", "A;X;*3-0\nB;;X",
       z([](Settings& u) { u.walkover_mark_text = ""; }), 0, 1},
      {"negative home score", "A;X;-1:2\nB;;X", z([](Settings& u) { u.score_separator = ":"; }), 0, 1},
      {"negative away score", "A;X;1:2\nB;0:-2;X", z([](Settings& u) { u.score_separator = ":"; }), 1, 0},
      {"minus in a two-character separator", "A;X;3---1\nB;;X", z([](Settings& u) { u.score_separator = "--"; }), 0,
       1},
      {"excluded number above n", std::string(kThreeTeams), defaults, 2, 2, {1, 4}},
      {"excluded number 0", std::string(kThreeTeams), defaults, 2, 2, {0}},
      {"excluded number negative", std::string(kThreeTeams), defaults, 2, 2, {-1}},
      {"excluded number in a one-team league", "A;X", defaults, 0, 0, {2}},
      {"excluded number without teams", "", defaults, -1, -1, {1}},
  };
  for (const auto& p : cases) {
    const std::optional<Place> m = read_error(p.text, p.u, p.excluded);
    ASSERT_TRUE(m.has_value()) << p.description;
    EXPECT_EQ(m->row, p.row) << p.description;
    EXPECT_EQ(m->column, p.column) << p.description;
  }
}

// Cases that look like failures but are not.
TEST(CrossTableReader, NoFailure) {
  Settings without_separator;
  without_separator.score_separator = "";
  EXPECT_EQ(read("A;X", without_separator).n, 1);
  EXPECT_EQ(read("A").n, 1);
  Settings minus_sign;
  minus_sign.walkover_mark_text = "-";
  // The mark is removed first: "3-0" becomes "30", one part, no match.
  const League l = read("A;X;3-0\nB;;X", minus_sign);
  EXPECT_FALSE(l.played_value(0, 1));
  EXPECT_TRUE(l.match_walkover(0, 1));
}

TEST(CrossTableReader, SizeLimits) {
  std::string many_teams;
  for (int i = 0; i <= kMostTeams; ++i) {
    many_teams += "A\n";
  }
  const std::optional<Place> m = read_error(many_teams);
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->row, -1);
  EXPECT_EQ(m->column, -1);

  const std::string too_large_value(kLargestFileSize + 1, ' ');
  const std::optional<Place> d = read_error(too_large_value);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->row, -1);
}

// Every read starts afresh: nothing of the previous file survives.
TEST(CrossTableReader, ReadReplacesPreviousLeague) {
  League l;
  load_from_bytes(l, Settings{}, kThreeTeams, std::vector<Int>{1});
  l.place = {2, 1, 0};
  l.levels.resize(1);
  load_from_bytes(l, Settings{}, "D;X;1-0\nE;;X");
  EXPECT_EQ(l.n, 2);
  EXPECT_EQ(l.name, (std::vector<std::string>{"D", "E"}));
  EXPECT_EQ(l.matches, (std::vector<Int>{1, 1}));
  EXPECT_EQ(l.match_goals_for.size(), 4u);
  EXPECT_TRUE(l.place.empty());
  EXPECT_TRUE(l.levels.empty());
}

TEST(CrossTableReader, ReadsFiles) {
  League l;
  load_data_and_count_points_and_goals(l, Settings{}, PUNKTOMAT_LEAGUES_DIR "/eng-2011-12.csv");
  ASSERT_EQ(l.n, 20);
  EXPECT_EQ(l.name[0], "Arsenal");
  for (int t = 0; t < l.n; ++t) {
    EXPECT_EQ(l.matches[static_cast<std::size_t>(t)], 38) << l.name[static_cast<std::size_t>(t)];
  }

  // A Windows-1250 file with a header line and a number column.
  Settings cp;
  cp.character_encoding = "cp1250";
  cp.skip_first_line = 1;
  cp.skip_first_column = 1;
  load_data_and_count_points_and_goals(l, cp, PUNKTOMAT_TEST_DATA_DIR "/reader/polska_cp1250.csv");
  EXPECT_EQ(l.name, (std::vector<std::string>{"Śląsk Wrocław", "Górnik Łęczna", "Wisła Kraków"}));
  EXPECT_EQ(l.points, (std::vector<Int>{5, 4, 7}));

  for (const std::string& path : {std::string(PUNKTOMAT_TEST_DATA_DIR "/reader/nie_ma_takiego.csv"),
                                     std::string(PUNKTOMAT_TEST_DATA_DIR "/reader")}) {
    EXPECT_THROW(load_data_and_count_points_and_goals(l, Settings{}, path), ReadError) << path;
    EXPECT_EQ(l.row, -1);
    EXPECT_EQ(l.column, -1);
  }

  // A FIFO in place of the file is refused at once, not waited on.
  const testing::ScratchFolder folder("punktomat-fifo");
  const std::string fifo = (folder.path() / "liga.csv").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_THROW(load_data_and_count_points_and_goals(l, Settings{}, fifo), ReadError);
}

}  // namespace
}  // namespace punktomat::league
