// End-to-end: match lists through the built program, against the cross
// tables of the same seasons.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/program_run.h"

namespace punktomat::cli {

namespace fs = std::filesystem;

namespace {

using namespace punktomat::testing;

const fs::path kLeagues = PUNKTOMAT_LEAGUES_DIR;

class MatchListCliTest : public ProgramTest {
 protected:
  // The season's settings with every table on, in text and CSV files, so that
  // every table file can be compared.
  void season_settings(const std::string& season) {
    std::string ini = read_file(kLeagues / (season + ".ini"));
    for (const std::string key :
         {"wynik_jako_tabela_istotna", "wynik_jako_tabela_standardowa", "wynik_jako_tabela_pelna",
          "wynik_jako_posortowana_tabela_krzyzowa", "zapis_wyniku_do_pliku_txt", "zapis_wyniku_do_pliku_csv"}) {
      const auto p = ini.find(key + " = ");
      ASSERT_NE(p, std::string::npos) << key;
      ini[p + key.size() + 3] = '1';
    }
    write_file(directory_ / "punktomat.ini", ini);
  }

  void copy(const std::string& file) {
    fs::copy_file(kLeagues / file, directory_ / file, fs::copy_options::overwrite_existing);
  }

  // The table files of one league name, by kind ("standardowa.csv", ...).
  std::vector<std::pair<std::string, std::string>> league_files(const std::string& league) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& e : fs::directory_iterator(directory_ / "Tabele")) {
      const std::string name = e.path().filename().string();
      if (name.starts_with(league + "_") && name.find("tabela_krzyzowa_wejsciowa") == std::string::npos) {
        files.emplace_back(name.substr(league.size() + 1), read_file(e.path()));
      }
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  std::string file(const std::string& name) { return read_file(directory_ / "Tabele" / name); }
};

// The pane without its layout line and with the league name lines taken out,
// so that runs of differently named files compare.
std::vector<std::string> read_tables(const std::string& out, const std::string& league) {
  std::vector<std::string> lines = split_lines(out);
  std::erase(lines, league);
  if (!lines.empty() && lines[0].starts_with("Lista meczów")) {
    lines.erase(lines.begin());
  }
  return lines;
}

// ---- Real seasons

TEST_F(MatchListCliTest, EachLayoutGivesTheTablesOfTheCrossTable) {
  for (const std::string season : {"eng-2011-12", "esp-2006-07"}) {
    season_settings(season);
    copy(season + ".csv");
    const RunResult table = start_run(season + ".csv");
    ASSERT_EQ(table.status, 0) << table.err;
    const auto table_files = league_files(season);
    ASSERT_EQ(table_files.size(), 8u);

    const struct {
      std::string file;
      std::string layout;
    } lists[] = {
        {".mecze.csv", "Gospodarz/Gość"}, {".football-data.csv", "football-data"}, {".long.csv", "home/visitor"}};
    for (const auto& l : lists) {
      SCOPED_TRACE(season + l.file);
      copy(season + l.file);
      const std::string league = season + l.file.substr(0, l.file.size() - 4);
      const RunResult w = start_run(season + l.file);
      ASSERT_EQ(w.status, 0) << w.err;
      EXPECT_EQ(w.err, "");
      EXPECT_EQ(split_lines(w.out).at(0), "Lista meczów (" + l.layout + "): 380 meczów, 20 drużyn");
      EXPECT_EQ(read_tables(w.out, league), read_tables(table.out, season));
      EXPECT_EQ(league_files(league), table_files);

      // The written cross table, read back as a cross table, gives the same
      // files byte for byte; it is the season's cross table in our order.
      const std::string input_table = league + "_tabela_krzyzowa_wejsciowa.csv";
      EXPECT_EQ(file(input_table), "\xEF\xBB\xBF" + read_file(kLeagues / (season + ".csv")));
      fs::copy_file(directory_ / "Tabele" / input_table, directory_ / ("z_" + league + ".csv"));
      const RunResult z = start_run("z_" + league + ".csv");
      ASSERT_EQ(z.status, 0) << z.err;
      EXPECT_EQ(split_lines(z.out).at(0), "");
      EXPECT_EQ(league_files("z_" + league), table_files);
    }
  }
}

// ---- Failures

TEST_F(MatchListCliTest, ErrorReportNamesTheLineOfTheList) {
  season_settings("eng-2011-12");
  std::vector<std::string> lines = split_lines(read_file(kLeagues / "eng-2011-12.mecze.csv"));
  lines[16] = lines[1];  // line 17 repeats line 2
  std::string list;
  for (const auto& l : lines) {
    list += l + "\n";
  }
  write_file(directory_ / "zla.csv", list);
  const RunResult w = start_run("zla.csv");
  EXPECT_EQ(w.status, 2);
  EXPECT_EQ(split_lines(w.out),
            (std::vector<std::string>{
                "",
                "zla.csv",
                "Błąd przy odczytywaniu pliku.",
                "Sprawdź czy wszystkie dane w pliku są poprawne i czy poza tabelą nie ma innych zbędnych pól.",
                "Prawdopodobna lokalizacja błędu: wiersz 17 listy meczów",
            }));
  EXPECT_EQ(cause_in_one_line(w.err),
            "Mecz \"Arsenal\" – \"Wolverhampton Wanderers\" występuje dwa razy: w wierszach 2 i 17 listy meczów "
            "(tabela krzyżowa ma na ten mecz jedną komórkę).");
  EXPECT_FALSE(fs::exists(directory_ / "Tabele" / "zla_tabela_krzyzowa_wejsciowa.csv"));
  EXPECT_TRUE(league_files("zla").empty());
}

// Faults of a list's content, each a read failure at the list's line with
// nothing written.
TEST_F(MatchListCliTest, ListsThatGiveNoTableFailAtTheirLine) {
  season_settings("eng-2011-12");
  const std::string header = "Kolejka;Data;Gospodarz;Gość;Wynik\n";
  const std::string goals = "Kolejka;Data;Gospodarz;Gość;Bramki gospodarza;Bramki gościa\n";
  struct Case {
    std::string name;
    std::string list;
    std::string line;
    std::string reason;
  };
  const Case cases[] = {
      // A cut download once wiped good tables with empty ones.
      {"header alone", header, "wiersz 2", "Lista nie zawiera meczów"},
      {"header and blank lines", header + "\n;;;;\n\n", "wiersz 2", "Lista nie zawiera meczów"},
      {"invalid UTF-8 on line 3", header + "1;2011-08-13;A;B;1-1\n1;2011-08-13;C\xff;D;0-0\n", "wiersz 3",
       "nie da się odczytać"},
      {"invalid UTF-8 in the header", "Kolejka;Data;Gospodarz;Gość;Wynik\xff\n1;2011-08-13;A;B;1-1\n", "wiersz 1",
       "nie da się odczytać"},
      // The reason quotes the field as typed, not what is left of it.
      {"walkover mark alone as goals", goals + "1;2011-08-13;A;B;*;0\n", "wiersz 2",
       "Nieprawidłowa liczba bramek: \"*\""},
      {"goals beyond any count", goals + "1;2011-08-13;A;B;99999999999999999999;0\n", "wiersz 2",
       "Za duża liczba bramek: \"99999999999999999999\""},
      {"a result beyond any count", header + "1;2011-08-13;A;B;99999999999999999999-1\n", "wiersz 2",
       "Za duża liczba bramek w wyniku: \"99999999999999999999-1\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    season_settings("eng-2011-12");
    write_file(directory_ / "lista.csv", c.list);
    const RunResult w = start_run("lista.csv");
    EXPECT_EQ(w.status, 2);
    const auto lines = split_lines(w.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Prawdopodobna lokalizacja błędu: " + c.line + " listy meczów");
    EXPECT_NE(cause_in_one_line(w.err).find(c.reason), std::string::npos) << w.err;
    EXPECT_FALSE(fs::exists(directory_ / "Tabele" / "lista_tabela_krzyzowa_wejsciowa.csv"));
    EXPECT_TRUE(league_files("lista").empty());
  }
}

TEST_F(MatchListCliTest, OnADayAFixtureWithoutResultNeedsNoDate) {
  season_settings("eng-2011-12");
  write_file(directory_ / "lista.csv",
            "Kolejka;Data;Gospodarz;Gość;Wynik\n1;2011-08-13;A;B;1-1\n2;;B;A;\n2;2011-08-20;A;C;2-0\n");
  const RunResult w = start_run("--do-dnia 2011-08-31 lista.csv");
  EXPECT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(split_lines(w.out).at(0), "Lista meczów (Gospodarz/Gość): 2 mecze, 3 drużyny");
  // A played match still needs its date.
  write_file(directory_ / "lista.csv", "Kolejka;Data;Gospodarz;Gość;Wynik\n1;2011-08-13;A;B;1-1\n2;;B;A;0-0\n");
  EXPECT_EQ(start_run("--do-dnia 2011-08-31 lista.csv").status, 2);
}

// The written cross table fails like any table file: reported, the tables
// still made, status 3.
TEST_F(MatchListCliTest, UnwritableInputCrossTable) {
  season_settings("eng-2011-12");
  copy("eng-2011-12.long.csv");
  fs::create_directories(directory_ / "Tabele" / "eng-2011-12.long_tabela_krzyzowa_wejsciowa.csv");
  const RunResult w = start_run("eng-2011-12.long.csv");
  EXPECT_EQ(w.status, 3);
  const auto lines = split_lines(w.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Lista meczów (home/visitor): 380 meczów, 20 drużyn");
  EXPECT_EQ(lines[1], "Nie można zapisać pliku ./Tabele/eng-2011-12.long_tabela_krzyzowa_wejsciowa.csv.");
  EXPECT_NE(w.err, "");
  EXPECT_EQ(league_files("eng-2011-12.long").size(), 8u);
}

// ---- --do-kolejki and --do-dnia

TEST_F(MatchListCliTest, TableAfterARoundOrOnADay) {
  season_settings("eng-2011-12");
  copy("eng-2011-12.mecze.csv");
  copy("eng-2011-12.football-data.csv");
  copy("eng-2011-12.csv");

  // Round 19 is played on 17 December, round 20 on the 24th.
  RunResult w = start_run("--do-kolejki 19 eng-2011-12.mecze.csv");
  ASSERT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(split_lines(w.out).at(0), "Lista meczów (Gospodarz/Gość): 190 meczów, 20 drużyn");
  const auto after_19 = league_files("eng-2011-12.mecze_po_19_kolejce");
  // Every team has played once a round.
  const auto standard = split_lines(file("eng-2011-12.mecze_po_19_kolejce_standardowa.txt"));
  ASSERT_EQ(standard.size(), 21u);
  for (std::size_t i = 1; i < standard.size(); ++i) {
    EXPECT_EQ(standard[i].substr(27, 3), "19 ") << standard[i];
  }

  // The day in each form it may be typed.
  for (const auto& [day, iso] : {std::pair{"2011-12-17", "2011-12-17"}, std::pair{"17.12.2011", "2011-12-17"},
                                 std::pair{"23/12/2011", "2011-12-23"}}) {
    w = start_run(std::string("--do-dnia=") + day + " eng-2011-12.football-data.csv");
    ASSERT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(split_lines(w.out).at(0), "Lista meczów (football-data): 190 meczów, 20 drużyn");
    EXPECT_EQ(league_files(std::string("eng-2011-12.football-data_stan_na_") + iso), after_19) << day;
  }
  w = start_run("--do-dnia 2011-12-16 eng-2011-12.football-data.csv");
  EXPECT_EQ(split_lines(w.out).at(0), "Lista meczów (football-data): 180 meczów, 20 drużyn");

  // Both limits together; the last round is the whole season.
  w = start_run("--do-kolejki=38 --do-dnia 2099-01-01 eng-2011-12.mecze.csv");
  ASSERT_EQ(w.status, 0) << w.err;
  start_run("eng-2011-12.csv");
  EXPECT_EQ(league_files("eng-2011-12.mecze_po_38_kolejce_stan_na_2099-01-01"), league_files("eng-2011-12"));

  // Before the first round: every team, no match.
  w = start_run("--do-kolejki 0 eng-2011-12.mecze.csv");
  ASSERT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(split_lines(w.out).at(0), "Lista meczów (Gospodarz/Gość): 0 meczów, 20 drużyn");
  EXPECT_EQ(file("eng-2011-12.mecze_po_0_kolejce_tabela_krzyzowa_wejsciowa.csv").find('-'), std::string::npos);
}

// A partial season's files are its own: every file of the run carries the
// part of the season, and the whole season's files stay as they were.
TEST_F(MatchListCliTest, APartialSeasonWritesFilesOfItsOwn) {
  season_settings("eng-2011-12");
  copy("eng-2011-12.mecze.csv");
  const std::string whole_options = "--wyjasnij --html --json --ustaw wynik_jako_posortowana_tabela_krzyzowa=1 ";
  ASSERT_EQ(start_run(whole_options + "eng-2011-12.mecze.csv").status, 0);
  const auto names = [&](const std::string& stem) {
    std::vector<std::string> all;
    for (const auto& e : fs::directory_iterator(directory_ / "Tabele")) {
      const std::string name = e.path().filename().string();
      if (name.starts_with(stem + "_") || name.starts_with(stem + ".")) {
        all.push_back(name.substr(stem.size()));
      }
    }
    std::sort(all.begin(), all.end());
    return all;
  };
  std::map<std::string, std::string> whole;
  for (const auto& e : fs::directory_iterator(directory_ / "Tabele")) {
    whole[e.path().filename().string()] = read_file(e.path());
  }
  const std::vector<std::string> every_file = {
      ".html",           ".json",         "_istotna.csv",    "_istotna.txt",
      "_krzyżowa.csv",   "_krzyżowa.txt", "_pełna.csv",      "_pełna.txt",
      "_standardowa.csv", "_standardowa.txt", "_tabela_krzyzowa_wejsciowa.csv", "_wyjasnienie.txt"};
  ASSERT_EQ(names("eng-2011-12.mecze"), every_file);

  const struct {
    std::string options;
    std::string stem;
  } cases[] = {
      {"--do-kolejki 3", "eng-2011-12.mecze_po_3_kolejce"},
      {"--do-dnia 28.09.2011", "eng-2011-12.mecze_stan_na_2011-09-28"},
      {"--do-kolejki=3 --do-dnia 2011-08-20", "eng-2011-12.mecze_po_3_kolejce_stan_na_2011-08-20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    const RunResult w = start_run(whole_options + c.options + " eng-2011-12.mecze.csv");
    ASSERT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(names(c.stem), every_file);
  }
  for (const auto& [name, text] : whole) {
    EXPECT_EQ(read_file(directory_ / "Tabele" / name), text) << name;
  }
}

// The page is headed by the title setting or the league's name, with the
// part of the season; its footer gives the day of the data (the last played
// match's in the table) and when it was made, which SOURCE_DATE_EPOCH fixes.
TEST_F(MatchListCliTest, PublishedTitleSaysThePartOfTheSeason) {
  season_settings("eng-2011-12");
  copy("eng-2011-12.mecze.csv");
  ::setenv("SOURCE_DATE_EPOCH", "1734259200", 1);
  const struct {
    std::string options;
    std::string stem;
    std::string title;
    std::string data_day;
  } cases[] = {
      {"", "eng-2011-12.mecze", "eng-2011-12.mecze", "28.04.2012"},
      {"--do-kolejki 3", "eng-2011-12.mecze_po_3_kolejce", "eng-2011-12.mecze po 3. kolejce", "27.08.2011"},
      {"--do-dnia 28.09.2011 --ustaw 'tytul_rozgrywek=Premier League 2011/12 <A&B>'",
       "eng-2011-12.mecze_stan_na_2011-09-28", "Premier League 2011/12 &lt;A&amp;B&gt;, stan na 28.09.2011",
       "24.09.2011"},
      {"--do-kolejki 3 --do-dnia 2011-08-20", "eng-2011-12.mecze_po_3_kolejce_stan_na_2011-08-20",
       "eng-2011-12.mecze po 3. kolejce, stan na 20.08.2011", "20.08.2011"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    const RunResult w = start_run("--html " + c.options + " eng-2011-12.mecze.csv");
    ASSERT_EQ(w.status, 0) << w.err;
    const std::string page = file(c.stem + ".html");
    EXPECT_NE(page.find("<title>" + c.title + " \u2014 tabele</title>"), std::string::npos);
    EXPECT_NE(page.find("<h1>" + c.title + "</h1>"), std::string::npos);
    EXPECT_NE(page.find("<caption>" + c.title + " \u2014 tabela standardowa</caption>"), std::string::npos);
    EXPECT_NE(page.find("<footer>\n<p>Stan danych: " + c.data_day +
                        " (dzień ostatniego rozegranego meczu).</p>\n"
                        "<p>Tabele utworzono 15.12.2024, 10:40 programem Punktomat.</p>\n</footer>\n"),
              std::string::npos)
        << page.substr(page.find("</main>"));
    // The text tables keep the league's name above them.
    EXPECT_EQ(split_lines(w.out).at(2), "eng-2011-12.mecze");
    // Made again, the page is the same byte for byte.
    ASSERT_EQ(start_run("--html " + c.options + " eng-2011-12.mecze.csv").status, 0);
    EXPECT_EQ(file(c.stem + ".html"), page);
  }
  ::unsetenv("SOURCE_DATE_EPOCH");
}

// A limit the file cannot answer is a wrong option value: the file is not
// blamed, the option is named.
TEST_F(MatchListCliTest, LimitsThatDoNotFitTheFile) {
  season_settings("eng-2011-12");
  copy("eng-2011-12.football-data.csv");
  copy("eng-2011-12.csv");
  const struct {
    std::string arguments;
    std::string option;
    std::string in_reason;
  } cases[] = {
      {"--do-kolejki 5 eng-2011-12.football-data.csv", "--do-kolejki: „5”", "nie ma kolumny Kolejka"},
      {"--do-dnia 2011-12-01 eng-2011-12.csv", "--do-dnia: „2011-12-01”", "tylko z listy meczów"},
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(p.arguments);
    const RunResult w = start_run(p.arguments);
    EXPECT_EQ(w.status, 2);
    EXPECT_EQ(w.out, "");
    EXPECT_NE(w.err.find(p.in_reason), std::string::npos) << w.err;
    EXPECT_TRUE(w.err.ends_with("Zła wartość opcji " + p.option + ". Opis opcji: punktomat --help\n")) << w.err;
  }
}

TEST_F(MatchListCliTest, BadLimitArguments) {
  copy("eng-2011-12.mecze.csv");
  const struct {
    std::string arguments;
    std::string reason;
  } cases[] = {
      {"--do-kolejki x", "Numer kolejki"},
      {"--do-kolejki -1", "Numer kolejki"},
      {"--do-kolejki", "Numer kolejki"},  // the file name taken for its value
      {"--do-dnia 2011-02-29", "Nie ma takiego dnia: „2011-02-29”."},
      {"--do-dnia 31.04.2012", "Nie ma takiego dnia: „31.04.2012”."},
      // A year of two digits could be any century.
      {"--do-dnia 17/12/11", "Nieprawidłowa data: „17/12/11” (potrzebna data w postaci RRRR-MM-DD, DD.MM.RRRR lub DD/MM/RRRR)."},
      {"--do-dnia 17.12", "Nieprawidłowa data: „17.12”"},
      {"--do-dnia 17-12-2011", "Nieprawidłowa data: „17-12-2011”"},
      {"--do-dnia=", "Nieprawidłowa data: „”"},
      {"--do-dnia", "Nieprawidłowa data: „eng-2011-12.mecze.csv”"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const RunResult w = start_run(c.arguments + " eng-2011-12.mecze.csv");
    EXPECT_EQ(w.status, 1);
    EXPECT_EQ(w.out, "");
    EXPECT_NE(w.err.find(c.reason), std::string::npos) << w.err;
    EXPECT_NE(w.err.find("Użycie"), std::string::npos);
  }
  const RunResult help = start_run("--help");
  EXPECT_NE(help.out.find("--do-kolejki N"), std::string::npos);
  EXPECT_NE(help.out.find("--do-dnia RRRR-MM-DD"), std::string::npos);
}

}  // namespace

}  // namespace punktomat::cli
