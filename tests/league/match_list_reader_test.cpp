#include "league/match_list_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "common/league_fingerprint.h"
#include "common/whole_files.h"
#include "league/cross_table_reader.h"
#include "league/match_list_layout.h"
#include "league/reader.h"

namespace punktomat::league {
namespace {

using testing::fingerprint;
using testing::result;

// What a read is given besides the file and the settings.
struct Task {
  std::vector<Int> excluded;
  MatchListLimits limits;
};

// A match list read through the program's reader: it must be taken as a list.
League read(std::string_view text, const Settings& u = {}, MatchListDescriptor* description = nullptr, const Task& z = {}) {
  League league;
  const std::optional<MatchListDescriptor> o = load_league_from_bytes(league, u, text, z.excluded, z.limits);
  EXPECT_TRUE(o.has_value()) << text;
  if (o && description != nullptr) {
    *description = *o;
  }
  return league;
}

League read_table(std::string_view text, const Settings& u = {}) {
  League league;
  load_from_bytes(league, u, text);
  return league;
}

struct Error {
  Int row;  // as shown: 1-based, the header is 1
  std::string reason;
};

// Reads and expects a failure located at a record of the list.
std::optional<Error> match_list_error(std::string_view text, const Settings& u = {}, const Task& z = {}) {
  League league;
  try {
    load_league_from_bytes(league, u, text, z.excluded, z.limits);
  } catch (const ReadError& b) {
    EXPECT_TRUE(b.in_match_list);
    EXPECT_EQ(b.row, league.row);
    EXPECT_EQ(b.column, -1);
    EXPECT_EQ(league.column, -1);
    return Error{b.row + 1, b.what()};
  }
  return std::nullopt;
}

// Arka beat Cracovia 2:1 and drew with Lech 0:0 at home; Cracovia beat Lech
// 3:0 by walkover; Lech beat Arka 1:0; Cracovia v Arka and Lech v Cracovia
// are not played yet.
constexpr std::string_view kCrossTable = "Arka;;2-1;0-0\nCracovia;;;3-0*\nLech;1-0;;\n";

// ---- Layouts

TEST(MatchListReader, EachLayoutGivesTheCrossTable) {
  const std::string expected_one = fingerprint(read_table(kCrossTable));
  const struct {
    std::string_view description;
    std::string text;
    MatchListLayout layout;
  } cases[] = {
      {"ours, score cells",
       "Kolejka;Data;Gospodarz;Gość;Wynik\n1;2024-08-03;Arka;Cracovia;2-1\n1;2024-08-03;Cracovia;Lech;3-0*\n"
       "2;2024-08-10;Lech;Arka;1-0\n2;2024-08-10;Arka;Lech;0-0\n3;2024-08-17;Cracovia;Arka;\n"
       "3;2024-08-17;Lech;Cracovia;\n",
       MatchListLayout::home_away_pair},
      {"ours, goal columns in another order, other columns, commas, CR LF",
       "Uwagi,Bramki gościa,Wyjazd,Dom,Bramki gospodarza\r\n,1,Cracovia,Arka,2\r\nwalkower,0,Lech,Cracovia,3*\r\n"
       ",0,Arka,Lech,1\r\n,0,Lech,Arka,0\r\n,,Arka,Cracovia,\r\n",
       MatchListLayout::home_away_pair},
      {"ours, tabs, quotes, spaces around names",
       "\"Gospodarze\"\t\"Goście\"\tWynik\n Arka \tCracovia\t\" 2 - 1 \"\n\"Cracovia\"\tLech  \t3-0*\n"
       "Lech\tArka\t1-0\nArka\tLech\t0-0\n",
       MatchListLayout::home_away_pair},
      {"football-data",
       "Div,Date,HomeTeam,AwayTeam,FTHG,FTAG,FTR,HTHG,HTAG\r\nP1,03/08/24,Arka,Cracovia,2,1,H,1,1\r\n"
       "P1,03/08/24,Cracovia,Lech,3,0,H,0,0\r\nP1,10/08/24,Lech,Arka,1,0,H,1,0\r\nP1,10/08/24,Arka,Lech,0,0,D,0,0\r\n"
       "P1,17/08/24,Cracovia,Arka,,,,,\r\n",
       MatchListLayout::football_data},
      {"football-data, newer names",
       "Country;League;Season;Date;Time;Home;Away;HG;AG;Res\nPL;E;2024;03/08/2024;15:00;Arka;Cracovia;2;1;H\n"
       "PL;E;2024;03/08/2024;15:00;Cracovia;Lech;3;0;H\nPL;E;2024;10/08/2024;15:00;Lech;Arka;1;0;H\n"
       "PL;E;2024;10/08/2024;15:00;Arka;Lech;0;0;D\n",
       MatchListLayout::football_data},
      {"home/visitor",
       "Date,Season,home,visitor,FT,hgoal,vgoal,division,tier\n2024-08-03,2024,Arka,Cracovia,2-1,2,1,1,1\n"
       "2024-08-03,2024,Cracovia,Lech,3-0,3,0,1,1\n2024-08-10,2024,Lech,Arka,1-0,1,0,1,1\n"
       "2024-08-10,2024,Arka,Lech,0-0,0,0,1,1\n",
       MatchListLayout::home_visitor},
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(p.description);
    MatchListDescriptor description;
    League l = read(p.text, {}, &description);
    EXPECT_EQ(description.layout, p.layout);
    EXPECT_EQ(description.matches, 4);
    EXPECT_EQ(description.teams, 3);
    if (p.layout != MatchListLayout::home_away_pair) {
      // Only our own layout marks walkovers: the other layouts give the same
      // league with 3:0 as an ordinary win.
      ASSERT_EQ(l.name[1], "Cracovia");
      EXPECT_FALSE(l.match_walkover(1, 2));
      l.walkover[1 * 3 + 2] = true;
    }
    EXPECT_EQ(fingerprint(l), expected_one);
  }
}

TEST(MatchListReader, HeaderNamesWithoutRegardToCaseOrPolishLetters) {
  const struct {
    std::string_view header;
    std::optional<MatchListLayout> layout;  // nullopt: read as a cross table
  } cases[] = {
      {"GOSPODARZ;GOŚĆ;WYNIK", MatchListLayout::home_away_pair},
      {"gospodarz;gosc;wynik", MatchListLayout::home_away_pair},
      {" Dom ; Wyjazd ; Wynik ", MatchListLayout::home_away_pair},
      {"\xEF\xBB\xBFGospodarze;Goscie;Wynik", MatchListLayout::home_away_pair},
      {"Gospodarz;Gość;BRAMKI GOSPODARZA;Bramki Gościa", MatchListLayout::home_away_pair},
      {"hometeam,awayteam,fthg,ftag", MatchListLayout::football_data},
      {"HomeTeam\tAwayTeam\tHG\tAG", MatchListLayout::football_data},
      {"HOME;VISITOR;HGOAL;VGOAL", MatchListLayout::home_visitor},
      // Not a header: a name that only contains a column name, or one column too few.
      {"Gospodarz1;Gość;Wynik", std::nullopt},
      {"Gospodarz|Gość|Wynik", std::nullopt},
      {"HomeTeam;FTHG;FTAG", std::nullopt},
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(p.header);
    const std::optional<match_list::Header> n = match_list::recognise(p.header);
    EXPECT_EQ(n.has_value(), p.layout.has_value());
    if (n && p.layout) {
      EXPECT_EQ(n->layout->layout, *p.layout);
    }
    League league;
    std::optional<MatchListDescriptor> description;
    try {
      description = load_league_from_bytes(league, {}, std::string(p.header) + "\n");
    } catch (const ReadError& b) {
      // The header alone is a one-team cross table with too few cells, or a
      // list without matches (a cut download, not an empty season).
      EXPECT_EQ(b.in_match_list, p.layout.has_value()) << b.what();
      if (p.layout) {
        EXPECT_NE(std::string(b.what()).find("Lista nie zawiera meczów"), std::string::npos) << b.what();
      }
      continue;
    }
    EXPECT_FALSE(p.layout) << "a list of its header alone is read";
    EXPECT_FALSE(description.has_value());
  }
}

// Score columns named twice, or both ways: the preferred one is read.
TEST(MatchListReader, PreferredColumns) {
  // FTHG before HG, Wynik before the goal columns, the first of two equal names.
  const League a = read("HG,AG,HomeTeam,AwayTeam,FTHG,FTAG\n9,9,A,B,2,1\n");
  EXPECT_EQ(result(a, 0, 1), "2:1");
  const League b = read("Bramki gospodarza;Bramki gościa;Gospodarz;Gość;Wynik\n9;9;A;B;2-1\n");
  EXPECT_EQ(result(b, 0, 1), "2:1");
  const League c = read("Gospodarz;Gość;Wynik;Wynik\nA;B;2-1;9-9\n");
  EXPECT_EQ(result(c, 0, 1), "2:1");
}

TEST(MatchListReader, DetectionLeavesCrossTablesAlone) {
  // The first team called like a column of a layout, with no other header names.
  const struct {
    std::string_view description;
    std::string_view text;
    Settings u;
  } cases[] = {
      {"first team HomeTeam", "HomeTeam;;1-0;2-2\nAwayTeam;0-1;;3-1\nFTHG;1-1;0-0;\n", {}},
      {"first team Gospodarz", "Gospodarz;;1-0\nGość;0-1;\n", {}},
      {"header line of a cross table", "Drużyna;Gospodarz;Wynik\nA;;1-0\nB;0-1;\n",
       [] {
         Settings u;
         u.skip_first_line = 1;
         return u;
       }()},
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(p.description);
    League through_scanner;
    EXPECT_FALSE(load_league_from_bytes(through_scanner, p.u, p.text).has_value());
    EXPECT_EQ(fingerprint(through_scanner), fingerprint(read_table(p.text, p.u)));
  }
  EXPECT_EQ(read_table("HomeTeam;;1-0;2-2\nAwayTeam;0-1;;3-1\nFTHG;1-1;0-0;\n").name[0], "HomeTeam");
}

// ---- Meaning

TEST(MatchListReader, TeamsInPolishAlphabeticalOrder) {
  const League l = read(
      "Gospodarz;Gość;Wynik\nŻurawie;Zagłębie;1-0\nŚląsk;Stal;\nŁódź;Lech;\nĆma;Cracovia;\nArka;lech;\n"
      "Zagłębie;Arka;\n");
  EXPECT_EQ(l.name, (std::vector<std::string>{"Arka", "Cracovia", "Ćma", "lech", "Lech", "Łódź", "Stal", "Śląsk",
                                               "Zagłębie", "Żurawie"}));
  EXPECT_EQ(result(l, 9, 8), "1:0");

  // Excluded numbers count in that order.
  EXPECT_EQ(read("Gospodarz;Gość;Wynik\nŻurawie;Ćma;1-0\nArka;Cracovia;\n", {}, nullptr, {{3, 4, 3}, {}}).name,
            (std::vector<std::string>{"Arka", "Cracovia", "Ćma**", "Żurawie*"}));
}

TEST(MatchListReader, RowsWithoutScoresAndBlankRows) {
  MatchListDescriptor description;
  const League l = read(
      "Gospodarz;Gość;Bramki gospodarza;Bramki gościa\n"
      "A;B;1;0\n"
      "\n"
      ";;;\n"
      "  ;\t;\n"
      "B;C; ; \n"
      "C;A;0;2*\n"
      "C;B\n",
      {}, &description);
  EXPECT_EQ(l.name, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(description.matches, 2);
  EXPECT_EQ(description.without_result, 2);
  EXPECT_EQ(result(l, 0, 1), "1:0");
  EXPECT_EQ(result(l, 2, 0), "0:2*");
  EXPECT_FALSE(l.played_value(1, 2));
  EXPECT_FALSE(l.match_walkover(1, 2));
  EXPECT_EQ(l.matches, (std::vector<Int>{2, 1, 1}));
}

// A team is its name as every table shows it: control characters as spaces,
// directional marks dropped, then the outer spaces trimmed.
TEST(MatchListReader, TeamsByTheirShownNames) {
  const League l = read(
      "Gospodarz;Gość;Wynik\n\"Orzeł\tII\";Sokół;1-0\nSokół;Orzeł II;2-2\n\"\xE2\x80\xAESokół\x01\";Stal;\n");
  EXPECT_EQ(l.name, (std::vector<std::string>{"Orzeł II", "Sokół", "Stal"}));
  EXPECT_EQ(result(l, 0, 1), "1:0");
  EXPECT_EQ(result(l, 1, 0), "2:2");
  // The third record repeats Sokół – Orzeł II once the names are shown.
  const std::optional<Error> b = match_list_error(
      "Gospodarz;Gość;Wynik\nSokół;Orzeł II;2-2\n\"\xE2\x80\xAESokół\x01\";\"Orzeł II\n\";1-1\n");
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->row, 3);
}

// Names are told apart by every byte, within the first 32 that a lookup
// compares in words and past them, and when one is read right at the end of
// the text. Quoted fields, with a delimiter,
// doubled quotes or a line break, before or after the columns read, stand
// among plain records; a record counts as one line however many it spans.
TEST(MatchListReader, LongNamesAndQuotedFieldsAmongPlainRecords) {
  // Two names of one length that differ only in their last byte.
  const std::string d = "Klub Sportowy Wisła Kraków Spółka Akcyjna";
  const std::string d2 = "Klub Sportowy Wisła Kraków Spółka Akcyjnb";
  const std::string list = "Uwagi;Gospodarz;Gość;Wynik;Komentarz\n"
                            "x;AB;C;1-0;k\n"
                            "\"a;\"\"b\"\"\";C;AB;2-0;\"wiersz\ndrugi\"\n"
                            ";" + d + ";AB;0-3;\n"
                            ";" + d2 + ";" + d + ";;\n"
                            "\"uwaga\nna dwa\";AB ;\"" + d2 + "\";3-3;\n"
                            ";C;" + d + ";1-1;\n"
                            ";" + d + ";C;2-1;\n"
                            ";" + d2 + ";AB;0-0";
  MatchListDescriptor description;
  const League l = read(list, {}, &description);
  EXPECT_EQ(l.name, (std::vector<std::string>{"AB", "C", d, d2}));
  EXPECT_EQ(description.matches, 7);
  EXPECT_EQ(description.without_result, 1);
  EXPECT_EQ(result(l, 0, 1), "1:0");
  EXPECT_EQ(result(l, 1, 0), "2:0");
  EXPECT_EQ(result(l, 2, 0), "0:3");
  EXPECT_FALSE(l.played_value(3, 2));
  EXPECT_EQ(result(l, 0, 3), "3:3");
  EXPECT_EQ(result(l, 1, 2), "1:1");
  EXPECT_EQ(result(l, 2, 1), "2:1");
  EXPECT_EQ(result(l, 3, 0), "0:0");

  const std::optional<Error> b = match_list_error(list + "\n;AB;C;5-5\n");
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->row, 10);
  EXPECT_NE(b->reason.find("w wierszach 2 i 10"), std::string::npos) << b->reason;

  // 30 bytes each, the last one apart; the second record is read on the spot.
  const std::string e = "Ludowy Klub Sportowy Orzeł II", e2 = "Ludowy Klub Sportowy Orzeł IV";
  const League l2 =
      read("Gospodarz;Gość;Wynik\n" + e + ";" + e2 + ";2-1\n" + e2 + ";" + e + ";0-0\n" + std::string(100, '\n'));
  EXPECT_EQ(l2.name, (std::vector<std::string>{e, e2}));
  EXPECT_EQ(result(l2, 0, 1), "2:1");
  EXPECT_EQ(result(l2, 1, 0), "0:0");
}

// What a read gave: the league and its description, or the failure and its line.
std::string read_text(std::string_view text) {
  League league;
  try {
    const std::optional<MatchListDescriptor> o = load_league_from_bytes(league, {}, text);
    if (!o) {
      return "nie lista";
    }
    return fingerprint(league) + " mecze " + std::to_string(o->matches) + " bez wyniku " + std::to_string(o->without_result);
  } catch (const ReadError& b) {
    return "wiersz " + std::to_string(b.row) + ": " + b.what();
  }
}

// Every field in quotes ("" for one quote inside), line breaks kept.
std::string in_quotes(std::string_view text, char delimiter) {
  std::string w;
  bool in_field = false;
  for (const char c : text) {
    if (c == '\n' || c == '\r' || c == delimiter) {
      w += in_field ? "\"" : (c == delimiter ? "\"\"" : "");
      w += c;
      in_field = false;
      continue;
    }
    if (!in_field) {
      w += '"';
      in_field = true;
    }
    w += c == '"' ? "\"\"" : std::string(1, c);
  }
  return w + (in_field ? "\"" : "");
}

// The usual record of a list is read on the spot from the masks of its line
// once 96 bytes follow its start (its 64 and the 32 that a name lookup may
// read past them); any other by the general walk. Each list is read as it is
// (so short that only its first records have them), with blank lines after
// it (every record has them) and with every field quoted (the general walk
// throughout): the same league each time, or the same failure at the same line.
TEST(MatchListReader, EveryRecordAlikeOnEitherPath) {
  const std::string long_values = std::string(70, 'x');  // makes a line longer than 64 bytes
  const struct {
    std::string_view description;
    std::string text;
    char delimiter;
  } cases[] = {
      {"scores of every width, walkovers, spaces, no score yet",
       "Kolejka;Gospodarz;Gość;Wynik\n1;Arka;Cracovia Kraków;2-1\n1;Cracovia Kraków; Lech ;3-0*\n"
       "2;Lech;Arka;10-0\n2;Arka;Lech; 1 - 1 \n3;Cracovia Kraków;Arka;\n3;Lech;Cracovia Kraków;0-0",
       ';'},
      {"goal columns, short records, blank records",
       "Gospodarz;Gość;Bramki gospodarza;Bramki gościa\nA;B;1;0\n\n;;;\n  ;\t;\nB;C; ; \nC;A;0;2*\nC;B\nA;C;12;3\n",
       ';'},
      {"long lines: the columns read within their first 64 bytes or past them",
       "Div,Date,HomeTeam,AwayTeam,FTHG,FTAG,Uwagi\nE0,01/01/24,Arka,Lech,1,0," + long_values + "\n" + long_values +
           ",01/01/24,Lech,Arka,2,2,\nE0,01/01/24,Arka Gdynia,Lech Poznań,3,1," + long_values + long_values + "\nE0,01/01/24," +
           long_values + ",Arka,0,1,\n",
       ','},
      {"a quoted line break after the columns read",
       "home,visitor,hgoal,vgoal,uwagi\nArka,Lech,1,0,\"" + long_values + "\nArka,Lech,5,5\"\nLech,Arka,0,0,\"a\"\"b\"\n",
       ','},
      {"a pair given twice", "Gospodarz;Gość;Wynik\nArka Gdynia;Lech;1-0\nLech;Arka Gdynia;0-0\nArka Gdynia;Lech;2-2\n",
       ';'},
      {"a team against itself", "Gospodarz;Gość;Wynik\nArka;Lech;1-0\nLech ;Lech;0-0\n", ';'},
      {"no away team", "Gospodarz;Gość;Wynik\nArka;Lech;1-0\nLech;;0-0\n", ';'},
      {"names blank, another column not", "Gospodarz;Gość;Wynik;Uwagi\nArka;Lech;1-0;\n;;;przełożony\n", ';'},
      {"a score the general reading refuses", "Gospodarz;Gość;Wynik\nArka;Lech;1-0\nLech;Arka;1:0\n", ';'},
      {"goals that are no number", "Gospodarz;Gość;Bramki gospodarza;Bramki gościa\nArka;Lech;1;0\nLech;Arka;1;x\n",
       ';'},
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(p.description);
    const std::string as_is = read_text(p.text);
    EXPECT_EQ(read_text(p.text + std::string(100, '\n')), as_is);
    if (p.text.find('"') == std::string::npos) {
      EXPECT_EQ(read_text(in_quotes(p.text, p.delimiter)), as_is);
    }
  }
}

// Matches listed in any order are tallied as the cross table of the same
// matches, under every system.
TEST(MatchListReader, TallyAsTheCrossTableUnderEverySystem) {
  const std::string_view list = "Gospodarz;Gość;Wynik\nC;B;0-0\nB;A;2-2\nA;C;1-1\nC;A;3-0*\nA;B;0-0\nB;C;1-1\n";
  const std::string_view table = "A;;0-0;1-1\nB;2-2;;1-1\nC;3-0*;0-0;\n";
  for (int system = 0; system < 9; ++system) {
    Settings u;
    u.points_per_win = 2;
    u.draw_limit = 1;
    Int* systems[] = {&u.polish_system, &u.albanian_system, &u.bulgarian_system, &u.french_system,
                      &u.greek_system, &u.iraqi_system,   &u.irish_system, &u.soviet_system};
    if (system < 8) {
      *systems[system] = 1;
    }
    EXPECT_EQ(fingerprint(read(list, u)), fingerprint(read_table(table, u))) << "system " << system;
  }
}

// ---- Failures, each at its line of the list

TEST(MatchListReader, FailuresAtTheirLine) {
  struct Reading {
    Settings u;
    Task task;
  };
  const auto z = [](std::function<void(Reading&)> f) {
    Reading o;
    f(o);
    return o;
  };
  const std::string header = "Gospodarz;Gość;Wynik\n";
  const std::string goals = "Gospodarz;Gość;Bramki gospodarza;Bramki gościa\n";
  // 302 teams: the square of pairs seen grows four times, from 64 teams on
  // by rows of whole words.
  std::string many = header + "A;B;1-0\n";
  for (int i = 0; i < 150; ++i) {
    many += "T" + std::to_string(i) + ";U" + std::to_string(i) + ";1-0\n";
  }
  const struct {
    std::string_view description;
    std::string text;
    Reading reading;
    Int row;
    std::string_view in_reason;
  } cases[] = {
      {"a team against itself", header + "A;B;1-0\n A ;A;2-0\n", {}, 3, "\"A\" gra sama ze sobą"},
      {"a pair given twice", header + "A;B;1-0\nB;A;0-0\nA;B;;\n", {}, 4, "w wierszach 2 i 4"},
      {"a pair given twice, after a blank line", header + "A;B;\n\nC;A;1-0\nA ;B;1-0\n", {}, 5, "w wierszach 2 i 5"},
      {"a pair given twice, the square grown since", many + "A;B;2-0\n", {}, 153, "w wierszach 2 i 153"},
      {"a pair given twice, in a later row", many + "T19;U19;2-0\n", {}, 153, "w wierszach 22 i 153"},
      {"no home team", header + "A;B;1-0\n;B;1-0\n", {}, 3, "Brak nazwy gospodarza"},
      {"names blank, another column not",
       "Gospodarz;Gość;Wynik;Uwagi\nA;B;1-0;\n;;;przełożony\n",
       {},
       3,
       "Brak nazwy gospodarza"},
      {"no away team, short record", header + "A;B;1-0\nC\n", {}, 3, "Brak nazwy gościa"},
      {"score with another separator", header + "A;B;2:1\n", {}, 2, "Nieprawidłowy wynik: \"2:1\""},
      {"three parts", header + "A;B;1-0\nB;A;2-1-0\n", {}, 3, "Nieprawidłowy wynik"},
      {"only the separator", header + "A;B;-\n", {}, 2, "Nieprawidłowy wynik"},
      {"only the walkover mark", header + "A;B;*\n", {}, 2, "Nieprawidłowy wynik: \"*\""},
      {"letters", header + "A;B;a-b\n", {}, 2, "Nieprawidłowy wynik"},
      {"beyond the integer range", header + "A;B;1000000000-0\n", {}, 2,
       "Za duża liczba bramek w wyniku: \"1000000000-0\" (najwyżej 999999999)"},
      {"negative score", header + "A;B;-1:2\n", z([](Reading& o) { o.u.score_separator = ":"; }), 2,
       "Ujemna liczba bramek w wyniku: \"-1:2\""},
      {"empty result separator", header + "A;B;\nB;A;1-0\n", z([](Reading& o) { o.u.score_separator = ""; }), 3,
       "Separator wyniku (ustawienie oznaczenia wyniku) jest pusty"},
      {"goals not a number", goals + "A;B;1;x\n", {}, 2, "Nieprawidłowa liczba bramek: \"x\""},
      {"decimal goals", goals + "A;B;1.5;0\n", {}, 2, "Nieprawidłowa liczba bramek: \"1.5\""},
      {"negative goals", goals + "A;B;-1;0\n", {}, 2, "Ujemna liczba bramek: \"-1\""},
      {"home goals missing", goals + "A;B;;0\n", {}, 2, "Brak liczby bramek gospodarza"},
      {"away goals missing", goals + "A;B;1\n", {}, 2, "Brak liczby bramek gościa"},
      {"walkover mark outside our layout",
       "HomeTeam,AwayTeam,FTHG,FTAG\nA,B,3*,0\n",
       {},
       2,
       "Nieprawidłowa liczba bramek: \"3*\""},
      {"no score column", "Gospodarz;Gość;Bramki gospodarza\nA;B;1\n", {}, 1, "nie ma kolumny Wynik"},
      {"no goals columns", "Date,HomeTeam,AwayTeam,FTR\n01/01/24,A,B,H\n", {}, 1, "nie ma kolumn z liczbą bramek"},
      {"round limit without a round column", header + "A;B;1-0\n", z([](Reading& o) { o.task.limits.to_round = 3; }),
       1, "nie ma kolumny Kolejka"},
      {"date limit without a date column", header + "A;B;1-0\n",
       z([](Reading& o) { o.task.limits.to_date = 20240101; }), 1, "na dzień 2024-01-01"},
      {"round not a number", "Kolejka;Gospodarz;Gość;Wynik\n1;A;B;1-0\n;B;A;\n",
       z([](Reading& o) { o.task.limits.to_round = 3; }), 3, "Nieprawidłowy numer kolejki: \"\""},
      {"date not a date", "Data;Gospodarz;Gość;Wynik\n2024-01-01;A;B;1-0\n2024-02-30;B;A;\n",
       z([](Reading& o) { o.task.limits.to_date = 20240101; }), 3, "Nieprawidłowa data: \"2024-02-30\""},
      {"excluded number out of range: no line", header + "A;B;1-0\n", z([](Reading& o) { o.task.excluded = {3}; }), 0,
       "spoza zakresu 1..2"},
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(p.description);
    const std::optional<Error> b = match_list_error(p.text, p.reading.u, p.reading.task);
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->row, p.row);
    EXPECT_NE(b->reason.find(p.in_reason), std::string::npos) << b->reason;
  }
}

TEST(MatchListReader, SizeLimits) {
  std::string list = "Gospodarz;Gość;Wynik\n";
  for (int i = 0; i < kMostTeams / 2; ++i) {
    list += "D" + std::to_string(2 * i) + ";D" + std::to_string(2 * i + 1) + ";\n";
  }
  // The teams up to the limit are taken; the one past it fails its record.
  list += "D0;Nowa;\n";
  const std::optional<Error> b = match_list_error(list);
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->row, kMostTeams / 2 + 2);
  EXPECT_NE(b->reason.find("Zbyt wiele drużyn"), std::string::npos);

  League league;
  try {
    load_league_from_bytes(league, {}, "Gospodarz;Gość;Wynik\n" + std::string(kLargestFileSize, ' '));
    ADD_FAILURE() << "an oversized list was read";
  } catch (const ReadError& e) {
    EXPECT_EQ(e.row, -1);
  }
}

// ---- Round and date limits

TEST(MatchListReader, RoundAndDateLimits) {
  const std::string list =
      "Kolejka;Data;Gospodarz;Gość;Wynik\n"
      "1;2024-08-03;A;B;1-0\n"
      "1;03.08.2024;C;D;\n"
      "2;10/08/24;B;C;2-2\n"
      "2;10/08/2024;D;A;0-3\n"
      "3; 2024-8-17 ;A;C;5-0\n"
      "10;2025-05-01;E;A;0-1\n";
  const struct {
    std::optional<Int> to_round;
    std::optional<Int> to_date;
    Int matches;
    Int without_result;
    std::vector<Int> points;  // A B C D E
  } cases[] = {
      {std::nullopt, std::nullopt, 5, 1, {12, 1, 1, 0, 0}},
      {0, std::nullopt, 0, 0, {0, 0, 0, 0, 0}},
      {1, std::nullopt, 1, 1, {3, 0, 0, 0, 0}},
      {2, std::nullopt, 3, 1, {6, 1, 1, 0, 0}},
      {9, std::nullopt, 4, 1, {9, 1, 1, 0, 0}},
      {std::nullopt, 20240802, 0, 0, {0, 0, 0, 0, 0}},
      {std::nullopt, 20240803, 1, 1, {3, 0, 0, 0, 0}},
      {std::nullopt, 20240816, 3, 1, {6, 1, 1, 0, 0}},
      {std::nullopt, 20240817, 4, 1, {9, 1, 1, 0, 0}},
      {std::nullopt, 20991231, 5, 1, {12, 1, 1, 0, 0}},
      // Both: the matches within both limits.
      {2, 20240803, 1, 1, {3, 0, 0, 0, 0}},
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(::testing::Message() << p.to_round.value_or(-1) << " " << p.to_date.value_or(-1));
    MatchListDescriptor description;
    const League l = read(list, {}, &description, {{}, {p.to_round, p.to_date}});
    // Every team of the list, also those whose matches all come later.
    EXPECT_EQ(l.name, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(description.matches, p.matches);
    EXPECT_EQ(description.without_result, p.without_result);
    EXPECT_EQ(l.points, p.points);
  }

  // A limit does not hide the faults of the later records.
  const std::optional<Error> b = match_list_error(list + "11;2025-05-08;A;B;x\n", {}, {{}, {1, std::nullopt}});
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->row, 8);
  // Without a limit the round and date columns are not read at all.
  EXPECT_EQ(read("Kolejka;Data;Gospodarz;Gość;Wynik\nfinał;wkrótce;A;B;1-0\n").matches[0], 1);
}

// The day of the data: the latest date of a played match in the table,
// whatever the order of the records and the form of their dates; a fixture
// without a score and a date that does not read are passed over. The same on
// the quick path (blank lines after the list) as on the general one.
TEST(MatchListReader, TheDayOfTheData) {
  const std::string list =
      "Kolejka;Data;Gospodarz;Gość;Wynik\n"
      "2;10/08/24;B;C;2-2\n"
      "1;2024-08-03;A;B;1-0\n"
      "1;03.08.2024;C;D;1-1\n"
      "2;10.08.2024;D;A;0-3\n"
      "3;wkrótce;A;C;5-0\n"
      "4;2024-09-28;E;A;\n"
      "3;2024-08-17;B;D;0-0\n"
      "3;2024-08-17;C;E;2-1\n";
  const struct {
    MatchListLimits limits;
    std::optional<Int> day;
  } cases[] = {
      {{std::nullopt, std::nullopt, true}, 20240817},
      {{2, std::nullopt, true}, 20240810},
      {{std::nullopt, 20240809, true}, 20240803},
      {{std::nullopt, std::nullopt, false}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.limits.to_round.value_or(-1) << " " << c.limits.to_date.value_or(-1));
    for (const std::string& text : {list, list + std::string(100, '\n')}) {
      MatchListDescriptor description;
      if (c.limits.to_date) {
        // A date limit needs every played match's date to read.
        const std::string readable = std::regex_replace(text, std::regex("wkrótce"), "2024-08-17");
        read(readable, {}, &description, {{}, c.limits});
      } else {
        read(text, {}, &description, {{}, c.limits});
      }
      EXPECT_EQ(description.last_day, c.day);
    }
  }
  // Without a date column there is no day.
  MatchListDescriptor description;
  read("Gospodarz;Gość;Wynik\nA;B;1-0\n", {}, &description, {{}, {std::nullopt, std::nullopt, true}});
  EXPECT_EQ(description.last_day, std::nullopt);
}

// A cross table has no rounds or dates.
TEST(MatchListReader, CrossTableWithALimitFails) {
  League league;
  try {
    load_league_from_bytes(league, {}, kCrossTable, {}, {1, std::nullopt});
    ADD_FAILURE() << "a cross table was read with a round limit";
  } catch (const ReadError& e) {
    EXPECT_FALSE(e.in_match_list);
    EXPECT_EQ(e.row, -1);
    EXPECT_EQ(e.column, -1);
  }
}

TEST(ParseIsoDate, Forms) {
  const struct {
    std::string_view text;
    std::optional<Int> data;
  } cases[] = {
      {"2011-08-13", 20110813},     {"2012-02-29", 20120229},      {"2000-02-29", 20000229},
      {"2024-12-31", 20241231},     {"2011-8-3", 20110803},        {"2011-02-29", std::nullopt},
      {"1900-02-29", std::nullopt}, {"2011-13-01", std::nullopt},  {"2011-04-31", std::nullopt},
      {"2011-00-10", std::nullopt}, {"2011-01-00", std::nullopt},  {"11-08-13", std::nullopt},
      {"13.08.2011", std::nullopt}, {"2011-08-13x", std::nullopt}, {"2011-08", std::nullopt},
      {"", std::nullopt},           {"+2011-08-13", std::nullopt}, {"2011-08-13-01", std::nullopt},
  };
  for (const auto& p : cases) {
    EXPECT_EQ(parse_iso_date(p.text), p.data) << p.text;
  }
}

// The day of --do-dnia: the ISO form or the forms the lists write, with a
// four-digit year; a day of the right form that no calendar has is told apart.
TEST(ParseDay, FormsAndWhatWentWrong) {
  const struct {
    std::string_view text;
    std::optional<Int> day;
    bool well_formed;
  } cases[] = {
      {"2024-09-28", 20240928, true}, {"28.09.2024", 20240928, true}, {"28/09/2024", 20240928, true},
      {"1.2.2024", 20240201, true},   {"29.02.2024", 20240229, true}, {"29/02/2023", std::nullopt, true},
      {"31.04.2024", std::nullopt, true}, {"28/09/24", std::nullopt, false}, {"28.09", std::nullopt, false},
      {"28-09-2024", std::nullopt, false}, {"28.09/2024", std::nullopt, false}, {"", std::nullopt, false},
      {" 28.09.2024", std::nullopt, false},
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(p.text);
    bool well_formed = !p.well_formed;
    EXPECT_EQ(parse_day(p.text, &well_formed), p.day);
    EXPECT_EQ(well_formed, p.well_formed);
  }
}

// ---- Real seasons: every list layout gives the cross table's league

TEST(MatchListReader, RealSeasonsAsTheirCrossTables) {
  for (const std::string season : {"eng-2011-12", "esp-2006-07"}) {
    const std::string directory = PUNKTOMAT_LEAGUES_DIR "/";
    const std::string table = fingerprint(read_table(testing::read_file(directory + season + ".csv")));
    for (const std::string layout : {".mecze.csv", ".football-data.csv", ".long.csv"}) {
      SCOPED_TRACE(season + layout);
      League league;
      const std::optional<MatchListDescriptor> description = load_league_file(league, {}, directory + season + layout);
      ASSERT_TRUE(description.has_value());
      EXPECT_EQ(description->matches, 380);
      EXPECT_EQ(description->teams, 20);
      EXPECT_EQ(description->without_result, 0);
      EXPECT_EQ(fingerprint(league), table);
    }
  }
}

}  // namespace
}  // namespace punktomat::league
