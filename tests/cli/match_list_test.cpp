// End-to-end: match lists through the built program, against the cross
// tables of the same seasons.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/program_run.h"

namespace punktomat::cli {

namespace fs = std::filesystem;

namespace {

using namespace punktomat::testing;

const fs::path ligi = PUNKTOMAT_LEAGUES_DIR;

class MatchListCliTest : public ProgramTest {
 protected:
  // The season's settings with every table on, in text and CSV files, so that
  // every table file can be compared.
  void UstawieniaSezonu(const std::string& sezon) {
    std::string ini = ReadFile(ligi / (sezon + ".ini"));
    for (const std::string klucz :
         {"wynik_jako_tabela_istotna", "wynik_jako_tabela_standardowa", "wynik_jako_tabela_pelna",
          "wynik_jako_posortowana_tabela_krzyzowa", "zapis_wyniku_do_pliku_txt", "zapis_wyniku_do_pliku_csv"}) {
      const auto p = ini.find(klucz + " = ");
      ASSERT_NE(p, std::string::npos) << klucz;
      ini[p + klucz.size() + 3] = '1';
    }
    WriteFile(katalog_ / "punktomat.ini", ini);
  }

  void Kopiuj(const std::string& plik) {
    fs::copy_file(ligi / plik, katalog_ / plik, fs::copy_options::overwrite_existing);
  }

  // The table files of one league name, by kind ("standardowa.csv", ...).
  std::vector<std::pair<std::string, std::string>> PlikiLigi(const std::string& liga) {
    std::vector<std::pair<std::string, std::string>> pliki;
    for (const auto& e : fs::directory_iterator(katalog_ / "Tabele")) {
      const std::string nazwa = e.path().filename().string();
      if (nazwa.starts_with(liga + "_") && nazwa.find("tabela_krzyzowa_wejsciowa") == std::string::npos) {
        pliki.emplace_back(nazwa.substr(liga.size() + 1), ReadFile(e.path()));
      }
    }
    std::sort(pliki.begin(), pliki.end());
    return pliki;
  }

  std::string Plik(const std::string& nazwa) { return ReadFile(katalog_ / "Tabele" / nazwa); }
};

// The pane without its layout line and with the league name lines taken out,
// so that runs of differently named files compare.
std::vector<std::string> Tabele(const std::string& out, const std::string& liga) {
  std::vector<std::string> linie = Linie(out);
  std::erase(linie, liga);
  if (!linie.empty() && linie[0].starts_with("Lista meczów")) {
    linie.erase(linie.begin());
  }
  return linie;
}

// ---- Real seasons

TEST_F(MatchListCliTest, EachLayoutGivesTheTablesOfTheCrossTable) {
  for (const std::string sezon : {"eng-2011-12", "esp-2006-07"}) {
    UstawieniaSezonu(sezon);
    Kopiuj(sezon + ".csv");
    const RunResult tabela = Uruchom(sezon + ".csv");
    ASSERT_EQ(tabela.status, 0) << tabela.err;
    const auto pliki_tabeli = PlikiLigi(sezon);
    ASSERT_EQ(pliki_tabeli.size(), 8u);

    const struct {
      std::string plik;
      std::string uklad;
    } listy[] = {
        {".mecze.csv", "Gospodarz/Gość"}, {".football-data.csv", "football-data"}, {".long.csv", "home/visitor"}};
    for (const auto& l : listy) {
      SCOPED_TRACE(sezon + l.plik);
      Kopiuj(sezon + l.plik);
      const std::string liga = sezon + l.plik.substr(0, l.plik.size() - 4);
      const RunResult w = Uruchom(sezon + l.plik);
      ASSERT_EQ(w.status, 0) << w.err;
      EXPECT_EQ(w.err, "");
      EXPECT_EQ(Linie(w.out).at(0), "Lista meczów (" + l.uklad + "): 380 meczów, 20 drużyn");
      EXPECT_EQ(Tabele(w.out, liga), Tabele(tabela.out, sezon));
      EXPECT_EQ(PlikiLigi(liga), pliki_tabeli);

      // The written cross table, read back as a cross table, gives the same
      // files byte for byte; it is the season's cross table in our order.
      const std::string wejsciowa = liga + "_tabela_krzyzowa_wejsciowa.csv";
      EXPECT_EQ(Plik(wejsciowa), "\xEF\xBB\xBF" + ReadFile(ligi / (sezon + ".csv")));
      fs::copy_file(katalog_ / "Tabele" / wejsciowa, katalog_ / ("z_" + liga + ".csv"));
      const RunResult z = Uruchom("z_" + liga + ".csv");
      ASSERT_EQ(z.status, 0) << z.err;
      EXPECT_EQ(Linie(z.out).at(0), "");
      EXPECT_EQ(PlikiLigi("z_" + liga), pliki_tabeli);
    }
  }
}

// ---- Failures

TEST_F(MatchListCliTest, ErrorReportNamesTheLineOfTheList) {
  UstawieniaSezonu("eng-2011-12");
  std::vector<std::string> linie = Linie(ReadFile(ligi / "eng-2011-12.mecze.csv"));
  linie[16] = linie[1];  // line 17 repeats line 2
  std::string lista;
  for (const auto& l : linie) {
    lista += l + "\n";
  }
  WriteFile(katalog_ / "zla.csv", lista);
  const RunResult w = Uruchom("zla.csv");
  EXPECT_EQ(w.status, 2);
  EXPECT_EQ(Linie(w.out),
            (std::vector<std::string>{
                "",
                "zla.csv",
                "Błąd przy odczytywaniu pliku.",
                "Sprawdź czy wszystkie dane w pliku są poprawne i czy poza tabelą nie ma innych zbędnych pól.",
                "Prawdopodobna lokalizacja błędu: wiersz 17 listy meczów",
            }));
  EXPECT_EQ(PrzyczynaJednymWierszem(w.err),
            "Mecz \"Arsenal\" – \"Wolverhampton Wanderers\" występuje dwa razy: w wierszach 2 i 17 listy meczów "
            "(tabela krzyżowa ma na ten mecz jedną komórkę).");
  EXPECT_FALSE(fs::exists(katalog_ / "Tabele" / "zla_tabela_krzyzowa_wejsciowa.csv"));
  EXPECT_TRUE(PlikiLigi("zla").empty());
}

// Faults of a list's content, each a read failure at the list's line with
// nothing written.
TEST_F(MatchListCliTest, ListsThatGiveNoTableFailAtTheirLine) {
  UstawieniaSezonu("eng-2011-12");
  const std::string naglowek = "Kolejka;Data;Gospodarz;Gość;Wynik\n";
  struct Case {
    std::string name;
    std::string list;
    std::string line;
    std::string reason;
  };
  const Case cases[] = {
      // A cut download once wiped good tables with empty ones.
      {"header alone", naglowek, "wiersz 2", "Lista nie zawiera meczów"},
      {"header and blank lines", naglowek + "\n;;;;\n\n", "wiersz 2", "Lista nie zawiera meczów"},
      {"invalid UTF-8 on line 3", naglowek + "1;2011-08-13;A;B;1-1\n1;2011-08-13;C\xff;D;0-0\n", "wiersz 3",
       "nie da się odczytać"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    UstawieniaSezonu("eng-2011-12");
    WriteFile(katalog_ / "lista.csv", c.list);
    const RunResult w = Uruchom("lista.csv");
    EXPECT_EQ(w.status, 2);
    const auto linie = Linie(w.out);
    ASSERT_FALSE(linie.empty());
    EXPECT_EQ(linie.back(), "Prawdopodobna lokalizacja błędu: " + c.line + " listy meczów");
    EXPECT_NE(PrzyczynaJednymWierszem(w.err).find(c.reason), std::string::npos) << w.err;
    EXPECT_FALSE(fs::exists(katalog_ / "Tabele" / "lista_tabela_krzyzowa_wejsciowa.csv"));
    EXPECT_TRUE(PlikiLigi("lista").empty());
  }
}

TEST_F(MatchListCliTest, OnADayAFixtureWithoutResultNeedsNoDate) {
  UstawieniaSezonu("eng-2011-12");
  WriteFile(katalog_ / "lista.csv",
            "Kolejka;Data;Gospodarz;Gość;Wynik\n1;2011-08-13;A;B;1-1\n2;;B;A;\n2;2011-08-20;A;C;2-0\n");
  const RunResult w = Uruchom("--do-dnia 2011-08-31 lista.csv");
  EXPECT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(Linie(w.out).at(0), "Lista meczów (Gospodarz/Gość): 2 mecze, 3 drużyny");
  // A played match still needs its date.
  WriteFile(katalog_ / "lista.csv", "Kolejka;Data;Gospodarz;Gość;Wynik\n1;2011-08-13;A;B;1-1\n2;;B;A;0-0\n");
  EXPECT_EQ(Uruchom("--do-dnia 2011-08-31 lista.csv").status, 2);
}

// The written cross table fails like any table file: reported, the tables
// still made, status 3.
TEST_F(MatchListCliTest, UnwritableInputCrossTable) {
  UstawieniaSezonu("eng-2011-12");
  Kopiuj("eng-2011-12.long.csv");
  fs::create_directories(katalog_ / "Tabele" / "eng-2011-12.long_tabela_krzyzowa_wejsciowa.csv");
  const RunResult w = Uruchom("eng-2011-12.long.csv");
  EXPECT_EQ(w.status, 3);
  const auto linie = Linie(w.out);
  ASSERT_GE(linie.size(), 3u);
  EXPECT_EQ(linie[0], "Lista meczów (home/visitor): 380 meczów, 20 drużyn");
  EXPECT_EQ(linie[1], "Nie można zapisać pliku ./Tabele/eng-2011-12.long_tabela_krzyzowa_wejsciowa.csv.");
  EXPECT_NE(w.err, "");
  EXPECT_EQ(PlikiLigi("eng-2011-12.long").size(), 8u);
}

// ---- --do-kolejki and --do-dnia

TEST_F(MatchListCliTest, TableAfterARoundOrOnADay) {
  UstawieniaSezonu("eng-2011-12");
  Kopiuj("eng-2011-12.mecze.csv");
  Kopiuj("eng-2011-12.football-data.csv");
  Kopiuj("eng-2011-12.csv");

  // Round 19 is played on 17 December, round 20 on the 24th.
  RunResult w = Uruchom("--do-kolejki 19 eng-2011-12.mecze.csv");
  ASSERT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(Linie(w.out).at(0), "Lista meczów (Gospodarz/Gość): 190 meczów, 20 drużyn");
  const auto po_19 = PlikiLigi("eng-2011-12.mecze");
  // Every team has played once a round.
  const auto standardowa = Linie(Plik("eng-2011-12.mecze_standardowa.txt"));
  ASSERT_EQ(standardowa.size(), 21u);
  for (std::size_t i = 1; i < standardowa.size(); ++i) {
    EXPECT_EQ(standardowa[i].substr(27, 3), "19 ") << standardowa[i];
  }

  for (const std::string dzien : {"2011-12-17", "2011-12-23"}) {
    w = Uruchom("--do-dnia=" + dzien + " eng-2011-12.football-data.csv");
    ASSERT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(Linie(w.out).at(0), "Lista meczów (football-data): 190 meczów, 20 drużyn");
    EXPECT_EQ(PlikiLigi("eng-2011-12.football-data"), po_19) << dzien;
  }
  w = Uruchom("--do-dnia 2011-12-16 eng-2011-12.football-data.csv");
  EXPECT_EQ(Linie(w.out).at(0), "Lista meczów (football-data): 180 meczów, 20 drużyn");

  // Both limits together; the last round is the whole season.
  w = Uruchom("--do-kolejki=38 --do-dnia 2099-01-01 eng-2011-12.mecze.csv");
  ASSERT_EQ(w.status, 0) << w.err;
  Uruchom("eng-2011-12.csv");
  EXPECT_EQ(PlikiLigi("eng-2011-12.mecze"), PlikiLigi("eng-2011-12"));

  // Before the first round: every team, no match.
  w = Uruchom("--do-kolejki 0 eng-2011-12.mecze.csv");
  ASSERT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(Linie(w.out).at(0), "Lista meczów (Gospodarz/Gość): 0 meczów, 20 drużyn");
  EXPECT_EQ(Plik("eng-2011-12.mecze_tabela_krzyzowa_wejsciowa.csv").find('-'), std::string::npos);
}

// A limit the file cannot answer is a wrong option value: the file is not
// blamed, the option is named.
TEST_F(MatchListCliTest, LimitsThatDoNotFitTheFile) {
  UstawieniaSezonu("eng-2011-12");
  Kopiuj("eng-2011-12.football-data.csv");
  Kopiuj("eng-2011-12.csv");
  const struct {
    std::string argumenty;
    std::string option;
    std::string w_powodzie;
  } przypadki[] = {
      {"--do-kolejki 5 eng-2011-12.football-data.csv", "--do-kolejki: „5”", "nie ma kolumny Kolejka"},
      {"--do-dnia 2011-12-01 eng-2011-12.csv", "--do-dnia: „2011-12-01”", "tylko z listy meczów"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.argumenty);
    const RunResult w = Uruchom(p.argumenty);
    EXPECT_EQ(w.status, 2);
    EXPECT_EQ(w.out, "");
    EXPECT_NE(w.err.find(p.w_powodzie), std::string::npos) << w.err;
    EXPECT_TRUE(w.err.ends_with("Zła wartość opcji " + p.option + ". Opis opcji: punktomat --help\n")) << w.err;
  }
}

TEST_F(MatchListCliTest, BadLimitArguments) {
  Kopiuj("eng-2011-12.mecze.csv");
  for (const std::string argumenty : {"--do-kolejki x", "--do-kolejki -1", "--do-kolejki", "--do-dnia 2011-02-29",
                                      "--do-dnia 17.12.2011", "--do-dnia=", "--do-dnia"}) {
    SCOPED_TRACE(argumenty);
    const RunResult w = Uruchom(argumenty + " eng-2011-12.mecze.csv");
    EXPECT_EQ(w.status, 1);
    EXPECT_EQ(w.out, "");
    EXPECT_NE(w.err.find("Użycie"), std::string::npos);
  }
  const RunResult pomoc = Uruchom("--help");
  EXPECT_NE(pomoc.out.find("--do-kolejki N"), std::string::npos);
  EXPECT_NE(pomoc.out.find("--do-dnia RRRR-MM-DD"), std::string::npos);
}

}  // namespace

}  // namespace punktomat::cli
