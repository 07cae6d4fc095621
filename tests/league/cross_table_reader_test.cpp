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

using testing::Odcisk;
using testing::Wynik;

Liga Czytaj(std::string_view tekst, const Ustawienia& u = {}, const std::vector<Int>& wykluczeni = {}) {
  Liga liga;
  WczytajZBajtow(liga, u, tekst, wykluczeni);
  return liga;
}

struct Miejsce {
  Int wiersz;
  Int kolumna;
};

// Reads and expects a failure; the location must be both in the exception and in the league.
std::optional<Miejsce> Blad(std::string_view tekst, const Ustawienia& u = {}, const std::vector<Int>& wykluczeni = {}) {
  Liga liga;
  try {
    WczytajZBajtow(liga, u, tekst, wykluczeni);
  } catch (const BladOdczytu& b) {
    EXPECT_EQ(b.wiersz, liga.wiersz);
    EXPECT_EQ(b.kolumna, liga.kolumna);
    EXPECT_STRNE(b.what(), "");
    return Miejsce{liga.wiersz, liga.kolumna};
  }
  return std::nullopt;
}

// A plays B 3:1 and C 0:0 at home; B plays A 1:1 and C 2:0; C plays A 0:2 and B 1:3.
constexpr std::string_view trzy_druzyny = "A;X;3-1;0-0\nB;1-1;X;2-0\nC;0-2;1-3;X\n";

TEST(CrossTableReader, TalliesEveryMatch) {
  const Liga l = Czytaj(trzy_druzyny);
  ASSERT_EQ(l.n, 3);
  EXPECT_EQ(l.nazwa, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Wynik(l, 0, 1), "3:1");
  EXPECT_EQ(Wynik(l, 2, 1), "1:3");
  for (int t = 0; t < 3; ++t) {
    EXPECT_FALSE(l.rozegrany(t, t));
    EXPECT_EQ(l.sbramki_meczu(t, t), brak_meczu);
  }
  const std::vector<Int> mecze = {4, 4, 4}, punkty = {8, 7, 1}, zbramki = {6, 7, 1}, sbramki = {2, 5, 7};
  EXPECT_EQ(l.mecze, mecze);
  EXPECT_EQ(l.punkty, punkty);
  EXPECT_EQ(l.zbramki, zbramki);
  EXPECT_EQ(l.sbramki, sbramki);
  EXPECT_EQ(l.zwyciestwa, (std::vector<Int>{2, 2, 0}));
  EXPECT_EQ(l.remisy, (std::vector<Int>{2, 1, 1}));
  EXPECT_EQ(l.porazki, (std::vector<Int>{0, 1, 3}));
  EXPECT_EQ(l.zbramki_dom, (std::vector<Int>{3, 3, 1}));
  EXPECT_EQ(l.sbramki_dom, (std::vector<Int>{1, 1, 5}));
  EXPECT_EQ(l.zwyciestwa_dom, (std::vector<Int>{1, 1, 0}));
  EXPECT_EQ(l.remisy_dom, (std::vector<Int>{1, 1, 0}));
  EXPECT_EQ(l.porazki_dom, (std::vector<Int>{0, 0, 2}));
  EXPECT_EQ(l.zbramki_wyjazd, (std::vector<Int>{3, 4, 0}));
  EXPECT_EQ(l.sbramki_wyjazd, (std::vector<Int>{1, 4, 2}));
  EXPECT_EQ(l.zwyciestwa_wyjazd, (std::vector<Int>{1, 1, 0}));
  EXPECT_EQ(l.remisy_wyjazd, (std::vector<Int>{1, 0, 1}));
  EXPECT_EQ(l.porazki_wyjazd, (std::vector<Int>{0, 1, 1}));
  // Counted only under the Irish or Albanian system, but always sized n.
  EXPECT_EQ(l.mecze_dom, (std::vector<Int>{0, 0, 0}));
  EXPECT_EQ(l.mecze_wyjazd, (std::vector<Int>{0, 0, 0}));
  EXPECT_EQ(l.ranking, (std::vector<Int>{0, 0, 0}));
  EXPECT_EQ(l.znak_walkowera, "*");

  Ustawienia irl;
  irl.system_irlandzki = 1;
  const Liga li = Czytaj(trzy_druzyny, irl);
  EXPECT_EQ(li.mecze_dom, (std::vector<Int>{2, 2, 2}));
  EXPECT_EQ(li.mecze_wyjazd, (std::vector<Int>{2, 2, 2}));
  // Irish: away team +1 on a draw and on an away win.
  EXPECT_EQ(li.punkty, (std::vector<Int>{3 + 1 + 2 + 4, 1 + 3 + 0 + 4, 0 + 0 + 2 + 0}));
}

// The same league in every layout the file format allows.
TEST(CrossTableReader, Layouts) {
  const std::string oczekiwany = Odcisk(Czytaj(trzy_druzyny));
  const struct {
    std::string_view opis;
    std::string tekst;
    std::function<void(Ustawienia&)> ustaw;
  } przypadki[] = {
      {"no final line break", "A;X;3-1;0-0\nB;1-1;X;2-0\nC;0-2;1-3;X", nullptr},
      {"CR LF", "A;X;3-1;0-0\r\nB;1-1;X;2-0\r\nC;0-2;1-3;X\r\n", nullptr},
      {"CR", "A;X;3-1;0-0\rB;1-1;X;2-0\rC;0-2;1-3;X\r", nullptr},
      {"last record stops before its diagonal", "A;X;3-1;0-0\nB;1-1;X;2-0\nC;0-2;1-3", nullptr},
      {"diagonal holds anything", "A;-;3-1;0-0\nB;1-1;;2-0\nC;0-2;1-3;3-1", nullptr},
      {"header line", "Drużyna;A;B;C\nA;X;3-1;0-0\nB;1-1;X;2-0\nC;0-2;1-3;X\n",
       [](Ustawienia& u) { u.pomin_1_linie_w_pliku_csv_z_danymi = 1; }},
      {"empty header line", "\nA;X;3-1;0-0\nB;1-1;X;2-0\nC;0-2;1-3;X\n",
       [](Ustawienia& u) { u.pomin_1_linie_w_pliku_csv_z_danymi = 1; }},
      {"number column", "1;A;X;3-1;0-0\n2;B;1-1;X;2-0\n3;C;0-2;1-3;X\n",
       [](Ustawienia& u) { u.pomin_1_kolumne_w_pliku_csv_z_danymi = 1; }},
      {"header and number column", "Lp;Drużyna\n1;A;X;3-1;0-0\n2;B;1-1;X;2-0\n3;C;0-2;1-3;X\n",
       [](Ustawienia& u) {
         u.pomin_1_linie_w_pliku_csv_z_danymi = 1;
         u.pomin_1_kolumne_w_pliku_csv_z_danymi = 1;
       }},
      {"quoted fields", "\"A\";X;\"3-1\";0-0\nB;1-1;X;\"2-0\"\n\"C\";0-2;1-3;X\n", nullptr},
      {"comma delimiter", "A,X,3-1,0-0\nB,1-1,X,2-0\nC,0-2,1-3,X\n",
       [](Ustawienia& u) { u.separator_danych_w_pliku_csv_z_danymi = ","; }},
      {"non-ASCII delimiter", "A§X§3-1§0-0\nB§1-1§X§2-0\nC§0-2§1-3§X\n",
       [](Ustawienia& u) { u.separator_danych_w_pliku_csv_z_danymi = "§"; }},
      {"BOM",
       "\xEF\xBB\xBF"
       "A;X;3-1;0-0\nB;1-1;X;2-0\nC;0-2;1-3;X\n",
       nullptr},
      {"fields after the starting values ignored", "A;X;3-1;0-0;;;;;;;;;;;;;;;;;;;x;y\nB;1-1;X;2-0\nC;0-2;1-3;X\n",
       nullptr},
  };
  for (const auto& p : przypadki) {
    Ustawienia u;
    if (p.ustaw) {
      p.ustaw(u);
    }
    EXPECT_EQ(Odcisk(Czytaj(p.tekst, u)), oczekiwany) << p.opis;
  }
}

// Records are counted before the read, by lines when no field is quoted and
// by the full walk otherwise: both counts agree on empty lines, line ends and
// the header, seen through the teams read or the place of the failure.
TEST(CrossTableReader, RecordCountWithAndWithoutQuotes) {
  Ustawienia naglowek;
  naglowek.pomin_1_linie_w_pliku_csv_z_danymi = 1;
  Ustawienia numery;
  numery.pomin_1_kolumne_w_pliku_csv_z_danymi = 1;
  const struct {
    std::string_view tekst;  // its first field "A" is also tried quoted
    const Ustawienia* u;
  } przypadki[] = {
      {"A;X;1-0\nB;0-1;X\n", nullptr},     {"A;X;1-0\r\nB;0-1;X", nullptr},   {"A;X;1-0\rB;0-1;X\r\n", nullptr},
      {"A;X;1-0\n\nB;0-1;X\n", nullptr},   {"A;X;1-0\nB;0-1;X\n\n", nullptr}, {"A;X;1-0\r\rB;0-1;X", nullptr},
      {"H\nA;X;1-0\nB;0-1;X", &naglowek},  {"A;X;1-0\n\nB;0-1;X", &naglowek}, {"1;A;X;1-0\n\n2;B;0-1;X", &numery},
      {"1;A;X;1-0\n2;B;0-1;X\n", &numery},
  };
  for (const auto& p : przypadki) {
    std::string cytowany(p.tekst);
    cytowany.replace(cytowany.find('A'), 1, "\"A\"");
    SCOPED_TRACE(cytowany);
    const Ustawienia u = p.u != nullptr ? *p.u : Ustawienia{};
    const std::optional<Miejsce> bez = Blad(p.tekst, u);
    const std::optional<Miejsce> z = Blad(cytowany, u);
    ASSERT_EQ(bez.has_value(), z.has_value());
    if (bez) {
      EXPECT_EQ(bez->wiersz, z->wiersz);
      EXPECT_EQ(bez->kolumna, z->kolumna);
    } else {
      EXPECT_EQ(Odcisk(Czytaj(p.tekst, u)), Odcisk(Czytaj(cytowany, u)));
    }
  }
}

TEST(CrossTableReader, NamesAndHeader) {
  // A quoted name may hold the delimiter and quotes; names are not trimmed.
  const Liga l = Czytaj("\"Górnik; Zabrze \"\"Trzy\"\"\";X;1-0\n  Łódź ;0-1;X\n");
  EXPECT_EQ(l.nazwa, (std::vector<std::string>{"Górnik; Zabrze \"Trzy\"", "  Łódź "}));

  // Without the header option a header line is a team; with it the first record goes even when it is a team.
  EXPECT_EQ(Czytaj("Drużyna;X;A\nA;;X").nazwa, (std::vector<std::string>{"Drużyna", "A"}));
  Ustawienia naglowek;
  naglowek.pomin_1_linie_w_pliku_csv_z_danymi = 1;
  EXPECT_EQ(Czytaj("A;X;1-0\nB;0-1;X", naglowek).nazwa, (std::vector<std::string>{"B"}));

  // Names as shown: control characters as spaces, direction controls dropped,
  // also inside quotes where a line break would otherwise split a row.
  EXPECT_EQ(Czytaj("\"A\x1b[2J\nB\";X;1-0\n\xE2\x80\xAE" "C\x7f;0-1;X\n").nazwa,
            (std::vector<std::string>{"A [2J B", "C "}));

  // No teams at all.
  EXPECT_EQ(Czytaj("").n, 0);
  EXPECT_EQ(Czytaj("Drużyna;A;B\n", naglowek).n, 0);
  EXPECT_EQ(Czytaj("", naglowek).n, 0);
}

TEST(CrossTableReader, RankingAndStartingValues) {
  // Team A: ranking 5, then the 17 starting values; B: malformed values count as 0, -3 points start.
  const Liga l = Czytaj(
      "A;X;1-0;5;10;20;30;40;1;2;3;4;5;6;7;8;9;10;11;12;13;99\n"
      "B;0-2;X;x;2.5;-3;1_000; 7 \n");
  EXPECT_EQ(l.ranking, (std::vector<Int>{5, 0}));
  EXPECT_EQ(l.mecze, (std::vector<Int>{12, 2}));
  EXPECT_EQ(l.punkty, (std::vector<Int>{26, -3}));
  EXPECT_EQ(l.zbramki, (std::vector<Int>{33, 1000}));
  EXPECT_EQ(l.sbramki, (std::vector<Int>{40, 7 + 3}));
  EXPECT_EQ(l.zwyciestwa, (std::vector<Int>{3, 0}));
  EXPECT_EQ(l.remisy, (std::vector<Int>{2, 0}));
  EXPECT_EQ(l.porazki, (std::vector<Int>{3, 2}));
  EXPECT_EQ(l.zbramki_dom, (std::vector<Int>{5, 0}));
  EXPECT_EQ(l.sbramki_dom, (std::vector<Int>{5, 2}));
  EXPECT_EQ(l.zwyciestwa_dom, (std::vector<Int>{7, 0}));
  EXPECT_EQ(l.remisy_dom, (std::vector<Int>{7, 0}));
  EXPECT_EQ(l.porazki_dom, (std::vector<Int>{8, 1}));
  EXPECT_EQ(l.zbramki_wyjazd, (std::vector<Int>{11, 0}));
  EXPECT_EQ(l.sbramki_wyjazd, (std::vector<Int>{10, 1}));
  EXPECT_EQ(l.zwyciestwa_wyjazd, (std::vector<Int>{12, 0}));
  EXPECT_EQ(l.remisy_wyjazd, (std::vector<Int>{12, 0}));
  EXPECT_EQ(l.porazki_wyjazd, (std::vector<Int>{13, 1}));
  // Starting matches are not cross-table matches.
  Ustawienia alb;
  alb.system_albanski = 1;
  alb.punkty_za_zwyciestwo = 2;
  const Liga la = Czytaj("A;X;1-0;0;10\nB;0-2;X\n", alb);
  EXPECT_EQ(la.mecze, (std::vector<Int>{12, 2}));
  EXPECT_EQ(la.mecze_dom, (std::vector<Int>{1, 1}));
  EXPECT_EQ(la.mecze_wyjazd, (std::vector<Int>{1, 1}));
}

// One result cell of A at home against B, with default settings unless told.
TEST(CrossTableReader, ResultCells) {
  const struct {
    std::string_view komorka;
    std::string_view wynik;  // "" = no match; "*" = played and marked as a walkover
    bool znak;               // the walkover flag is set
  } przypadki[] = {
      {"3-1", "3:1", false},     {" 3 - 1 ", "3:1", false}, {"+3-1", "3:1", false},
      {"007-000", "7:0", false}, {"1_0-0", "10:0", false},  {"3-1-0", "", false},
      {"", "", false},           {"3:1", "", false},        {"X", "", false},
      {"3--1", "", false},       {"3-0*", "3:0*", true},    {"*3-0", "3:0*", true},
      {"3*-0", "3:0*", true},    {"**3-0", "3:0*", true},   {"*3-0*", "3:0*", true},
      {"*", "", true},           {"*3", "", true},          {"999999999-0", "999999999:0", false},
  };
  for (const auto& p : przypadki) {
    const Liga l = Czytaj("A;X;" + std::string(p.komorka) + "\nB;;X\n");
    EXPECT_EQ(Wynik(l, 0, 1), p.wynik) << '"' << p.komorka << '"';
    EXPECT_EQ(l.walkower_meczu(0, 1), p.znak) << '"' << p.komorka << '"';
    EXPECT_EQ(l.mecze[0], l.rozegrany(0, 1) ? 1 : 0) << '"' << p.komorka << '"';
  }
}

TEST(CrossTableReader, SeparatorsAndMarksOfAnyLength) {
  const struct {
    std::string_view separator;
    std::string_view znak;
    std::string_view komorka;
    std::string_view wynik;
  } przypadki[] = {
      {" : ", "*", "3 : 1", "3:1"},       {" : ", "*", "3:1", ""},
      {":", "*", " 2 :0 ", "2:0"},        {"--", "*", "3--1", "3:1"},
      {"--", "*", "3----1", ""},          {"-", "wo", "3-0wo", "3:0*"},
      {"-", "wo", "wo3-0wo", "3:0*"},     {"-", "**", "3-0**", "3:0*"},
      {"-", "**", "3-0****", "3:0*"},     {"-", "", "3-0", "3:0"},
      {"vs", "(wo)", "(wo)1vs0", "1:0*"},
  };
  for (const auto& p : przypadki) {
    Ustawienia u;
    u.separator_wyniku = p.separator;
    u.oznaczenie_walkowera = p.znak;
    const Liga l = Czytaj("A;X;" + std::string(p.komorka) + "\nB;;X\n", u);
    EXPECT_EQ(Wynik(l, 0, 1), p.wynik) << '"' << p.separator << "\" \"" << p.znak << "\" \"" << p.komorka << '"';
    EXPECT_EQ(l.znak_walkowera, p.znak);
  }
}

// Walkovers reach the scoring; an empty mark means no walkovers at all.
TEST(CrossTableReader, WalkoversScoring) {
  Ustawienia polski;
  polski.punkty_za_zwyciestwo = 2;
  polski.system_polski = 1;
  EXPECT_EQ(Czytaj("A;X;3-0\nB;;X", polski).punkty, (std::vector<Int>{3, -1}));
  EXPECT_EQ(Czytaj("A;X;3-0*\nB;;X", polski).punkty, (std::vector<Int>{2, 0}));
  polski.oznaczenie_walkowera = "";
  const Liga l = Czytaj("A;X;3-0\nB;;X", polski);
  EXPECT_EQ(l.punkty, (std::vector<Int>{3, -1}));
  EXPECT_FALSE(l.walkower_meczu(0, 1));

  Ustawienia grecki;
  grecki.system_grecki = 1;
  EXPECT_EQ(Czytaj("A;X;0-3*\nB;0-0*;X", grecki).punkty, (std::vector<Int>{0 + 2, 3 + 2}));
}

// Draws exceed the limit in reading order, counting the starting draws.
TEST(CrossTableReader, SovietLimitInReadingOrder) {
  Ustawienia u;
  u.punkty_za_zwyciestwo = 2;
  u.system_radziecki = 1;
  u.limit_remisow = 10;
  // A starts with 9 draws (field n+7) and draws all four of its matches.
  const Liga l = Czytaj("A;X;0-0;1-1;0;0;0;0;0;0;9\nB;2-2;X;0-0\nC;3-3;0-0;X\n", u);
  EXPECT_EQ(l.remisy, (std::vector<Int>{13, 4, 4}));
  EXPECT_EQ(l.punkty, (std::vector<Int>{1, 4, 4}));

  // With limit 2 the third and fourth draw of B and C give nothing.
  u.limit_remisow = 2;
  const Liga m = Czytaj("A;X;0-0;1-1\nB;2-2;X;0-0\nC;3-3;0-0;X\n", u);
  EXPECT_EQ(m.punkty, (std::vector<Int>{2, 2, 2}));
}

TEST(CrossTableReader, ExcludedTeams) {
  EXPECT_EQ(Czytaj(trzy_druzyny, {}, {3, 1, 3}).nazwa, (std::vector<std::string>{"A*", "B", "C**"}));
  EXPECT_EQ(Czytaj(trzy_druzyny, {}, {}).nazwa, (std::vector<std::string>{"A", "B", "C"}));
}

TEST(CrossTableReader, FailureLocations) {
  auto z = [](std::function<void(Ustawienia&)> f) {
    Ustawienia u;
    f(u);
    return u;
  };
  const Ustawienia domyslne;
  const struct {
    std::string_view opis;
    std::string tekst;
    Ustawienia u;
    Int wiersz;
    Int kolumna;
    std::vector<Int> wykluczeni = {};
  } przypadki[] = {
      {"unknown encoding", std::string(trzy_druzyny), z([](Ustawienia& u) { u.kodowanie_znakow = "latin-2"; }), -1, -1},
      {"undefined byte", "A\x81;X;1-0\nB;0-1;X", z([](Ustawienia& u) { u.kodowanie_znakow = "windows-1250"; }), -1, -1},
      {"truncated UTF-8", "A;X;1-0\nB;0-1;X\xC5", domyslne, -1, -1},
      {"empty delimiter", std::string(trzy_druzyny),
       z([](Ustawienia& u) { u.separator_danych_w_pliku_csv_z_danymi = ""; }), -1, -1},
      {"delimiter of two characters", std::string(trzy_druzyny),
       z([](Ustawienia& u) { u.separator_danych_w_pliku_csv_z_danymi = ";;"; }), -1, -1},
      {"delimiter not UTF-8", std::string(trzy_druzyny),
       z([](Ustawienia& u) { u.separator_danych_w_pliku_csv_z_danymi = "\xA7"; }), -1, -1},
      {"number column and an empty record", "1;A;X;1-0\n\n2;B;0-1;X\n",
       z([](Ustawienia& u) { u.pomin_1_kolumne_w_pliku_csv_z_danymi = 1; }), -1, -1},
      {"number column and two line breaks at the end", "1;A;X;1-0;\n2;B;0-1;X;\n\n",
       z([](Ustawienia& u) { u.pomin_1_kolumne_w_pliku_csv_z_danymi = 1; }), -1, -1},
      {"no name in row 0", "\nB;1-0;X;0-0\nC;1-1;2-2;X", domyslne, 0, 3 + 18},
      {"no name in row 1", "A;X;1-0;2-0\n\nC;1-1;2-2;X", domyslne, 1, 2},
      {"two line breaks at the end, rows too short", "A;X;1-0\nB;0-1;X\n\n", domyslne, 0, 2},
      {"two line breaks at the end, rows long enough", "A;X;1-0;\nB;0-1;X;\n\n", domyslne, 2, 2},
      {"missing result cell", "A;X\nB;1-0;X", domyslne, 0, 1},
      {"missing cell after a missing diagonal", "A;X;1-0;1-0\nB;1-0\nC;1-0;1-0;X", domyslne, 1, 2},
      {"last row too short", "A;X;1-0;1-0\nB;1-0;X;1-0\nC;1-0", domyslne, 2, 1},
      {"empty result separator", std::string(trzy_druzyny), z([](Ustawienia& u) { u.separator_wyniku = ""; }), 0, 1},
      {"only the separator", "A;X;-\nB;;X", domyslne, 0, 1},
      {"letters", "A;X;a-b\nB;;X", domyslne, 0, 1},
      {"one part empty", "A;X;;\nB;3-;X", domyslne, 1, 0},
      {"bad part in a later row", "A;X;1-0;2-0\nB;0-0;X;3-x\nC;1-1;2-2;X", domyslne, 1, 2},
      {"decimal score", "A;X;2.5-1\nB;;X", domyslne, 0, 1},
      {"score beyond the integer range", "A;X;1000000000-0\nB;;X", domyslne, 0, 1},
      {"walkover mark left inside a part", "A;X;3-0wo\nB;;X", domyslne, 0, 1},
      {"empty walkover mark leaves \"*\" in the score", "A;X;*3-0\nB;;X",
       z([](Ustawienia& u) { u.oznaczenie_walkowera = ""; }), 0, 1},
      {"negative home score", "A;X;-1:2\nB;;X", z([](Ustawienia& u) { u.separator_wyniku = ":"; }), 0, 1},
      {"negative away score", "A;X;1:2\nB;0:-2;X", z([](Ustawienia& u) { u.separator_wyniku = ":"; }), 1, 0},
      {"minus in a two-character separator", "A;X;3---1\nB;;X", z([](Ustawienia& u) { u.separator_wyniku = "--"; }), 0,
       1},
      {"excluded number above n", std::string(trzy_druzyny), domyslne, 2, 2, {1, 4}},
      {"excluded number 0", std::string(trzy_druzyny), domyslne, 2, 2, {0}},
      {"excluded number negative", std::string(trzy_druzyny), domyslne, 2, 2, {-1}},
      {"excluded number in a one-team league", "A;X", domyslne, 0, 0, {2}},
      {"excluded number without teams", "", domyslne, -1, -1, {1}},
  };
  for (const auto& p : przypadki) {
    const std::optional<Miejsce> m = Blad(p.tekst, p.u, p.wykluczeni);
    ASSERT_TRUE(m.has_value()) << p.opis;
    EXPECT_EQ(m->wiersz, p.wiersz) << p.opis;
    EXPECT_EQ(m->kolumna, p.kolumna) << p.opis;
  }
}

// Cases that look like failures but are not.
TEST(CrossTableReader, NoFailure) {
  Ustawienia bez_separatora;
  bez_separatora.separator_wyniku = "";
  EXPECT_EQ(Czytaj("A;X", bez_separatora).n, 1);
  EXPECT_EQ(Czytaj("A").n, 1);
  Ustawienia znak_minus;
  znak_minus.oznaczenie_walkowera = "-";
  // The mark is removed first: "3-0" becomes "30", one part, no match.
  const Liga l = Czytaj("A;X;3-0\nB;;X", znak_minus);
  EXPECT_FALSE(l.rozegrany(0, 1));
  EXPECT_TRUE(l.walkower_meczu(0, 1));
}

TEST(CrossTableReader, SizeLimits) {
  std::string duzo_druzyn;
  for (int i = 0; i <= najwiecej_druzyn; ++i) {
    duzo_druzyn += "A\n";
  }
  const std::optional<Miejsce> m = Blad(duzo_druzyn);
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->wiersz, -1);
  EXPECT_EQ(m->kolumna, -1);

  const std::string za_duzy(najwiekszy_rozmiar_pliku + 1, ' ');
  const std::optional<Miejsce> d = Blad(za_duzy);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->wiersz, -1);
}

// Every read starts afresh: nothing of the previous file survives.
TEST(CrossTableReader, ReadReplacesPreviousLeague) {
  Liga l;
  WczytajZBajtow(l, Ustawienia{}, trzy_druzyny, std::vector<Int>{1});
  l.miejsce = {2, 1, 0};
  l.poziomy.resize(1);
  WczytajZBajtow(l, Ustawienia{}, "D;X;1-0\nE;;X");
  EXPECT_EQ(l.n, 2);
  EXPECT_EQ(l.nazwa, (std::vector<std::string>{"D", "E"}));
  EXPECT_EQ(l.mecze, (std::vector<Int>{1, 1}));
  EXPECT_EQ(l.mecze_zbramki.size(), 4u);
  EXPECT_TRUE(l.miejsce.empty());
  EXPECT_TRUE(l.poziomy.empty());
}

TEST(CrossTableReader, ReadsFiles) {
  Liga l;
  WczytajDaneOrazPoliczPunktyIBramki(l, Ustawienia{}, PUNKTOMAT_LEAGUES_DIR "/eng-2011-12.csv");
  ASSERT_EQ(l.n, 20);
  EXPECT_EQ(l.nazwa[0], "Arsenal");
  for (int t = 0; t < l.n; ++t) {
    EXPECT_EQ(l.mecze[static_cast<std::size_t>(t)], 38) << l.nazwa[static_cast<std::size_t>(t)];
  }

  // A Windows-1250 file with a header line and a number column.
  Ustawienia cp;
  cp.kodowanie_znakow = "cp1250";
  cp.pomin_1_linie_w_pliku_csv_z_danymi = 1;
  cp.pomin_1_kolumne_w_pliku_csv_z_danymi = 1;
  WczytajDaneOrazPoliczPunktyIBramki(l, cp, PUNKTOMAT_TEST_DATA_DIR "/reader/polska_cp1250.csv");
  EXPECT_EQ(l.nazwa, (std::vector<std::string>{"Śląsk Wrocław", "Górnik Łęczna", "Wisła Kraków"}));
  EXPECT_EQ(l.punkty, (std::vector<Int>{5, 4, 7}));

  for (const std::string& sciezka : {std::string(PUNKTOMAT_TEST_DATA_DIR "/reader/nie_ma_takiego.csv"),
                                     std::string(PUNKTOMAT_TEST_DATA_DIR "/reader")}) {
    EXPECT_THROW(WczytajDaneOrazPoliczPunktyIBramki(l, Ustawienia{}, sciezka), BladOdczytu) << sciezka;
    EXPECT_EQ(l.wiersz, -1);
    EXPECT_EQ(l.kolumna, -1);
  }

  // A FIFO in place of the file is refused at once, not waited on.
  const testing::ScratchFolder folder("punktomat-fifo");
  const std::string fifo = (folder.path() / "liga.csv").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_THROW(WczytajDaneOrazPoliczPunktyIBramki(l, Ustawienia{}, fifo), BladOdczytu);
}

}  // namespace
}  // namespace punktomat::league
