#include "league/match_list_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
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

using testing::Odcisk;
using testing::Wynik;

// What a read is given besides the file and the settings.
struct Zadanie {
  std::vector<Int> wykluczeni;
  GraniceListy granice;
};

// A match list read through the program's reader: it must be taken as a list.
Liga Czytaj(std::string_view tekst, const Ustawienia& u = {}, OpisListy* opis = nullptr, const Zadanie& z = {}) {
  Liga liga;
  const std::optional<OpisListy> o = WczytajLigeZBajtow(liga, u, tekst, z.wykluczeni, z.granice);
  EXPECT_TRUE(o.has_value()) << tekst;
  if (o && opis != nullptr) {
    *opis = *o;
  }
  return liga;
}

Liga CzytajTabele(std::string_view tekst, const Ustawienia& u = {}) {
  Liga liga;
  WczytajZBajtow(liga, u, tekst);
  return liga;
}

struct Blad {
  Int wiersz;  // as shown: 1-based, the header is 1
  std::string powod;
};

// Reads and expects a failure located at a record of the list.
std::optional<Blad> BladListy(std::string_view tekst, const Ustawienia& u = {}, const Zadanie& z = {}) {
  Liga liga;
  try {
    WczytajLigeZBajtow(liga, u, tekst, z.wykluczeni, z.granice);
  } catch (const BladOdczytu& b) {
    EXPECT_TRUE(b.w_liscie_meczow);
    EXPECT_EQ(b.wiersz, liga.wiersz);
    EXPECT_EQ(b.kolumna, -1);
    EXPECT_EQ(liga.kolumna, -1);
    return Blad{b.wiersz + 1, b.what()};
  }
  return std::nullopt;
}

// Arka beat Cracovia 2:1 and drew with Lech 0:0 at home; Cracovia beat Lech
// 3:0 by walkover; Lech beat Arka 1:0; Cracovia v Arka and Lech v Cracovia
// are not played yet.
constexpr std::string_view tabela_krzyzowa = "Arka;;2-1;0-0\nCracovia;;;3-0*\nLech;1-0;;\n";

// ---- Layouts

TEST(MatchListReader, EachLayoutGivesTheCrossTable) {
  const std::string oczekiwany = Odcisk(CzytajTabele(tabela_krzyzowa));
  const struct {
    std::string_view opis;
    std::string tekst;
    UkladListy uklad;
  } przypadki[] = {
      {"ours, score cells",
       "Kolejka;Data;Gospodarz;Gość;Wynik\n1;2024-08-03;Arka;Cracovia;2-1\n1;2024-08-03;Cracovia;Lech;3-0*\n"
       "2;2024-08-10;Lech;Arka;1-0\n2;2024-08-10;Arka;Lech;0-0\n3;2024-08-17;Cracovia;Arka;\n"
       "3;2024-08-17;Lech;Cracovia;\n",
       UkladListy::gospodarz_gosc},
      {"ours, goal columns in another order, other columns, commas, CR LF",
       "Uwagi,Bramki gościa,Wyjazd,Dom,Bramki gospodarza\r\n,1,Cracovia,Arka,2\r\nwalkower,0,Lech,Cracovia,3*\r\n"
       ",0,Arka,Lech,1\r\n,0,Lech,Arka,0\r\n,,Arka,Cracovia,\r\n",
       UkladListy::gospodarz_gosc},
      {"ours, tabs, quotes, spaces around names",
       "\"Gospodarze\"\t\"Goście\"\tWynik\n Arka \tCracovia\t\" 2 - 1 \"\n\"Cracovia\"\tLech  \t3-0*\n"
       "Lech\tArka\t1-0\nArka\tLech\t0-0\n",
       UkladListy::gospodarz_gosc},
      {"football-data",
       "Div,Date,HomeTeam,AwayTeam,FTHG,FTAG,FTR,HTHG,HTAG\r\nP1,03/08/24,Arka,Cracovia,2,1,H,1,1\r\n"
       "P1,03/08/24,Cracovia,Lech,3,0,H,0,0\r\nP1,10/08/24,Lech,Arka,1,0,H,1,0\r\nP1,10/08/24,Arka,Lech,0,0,D,0,0\r\n"
       "P1,17/08/24,Cracovia,Arka,,,,,\r\n",
       UkladListy::football_data},
      {"football-data, newer names",
       "Country;League;Season;Date;Time;Home;Away;HG;AG;Res\nPL;E;2024;03/08/2024;15:00;Arka;Cracovia;2;1;H\n"
       "PL;E;2024;03/08/2024;15:00;Cracovia;Lech;3;0;H\nPL;E;2024;10/08/2024;15:00;Lech;Arka;1;0;H\n"
       "PL;E;2024;10/08/2024;15:00;Arka;Lech;0;0;D\n",
       UkladListy::football_data},
      {"home/visitor",
       "Date,Season,home,visitor,FT,hgoal,vgoal,division,tier\n2024-08-03,2024,Arka,Cracovia,2-1,2,1,1,1\n"
       "2024-08-03,2024,Cracovia,Lech,3-0,3,0,1,1\n2024-08-10,2024,Lech,Arka,1-0,1,0,1,1\n"
       "2024-08-10,2024,Arka,Lech,0-0,0,0,1,1\n",
       UkladListy::home_visitor},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    OpisListy opis;
    Liga l = Czytaj(p.tekst, {}, &opis);
    EXPECT_EQ(opis.uklad, p.uklad);
    EXPECT_EQ(opis.mecze, 4);
    EXPECT_EQ(opis.druzyny, 3);
    if (p.uklad != UkladListy::gospodarz_gosc) {
      // Only our own layout marks walkovers: the other layouts give the same
      // league with 3:0 as an ordinary win.
      ASSERT_EQ(l.nazwa[1], "Cracovia");
      EXPECT_FALSE(l.walkower_meczu(1, 2));
      l.walkower[1 * 3 + 2] = true;
    }
    EXPECT_EQ(Odcisk(l), oczekiwany);
  }
}

TEST(MatchListReader, HeaderNamesWithoutRegardToCaseOrPolishLetters) {
  const struct {
    std::string_view naglowek;
    std::optional<UkladListy> uklad;  // nullopt: read as a cross table
  } przypadki[] = {
      {"GOSPODARZ;GOŚĆ;WYNIK", UkladListy::gospodarz_gosc},
      {"gospodarz;gosc;wynik", UkladListy::gospodarz_gosc},
      {" Dom ; Wyjazd ; Wynik ", UkladListy::gospodarz_gosc},
      {"\xEF\xBB\xBFGospodarze;Goscie;Wynik", UkladListy::gospodarz_gosc},
      {"Gospodarz;Gość;BRAMKI GOSPODARZA;Bramki Gościa", UkladListy::gospodarz_gosc},
      {"hometeam,awayteam,fthg,ftag", UkladListy::football_data},
      {"HomeTeam\tAwayTeam\tHG\tAG", UkladListy::football_data},
      {"HOME;VISITOR;HGOAL;VGOAL", UkladListy::home_visitor},
      // Not a header: a name that only contains a column name, or one column too few.
      {"Gospodarz1;Gość;Wynik", std::nullopt},
      {"Gospodarz|Gość|Wynik", std::nullopt},
      {"HomeTeam;FTHG;FTAG", std::nullopt},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.naglowek);
    const std::optional<match_list::Naglowek> n = match_list::Rozpoznaj(p.naglowek);
    EXPECT_EQ(n.has_value(), p.uklad.has_value());
    if (n && p.uklad) {
      EXPECT_EQ(n->uklad->uklad, *p.uklad);
    }
    Liga liga;
    std::optional<OpisListy> opis;
    try {
      opis = WczytajLigeZBajtow(liga, {}, std::string(p.naglowek) + "\n");
    } catch (const BladOdczytu& b) {
      // The header alone is a one-team cross table with too few cells, or a
      // list without matches (a cut download, not an empty season).
      EXPECT_EQ(b.w_liscie_meczow, p.uklad.has_value()) << b.what();
      if (p.uklad) {
        EXPECT_NE(std::string(b.what()).find("Lista nie zawiera meczów"), std::string::npos) << b.what();
      }
      continue;
    }
    EXPECT_FALSE(p.uklad) << "a list of its header alone is read";
    EXPECT_FALSE(opis.has_value());
  }
}

// Score columns named twice, or both ways: the preferred one is read.
TEST(MatchListReader, PreferredColumns) {
  // FTHG before HG, Wynik before the goal columns, the first of two equal names.
  const Liga a = Czytaj("HG,AG,HomeTeam,AwayTeam,FTHG,FTAG\n9,9,A,B,2,1\n");
  EXPECT_EQ(Wynik(a, 0, 1), "2:1");
  const Liga b = Czytaj("Bramki gospodarza;Bramki gościa;Gospodarz;Gość;Wynik\n9;9;A;B;2-1\n");
  EXPECT_EQ(Wynik(b, 0, 1), "2:1");
  const Liga c = Czytaj("Gospodarz;Gość;Wynik;Wynik\nA;B;2-1;9-9\n");
  EXPECT_EQ(Wynik(c, 0, 1), "2:1");
}

TEST(MatchListReader, DetectionLeavesCrossTablesAlone) {
  // The first team called like a column of a layout, with no other header names.
  const struct {
    std::string_view opis;
    std::string_view tekst;
    Ustawienia u;
  } przypadki[] = {
      {"first team HomeTeam", "HomeTeam;;1-0;2-2\nAwayTeam;0-1;;3-1\nFTHG;1-1;0-0;\n", {}},
      {"first team Gospodarz", "Gospodarz;;1-0\nGość;0-1;\n", {}},
      {"header line of a cross table", "Drużyna;Gospodarz;Wynik\nA;;1-0\nB;0-1;\n",
       [] {
         Ustawienia u;
         u.pomin_1_linie_w_pliku_csv_z_danymi = 1;
         return u;
       }()},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    Liga przez_czytnik;
    EXPECT_FALSE(WczytajLigeZBajtow(przez_czytnik, p.u, p.tekst).has_value());
    EXPECT_EQ(Odcisk(przez_czytnik), Odcisk(CzytajTabele(p.tekst, p.u)));
  }
  EXPECT_EQ(CzytajTabele("HomeTeam;;1-0;2-2\nAwayTeam;0-1;;3-1\nFTHG;1-1;0-0;\n").nazwa[0], "HomeTeam");
}

// ---- Meaning

TEST(MatchListReader, TeamsInPolishAlphabeticalOrder) {
  const Liga l = Czytaj(
      "Gospodarz;Gość;Wynik\nŻurawie;Zagłębie;1-0\nŚląsk;Stal;\nŁódź;Lech;\nĆma;Cracovia;\nArka;lech;\n"
      "Zagłębie;Arka;\n");
  EXPECT_EQ(l.nazwa, (std::vector<std::string>{"Arka", "Cracovia", "Ćma", "lech", "Lech", "Łódź", "Stal", "Śląsk",
                                               "Zagłębie", "Żurawie"}));
  EXPECT_EQ(Wynik(l, 9, 8), "1:0");

  // Excluded numbers count in that order.
  EXPECT_EQ(Czytaj("Gospodarz;Gość;Wynik\nŻurawie;Ćma;1-0\nArka;Cracovia;\n", {}, nullptr, {{3, 4, 3}, {}}).nazwa,
            (std::vector<std::string>{"Arka", "Cracovia", "Ćma**", "Żurawie*"}));
}

TEST(MatchListReader, RowsWithoutScoresAndBlankRows) {
  OpisListy opis;
  const Liga l = Czytaj(
      "Gospodarz;Gość;Bramki gospodarza;Bramki gościa\n"
      "A;B;1;0\n"
      "\n"
      ";;;\n"
      "  ;\t;\n"
      "B;C; ; \n"
      "C;A;0;2*\n"
      "C;B\n",
      {}, &opis);
  EXPECT_EQ(l.nazwa, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(opis.mecze, 2);
  EXPECT_EQ(opis.bez_wyniku, 2);
  EXPECT_EQ(Wynik(l, 0, 1), "1:0");
  EXPECT_EQ(Wynik(l, 2, 0), "0:2*");
  EXPECT_FALSE(l.rozegrany(1, 2));
  EXPECT_FALSE(l.walkower_meczu(1, 2));
  EXPECT_EQ(l.mecze, (std::vector<Int>{2, 1, 1}));
}

// A team is its name as every table shows it: control characters as spaces,
// directional marks dropped, then the outer spaces trimmed.
TEST(MatchListReader, TeamsByTheirShownNames) {
  const Liga l = Czytaj(
      "Gospodarz;Gość;Wynik\n\"Orzeł\tII\";Sokół;1-0\nSokół;Orzeł II;2-2\n\"\xE2\x80\xAESokół\x01\";Stal;\n");
  EXPECT_EQ(l.nazwa, (std::vector<std::string>{"Orzeł II", "Sokół", "Stal"}));
  EXPECT_EQ(Wynik(l, 0, 1), "1:0");
  EXPECT_EQ(Wynik(l, 1, 0), "2:2");
  // The third record repeats Sokół – Orzeł II once the names are shown.
  const std::optional<Blad> b = BladListy(
      "Gospodarz;Gość;Wynik\nSokół;Orzeł II;2-2\n\"\xE2\x80\xAESokół\x01\";\"Orzeł II\n\";1-1\n");
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->wiersz, 3);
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
  const std::string lista = "Uwagi;Gospodarz;Gość;Wynik;Komentarz\n"
                            "x;AB;C;1-0;k\n"
                            "\"a;\"\"b\"\"\";C;AB;2-0;\"wiersz\ndrugi\"\n"
                            ";" + d + ";AB;0-3;\n"
                            ";" + d2 + ";" + d + ";;\n"
                            "\"uwaga\nna dwa\";AB ;\"" + d2 + "\";3-3;\n"
                            ";C;" + d + ";1-1;\n"
                            ";" + d + ";C;2-1;\n"
                            ";" + d2 + ";AB;0-0";
  OpisListy opis;
  const Liga l = Czytaj(lista, {}, &opis);
  EXPECT_EQ(l.nazwa, (std::vector<std::string>{"AB", "C", d, d2}));
  EXPECT_EQ(opis.mecze, 7);
  EXPECT_EQ(opis.bez_wyniku, 1);
  EXPECT_EQ(Wynik(l, 0, 1), "1:0");
  EXPECT_EQ(Wynik(l, 1, 0), "2:0");
  EXPECT_EQ(Wynik(l, 2, 0), "0:3");
  EXPECT_FALSE(l.rozegrany(3, 2));
  EXPECT_EQ(Wynik(l, 0, 3), "3:3");
  EXPECT_EQ(Wynik(l, 1, 2), "1:1");
  EXPECT_EQ(Wynik(l, 2, 1), "2:1");
  EXPECT_EQ(Wynik(l, 3, 0), "0:0");

  const std::optional<Blad> b = BladListy(lista + "\n;AB;C;5-5\n");
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->wiersz, 10);
  EXPECT_NE(b->powod.find("w wierszach 2 i 10"), std::string::npos) << b->powod;

  // 30 bytes each, the last one apart; the second record is read on the spot.
  const std::string e = "Ludowy Klub Sportowy Orzeł II", e2 = "Ludowy Klub Sportowy Orzeł IV";
  const Liga l2 =
      Czytaj("Gospodarz;Gość;Wynik\n" + e + ";" + e2 + ";2-1\n" + e2 + ";" + e + ";0-0\n" + std::string(100, '\n'));
  EXPECT_EQ(l2.nazwa, (std::vector<std::string>{e, e2}));
  EXPECT_EQ(Wynik(l2, 0, 1), "2:1");
  EXPECT_EQ(Wynik(l2, 1, 0), "0:0");
}

// What a read gave: the league and its description, or the failure and its line.
std::string Odczyt(std::string_view tekst) {
  Liga liga;
  try {
    const std::optional<OpisListy> o = WczytajLigeZBajtow(liga, {}, tekst);
    if (!o) {
      return "nie lista";
    }
    return Odcisk(liga) + " mecze " + std::to_string(o->mecze) + " bez wyniku " + std::to_string(o->bez_wyniku);
  } catch (const BladOdczytu& b) {
    return "wiersz " + std::to_string(b.wiersz) + ": " + b.what();
  }
}

// Every field in quotes ("" for one quote inside), line breaks kept.
std::string WCudzyslowach(std::string_view tekst, char ogranicznik) {
  std::string w;
  bool w_polu = false;
  for (const char c : tekst) {
    if (c == '\n' || c == '\r' || c == ogranicznik) {
      w += w_polu ? "\"" : (c == ogranicznik ? "\"\"" : "");
      w += c;
      w_polu = false;
      continue;
    }
    if (!w_polu) {
      w += '"';
      w_polu = true;
    }
    w += c == '"' ? "\"\"" : std::string(1, c);
  }
  return w + (w_polu ? "\"" : "");
}

// The usual record of a list is read on the spot from the masks of its line
// once 96 bytes follow its start (its 64 and the 32 that a name lookup may
// read past them); any other by the general walk. Each list is read as it is
// (so short that only its first records have them), with blank lines after
// it (every record has them) and with every field quoted (the general walk
// throughout): the same league each time, or the same failure at the same line.
TEST(MatchListReader, EveryRecordAlikeOnEitherPath) {
  const std::string dlugie = std::string(70, 'x');  // makes a line longer than 64 bytes
  const struct {
    std::string_view opis;
    std::string tekst;
    char ogranicznik;
  } przypadki[] = {
      {"scores of every width, walkovers, spaces, no score yet",
       "Kolejka;Gospodarz;Gość;Wynik\n1;Arka;Cracovia Kraków;2-1\n1;Cracovia Kraków; Lech ;3-0*\n"
       "2;Lech;Arka;10-0\n2;Arka;Lech; 1 - 1 \n3;Cracovia Kraków;Arka;\n3;Lech;Cracovia Kraków;0-0",
       ';'},
      {"goal columns, short records, blank records",
       "Gospodarz;Gość;Bramki gospodarza;Bramki gościa\nA;B;1;0\n\n;;;\n  ;\t;\nB;C; ; \nC;A;0;2*\nC;B\nA;C;12;3\n",
       ';'},
      {"long lines: the columns read within their first 64 bytes or past them",
       "Div,Date,HomeTeam,AwayTeam,FTHG,FTAG,Uwagi\nE0,01/01/24,Arka,Lech,1,0," + dlugie + "\n" + dlugie +
           ",01/01/24,Lech,Arka,2,2,\nE0,01/01/24,Arka Gdynia,Lech Poznań,3,1," + dlugie + dlugie + "\nE0,01/01/24," +
           dlugie + ",Arka,0,1,\n",
       ','},
      {"a quoted line break after the columns read",
       "home,visitor,hgoal,vgoal,uwagi\nArka,Lech,1,0,\"" + dlugie + "\nArka,Lech,5,5\"\nLech,Arka,0,0,\"a\"\"b\"\n",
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
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const std::string jak_jest = Odczyt(p.tekst);
    EXPECT_EQ(Odczyt(p.tekst + std::string(100, '\n')), jak_jest);
    if (p.tekst.find('"') == std::string::npos) {
      EXPECT_EQ(Odczyt(WCudzyslowach(p.tekst, p.ogranicznik)), jak_jest);
    }
  }
}

// Matches listed in any order are tallied as the cross table of the same
// matches, under every system.
TEST(MatchListReader, TallyAsTheCrossTableUnderEverySystem) {
  const std::string_view lista = "Gospodarz;Gość;Wynik\nC;B;0-0\nB;A;2-2\nA;C;1-1\nC;A;3-0*\nA;B;0-0\nB;C;1-1\n";
  const std::string_view tabela = "A;;0-0;1-1\nB;2-2;;1-1\nC;3-0*;0-0;\n";
  for (int system = 0; system < 9; ++system) {
    Ustawienia u;
    u.punkty_za_zwyciestwo = 2;
    u.limit_remisow = 1;
    Int* systemy[] = {&u.system_polski, &u.system_albanski, &u.system_bulgarski, &u.system_francuski,
                      &u.system_grecki, &u.system_iracki,   &u.system_irlandzki, &u.system_radziecki};
    if (system < 8) {
      *systemy[system] = 1;
    }
    EXPECT_EQ(Odcisk(Czytaj(lista, u)), Odcisk(CzytajTabele(tabela, u))) << "system " << system;
  }
}

// ---- Failures, each at its line of the list

TEST(MatchListReader, FailuresAtTheirLine) {
  struct Odczyt {
    Ustawienia u;
    Zadanie zad;
  };
  const auto z = [](std::function<void(Odczyt&)> f) {
    Odczyt o;
    f(o);
    return o;
  };
  const std::string naglowek = "Gospodarz;Gość;Wynik\n";
  const std::string bramki = "Gospodarz;Gość;Bramki gospodarza;Bramki gościa\n";
  // 302 teams: the square of pairs seen grows four times, from 64 teams on
  // by rows of whole words.
  std::string wiele = naglowek + "A;B;1-0\n";
  for (int i = 0; i < 150; ++i) {
    wiele += "T" + std::to_string(i) + ";U" + std::to_string(i) + ";1-0\n";
  }
  const struct {
    std::string_view opis;
    std::string tekst;
    Odczyt odczyt;
    Int wiersz;
    std::string_view w_powodzie;
  } przypadki[] = {
      {"a team against itself", naglowek + "A;B;1-0\n A ;A;2-0\n", {}, 3, "\"A\" gra sama ze sobą"},
      {"a pair given twice", naglowek + "A;B;1-0\nB;A;0-0\nA;B;;\n", {}, 4, "w wierszach 2 i 4"},
      {"a pair given twice, after a blank line", naglowek + "A;B;\n\nC;A;1-0\nA ;B;1-0\n", {}, 5, "w wierszach 2 i 5"},
      {"a pair given twice, the square grown since", wiele + "A;B;2-0\n", {}, 153, "w wierszach 2 i 153"},
      {"a pair given twice, in a later row", wiele + "T19;U19;2-0\n", {}, 153, "w wierszach 22 i 153"},
      {"no home team", naglowek + "A;B;1-0\n;B;1-0\n", {}, 3, "Brak nazwy gospodarza"},
      {"names blank, another column not",
       "Gospodarz;Gość;Wynik;Uwagi\nA;B;1-0;\n;;;przełożony\n",
       {},
       3,
       "Brak nazwy gospodarza"},
      {"no away team, short record", naglowek + "A;B;1-0\nC\n", {}, 3, "Brak nazwy gościa"},
      {"score with another separator", naglowek + "A;B;2:1\n", {}, 2, "Nieprawidłowy wynik: \"2:1\""},
      {"three parts", naglowek + "A;B;1-0\nB;A;2-1-0\n", {}, 3, "Nieprawidłowy wynik"},
      {"only the separator", naglowek + "A;B;-\n", {}, 2, "Nieprawidłowy wynik"},
      {"only the walkover mark", naglowek + "A;B;*\n", {}, 2, "Nieprawidłowy wynik: \"*\""},
      {"letters", naglowek + "A;B;a-b\n", {}, 2, "Nieprawidłowy wynik"},
      {"beyond the integer range", naglowek + "A;B;1000000000-0\n", {}, 2, "Nieprawidłowy wynik"},
      {"negative score", naglowek + "A;B;-1:2\n", z([](Odczyt& o) { o.u.separator_wyniku = ":"; }), 2,
       "Ujemna liczba bramek w wyniku: \"-1:2\""},
      {"empty result separator", naglowek + "A;B;\nB;A;1-0\n", z([](Odczyt& o) { o.u.separator_wyniku = ""; }), 3,
       "Separator wyniku (ustawienie oznaczenia wyniku) jest pusty"},
      {"goals not a number", bramki + "A;B;1;x\n", {}, 2, "Nieprawidłowa liczba bramek: \"x\""},
      {"decimal goals", bramki + "A;B;1.5;0\n", {}, 2, "Nieprawidłowa liczba bramek: \"1.5\""},
      {"negative goals", bramki + "A;B;-1;0\n", {}, 2, "Ujemna liczba bramek: \"-1\""},
      {"home goals missing", bramki + "A;B;;0\n", {}, 2, "Brak liczby bramek gospodarza"},
      {"away goals missing", bramki + "A;B;1\n", {}, 2, "Brak liczby bramek gościa"},
      {"walkover mark outside our layout",
       "HomeTeam,AwayTeam,FTHG,FTAG\nA,B,3*,0\n",
       {},
       2,
       "Nieprawidłowa liczba bramek: \"3*\""},
      {"no score column", "Gospodarz;Gość;Bramki gospodarza\nA;B;1\n", {}, 1, "nie ma kolumny Wynik"},
      {"no goals columns", "Date,HomeTeam,AwayTeam,FTR\n01/01/24,A,B,H\n", {}, 1, "nie ma kolumn z liczbą bramek"},
      {"round limit without a round column", naglowek + "A;B;1-0\n", z([](Odczyt& o) { o.zad.granice.do_kolejki = 3; }),
       1, "nie ma kolumny Kolejka"},
      {"date limit without a date column", naglowek + "A;B;1-0\n",
       z([](Odczyt& o) { o.zad.granice.do_dnia = 20240101; }), 1, "na dzień 2024-01-01"},
      {"round not a number", "Kolejka;Gospodarz;Gość;Wynik\n1;A;B;1-0\n;B;A;\n",
       z([](Odczyt& o) { o.zad.granice.do_kolejki = 3; }), 3, "Nieprawidłowy numer kolejki: \"\""},
      {"date not a date", "Data;Gospodarz;Gość;Wynik\n2024-01-01;A;B;1-0\n2024-02-30;B;A;\n",
       z([](Odczyt& o) { o.zad.granice.do_dnia = 20240101; }), 3, "Nieprawidłowa data: \"2024-02-30\""},
      {"excluded number out of range: no line", naglowek + "A;B;1-0\n", z([](Odczyt& o) { o.zad.wykluczeni = {3}; }), 0,
       "spoza zakresu 1..2"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const std::optional<Blad> b = BladListy(p.tekst, p.odczyt.u, p.odczyt.zad);
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->wiersz, p.wiersz);
    EXPECT_NE(b->powod.find(p.w_powodzie), std::string::npos) << b->powod;
  }
}

TEST(MatchListReader, SizeLimits) {
  std::string lista = "Gospodarz;Gość;Wynik\n";
  for (int i = 0; i < najwiecej_druzyn / 2; ++i) {
    lista += "D" + std::to_string(2 * i) + ";D" + std::to_string(2 * i + 1) + ";\n";
  }
  // The teams up to the limit are taken; the one past it fails its record.
  lista += "D0;Nowa;\n";
  const std::optional<Blad> b = BladListy(lista);
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->wiersz, najwiecej_druzyn / 2 + 2);
  EXPECT_NE(b->powod.find("Zbyt wiele drużyn"), std::string::npos);

  Liga liga;
  try {
    WczytajLigeZBajtow(liga, {}, "Gospodarz;Gość;Wynik\n" + std::string(najwiekszy_rozmiar_pliku, ' '));
    ADD_FAILURE() << "an oversized list was read";
  } catch (const BladOdczytu& e) {
    EXPECT_EQ(e.wiersz, -1);
  }
}

// ---- Round and date limits

TEST(MatchListReader, RoundAndDateLimits) {
  const std::string lista =
      "Kolejka;Data;Gospodarz;Gość;Wynik\n"
      "1;2024-08-03;A;B;1-0\n"
      "1;03.08.2024;C;D;\n"
      "2;10/08/24;B;C;2-2\n"
      "2;10/08/2024;D;A;0-3\n"
      "3; 2024-8-17 ;A;C;5-0\n"
      "10;2025-05-01;E;A;0-1\n";
  const struct {
    std::optional<Int> do_kolejki;
    std::optional<Int> do_dnia;
    Int mecze;
    Int bez_wyniku;
    std::vector<Int> punkty;  // A B C D E
  } przypadki[] = {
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
  for (const auto& p : przypadki) {
    SCOPED_TRACE(::testing::Message() << p.do_kolejki.value_or(-1) << " " << p.do_dnia.value_or(-1));
    OpisListy opis;
    const Liga l = Czytaj(lista, {}, &opis, {{}, {p.do_kolejki, p.do_dnia}});
    // Every team of the list, also those whose matches all come later.
    EXPECT_EQ(l.nazwa, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(opis.mecze, p.mecze);
    EXPECT_EQ(opis.bez_wyniku, p.bez_wyniku);
    EXPECT_EQ(l.punkty, p.punkty);
  }

  // A limit does not hide the faults of the later records.
  const std::optional<Blad> b = BladListy(lista + "11;2025-05-08;A;B;x\n", {}, {{}, {1, std::nullopt}});
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->wiersz, 8);
  // Without a limit the round and date columns are not read at all.
  EXPECT_EQ(Czytaj("Kolejka;Data;Gospodarz;Gość;Wynik\nfinał;wkrótce;A;B;1-0\n").mecze[0], 1);
}

// A cross table has no rounds or dates.
TEST(MatchListReader, CrossTableWithALimitFails) {
  Liga liga;
  try {
    WczytajLigeZBajtow(liga, {}, tabela_krzyzowa, {}, {1, std::nullopt});
    ADD_FAILURE() << "a cross table was read with a round limit";
  } catch (const BladOdczytu& e) {
    EXPECT_FALSE(e.w_liscie_meczow);
    EXPECT_EQ(e.wiersz, -1);
    EXPECT_EQ(e.kolumna, -1);
  }
}

TEST(ParseIsoDate, Forms) {
  const struct {
    std::string_view tekst;
    std::optional<Int> data;
  } przypadki[] = {
      {"2011-08-13", 20110813},     {"2012-02-29", 20120229},      {"2000-02-29", 20000229},
      {"2024-12-31", 20241231},     {"2011-8-3", 20110803},        {"2011-02-29", std::nullopt},
      {"1900-02-29", std::nullopt}, {"2011-13-01", std::nullopt},  {"2011-04-31", std::nullopt},
      {"2011-00-10", std::nullopt}, {"2011-01-00", std::nullopt},  {"11-08-13", std::nullopt},
      {"13.08.2011", std::nullopt}, {"2011-08-13x", std::nullopt}, {"2011-08", std::nullopt},
      {"", std::nullopt},           {"+2011-08-13", std::nullopt}, {"2011-08-13-01", std::nullopt},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(parse_iso_date(p.tekst), p.data) << p.tekst;
  }
}

// ---- Real seasons: every list layout gives the cross table's league

TEST(MatchListReader, RealSeasonsAsTheirCrossTables) {
  for (const std::string sezon : {"eng-2011-12", "esp-2006-07"}) {
    const std::string katalog = PUNKTOMAT_LEAGUES_DIR "/";
    const std::string tabela = Odcisk(CzytajTabele(testing::ReadFile(katalog + sezon + ".csv")));
    for (const std::string uklad : {".mecze.csv", ".football-data.csv", ".long.csv"}) {
      SCOPED_TRACE(sezon + uklad);
      Liga liga;
      const std::optional<OpisListy> opis = WczytajPlikLigi(liga, {}, katalog + sezon + uklad);
      ASSERT_TRUE(opis.has_value());
      EXPECT_EQ(opis->mecze, 380);
      EXPECT_EQ(opis->druzyny, 20);
      EXPECT_EQ(opis->bez_wyniku, 0);
      EXPECT_EQ(Odcisk(liga), tabela);
    }
  }
}

}  // namespace
}  // namespace punktomat::league
