// End-to-end: the built program run from the command line in a scratch
// working directory, checked on standard output, exit status and Tabele/.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/window_process.h"
#include "league/settings.h"
#include "common/program_run.h"

namespace punktomat::cli {

namespace fs = std::filesystem;

namespace {

using namespace punktomat::testing;

class CliTest : public ProgramTest {
 protected:
  // Settings that differ from the defaults; start-up fills in the rest.
  void write_settings(const std::string& criteria, const std::string& tables, const std::string& marks = "",
                  const std::string& system = "") {
    write_file(directory_ / "punktomat.ini", "[System punktacji]\n" + system + "[Kryteria]\n" + criteria + "[Tabele]\n" +
                                              tables + "[Oznaczenia]\n" + marks);
  }

  std::vector<std::string> table_files() {
    std::vector<std::string> names;
    if (fs::exists(directory_ / "Tabele")) {
      for (const auto& e : fs::directory_iterator(directory_ / "Tabele")) {
        names.push_back(e.path().filename().string());
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

constexpr const char* kOnlyStandard =
    "wynik_jako_tabela_istotna = 0\nwynik_jako_tabela_standardowa = 1\nwynik_jako_tabela_pelna = 0\n"
    "wynik_jako_posortowana_tabela_krzyzowa = 0\n";

// Three teams, the standard table of the user manual's example.
constexpr const char* kLeagueOfThree =
    "Orzeł;;2-0;1-1\n"
    "Sokół;3-1;;0-0\n"
    "Polonia;0-4;2-2;\n";

// Four teams where Beta and Gamma tie on points and head-to-head decides.
constexpr const char* kLeagueOfFour =
    "Alfa;;2-0;1-0;3-0\n"
    "Beta;0-1;;3-1;1-1\n"
    "Gamma;1-1;1-0;;2-0\n"
    "Delta;0-2;0-2;1-0;\n";

// Three teams with a walkover, for the full and cross tables.
constexpr const char* kLeagueWithWalkover =
    "Alfa;;2-1;0-0\n"
    "Beta;3-3;;3-0*\n"
    "Gamma;0-4;2-2;\n";

// ---- Tables through the whole program

TEST_F(CliTest, StandardTableToStdoutAndFiles) {
  write_settings("", kOnlyStandard);
  write_file(directory_ / "liga.csv", kLeagueOfThree);
  const RunResult w = start_run("liga.csv");
  EXPECT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(w.out,
            "\nliga\n"
            "           M P BZ:BS Z—R—P\n"
            " 1 Orzeł   4 7  8: 4 2—1—1\n"
            " 2 Sokół   4 5  5: 5 1—2—1\n"
            " 3 Polonia 4 3  3: 7 0—3—1\n");
  EXPECT_EQ(read_file(directory_ / "Tabele" / "liga_standardowa.txt"), w.out.substr(6));
  EXPECT_EQ(read_file(directory_ / "Tabele" / "liga_standardowa.csv"),
            "miejsce;drużyna;mecze;punkty;bramki zdobyte;bramki stracone;zwycięstwa;remisy;porażki\n"
            "1;Orzeł;4;7;8;4;2;1;1\n"
            "2;Sokół;4;5;5;5;1;2;1\n"
            "3;Polonia;4;3;3;7;0;3;1\n");
}

// ICU's libraries cost every start a few milliseconds, so a run loads them
// only for what needs them: another encoding, or Polish alphabetical order.
// The dynamic loader names each library it opens when LD_DEBUG asks it to.
TEST_F(CliTest, IcuIsLoadedOnlyByARunThatNeedsIt) {
  write_file(directory_ / "liga.csv", kLeagueOfThree);
  write_file(directory_ / "prosta.csv", "Alpha;;2-0;1-1\nBeta FC;3-1;;0-0\nGamma 2;0-4;2-2;\n");
  write_file(directory_ / "lista.csv", "Gospodarz;Gość;Wynik\nOrzeł;Sokół;2-1\nSokół;Polonia;0-0\n");
  write_file(directory_ / "lista_prosta.csv", "HomeTeam,AwayTeam,FTHG,FTAG\narsenal,Aston Villa,2,1\nArsenal,Wigan 2,0,0\n");
  const struct {
    const char* description;
    const char* file;
    std::string criteria;
    std::string marks;
    bool icu;
  } cases[] = {
      {"UTF-8, default criteria", "liga.csv", "", "", false},
      {"windows-1250", "liga.csv", "", "kodowanie_znakow = windows-1250\n", true},
      {"alphabetical criterion, Polish names", "liga.csv", "kryterium_alfabetyczne = 1\n", "", true},
      {"alphabetical criterion, plain names", "prosta.csv", "kryterium_alfabetyczne = 1\n", "", false},
      {"match list, Polish names", "lista.csv", "", "", true},
      {"match list, plain names", "lista_prosta.csv", "", "", false},
  };
  // The loader's report goes to files ld.<pid> (the shell's and the program's).
  const fs::path reports = directory_ / "ld";
  ASSERT_EQ(::setenv("LD_DEBUG", "files", 1), 0);
  ASSERT_EQ(::setenv("LD_DEBUG_OUTPUT", (reports / "ld").c_str(), 1), 0);
  for (const auto& p : cases) {
    SCOPED_TRACE(p.description);
    fs::remove_all(reports);
    fs::create_directory(reports);
    write_settings(p.criteria, kOnlyStandard, p.marks);
    const RunResult w = start_run(p.file);
    EXPECT_EQ(w.status, 0) << w.err;
    std::string report;
    for (const auto& e : fs::directory_iterator(reports)) {
      report += read_file(e.path());
    }
    EXPECT_NE(report.find(std::string("initialize program: ") + PUNKTOMAT_EXE), std::string::npos)
        << "the loader said nothing of the program";
    EXPECT_EQ(report.find("libicuuc") != std::string::npos, p.icu);
  }
  ::unsetenv("LD_DEBUG");
  ::unsetenv("LD_DEBUG_OUTPUT");
}

// The window program is started with malloc on huge pages, unless the
// user's own tunables already say how; every other variable passes as it is.
TEST(WindowEnvironmentTest, HugePagesAddedToTheTunables) {
  const struct {
    std::vector<std::string> before, after;
  } cases[] = {
      {{"HOME=/root"}, {"HOME=/root", "GLIBC_TUNABLES=glibc.malloc.hugetlb=1"}},
      {{}, {"GLIBC_TUNABLES=glibc.malloc.hugetlb=1"}},
      {{"GLIBC_TUNABLES=", "A=1"}, {"GLIBC_TUNABLES=glibc.malloc.hugetlb=1", "A=1"}},
      {{"GLIBC_TUNABLES=glibc.malloc.arena_max=2"}, {"GLIBC_TUNABLES=glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"}},
      {{"GLIBC_TUNABLES=glibc.malloc.hugetlb=0"}, {"GLIBC_TUNABLES=glibc.malloc.hugetlb=0"}},
      {{"XGLIBC_TUNABLES=a", "PATH=/bin"}, {"XGLIBC_TUNABLES=a", "PATH=/bin", "GLIBC_TUNABLES=glibc.malloc.hugetlb=1"}},
  };
  for (const auto& p : cases) {
    std::vector<std::string> copy = p.before;
    std::vector<char*> environment;
    for (std::string& z : copy) {
      environment.push_back(z.data());
    }
    environment.push_back(nullptr);
    EXPECT_EQ(window_environment(environment.data()), p.after) << ::testing::PrintToString(p.before);
  }
}

TEST_F(CliTest, EssentialTableWithHeadToHead) {
  write_settings("", "wynik_jako_tabela_standardowa = 0\nwynik_jako_tabela_pelna = 0\n");
  write_file(directory_ / "liga.csv", kLeagueOfFour);
  const RunResult w = start_run("liga.csv");
  EXPECT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(w.out,
            "\nliga\n"
            "         M  P RB BZ Z ZW  m p rb\n"
            " 1 Alfa  6 16 +9 10 5  2\n"
            " 2 Beta  6  7  0  6 2  1  2 3 +1\n"
            " 3 Gamma 6  7 -1  5 2  0  2 3 -1\n"
            " 4 Delta 6  4 -8  2 1  0\n");
  EXPECT_EQ(read_file(directory_ / "Tabele" / "liga_istotna.csv"),
            "miejsce;drużyna;mecze;punkty;różnica bramek;bramki zdobyte;zwycięstwa;zwycięstwa wyjazd;mb mecze;"
            "mb punkty;mb różnica bramek\n"
            "1;Alfa;6;16;9;10;5;2\n"
            "2;Beta;6;7;0;6;2;1;2;3;1\n"
            "3;Gamma;6;7;-1;5;2;0;2;3;-1\n"
            "4;Delta;6;4;-8;2;1;0\n");
}

TEST_F(CliTest, FullAndCrossTables) {
  write_settings("",
             "wynik_jako_tabela_istotna = 0\nwynik_jako_tabela_standardowa = 0\n"
             "wynik_jako_posortowana_tabela_krzyzowa = 1\n");
  write_file(directory_ / "liga.csv", kLeagueWithWalkover);
  const RunResult w = start_run("liga.csv");
  EXPECT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(w.out,
            "\nliga\n"
            "                          dom          wyjazd\n"
            "         M P BZ:BS Z—R—P  BZ:BS Z—R—P  BZ:BS Z—R—P\n"
            " 1 Alfa  4 8  9: 4 2—2—0   2: 1 1—1—0   7: 3 1—1—0\n"
            " 2 Beta  4 5  9: 7 1—2—1   6: 3 1—1—0   3: 4 0—1—1\n"
            " 3 Gamma 4 2  2: 9 0—2—2   2: 6 0—1—1   0: 3 0—1—1\n"
            "\nliga\n"
            "\n"
            "    1   2   3  \n"
            " 1  -  2-1 0-0 \n"
            " 2 3-3  -  3-0*\n"
            " 3 0-4 2-2  -  \n");
  EXPECT_EQ(read_file(directory_ / "Tabele" / "liga_krzyżowa.csv"),
            "gospodarz\\gość;Alfa;Beta;Gamma\nAlfa;;2-1;0-0\nBeta;3-3;;3-0*\nGamma;0-4;2-2;\n");
  EXPECT_EQ(read_file(directory_ / "Tabele" / "liga_krzyżowa.txt"),
            "    1   2   3  \n 1  -  2-1 0-0 \n 2 3-3  -  3-0*\n 3 0-4 2-2  -  \n");
  EXPECT_EQ(table_files(),
            (std::vector<std::string>{"liga_krzyżowa.csv", "liga_krzyżowa.txt", "liga_pełna.csv", "liga_pełna.txt"}));
}

TEST_F(CliTest, AllFourTablesInOrder) {
  write_settings("", "wynik_jako_posortowana_tabela_krzyzowa = 1\n");
  write_file(directory_ / "liga.csv", kLeagueOfThree);
  const RunResult w = start_run("liga.csv");
  ASSERT_EQ(w.status, 0) << w.err;
  const auto lines = split_lines(w.out);
  // Each table: an empty line, the league name, then the table (the cross table has one more empty line).
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].empty() && lines[i + 1] == "liga") {
      starts.push_back(i);
    }
  }
  ASSERT_EQ(starts.size(), 4u);
  EXPECT_EQ(lines[starts[0] + 2].rfind("           M P", 0), 0u);
  EXPECT_EQ(lines[starts[1] + 2], "           M P BZ:BS Z—R—P");
  EXPECT_NE(lines[starts[2] + 2].find("dom"), std::string::npos);
  EXPECT_EQ(lines[starts[3] + 2], "");
  EXPECT_EQ(table_files().size(), 8u);
}

TEST_F(CliTest, NoTableSelectedPrintsNothingAndWritesNoFile) {
  write_settings("",
             "wynik_jako_tabela_istotna = 0\nwynik_jako_tabela_standardowa = 0\nwynik_jako_tabela_pelna = 0\n"
             "wynik_jako_posortowana_tabela_krzyzowa = 0\n");
  write_file(directory_ / "liga.csv", kLeagueOfThree);
  const RunResult w = start_run("liga.csv");
  EXPECT_EQ(w.status, 0);
  EXPECT_EQ(w.out, "");
  EXPECT_TRUE(table_files().empty());
}

TEST_F(CliTest, ExcludedTeamMovesToTheBottom) {
  write_settings("", kOnlyStandard);
  write_file(directory_ / "liga.csv", kLeagueOfThree);
  const RunResult w = start_run("--wykluczeni ' 1 ' liga.csv");
  EXPECT_EQ(w.status, 0) << w.err;
  const auto lines = split_lines(w.out);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[5], " 3 Orzeł*  4 7  8: 4 2—1—1");
}

// ---- Read failures: the five-line report and exit status 2

TEST_F(CliTest, ErrorReportNamesTheProbableCell) {
  struct Case {
    const char* name;
    std::string file;
    std::string marks;
    std::string arguments;
    const char* cell;
    std::string reason;  // the reason on standard error, as one sentence
  };
  std::string long_value;
  for (int r = 0; r < 5; ++r) {
    long_value.append("T").append(std::to_string(r));
    for (int c = 0; c < 30; ++c) {
      long_value += (c == r) ? ";" : (r == 4 && c == 27 ? ";x-1" : ";1-0");
    }
    long_value += "\n";
  }
  for (int r = 5; r < 30; ++r) {
    long_value.append("T").append(std::to_string(r));
    for (int c = 0; c < 30; ++c) {
      long_value += (c == r) ? ";" : ";1-0";
    }
    long_value += "\n";
  }
  const Case cases[] = {
      {"bad first cell", "A;;a-b\nB;1-0;\n", "", "", "B1",
       "Nie można odczytać wyniku \"a-b\" w komórce B1: wynik to dwie liczby bramek oddzielone znakiem \"-\", "
       "np. 2-1."},
      {"bad cell at row 5, column 27", long_value, "", "", "AB5",
       "Nie można odczytać wyniku \"x-1\" w komórce AB5: wynik to dwie liczby bramek oddzielone znakiem \"-\", "
       "np. 2-1."},
      {"too short record", "A;;1-0\nB\n", "", "", "A2", "Wiersz 2 ma za mało komórek z wynikami."},
      {"unknown encoding", "A;;1-0\nB;0-1;\n", "kodowanie_znakow = klingon\n", "", "@0",
       "Kodowanie znaków \"klingon\" nie jest obsługiwane. Wybierz na karcie Ustawienia (w pliku punktomat.ini: "
       "kodowanie_znakow) np. utf-8-sig albo windows-1250."},
      {"undecodable byte", "A;;1-0\nB\xff;0-1;\n", "", "", "@0",
       "Plik zawiera bajty, których nie da się odczytać w kodowaniu \"utf-8-sig\". Spróbuj kodowania "
       "\"windows-1250\"."},
      {"UTF-8 read as windows-1250 is fine, but as ascii it is not", "A;;1-0\nŁódź;0-1;\n",
       "kodowanie_znakow = ascii\n", "", "@0",
       "Plik zawiera bajty, których nie da się odczytać w kodowaniu \"ascii\". Spróbuj kodowania \"utf-8-sig\"."},
      // A word wider than the line stands alone on its line.
      {"encoding name longer than a line", "A;;1-0\nB;0-1;\n", "kodowanie_znakow = " + std::string(90, 'k') + "\n", "",
       "@0",
       "Kodowanie znaków \"" + std::string(90, 'k') +
           "\" nie jest obsługiwane. Wybierz na karcie Ustawienia (w pliku punktomat.ini: kodowanie_znakow) np. "
           "utf-8-sig albo windows-1250."},
      {"delimiter of two characters", "A;;1-0\nB;0-1;\n", "separator_danych_w_pliku_csv_z_danymi = ;;\n", "", "@0",
       "Separator danych \";;\" nie jest jednym znakiem; pola w pliku CSV oddziela jeden znak, zwykle \";\" albo "
       "\",\"."},
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(p.name);
    write_settings("", kOnlyStandard, p.marks);
    write_file(directory_ / "zla.csv", p.file);
    const RunResult w = start_run(p.arguments + " zla.csv");
    EXPECT_EQ(w.status, 2);
    const auto lines = split_lines(w.out);
    ASSERT_EQ(lines.size(), 5u) << w.out;
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "zla.csv");
    EXPECT_EQ(lines[2], "Błąd przy odczytywaniu pliku.");
    EXPECT_EQ(lines[3], "Sprawdź czy wszystkie dane w pliku są poprawne i czy poza tabelą nie ma innych zbędnych pól.");
    EXPECT_EQ(lines[4], std::string("Prawdopodobna lokalizacja błędu: komórka ") + p.cell);
    EXPECT_EQ(cause_in_one_line(w.err), p.reason);
    EXPECT_TRUE(table_files().empty());
  }
}

// ---- League name, missing file, arguments

TEST_F(CliTest, LeagueNameFromThePath) {
  write_settings("", kOnlyStandard);
  fs::create_directories(directory_ / "wyniki");
  write_file(directory_ / "wyniki" / "liga.csv.csv", kLeagueOfThree);
  write_file(directory_ / "wyniki" / "Liga.CSV", kLeagueOfThree);
  RunResult w = start_run("wyniki/liga.csv.csv");
  EXPECT_EQ(w.status, 0);
  EXPECT_EQ(split_lines(w.out).at(1), "liga");
  w = start_run("wyniki/Liga.CSV");
  EXPECT_EQ(split_lines(w.out).at(1), "Liga.CSV");
  EXPECT_EQ(table_files(), (std::vector<std::string>{"Liga.CSV_standardowa.csv", "Liga.CSV_standardowa.txt",
                                                    "liga_standardowa.csv", "liga_standardowa.txt"}));
}

TEST_F(CliTest, QuotedAndFileAddressFormsNameTheFile) {
  write_settings("", kOnlyStandard);
  fs::create_directories(directory_ / "moje ligi");
  write_file(directory_ / "moje ligi" / "liga ł.csv", kLeagueOfThree);
  const std::string full = (directory_ / "moje ligi" / "liga ł.csv").string();
  std::string address = "file://";
  for (const char c : full) {
    address += c == ' ' ? std::string("%20") : c == '\xc5' ? std::string("%C5") : c == '\x82' ? "%82" : std::string(1, c);
  }
  const RunResult pattern_text = start_run("'" + full + "'");
  ASSERT_EQ(pattern_text.status, 0) << pattern_text.err;
  ASSERT_EQ(split_lines(pattern_text.out).at(1), "liga ł");
  // As a shell passes a pasted "copy path" with its quotes, and as a file manager gives an address.
  for (const std::string& argument :
       {"'\"" + full + "\"'", "\"'" + full + "'\"", "'" + address + "'", "'file://localhost" + full + "'"}) {
    SCOPED_TRACE(argument);
    const RunResult w = start_run(argument);
    EXPECT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(w.out, pattern_text.out);
  }
  // An address of another machine names no file here.
  const RunResult foreign_value = start_run("'file://serwer" + full + "'");
  EXPECT_EQ(foreign_value.status, 1);
  EXPECT_EQ(foreign_value.out, "");
}

TEST_F(CliTest, MissingFileOrBadArguments) {
  RunResult w = start_run("nie-ma-takiego.csv");
  EXPECT_EQ(w.status, 1);
  EXPECT_EQ(w.out, "");
  EXPECT_NE(w.err, "");
  fs::create_directories(directory_ / "folder.csv");
  w = start_run("folder.csv");
  EXPECT_EQ(w.status, 1);
  EXPECT_EQ(w.out, "");
  w = start_run("--nieznana liga.csv");
  EXPECT_EQ(w.status, 1);
  w = start_run("a.csv b.csv");
  EXPECT_EQ(w.status, 1);
  w = start_run("--help");
  EXPECT_EQ(w.status, 0);
  EXPECT_NE(w.out.find("Użycie"), std::string::npos);
  EXPECT_NE(w.out.find("--wyjasnij"), std::string::npos);
  EXPECT_EQ(start_run("-h").out, w.out);
  // A folder is named as one, not as a missing file.
  fs::create_directories(directory_ / "sezon");
  for (const char* folder : {".", "sezon"}) {
    w = start_run(folder);
    EXPECT_EQ(w.status, 1);
    EXPECT_EQ(w.out, "");
    EXPECT_EQ(w.err, std::string("„") + folder + "” jest folderem, nie plikiem; podaj plik CSV z ligą.\n");
  }
  w = start_run("--version");
  EXPECT_EQ(w.status, 0);
  EXPECT_EQ(w.out, "punktomat 1.11\n");
}

TEST_F(CliTest, ExistingSettingsFileIsNeverRewritten) {
  const std::string ini = "[Kryteria]\n# komentarz\nliczba_punktow = 1\n";
  write_file(directory_ / "punktomat.ini", ini);
  write_file(directory_ / "liga.csv", kLeagueOfThree);
  const RunResult w = start_run("liga.csv");
  EXPECT_EQ(w.status, 0);
  EXPECT_EQ(read_file(directory_ / "punktomat.ini"), ini);
}

TEST_F(CliTest, FirstStartCreatesFolderAndSettings) {
  write_file(directory_ / "liga.csv", kLeagueOfThree);
  const RunResult w = start_run("liga.csv");
  EXPECT_EQ(w.status, 0);
  EXPECT_EQ(read_file(directory_ / "punktomat.ini"), "[System punktacji]\n[Kryteria]\n[Tabele]\n[Oznaczenia]\n");
  EXPECT_TRUE(fs::is_directory(directory_ / "Tabele"));
}

TEST_F(CliTest, UnwritableTableFileGivesStatus3AfterAllOutput) {
  write_settings("", kOnlyStandard);
  write_file(directory_ / "liga.csv", kLeagueOfThree);
  fs::create_directories(directory_ / "Tabele");
  fs::permissions(directory_ / "Tabele", fs::perms::owner_read | fs::perms::owner_exec);
  if (::geteuid() == 0) {
    // root writes anywhere: use a file where the folder should be instead
    fs::permissions(directory_ / "Tabele", fs::perms::owner_all);
    fs::remove_all(directory_ / "Tabele");
    write_file(directory_ / "Tabele", "to nie folder");
  }
  const RunResult w = start_run("liga.csv");
  EXPECT_EQ(w.status, 3);
  const auto lines = split_lines(w.out);
  ASSERT_EQ(lines.size(), 8u) << w.out;
  EXPECT_EQ(lines[5], " 3 Polonia 4 3  3: 7 0—3—1");
  EXPECT_EQ(lines[6], "Nie można zapisać pliku ./Tabele/liga_standardowa.txt.");
  EXPECT_EQ(lines[7], "Nie można zapisać pliku ./Tabele/liga_standardowa.csv.");
  EXPECT_NE(w.err, "");
}

// An option value that does not fit the file is the option's fault, not the
// file's: no read report, the option named, exit status 2, nothing written.
TEST_F(CliTest, OptionValuesThatDoNotFitTheFileNameTheOption) {
  write_settings("", kOnlyStandard);
  write_file(directory_ / "liga.csv", kLeagueOfThree);
  write_file(directory_ / "lista.csv", "Gospodarz;Gość;Wynik\nOrzeł;Sokół;2-0\n");
  struct Case {
    std::string arguments;
    std::string err;
  };
  const Case cases[] = {
      {"--wykluczeni 9 liga.csv",
       "Numer wykluczonej drużyny 9 jest spoza zakresu 1..3: to numer wiersza drużyny\n"
       "w pliku (nie miejsce w tabeli), a plik ma 3 drużyny.\n"
       "Zła wartość opcji --wykluczeni: „9”. Opis opcji: punktomat --help\n"},
      {"--wykluczeni 'Gwiazda Woźniki' liga.csv",
       "Nie ma drużyny o nazwie „Gwiazda Woźniki”: podaj numer drużyny albo jej nazwę\n"
       "dokładnie tak, jak w tabeli.\n"
       "Zła wartość opcji --wykluczeni: „Gwiazda Woźniki”. Opis opcji: punktomat --help\n"},
      {"--wykluczeni 'sokół' liga.csv",
       "Nie ma drużyny o nazwie „sokół”: podaj numer drużyny albo jej nazwę dokładnie\n"
       "tak, jak w tabeli.\n"
       "Zła wartość opcji --wykluczeni: „sokół”. Opis opcji: punktomat --help\n"},
      {"--wykluczeni '1,,2' liga.csv",
       "Pusta pozycja między przecinkami: podaj numery lub nazwy drużyn oddzielone przecinkami, np. \"5,18\".\n"
       "Zła wartość opcji --wykluczeni: „1,,2”. Opis opcji: punktomat --help\n"},
      {"--do-kolejki 3 liga.csv",
       "Tabelę po kolejce lub na dzień można zbudować tylko z listy meczów, a ten plik\n"
       "jest tabelą krzyżową.\n"
       "Zła wartość opcji --do-kolejki: „3”. Opis opcji: punktomat --help\n"},
      {"--do-kolejki 3 lista.csv",
       "Lista meczów nie ma kolumny Kolejka, więc nie da się zbudować tabeli po\n"
       "kolejce 3.\n"
       "Zła wartość opcji --do-kolejki: „3”. Opis opcji: punktomat --help\n"},
      {"--do-dnia 2025-01-01 lista.csv",
       "Lista meczów nie ma kolumny z datą, więc nie da się zbudować tabeli na dzień\n"
       "2025-01-01.\n"
       "Zła wartość opcji --do-dnia: „2025-01-01”. Opis opcji: punktomat --help\n"},
  };
  for (const Case& p : cases) {
    SCOPED_TRACE(p.arguments);
    const RunResult w = start_run(p.arguments);
    EXPECT_EQ(w.status, 2);
    EXPECT_EQ(w.out, "");
    EXPECT_EQ(w.err, p.err);
    EXPECT_TRUE(table_files().empty());
  }
}

// What the reader did not take as meant goes to standard error only: standard
// output and the files are the tables as they always were, exit status 0.
TEST_F(CliTest, WarningsGoToStandardErrorOnly) {
  write_settings("", kOnlyStandard);
  std::string colons = kLeagueOfThree;
  std::replace(colons.begin(), colons.end(), '-', ':');
  const struct {
    const char* name;
    std::string file;
    std::string marks;
    std::string err;
  } cases[] = {
      {"2:1 under the separator -", colons, "",
       "Nie policzono komórki B1 z tekstem „2:0”: to nie jest wynik meczu.\n"
       "Nie policzono komórki C1 z tekstem „1:1”: to nie jest wynik meczu.\n"
       "Nie policzono komórki A2 z tekstem „3:1”: to nie jest wynik meczu.\n"
       "Nie policzono komórki C2 z tekstem „0:0”: to nie jest wynik meczu.\n"
       "Nie policzono komórki A3 z tekstem „0:4”: to nie jest wynik meczu.\n"
       "Nie policzono komórki B3 z tekstem „2:2”: to nie jest wynik meczu.\n"
       "6 komórek z wynikami nie zostało policzonych.\n"
       "Wyniki wyglądają jak 2:1 – ustaw separator wyniku na „:” (klucz separator_wyniku).\n"},
      {"two names alike", "Orzeł  Łośice;;2-0\nOrzeł Łośice;1-1;\n", "",
       "Nazwy „Orzeł  Łośice” i „Orzeł Łośice” różnią się tylko odstępami, wielkością liter lub znakami "
       "diakrytycznymi; to dwie różne drużyny.\n"},
      {"a UTF-8 match list read as windows-1250", "Gospodarz;Gość;Wynik\nWisła;Śląsk;2-0\n",
       "kodowanie_znakow = windows-1250\n",
       "Plik wygląda na zapisany w UTF-8, a jest czytany w kodowaniu windows-1250, więc polskie litery mogą być "
       "przekręcone – ustaw kodowanie utf-8-sig (klucz kodowanie_znakow).\n"},
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(p.name);
    write_settings("", kOnlyStandard, p.marks);
    write_file(directory_ / "liga.csv", p.file);
    const RunResult w = start_run("liga.csv");
    EXPECT_EQ(w.status, 0);
    EXPECT_EQ(w.err, p.err);
    EXPECT_TRUE(w.out.starts_with("\nliga\n")) << w.out;
    EXPECT_EQ(w.out.find("komórk"), std::string::npos) << w.out;
  }
  // Standard output is what a file without the mistakes gives for the same matches: none counted.
  write_file(directory_ / "liga.csv", colons);
  const std::string with_warnings = start_run("liga.csv").out;
  write_file(directory_ / "liga.csv", "Orzeł;;;\nSokół;;;\nPolonia;;;\n");
  EXPECT_EQ(with_warnings, start_run("liga.csv").out);
}

// Any setting for one run: the file stays as it was; a key or value the
// settings do not have is refused before anything is read.
TEST_F(CliTest, SettingsForOneRun) {
  write_settings("", kOnlyStandard);
  const std::string ini = read_file(directory_ / "punktomat.ini");
  write_file(directory_ / "liga.csv", kLeagueOfThree);
  std::string colons = kLeagueOfThree;
  std::replace(colons.begin(), colons.end(), '-', ':');
  write_file(directory_ / "dwukropek.csv", colons);
  write_file(directory_ / "naglowek.csv", std::string("Drużyna;Orzeł;Sokół;Polonia\n") + kLeagueOfThree);
  const std::string plain = start_run("liga.csv").out;
  const std::string with_header = "\nnaglowek" + plain.substr(plain.find('\n', 1));
  const struct {
    std::string arguments;
    int status;
    std::string out;
    std::string err;
  } cases[] = {
      {"--ustaw separator_wyniku=: dwukropek.csv", 0, "\ndwukropek" + plain.substr(plain.find('\n', 1)), ""},
      {"--ustaw pomin_1_linie_w_pliku_csv_z_danymi=1 --ustaw=SEPARATOR_WYNIKU=- naglowek.csv", 0, with_header, ""},
      {"--ustaw nic=1 liga.csv", 2, "",
       "Nie ma klucza „nic”. Listę kluczy podaje: punktomat --klucze\n"
       "Zła wartość opcji --ustaw: „nic=1”. Opis opcji: punktomat --help\n"},
      {"--ustaw wynik_jako_tabela_pelna=2 liga.csv", 2, "",
       "Klucz wynik_jako_tabela_pelna przyjmuje: 0 (nie) albo 1 (tak).\n"
       "Zła wartość opcji --ustaw: „wynik_jako_tabela_pelna=2”. Opis opcji: punktomat --help\n"},
      {"--ustaw separator_wyniku liga.csv", 2, "",
       "Podaj klucz i wartość, np. --ustaw separator_wyniku=:\n"
       "Zła wartość opcji --ustaw: „separator_wyniku”. Opis opcji: punktomat --help\n"},
      // Refused before the file is looked for.
      {"--ustaw limit_remisow=dużo nie-ma.csv", 2, "",
       "Klucz limit_remisow przyjmuje: liczba całkowita.\n"
       "Zła wartość opcji --ustaw: „limit_remisow=dużo”. Opis opcji: punktomat --help\n"},
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(p.arguments);
    const RunResult w = start_run(p.arguments);
    EXPECT_EQ(w.status, p.status);
    EXPECT_EQ(w.out, p.out);
    EXPECT_EQ(w.err, p.err);
    EXPECT_EQ(read_file(directory_ / "punktomat.ini"), ini);
  }
}

// --klucze lists every setting of the file with its section, default, values and meaning.
TEST_F(CliTest, KeysListEverySetting) {
  const RunResult w = start_run("--klucze");
  EXPECT_EQ(w.status, 0);
  EXPECT_TRUE(w.out.starts_with("[System punktacji]\npunkty_za_zwyciestwo = 3\n    punkty za zwycięstwo")) << w.out;
  EXPECT_NE(w.out.find("\n[Oznaczenia]\nseparator_wyniku = -\n    znak między bramkami gospodarza i gościa w komórce "
                       "wyniku (2-1)\n    wartości: niepusty tekst, zwykle - albo :\n"),
            std::string::npos)
      << w.out;
  for (const SettingDescriptor& o : settings_table()) {
    EXPECT_NE(w.out.find("\n" + std::string(o.key) + " = " + std::string(o.default_value) + "\n"), std::string::npos)
        << o.key;
  }
  EXPECT_FALSE(fs::exists(directory_ / "punktomat.ini"));

  // The manual shows the same list (the manual pages take it from the program when built).
  const std::string manual = read_file(fs::path(PUNKTOMAT_EXAMPLES_DIR) / ".." / "docs" / "podrecznik.html");
  const std::string opening = "<pre id=\"klucze\">";
  const auto at = manual.find(opening);
  ASSERT_NE(at, std::string::npos);
  std::string list = manual.substr(at + opening.size(), manual.find("</pre>", at) - at - opening.size());
  for (const auto& [entity, character] :
       {std::pair<std::string, std::string>{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
    for (auto p = list.find(entity); p != std::string::npos; p = list.find(entity, p + 1)) {
      list.replace(p, entity.size(), character);
    }
  }
  EXPECT_EQ(list + "\n", w.out) << "docs/podrecznik.html lists other keys than punktomat --klucze";
}

// Teams are excluded by number or by the exact name the tables print, in any mix.
TEST_F(CliTest, ExcludedTeamsByNumberOrName) {
  write_settings("", kOnlyStandard);
  write_file(directory_ / "liga.csv", kLeagueOfThree);
  const RunResult plain = start_run("liga.csv");
  const RunResult by_number = start_run("--wykluczeni ' 1 , 2' liga.csv");
  EXPECT_EQ(by_number.err, "");
  EXPECT_NE(by_number.out, plain.out);
  const RunResult by_name = start_run("--wykluczeni 'Orzeł, Sokół' liga.csv");
  EXPECT_EQ(by_name.status, 0);
  EXPECT_EQ(by_name.err, "");
  EXPECT_EQ(by_name.out, by_number.out);
  EXPECT_EQ(start_run("--wykluczeni 'Orzeł,2' liga.csv").out, by_number.out);
  // Nothing typed excludes nobody and says nothing.
  for (const char* blank : {"''", "'  '"}) {
    const RunResult w = start_run(std::string("--wykluczeni ") + blank + " liga.csv");
    EXPECT_EQ(w.status, 0);
    EXPECT_EQ(w.err, "");
    EXPECT_EQ(w.out, plain.out);
  }
}

// The command line never saves the settings, so its note about a broken
// file says what happened and promises no copy.
TEST_F(CliTest, BrokenSettingsNoteSaysOnlyWhatHappens) {
  write_file(directory_ / "punktomat.ini", std::string("[Tabele]\nsmieci\n") + kOnlyStandard);
  write_file(directory_ / "liga.csv", kLeagueOfThree);
  const RunResult w = start_run("liga.csv");
  EXPECT_EQ(w.status, 0);
  EXPECT_EQ(w.err,
            "Plik punktomat.ini ma błędy w wierszu 2: nieczytelne wiersze pominięto, powtórzenia połączono, a "
            "brakujące ustawienia przyjęły wartości domyślne. Plik pozostaje bez zmian.\n");
  EXPECT_FALSE(fs::exists(directory_ / "punktomat.ini.bak"));
}

TEST_F(CliTest, HelpNamesEveryExitStatus) {
  const RunResult w = start_run("--help");
  EXPECT_EQ(w.status, 0);
  EXPECT_NE(w.out.find("4 nie udało się wypisać tabel na standardowe wyjście"), std::string::npos) << w.out;
  EXPECT_EQ(start_run("--help", "/dev/full").status, 4);
}

// ---- The explanation of the order

// The lines of the explanation's block that starts with `poczatek`, up to the
// empty line that ends it.
std::vector<std::string> extract_block(const std::string& output, const std::string& start) {
  const auto lines = split_lines(output);
  auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
  return {it, std::find(it, lines.end(), std::string())};
}

constexpr const char* kExplanationOfFour =
    "Wyjaśnienie kolejności\n"
    "\n"
    "Miejsca 2-3: Beta i Gamma, po 7 pkt.\n"
    "  Mecze bezpośrednie:\n"
    "          M P RB\n"
    "    Beta  2 3 +1\n"
    "    Gamma 2 3 -1\n"
    "    punkty: po 3, bez rozstrzygnięcia.\n"
    "    różnica bramek: +1 wobec -1, więc Beta wyżej.\n";

TEST_F(CliTest, ExplainOptionAddsTheExplanationForOneRunOnly) {
  write_settings("", kOnlyStandard);
  write_file(directory_ / "liga.csv", kLeagueOfFour);
  const std::string ini = read_file(directory_ / "punktomat.ini");
  const RunResult without = start_run("liga.csv");
  ASSERT_EQ(without.status, 0) << without.err;
  EXPECT_EQ(table_files(), (std::vector<std::string>{"liga_standardowa.csv", "liga_standardowa.txt"}));

  const RunResult z = start_run("--wyjasnij liga.csv");
  ASSERT_EQ(z.status, 0) << z.err;
  // The tables exactly as without it, then the explanation like one more table.
  ASSERT_TRUE(z.out.starts_with(without.out));
  EXPECT_EQ(z.out.substr(without.out.size()), std::string("\nliga\n") + kExplanationOfFour);
  // A text file only, though .csv output is on.
  EXPECT_EQ(table_files(),
            (std::vector<std::string>{"liga_standardowa.csv", "liga_standardowa.txt", "liga_wyjasnienie.txt"}));
  EXPECT_EQ(read_file(directory_ / "Tabele" / "liga_wyjasnienie.txt"), kExplanationOfFour);
  EXPECT_EQ(read_file(directory_ / "punktomat.ini"), ini);

  EXPECT_EQ(start_run("liga.csv").out, without.out);
}

TEST_F(CliTest, ExplanationChosenInTheSettingsFile) {
  write_settings("",
             "wynik_jako_tabela_istotna = 0\nwynik_jako_tabela_standardowa = 0\nwynik_jako_tabela_pelna = 0\n"
             "wynik_jako_wyjasnienie = 1\nzapis_wyniku_do_pliku_txt = 0\n");
  write_file(directory_ / "liga.csv", kLeagueOfFour);
  const RunResult w = start_run("liga.csv");
  ASSERT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(w.out, std::string("\nliga\n") + kExplanationOfFour);
  EXPECT_EQ(table_files(), std::vector<std::string>{});
}

// The sample league of the README: the explanation there is the program's own.
TEST_F(CliTest, SampleLeagueExplanationIsTheOneInTheReadme) {
  const fs::path examples = PUNKTOMAT_EXAMPLES_DIR;
  fs::copy_file(examples / "punktomat.ini", directory_ / "punktomat.ini");
  fs::copy_file(examples / "okregowa.csv", directory_ / "okregowa.csv");
  const RunResult w = start_run("--wyjasnij okregowa.csv");
  ASSERT_EQ(w.status, 0) << w.err;
  const std::string explanation = read_file(directory_ / "Tabele" / "okregowa_wyjasnienie.txt");
  ASSERT_TRUE(w.out.ends_with("\nokregowa\n" + explanation));
  EXPECT_NE(read_file(examples.parent_path() / "README.md").find("\n" + explanation + "```\n"), std::string::npos)
      << explanation;

  // Stal ahead of Sokół on head-to-head; Czarni ahead of Wisłok on goal
  // difference after a level head-to-head. The manual shows both blocks.
  const std::string manual = read_file(examples.parent_path() / "docs" / "podrecznik.html");
  for (const char* start : {"Miejsca 4-5:", "Miejsca 9-10:"}) {
    std::string block;
    for (const std::string& l : extract_block(w.out, start)) {
      block += l + "\n";
    }
    block.pop_back();
    EXPECT_NE(manual.find(block), std::string::npos) << block;
  }
  EXPECT_EQ(extract_block(w.out, "Miejsca 4-5:"), (std::vector<std::string>{
                                             "Miejsca 4-5: Stal Łańcut i Sokół Sieniawa, po 38 pkt.",
                                             "  Mecze bezpośrednie:",
                                             "                   M P RB",
                                             "    Stal Łańcut    2 4 +1",
                                             "    Sokół Sieniawa 2 1 -1",
                                             "    punkty: 4 wobec 1, więc Stal Łańcut wyżej.",
                                         }));
  EXPECT_EQ(extract_block(w.out, "Miejsca 9-10:"), (std::vector<std::string>{
                                              "Miejsca 9-10: Czarni Jasło i Wisłok Strzyżów, po 35 pkt.",
                                              "  Mecze bezpośrednie:",
                                              "                    M P RB",
                                              "    Czarni Jasło    2 3  0",
                                              "    Wisłok Strzyżów 2 3  0",
                                              "    punkty: po 3, bez rozstrzygnięcia.",
                                              "    różnica bramek: po 0, bez rozstrzygnięcia.",
                                              "    Mecze bezpośrednie nikogo nie rozdzieliły.",
                                              "  Dalsze kryteria:",
                                              "    różnica bramek: -1 wobec -2, więc Czarni Jasło wyżej.",
                                          }));
}

// Each tie that tests/data/leagues/README.md names, decided by the criterion it names.
TEST_F(CliTest, RealSeasonsExplainTheirDecidingCriteria) {
  struct Draw {
    const char* season;
    const char* start;
    std::vector<std::string> block;
  };
  const Draw draws[] = {
      {"eng-2011-12",
       "Miejsca 1-2:",
       {"Miejsca 1-2: Manchester City i Manchester United, po 89 pkt.",
        "  Dalsze kryteria:", "    różnica bramek: +64 wobec +56, więc Manchester City wyżej."}},
      {"eng-2011-12",
       "Miejsca 10-12:",
       {"Miejsca 10-12: West Bromwich Albion, Swansea City i Norwich City, po 47 pkt.", "  Dalsze kryteria:",
        "    różnica bramek: West Bromwich Albion -7, Swansea City -7, Norwich City -14, więc kolejność: West "
        "Bromwich Albion i Swansea City na równi; Norwich City.",
        "    bramki zdobyte: 45 wobec 44, więc West Bromwich Albion wyżej."}},
      {"esp-2006-07",
       "Miejsca 1-2:",
       {"Miejsca 1-2: Real Madrid i FC Barcelona, po 76 pkt.", "  Mecze bezpośrednie:", "                 M P RB",
        "    Real Madrid  2 4 +2", "    FC Barcelona 2 1 -2", "    punkty: 4 wobec 1, więc Real Madrid wyżej."}},
      {"esp-2006-07",
       "Miejsca 11-12:",
       {"Miejsca 11-12: Espanyol Barcelona i RCD Mallorca, po 49 pkt.", "  Mecze bezpośrednie:",
        "                       M P RB", "    Espanyol Barcelona 2 3 +1", "    RCD Mallorca       2 3 -1",
        "    punkty: po 3, bez rozstrzygnięcia.", "    różnica bramek: +1 wobec -1, więc Espanyol Barcelona wyżej."}},
  };
  for (const Draw& r : draws) {
    SCOPED_TRACE(std::string(r.season) + " " + r.start);
    const fs::path source = PUNKTOMAT_LEAGUES_DIR;
    const std::string season = r.season;
    fs::copy_file(source / (season + ".ini"), directory_ / "punktomat.ini", fs::copy_options::overwrite_existing);
    fs::copy_file(source / (season + ".csv"), directory_ / (season + ".csv"), fs::copy_options::overwrite_existing);
    const RunResult w = start_run("--wyjasnij " + season + ".csv");
    ASSERT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(extract_block(w.out, r.start), r.block);
  }
}

// ---- The web page

TEST_F(CliTest, HtmlOptionWritesThePageForOneRunOnly) {
  write_settings("", kOnlyStandard);
  const std::string ini = read_file(directory_ / "punktomat.ini");
  write_file(directory_ / "liga.csv", kLeagueOfThree);
  const RunResult without = start_run("liga.csv");
  EXPECT_FALSE(fs::exists(directory_ / "Tabele" / "liga.html"));
  const RunResult z = start_run("--html liga.csv");
  EXPECT_EQ(z.status, 0) << z.err;
  EXPECT_EQ(z.out, without.out);
  const std::string page = read_file(directory_ / "Tabele" / "liga.html");
  EXPECT_NE(page.find("<th scope=\"row\" class=\"druzyna\">Sokół</th><td>4</td><td>5</td>"), std::string::npos);
  EXPECT_EQ(read_file(directory_ / "punktomat.ini"), ini) << "the option is not a setting";

  // A page that cannot be written: the failure line after the tables, status 3.
  fs::remove(directory_ / "Tabele" / "liga.html");
  fs::create_directories(directory_ / "Tabele" / "liga.html");
  const RunResult error = start_run("--html liga.csv");
  EXPECT_EQ(error.status, 3);
  EXPECT_EQ(error.out, without.out + "Nie można zapisać pliku ./Tabele/liga.html.\n");

  const RunResult help = start_run("--help");
  for (const char* option : {"--html", "--pdf PLIK.pdf", "--obraz PLIK.png"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(start_run("liga.csv --pdf").status, 1);
}

// ---- Exported files and the tables folder: refused before anything is written

TEST_F(CliTest, ExportTargetsThatAreNotRegularFilesAreRefusedAndNothingIsWritten) {
  write_settings("", kOnlyStandard);
  write_file(directory_ / "liga.csv", kLeagueOfThree);
  fs::create_directories(directory_ / "Tabele");
  write_file(directory_ / "victim.txt", "cudze\n");
  fs::create_symlink("victim.txt", directory_ / "link.pdf");
  fs::create_directories(directory_ / "folder.png");
  ASSERT_EQ(::mkfifo((directory_ / "fifo.pdf").c_str(), 0600), 0);
  struct Case {
    std::string option;
    std::string target;
    std::string reason;
  };
  const Case cases[] = {
      {"--pdf", "link.pdf", "dowiązanie symboliczne"},
      {"--obraz", "link.pdf", "dowiązanie symboliczne"},
      {"--pdf", "fifo.pdf", "to nie jest zwykły plik"},
      {"--obraz", "folder.png", "w tym miejscu jest katalog"},
      {"--pdf", "-", "nie oznacza tu standardowego wyjścia"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option + " " + c.target);
    const RunResult r = start_run(c.option + " " + c.target + " liga.csv");
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(r.out, "Nie można zapisać pliku " + c.target + ".\n");
    EXPECT_NE(r.err.find(c.target + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_EQ(table_files(), std::vector<std::string>{});
  }
  EXPECT_EQ(read_file(directory_ / "victim.txt"), "cudze\n");
  EXPECT_TRUE(fs::is_symlink(directory_ / "link.pdf"));
}

TEST_F(CliTest, AReplacedPdfKeepsItsModeAndALeagueNamedLikeAQtOptionRenders) {
  write_settings("", kOnlyStandard);
  // "-platform" reached Qt's own options once: the window program stopped.
  write_file(directory_ / "-platform.csv", kLeagueOfThree);
  write_file(directory_ / "out.pdf", "stary\n");
  fs::permissions(directory_ / "out.pdf", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const RunResult r = start_run("--pdf out.pdf --obraz out.png ./-platform.csv");
  if (r.status == 1 && r.err.find("punktomat-okno") != std::string::npos) {
    GTEST_SKIP() << "no window program in this build";
  }
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(read_file(directory_ / "out.pdf").starts_with("%PDF"));
  EXPECT_TRUE(read_file(directory_ / "out.png").starts_with("\x89PNG"));
  EXPECT_EQ(fs::status(directory_ / "out.pdf").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(CliTest, ATablesFolderThatIsALinkOrAnotherUsersIsRefused) {
  write_settings("", kOnlyStandard);
  write_file(directory_ / "liga.csv", kLeagueOfThree);
  fs::create_directories(directory_ / "cudzy");
  const RunResult without = start_run("--html liga.csv");  // the pane's tables, shown whatever happens to the files
  fs::remove_all(directory_ / "Tabele");
  fs::create_directory_symlink("cudzy", directory_ / "Tabele");
  const RunResult link = start_run("--html liga.csv");
  EXPECT_EQ(link.status, 3);
  EXPECT_EQ(link.out, without.out + "Nie można zapisać plików w katalogu ./Tabele.\n");
  EXPECT_NE(cause_in_one_line(link.err).find("jest dowiązaniem symbolicznym"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(directory_ / "cudzy"));

  fs::remove(directory_ / "Tabele");
  fs::create_directories(directory_ / "Tabele");
  if (::geteuid() != 0 || ::chown((directory_ / "Tabele").c_str(), 65534, 65534) != 0) {
    GTEST_SKIP() << "another user's folder needs root to make";
  }
  const RunResult foreign = start_run("liga.csv");
  EXPECT_EQ(foreign.status, 3);
  EXPECT_NE(cause_in_one_line(foreign.err).find("należy do innego użytkownika"), std::string::npos);
  EXPECT_EQ(table_files(), std::vector<std::string>{});
}

TEST_F(CliTest, ANameTooLongForOneOutputFileWritesNoFileAtAll) {
  // "<name>.html" fits the 255 bytes of a file name, "<name>_standardowa.txt" does not.
  write_settings("", kOnlyStandard);
  const std::string name(246, 'n');
  write_file(directory_ / (name + ".csv"), kLeagueOfThree);
  fs::create_directories(directory_ / "Tabele");
  const RunResult r = start_run("--html " + name + ".csv");
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(r.out.ends_with("\nNie można zapisać pliku ./Tabele/" + name + "_standardowa.txt.\n")) << r.out;
  EXPECT_NE(r.out.find("Sokół"), std::string::npos) << "the tables are still shown";
  EXPECT_EQ(r.err, "./Tabele/" + name + "_standardowa.txt: za długa nazwa pliku\n");
  EXPECT_EQ(table_files(), std::vector<std::string>{});
}

// ---- Real seasons against their official final order

TEST_F(CliTest, RealSeasonsFinishInTheOfficialOrder) {
  for (const std::string season : {"eng-2011-12", "esp-2006-07"}) {
    SCOPED_TRACE(season);
    const fs::path source = PUNKTOMAT_LEAGUES_DIR;
    fs::copy_file(source / (season + ".ini"), directory_ / "punktomat.ini", fs::copy_options::overwrite_existing);
    fs::copy_file(source / (season + ".csv"), directory_ / (season + ".csv"), fs::copy_options::overwrite_existing);
    const RunResult w = start_run(season + ".csv");
    ASSERT_EQ(w.status, 0) << w.err;
    const auto expected = split_lines(read_file(source / (season + ".expected")));
    const auto records = split_lines(read_file(directory_ / "Tabele" / (season + "_standardowa.csv")));
    ASSERT_EQ(records.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const auto& r = records[i + 1];
      const auto a = r.find(';');
      const auto b = r.find(';', a + 1);
      EXPECT_EQ(r.substr(a + 1, b - a - 1), expected[i]) << "place " << i + 1;
    }
  }
}

TEST_F(CliTest, SampleLeagueRuns) {
  const fs::path examples = PUNKTOMAT_EXAMPLES_DIR;
  fs::copy_file(examples / "punktomat.ini", directory_ / "punktomat.ini");
  fs::copy_file(examples / "okregowa.csv", directory_ / "okregowa.csv");
  const RunResult w = start_run("okregowa.csv");
  EXPECT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(table_files().size(), 8u);
}

}  // namespace

// ---- Presets

namespace presets {

// The place order by name from the standard table's file of league `liga`.
std::vector<std::string> order(const fs::path& directory, const std::string& league) {
  std::vector<std::string> names;
  const auto records = split_lines(read_file(directory / "Tabele" / (league + "_standardowa.csv")));
  for (std::size_t i = 1; i < records.size(); ++i) {
    const auto a = records[i].find(';');
    const auto b = records[i].find(';', a + 1);
    names.push_back(records[i].substr(a + 1, b - a - 1));
  }
  return names;
}

// A and B level on points with the same wins, draws and losses; A won their
// two matches on aggregate (1-0, 0-0), B has the far better goal difference
// (+12 against +2). Head-to-head first puts A first, overall goals B.
constexpr const char* kLevelOnPoints =
    "A;;1-0;0-0;1-0\n"
    "B;0-0;;1-0;6-0\n"
    "C;1-0;0-0;;0-0\n"
    "D;0-1;0-6;0-0;\n";
// A 30:25, B 20:10, level on points: goals scored say A, the rest B.
constexpr const char* kMoreGoals =
    "A;;0-0;30-25\n"
    "B;0-0;;20-10\n"
    "C;0-0;0-0;\n";
// A 10:5 (average 2.0), B 30:20 (1.5, but +10 against +5).
constexpr const char* kGoalRatio =
    "A;;0-0;10-5\n"
    "B;0-0;;30-20\n"
    "C;0-0;0-0;\n";
// A two wins and two defeats, B and C a win, a defeat and two draws: level
// under two points per win, A ahead under three.
constexpr const char* kTwoPoints =
    "A;;1-0;1-0\n"
    "B;1-0;;0-0\n"
    "C;5-0;0-0;\n";
// EURO 2024 group E: all four on 4 points.
constexpr const char* kEuro2024E =
    "Belgia;;2-0;0-1;\n"
    "Rumunia;;;;3-0\n"
    "Słowacja;;1-1;;1-2\n"
    "Ukraina;0-0;;;\n";
// EURO 2016 group E: Italy and Belgium on 6 points and +2, Belgium more goals,
// Italy won their match.
constexpr const char* kEuro2016E =
    "Belgia;;0-2;3-0;\n"
    "Włochy;;;;1-0\n"
    "Irlandia;;1-0;;1-1\n"
    "Szwecja;0-1;;;\n";

// A and B on 5 points, A with a match fewer (C at home to A not played) and
// the worse goal difference (+1 against +4); A won their pair 1-0, 0-0.
constexpr const char* kFewerMatches =
    "A;;1-0;0-0\n"
    "B;0-0;;5-0\n"
    "C;;0-0;\n";
// A and B on 4 points and -1 each; A won their pair (1-0, 0-0), B scored
// more (3 against 1). C on 9 points.
constexpr const char* kGoalsByMatch =
    "A;;1-0;0-1\n"
    "B;0-0;;3-1\n"
    "C;1-0;2-0;\n";
// A and B level on everything overall and on points and goals in their pair
// (2-1, 1-0 for the home side); B scored its goal in the pair away.
constexpr const char* kAwayGoals =
    "A;;2-1;1-0\n"
    "B;1-0;;1-0\n"
    "C;0-0;0-0;\n";
// A, B and C on 8 points, every match between them drawn: goals among them
// B 4, A 3, C 1; overall goal difference A +5, C +2, B +1.
constexpr const char* kThreeTied =
    "A;;3-3;0-0;5-0\n"
    "B;0-0;;1-1;1-0\n"
    "C;0-0;0-0;;2-0\n"
    "D;0-0;0-0;0-0;\n";
// The Ekstraklasa's example: A and B on 6 points, their pair 1-1 and 2-2 (A
// scored two of its three away), B the better goal difference overall (+3
// against +1).
constexpr const char* kDrawPair =
    "A;;1-1;1-0\n"
    "B;2-2;;3-0\n"
    "C;0-0;0-0;\n";
// One round, five teams: B (listed first) drew all four, A won one, drew B
// 1-1 and lost two; both on 4 points, 3:3. D 10, E 7, C 1.
constexpr const char* kMoreWins =
    "B;;1-1;1-1;0-0;1-1\n"
    "A;;;2-0;0-1;0-1\n"
    "C;;;;0-1;0-1\n"
    "D;;;;;1-0\n"
    "E;;;;;\n";
// A, B and C on 10 points, every match among them drawn: among them C scored
// 5 (3 away), A 3 (none away), B 2 (2 away); overall B +10, C and A +2 with
// C 7 goals against A's 5.
constexpr const char* kDrawsAmongThree =
    "A;;0-0;3-3;1-0\n"
    "B;0-0;;0-0;9-0\n"
    "C;0-0;2-2;;1-0\n"
    "D;0-1;0-1;0-1;\n";
// Nothing separates the two: alphabetical order puts Alfa first.
constexpr const char* kAlphabet =
    "Zeta;;0-0\n"
    "Alfa;;\n";

const std::vector<std::string> kAb{"A", "B", "C", "D"};
const std::vector<std::string> kBa{"B", "A", "C", "D"};

}  // namespace presets

TEST_F(CliTest, EachPresetDecidesWhereItsRegulationDoes) {
  using namespace presets;
  struct Case {
    const char* preset;
    const char* league;
    std::vector<std::string> expected_value;
  };
  const std::vector<Case> cases = {
      {"pzpn-okregowa", kLevelOnPoints, kAb},
      {"ekstraklasa", kLevelOnPoints, kAb},
      {"i-liga", kLevelOnPoints, kAb},
      {"la-liga", kLevelOnPoints, kAb},
      {"serie-a", kLevelOnPoints, kAb},
      {"euro-2024", kLevelOnPoints, kAb},
      {"mundial-2026", kLevelOnPoints, kAb},
      {"premier-league", kLevelOnPoints, kBa},
      {"bundesliga", kLevelOnPoints, kBa},
      {"ligue-1", kLevelOnPoints, kBa},
      {"eredivisie", kLevelOnPoints, kBa},
      {"liga-mistrzow-2024", kLevelOnPoints, kBa},
      {"mundial-2022", kLevelOnPoints, kBa},
      {"anglia-1888-1976", kLevelOnPoints, kBa},
      {"anglia-1976-1981", kLevelOnPoints, kBa},
      {"anglia-1981-1992", kLevelOnPoints, kBa},
      {"anglia-1992-1999", kLevelOnPoints, kBa},
      {"anglia-od-1999", kLevelOnPoints, kBa},
      {"bundesliga-1969-1995", kLevelOnPoints, kBa},
      {"anglia-1992-1999", kMoreGoals, {"A", "B", "C"}},
      {"anglia-1981-1992", kMoreGoals, {"B", "A", "C"}},
      {"anglia-od-1999", kMoreGoals, {"B", "A", "C"}},
      {"anglia-1888-1976", kGoalRatio, {"A", "B", "C"}},
      {"anglia-1976-1981", kGoalRatio, {"B", "A", "C"}},
      {"bundesliga-1969-1995", kTwoPoints, {"C", "B", "A"}},
      {"bundesliga", kTwoPoints, {"A", "C", "B"}},
      {"euro-2024", kEuro2024E, {"Rumunia", "Belgia", "Słowacja", "Ukraina"}},
      {"mundial-2026", kEuro2024E, {"Rumunia", "Belgia", "Słowacja", "Ukraina"}},
      {"euro-2024", kEuro2016E, {"Włochy", "Belgia", "Irlandia", "Szwecja"}},
      {"mundial-2026", kEuro2016E, {"Włochy", "Belgia", "Irlandia", "Szwecja"}},
      {"mundial-2022", kEuro2016E, {"Belgia", "Włochy", "Irlandia", "Szwecja"}},
      {"eredivisie", kFewerMatches, {"A", "B", "C"}},
      {"premier-league", kFewerMatches, {"B", "A", "C"}},
      {"ligue-1", kGoalsByMatch, {"C", "A", "B"}},
      {"serie-a", kGoalsByMatch, {"C", "A", "B"}},
      {"bundesliga", kGoalsByMatch, {"C", "B", "A"}},
      {"eredivisie", kGoalsByMatch, {"C", "B", "A"}},
      {"premier-league", kAwayGoals, {"B", "A", "C"}},
      // The Football League does not count away goals in the pair.
      {"anglia-od-1999", kAwayGoals, {"A", "B", "C"}},
      {"bundesliga", kAwayGoals, {"B", "A", "C"}},
      {"ekstraklasa", kAwayGoals, {"A", "B", "C"}},
      {"i-liga", kAwayGoals, {"B", "A", "C"}},
      {"ekstraklasa-2013-2020", kAwayGoals, {"B", "A", "C"}},
      {"uefa-grupy-do-2021", kAwayGoals, {"B", "A", "C"}},
      // Away goals over the whole group, after the goals.
      {"uefa-grupy-2021-2024", kAwayGoals, {"B", "A", "C"}},
      {"liga-narodow", kAwayGoals, {"B", "A", "C"}},
      {"el-euro", kAwayGoals, {"B", "A", "C"}},
      {"euro-2024", kAwayGoals, {"A", "B", "C"}},
      {"ekstraklasa", kDrawPair, {"B", "A", "C"}},
      {"pzpn-okregowa", kDrawPair, {"B", "A", "C"}},
      {"i-liga", kDrawPair, {"A", "B", "C"}},
      {"ekstraklasa-2013-2020", kDrawPair, {"A", "B", "C"}},
      {"euro-2024", kMoreWins, {"D", "E", "A", "B", "C"}},
      {"euro-2020", kMoreWins, {"D", "E", "A", "B", "C"}},
      {"euro-2016", kMoreWins, {"D", "E", "B", "A", "C"}},
      // Goals scored among the three before their away goals up to 2020/21;
      // the program's own settings go to the whole season's goals.
      {"uefa-grupy-do-2021", kDrawsAmongThree, {"C", "A", "B", "D"}},
      {"uefa-grupy-2021-2024", kDrawsAmongThree, {"C", "A", "B", "D"}},
      {"pzpn-okregowa", kDrawsAmongThree, {"B", "C", "A", "D"}},
      {"la-liga", kThreeTied, {"A", "C", "B", "D"}},
      {"euro-2024", kThreeTied, {"B", "A", "C", "D"}},
      {"liga-mistrzow-2024", kAlphabet, {"Alfa", "Zeta"}},
      {"eredivisie", kAlphabet, {"Alfa", "Zeta"}},
      {"premier-league", kAlphabet, {"Zeta", "Alfa"}},
  };
  for (const Case& p : cases) {
    SCOPED_TRACE(std::string(p.preset) + " " + p.league);
    fs::remove_all(directory_ / "Tabele");
    fs::remove(directory_ / "punktomat.ini");
    write_file(directory_ / "liga.csv", p.league);
    const RunResult w = start_run(std::string("--regulamin ") + p.preset + " liga.csv");
    ASSERT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(w.err, "");
    EXPECT_EQ(order(directory_, "liga"), p.expected_value);
  }
}

TEST_F(CliTest, APresetIdTypedOrReadIsShownWithoutItsControlCharacters) {
  write_file(directory_ / "liga.csv", kLeagueOfThree);
  const RunResult r = start_run("--regulamin \"$(printf 'x\\033[2J\\033]0;y\\007')\" liga.csv");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Nie ma regulaminu x [2J ]0;y . Listę podaje: punktomat --regulaminy\n");
}

TEST_F(CliTest, PresetsListAndLeaveTheSettingsFileAlone) {
  const RunResult list = start_run("--regulaminy");
  ASSERT_EQ(list.status, 0) << list.err;
  std::vector<std::string> id;
  for (const std::string& line : split_lines(list.out)) {
    if (!line.empty() && line[0] != ' ') {
      id.push_back(line);
    }
  }
  EXPECT_EQ(
      id, (std::vector<std::string>{"anglia-1888-1976", "anglia-1976-1981", "anglia-1981-1992", "anglia-1992-1999",
                                    "anglia-od-1999", "bundesliga", "bundesliga-1969-1995", "ekstraklasa",
                                    "ekstraklasa-2013-2020", "el-euro", "eredivisie", "euro-2016", "euro-2020",
                                    "euro-2024", "i-liga", "la-liga", "liga-mistrzow-2024", "liga-narodow", "ligue-1",
                                    "mundial-2022", "mundial-2026", "premier-league", "pzpn-okregowa", "serie-a",
                                    "uefa-grupy-2021-2024", "uefa-grupy-do-2021"}));
  EXPECT_NE(list.out.find("  uwagi: "), std::string::npos);
  EXPECT_NE(list.out.find("  źródło: Regulamin Ligi Mistrzów UEFA, art. 17.01"), std::string::npos);

  write_file(directory_ / "liga.csv", presets::kLevelOnPoints);
  write_settings("kryterium_meczow_bezposrednich = 1\n", kOnlyStandard);
  const std::string before = read_file(directory_ / "punktomat.ini");
  const RunResult w = start_run("--regulamin=premier-league liga.csv");
  ASSERT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(presets::order(directory_, "liga"), presets::kBa);
  EXPECT_EQ(read_file(directory_ / "punktomat.ini"), before);
  // Without the preset the file's own settings decide again.
  ASSERT_EQ(start_run("liga.csv").status, 0);
  EXPECT_EQ(presets::order(directory_, "liga"), presets::kAb);

  for (const char* bad : {"--regulamin nieznany liga.csv", "--regulamin"}) {
    SCOPED_TRACE(bad);
    const RunResult z = start_run(bad);
    EXPECT_EQ(z.status, 1);
    EXPECT_NE(z.err, "");
  }
}

TEST_F(CliTest, RealSeasonsWithTheirPresetAndDefaultSettings) {
  for (const auto& [season, preset] :
       {std::pair{"eng-2011-12", "premier-league"}, std::pair{"esp-2006-07", "la-liga"}}) {
    SCOPED_TRACE(season);
    const fs::path source = PUNKTOMAT_LEAGUES_DIR;
    fs::remove(directory_ / "punktomat.ini");
    fs::copy_file(source / (std::string(season) + ".csv"), directory_ / (std::string(season) + ".csv"),
                  fs::copy_options::overwrite_existing);
    const RunResult w = start_run(std::string("--regulamin ") + preset + " " + season + ".csv");
    ASSERT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(presets::order(directory_, season), split_lines(read_file(source / (std::string(season) + ".expected"))));
  }
}

TEST_F(CliTest, TheMiniTableOrderDecidesAndShowsItsColumnsInThatOrder) {
  // All drawn; among the three C scored 5 (3 away), A 3 (none), B 2 (2).
  write_file(directory_ / "liga.csv", "A;;0-0;3-3\nB;0-0;;0-0\nC;0-0;2-2;\n");
  write_settings(
      "kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce_dla_3 = 1\n"
      "kryterium_bramek_zdobytych_w_minitabelce_dla_3 = 1\nkolejnosc_minitabeli = bramki_zdobyte\n",
      "wynik_jako_tabela_standardowa = 0\nwynik_jako_tabela_pelna = 0\n");
  const RunResult w = start_run("--wyjasnij liga.csv");
  ASSERT_EQ(w.status, 0) << w.err;
  EXPECT_NE(w.out.find("     M P RB BZ Z ZW  m p bz rb bzw\n 1 C"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("\n 2 A"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("      M P BZ RB BZW\n"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("bramki zdobyte: C 5, A 3, B 2, więc kolejność: C, A, B."), std::string::npos) << w.out;
  EXPECT_NE(read_file(directory_ / "Tabele" / "liga_istotna.csv")
                .find(";mb punkty;mb bramki zdobyte;mb różnica bramek;mb bramki zdobyte wyjazd\n"),
            std::string::npos);
  // The fixed order: away goals before goals scored, B second.
  write_settings(
      "kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce_dla_3 = 1\n"
      "kryterium_bramek_zdobytych_w_minitabelce_dla_3 = 1\n",
      "wynik_jako_tabela_standardowa = 0\nwynik_jako_tabela_pelna = 0\n");
  const RunResult constant = start_run("liga.csv");
  ASSERT_EQ(constant.status, 0) << constant.err;
  EXPECT_NE(constant.out.find("  m p rb bzw bz\n 1 C"), std::string::npos) << constant.out;
  EXPECT_NE(constant.out.find("\n 2 B"), std::string::npos) << constant.out;
}

TEST_F(CliTest, TheExplanationNamesTheNewerCriteria) {
  // Level on points and goals scored; B conceded fewer.
  write_file(directory_ / "liga.csv", "A;;0-0;20-15\nB;0-0;;20-10\nC;0-0;0-0;\n");
  const RunResult w = start_run("--wyjasnij --regulamin anglia-1992-1999 liga.csv");
  ASSERT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(presets::order(directory_, "liga"), (std::vector<std::string>{"B", "A", "C"}));
  EXPECT_NE(w.out.find("bramki zdobyte: po 20, bez rozstrzygnięcia."), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("mniej bramek straconych (bramki stracone ze znakiem minus): -10 wobec -15, więc B wyżej."),
            std::string::npos)
      << w.out;
}

}  // namespace punktomat::cli
