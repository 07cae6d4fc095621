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
  void Ustawienia(const std::string& kryteria, const std::string& tabele, const std::string& oznaczenia = "",
                  const std::string& system = "") {
    WriteFile(katalog_ / "punktomat.ini", "[System punktacji]\n" + system + "[Kryteria]\n" + kryteria + "[Tabele]\n" +
                                              tabele + "[Oznaczenia]\n" + oznaczenia);
  }

  std::vector<std::string> PlikiTabel() {
    std::vector<std::string> nazwy;
    if (fs::exists(katalog_ / "Tabele")) {
      for (const auto& e : fs::directory_iterator(katalog_ / "Tabele")) {
        nazwy.push_back(e.path().filename().string());
      }
    }
    std::sort(nazwy.begin(), nazwy.end());
    return nazwy;
  }
};

constexpr const char* tylko_standardowa =
    "wynik_jako_tabela_istotna = 0\nwynik_jako_tabela_standardowa = 1\nwynik_jako_tabela_pelna = 0\n"
    "wynik_jako_posortowana_tabela_krzyzowa = 0\n";

// Three teams, the standard table of the user manual's example.
constexpr const char* liga_trzech =
    "Orzeł;;2-0;1-1\n"
    "Sokół;3-1;;0-0\n"
    "Polonia;0-4;2-2;\n";

// Four teams where Beta and Gamma tie on points and head-to-head decides.
constexpr const char* liga_czterech =
    "Alfa;;2-0;1-0;3-0\n"
    "Beta;0-1;;3-1;1-1\n"
    "Gamma;1-1;1-0;;2-0\n"
    "Delta;0-2;0-2;1-0;\n";

// Three teams with a walkover, for the full and cross tables.
constexpr const char* liga_z_walkowerem =
    "Alfa;;2-1;0-0\n"
    "Beta;3-3;;3-0*\n"
    "Gamma;0-4;2-2;\n";

// ---- Tables through the whole program

TEST_F(CliTest, StandardTableToStdoutAndFiles) {
  Ustawienia("", tylko_standardowa);
  WriteFile(katalog_ / "liga.csv", liga_trzech);
  const RunResult w = Uruchom("liga.csv");
  EXPECT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(w.out,
            "\nliga\n"
            "           M P BZ:BS Z—R—P\n"
            " 1 Orzeł   4 7  8: 4 2—1—1\n"
            " 2 Sokół   4 5  5: 5 1—2—1\n"
            " 3 Polonia 4 3  3: 7 0—3—1\n");
  EXPECT_EQ(ReadFile(katalog_ / "Tabele" / "liga_standardowa.txt"), w.out.substr(6));
  EXPECT_EQ(ReadFile(katalog_ / "Tabele" / "liga_standardowa.csv"),
            "miejsce;drużyna;mecze;punkty;bramki zdobyte;bramki stracone;zwycięstwa;remisy;porażki\n"
            "1;Orzeł;4;7;8;4;2;1;1\n"
            "2;Sokół;4;5;5;5;1;2;1\n"
            "3;Polonia;4;3;3;7;0;3;1\n");
}

// ICU's libraries cost every start a few milliseconds, so a run loads them
// only for what needs them: another encoding, or Polish alphabetical order.
// The dynamic loader names each library it opens when LD_DEBUG asks it to.
TEST_F(CliTest, IcuIsLoadedOnlyByARunThatNeedsIt) {
  WriteFile(katalog_ / "liga.csv", liga_trzech);
  WriteFile(katalog_ / "prosta.csv", "Alpha;;2-0;1-1\nBeta FC;3-1;;0-0\nGamma 2;0-4;2-2;\n");
  WriteFile(katalog_ / "lista.csv", "Gospodarz;Gość;Wynik\nOrzeł;Sokół;2-1\nSokół;Polonia;0-0\n");
  WriteFile(katalog_ / "lista_prosta.csv", "HomeTeam,AwayTeam,FTHG,FTAG\narsenal,Aston Villa,2,1\nArsenal,Wigan 2,0,0\n");
  const struct {
    const char* opis;
    const char* plik;
    std::string kryteria;
    std::string oznaczenia;
    bool icu;
  } przypadki[] = {
      {"UTF-8, default criteria", "liga.csv", "", "", false},
      {"windows-1250", "liga.csv", "", "kodowanie_znakow = windows-1250\n", true},
      {"alphabetical criterion, Polish names", "liga.csv", "kryterium_alfabetyczne = 1\n", "", true},
      {"alphabetical criterion, plain names", "prosta.csv", "kryterium_alfabetyczne = 1\n", "", false},
      {"match list, Polish names", "lista.csv", "", "", true},
      {"match list, plain names", "lista_prosta.csv", "", "", false},
  };
  // The loader's report goes to files ld.<pid> (the shell's and the program's).
  const fs::path raporty = katalog_ / "ld";
  ASSERT_EQ(::setenv("LD_DEBUG", "files", 1), 0);
  ASSERT_EQ(::setenv("LD_DEBUG_OUTPUT", (raporty / "ld").c_str(), 1), 0);
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    fs::remove_all(raporty);
    fs::create_directory(raporty);
    Ustawienia(p.kryteria, tylko_standardowa, p.oznaczenia);
    const RunResult w = Uruchom(p.plik);
    EXPECT_EQ(w.status, 0) << w.err;
    std::string raport;
    for (const auto& e : fs::directory_iterator(raporty)) {
      raport += ReadFile(e.path());
    }
    EXPECT_NE(raport.find(std::string("initialize program: ") + PUNKTOMAT_EXE), std::string::npos)
        << "the loader said nothing of the program";
    EXPECT_EQ(raport.find("libicuuc") != std::string::npos, p.icu);
  }
  ::unsetenv("LD_DEBUG");
  ::unsetenv("LD_DEBUG_OUTPUT");
}

// The window program is started with malloc on huge pages, unless the
// user's own tunables already say how; every other variable passes as it is.
TEST(SrodowiskoOknaTest, HugePagesAddedToTheTunables) {
  const struct {
    std::vector<std::string> przed, po;
  } przypadki[] = {
      {{"HOME=/root"}, {"HOME=/root", "GLIBC_TUNABLES=glibc.malloc.hugetlb=1"}},
      {{}, {"GLIBC_TUNABLES=glibc.malloc.hugetlb=1"}},
      {{"GLIBC_TUNABLES=", "A=1"}, {"GLIBC_TUNABLES=glibc.malloc.hugetlb=1", "A=1"}},
      {{"GLIBC_TUNABLES=glibc.malloc.arena_max=2"}, {"GLIBC_TUNABLES=glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"}},
      {{"GLIBC_TUNABLES=glibc.malloc.hugetlb=0"}, {"GLIBC_TUNABLES=glibc.malloc.hugetlb=0"}},
      {{"XGLIBC_TUNABLES=a", "PATH=/bin"}, {"XGLIBC_TUNABLES=a", "PATH=/bin", "GLIBC_TUNABLES=glibc.malloc.hugetlb=1"}},
  };
  for (const auto& p : przypadki) {
    std::vector<std::string> kopia = p.przed;
    std::vector<char*> srodowisko;
    for (std::string& z : kopia) {
      srodowisko.push_back(z.data());
    }
    srodowisko.push_back(nullptr);
    EXPECT_EQ(SrodowiskoOkna(srodowisko.data()), p.po) << ::testing::PrintToString(p.przed);
  }
}

TEST_F(CliTest, EssentialTableWithHeadToHead) {
  Ustawienia("", "wynik_jako_tabela_standardowa = 0\nwynik_jako_tabela_pelna = 0\n");
  WriteFile(katalog_ / "liga.csv", liga_czterech);
  const RunResult w = Uruchom("liga.csv");
  EXPECT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(w.out,
            "\nliga\n"
            "         M  P RB BZ Z ZW  m p rb\n"
            " 1 Alfa  6 16 +9 10 5  2\n"
            " 2 Beta  6  7  0  6 2  1  2 3 +1\n"
            " 3 Gamma 6  7 -1  5 2  0  2 3 -1\n"
            " 4 Delta 6  4 -8  2 1  0\n");
  EXPECT_EQ(ReadFile(katalog_ / "Tabele" / "liga_istotna.csv"),
            "miejsce;drużyna;mecze;punkty;różnica bramek;bramki zdobyte;zwycięstwa;zwycięstwa wyjazd;mb mecze;"
            "mb punkty;mb różnica bramek\n"
            "1;Alfa;6;16;9;10;5;2\n"
            "2;Beta;6;7;0;6;2;1;2;3;1\n"
            "3;Gamma;6;7;-1;5;2;0;2;3;-1\n"
            "4;Delta;6;4;-8;2;1;0\n");
}

TEST_F(CliTest, FullAndCrossTables) {
  Ustawienia("",
             "wynik_jako_tabela_istotna = 0\nwynik_jako_tabela_standardowa = 0\n"
             "wynik_jako_posortowana_tabela_krzyzowa = 1\n");
  WriteFile(katalog_ / "liga.csv", liga_z_walkowerem);
  const RunResult w = Uruchom("liga.csv");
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
  EXPECT_EQ(ReadFile(katalog_ / "Tabele" / "liga_krzyżowa.csv"),
            "gospodarz\\gość;Alfa;Beta;Gamma\nAlfa;;2-1;0-0\nBeta;3-3;;3-0*\nGamma;0-4;2-2;\n");
  EXPECT_EQ(ReadFile(katalog_ / "Tabele" / "liga_krzyżowa.txt"),
            "    1   2   3  \n 1  -  2-1 0-0 \n 2 3-3  -  3-0*\n 3 0-4 2-2  -  \n");
  EXPECT_EQ(PlikiTabel(),
            (std::vector<std::string>{"liga_krzyżowa.csv", "liga_krzyżowa.txt", "liga_pełna.csv", "liga_pełna.txt"}));
}

TEST_F(CliTest, AllFourTablesInOrder) {
  Ustawienia("", "wynik_jako_posortowana_tabela_krzyzowa = 1\n");
  WriteFile(katalog_ / "liga.csv", liga_trzech);
  const RunResult w = Uruchom("liga.csv");
  ASSERT_EQ(w.status, 0) << w.err;
  const auto linie = Linie(w.out);
  // Each table: an empty line, the league name, then the table (the cross table has one more empty line).
  std::vector<std::size_t> poczatki;
  for (std::size_t i = 0; i + 1 < linie.size(); ++i) {
    if (linie[i].empty() && linie[i + 1] == "liga") {
      poczatki.push_back(i);
    }
  }
  ASSERT_EQ(poczatki.size(), 4u);
  EXPECT_EQ(linie[poczatki[0] + 2].rfind("           M P", 0), 0u);
  EXPECT_EQ(linie[poczatki[1] + 2], "           M P BZ:BS Z—R—P");
  EXPECT_NE(linie[poczatki[2] + 2].find("dom"), std::string::npos);
  EXPECT_EQ(linie[poczatki[3] + 2], "");
  EXPECT_EQ(PlikiTabel().size(), 8u);
}

TEST_F(CliTest, NoTableSelectedPrintsNothingAndWritesNoFile) {
  Ustawienia("",
             "wynik_jako_tabela_istotna = 0\nwynik_jako_tabela_standardowa = 0\nwynik_jako_tabela_pelna = 0\n"
             "wynik_jako_posortowana_tabela_krzyzowa = 0\n");
  WriteFile(katalog_ / "liga.csv", liga_trzech);
  const RunResult w = Uruchom("liga.csv");
  EXPECT_EQ(w.status, 0);
  EXPECT_EQ(w.out, "");
  EXPECT_TRUE(PlikiTabel().empty());
}

TEST_F(CliTest, ExcludedTeamMovesToTheBottom) {
  Ustawienia("", tylko_standardowa);
  WriteFile(katalog_ / "liga.csv", liga_trzech);
  const RunResult w = Uruchom("--wykluczeni ' 1 ' liga.csv");
  EXPECT_EQ(w.status, 0) << w.err;
  const auto linie = Linie(w.out);
  ASSERT_EQ(linie.size(), 6u);
  EXPECT_EQ(linie[5], " 3 Orzeł*  4 7  8: 4 2—1—1");
}

// ---- Read failures: the five-line report and exit status 2

TEST_F(CliTest, ErrorReportNamesTheProbableCell) {
  struct Przypadek {
    const char* nazwa;
    std::string plik;
    std::string oznaczenia;
    std::string argumenty;
    const char* komorka;
    std::string powod;  // the reason on standard error, as one sentence
  };
  std::string dlugi;
  for (int r = 0; r < 5; ++r) {
    dlugi.append("T").append(std::to_string(r));
    for (int c = 0; c < 30; ++c) {
      dlugi += (c == r) ? ";" : (r == 4 && c == 27 ? ";x-1" : ";1-0");
    }
    dlugi += "\n";
  }
  for (int r = 5; r < 30; ++r) {
    dlugi.append("T").append(std::to_string(r));
    for (int c = 0; c < 30; ++c) {
      dlugi += (c == r) ? ";" : ";1-0";
    }
    dlugi += "\n";
  }
  const Przypadek przypadki[] = {
      {"bad first cell", "A;;a-b\nB;1-0;\n", "", "", "B1",
       "Nie można odczytać wyniku \"a-b\" w komórce B1: wynik to dwie liczby bramek oddzielone znakiem \"-\", "
       "np. 2-1."},
      {"bad cell at row 5, column 27", dlugi, "", "", "AB5",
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
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    Ustawienia("", tylko_standardowa, p.oznaczenia);
    WriteFile(katalog_ / "zla.csv", p.plik);
    const RunResult w = Uruchom(p.argumenty + " zla.csv");
    EXPECT_EQ(w.status, 2);
    const auto linie = Linie(w.out);
    ASSERT_EQ(linie.size(), 5u) << w.out;
    EXPECT_EQ(linie[0], "");
    EXPECT_EQ(linie[1], "zla.csv");
    EXPECT_EQ(linie[2], "Błąd przy odczytywaniu pliku.");
    EXPECT_EQ(linie[3], "Sprawdź czy wszystkie dane w pliku są poprawne i czy poza tabelą nie ma innych zbędnych pól.");
    EXPECT_EQ(linie[4], std::string("Prawdopodobna lokalizacja błędu: komórka ") + p.komorka);
    EXPECT_EQ(PrzyczynaJednymWierszem(w.err), p.powod);
    EXPECT_TRUE(PlikiTabel().empty());
  }
}

// ---- League name, missing file, arguments

TEST_F(CliTest, LeagueNameFromThePath) {
  Ustawienia("", tylko_standardowa);
  fs::create_directories(katalog_ / "wyniki");
  WriteFile(katalog_ / "wyniki" / "liga.csv.csv", liga_trzech);
  WriteFile(katalog_ / "wyniki" / "Liga.CSV", liga_trzech);
  RunResult w = Uruchom("wyniki/liga.csv.csv");
  EXPECT_EQ(w.status, 0);
  EXPECT_EQ(Linie(w.out).at(1), "liga");
  w = Uruchom("wyniki/Liga.CSV");
  EXPECT_EQ(Linie(w.out).at(1), "Liga.CSV");
  EXPECT_EQ(PlikiTabel(), (std::vector<std::string>{"Liga.CSV_standardowa.csv", "Liga.CSV_standardowa.txt",
                                                    "liga_standardowa.csv", "liga_standardowa.txt"}));
}

TEST_F(CliTest, QuotedAndFileAddressFormsNameTheFile) {
  Ustawienia("", tylko_standardowa);
  fs::create_directories(katalog_ / "moje ligi");
  WriteFile(katalog_ / "moje ligi" / "liga ł.csv", liga_trzech);
  const std::string pelna = (katalog_ / "moje ligi" / "liga ł.csv").string();
  std::string adres = "file://";
  for (const char c : pelna) {
    adres += c == ' ' ? std::string("%20") : c == '\xc5' ? std::string("%C5") : c == '\x82' ? "%82" : std::string(1, c);
  }
  const RunResult wzor = Uruchom("'" + pelna + "'");
  ASSERT_EQ(wzor.status, 0) << wzor.err;
  ASSERT_EQ(Linie(wzor.out).at(1), "liga ł");
  // As a shell passes a pasted "copy path" with its quotes, and as a file manager gives an address.
  for (const std::string& argument :
       {"'\"" + pelna + "\"'", "\"'" + pelna + "'\"", "'" + adres + "'", "'file://localhost" + pelna + "'"}) {
    SCOPED_TRACE(argument);
    const RunResult w = Uruchom(argument);
    EXPECT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(w.out, wzor.out);
  }
  // An address of another machine names no file here.
  const RunResult obcy = Uruchom("'file://serwer" + pelna + "'");
  EXPECT_EQ(obcy.status, 1);
  EXPECT_EQ(obcy.out, "");
}

TEST_F(CliTest, MissingFileOrBadArguments) {
  RunResult w = Uruchom("nie-ma-takiego.csv");
  EXPECT_EQ(w.status, 1);
  EXPECT_EQ(w.out, "");
  EXPECT_NE(w.err, "");
  fs::create_directories(katalog_ / "folder.csv");
  w = Uruchom("folder.csv");
  EXPECT_EQ(w.status, 1);
  EXPECT_EQ(w.out, "");
  w = Uruchom("--nieznana liga.csv");
  EXPECT_EQ(w.status, 1);
  w = Uruchom("a.csv b.csv");
  EXPECT_EQ(w.status, 1);
  w = Uruchom("--help");
  EXPECT_EQ(w.status, 0);
  EXPECT_NE(w.out.find("Użycie"), std::string::npos);
  EXPECT_NE(w.out.find("--wyjasnij"), std::string::npos);
  EXPECT_EQ(Uruchom("-h").out, w.out);
  // A folder is named as one, not as a missing file.
  fs::create_directories(katalog_ / "sezon");
  for (const char* folder : {".", "sezon"}) {
    w = Uruchom(folder);
    EXPECT_EQ(w.status, 1);
    EXPECT_EQ(w.out, "");
    EXPECT_EQ(w.err, std::string("„") + folder + "” jest folderem, nie plikiem; podaj plik CSV z ligą.\n");
  }
  w = Uruchom("--version");
  EXPECT_EQ(w.status, 0);
  EXPECT_EQ(w.out, "punktomat 1.11\n");
}

TEST_F(CliTest, ExistingSettingsFileIsNeverRewritten) {
  const std::string ini = "[Kryteria]\n# komentarz\nliczba_punktow = 1\n";
  WriteFile(katalog_ / "punktomat.ini", ini);
  WriteFile(katalog_ / "liga.csv", liga_trzech);
  const RunResult w = Uruchom("liga.csv");
  EXPECT_EQ(w.status, 0);
  EXPECT_EQ(ReadFile(katalog_ / "punktomat.ini"), ini);
}

TEST_F(CliTest, FirstStartCreatesFolderAndSettings) {
  WriteFile(katalog_ / "liga.csv", liga_trzech);
  const RunResult w = Uruchom("liga.csv");
  EXPECT_EQ(w.status, 0);
  EXPECT_EQ(ReadFile(katalog_ / "punktomat.ini"), "[System punktacji]\n[Kryteria]\n[Tabele]\n[Oznaczenia]\n");
  EXPECT_TRUE(fs::is_directory(katalog_ / "Tabele"));
}

TEST_F(CliTest, UnwritableTableFileGivesStatus3AfterAllOutput) {
  Ustawienia("", tylko_standardowa);
  WriteFile(katalog_ / "liga.csv", liga_trzech);
  fs::create_directories(katalog_ / "Tabele");
  fs::permissions(katalog_ / "Tabele", fs::perms::owner_read | fs::perms::owner_exec);
  if (::geteuid() == 0) {
    // root writes anywhere: use a file where the folder should be instead
    fs::permissions(katalog_ / "Tabele", fs::perms::owner_all);
    fs::remove_all(katalog_ / "Tabele");
    WriteFile(katalog_ / "Tabele", "to nie folder");
  }
  const RunResult w = Uruchom("liga.csv");
  EXPECT_EQ(w.status, 3);
  const auto linie = Linie(w.out);
  ASSERT_EQ(linie.size(), 8u) << w.out;
  EXPECT_EQ(linie[5], " 3 Polonia 4 3  3: 7 0—3—1");
  EXPECT_EQ(linie[6], "Nie można zapisać pliku ./Tabele/liga_standardowa.txt.");
  EXPECT_EQ(linie[7], "Nie można zapisać pliku ./Tabele/liga_standardowa.csv.");
  EXPECT_NE(w.err, "");
}

// An option value that does not fit the file is the option's fault, not the
// file's: no read report, the option named, exit status 2, nothing written.
TEST_F(CliTest, OptionValuesThatDoNotFitTheFileNameTheOption) {
  Ustawienia("", tylko_standardowa);
  WriteFile(katalog_ / "liga.csv", liga_trzech);
  WriteFile(katalog_ / "lista.csv", "Gospodarz;Gość;Wynik\nOrzeł;Sokół;2-0\n");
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
    const RunResult w = Uruchom(p.arguments);
    EXPECT_EQ(w.status, 2);
    EXPECT_EQ(w.out, "");
    EXPECT_EQ(w.err, p.err);
    EXPECT_TRUE(PlikiTabel().empty());
  }
}

// What the reader did not take as meant goes to standard error only: standard
// output and the files are the tables as they always were, exit status 0.
TEST_F(CliTest, WarningsGoToStandardErrorOnly) {
  Ustawienia("", tylko_standardowa);
  std::string colons = liga_trzech;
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
    Ustawienia("", tylko_standardowa, p.marks);
    WriteFile(katalog_ / "liga.csv", p.file);
    const RunResult w = Uruchom("liga.csv");
    EXPECT_EQ(w.status, 0);
    EXPECT_EQ(w.err, p.err);
    EXPECT_TRUE(w.out.starts_with("\nliga\n")) << w.out;
    EXPECT_EQ(w.out.find("komórk"), std::string::npos) << w.out;
  }
  // Standard output is what a file without the mistakes gives for the same matches: none counted.
  WriteFile(katalog_ / "liga.csv", colons);
  const std::string with_warnings = Uruchom("liga.csv").out;
  WriteFile(katalog_ / "liga.csv", "Orzeł;;;\nSokół;;;\nPolonia;;;\n");
  EXPECT_EQ(with_warnings, Uruchom("liga.csv").out);
}

// Any setting for one run: the file stays as it was; a key or value the
// settings do not have is refused before anything is read.
TEST_F(CliTest, SettingsForOneRun) {
  Ustawienia("", tylko_standardowa);
  const std::string ini = ReadFile(katalog_ / "punktomat.ini");
  WriteFile(katalog_ / "liga.csv", liga_trzech);
  std::string colons = liga_trzech;
  std::replace(colons.begin(), colons.end(), '-', ':');
  WriteFile(katalog_ / "dwukropek.csv", colons);
  WriteFile(katalog_ / "naglowek.csv", std::string("Drużyna;Orzeł;Sokół;Polonia\n") + liga_trzech);
  const std::string plain = Uruchom("liga.csv").out;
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
    const RunResult w = Uruchom(p.arguments);
    EXPECT_EQ(w.status, p.status);
    EXPECT_EQ(w.out, p.out);
    EXPECT_EQ(w.err, p.err);
    EXPECT_EQ(ReadFile(katalog_ / "punktomat.ini"), ini);
  }
}

// --klucze lists every setting of the file with its section, default, values and meaning.
TEST_F(CliTest, KeysListEverySetting) {
  const RunResult w = Uruchom("--klucze");
  EXPECT_EQ(w.status, 0);
  EXPECT_TRUE(w.out.starts_with("[System punktacji]\npunkty_za_zwyciestwo = 3\n    punkty za zwycięstwo")) << w.out;
  EXPECT_NE(w.out.find("\n[Oznaczenia]\nseparator_wyniku = -\n    znak między bramkami gospodarza i gościa w komórce "
                       "wyniku (2-1)\n    wartości: niepusty tekst, zwykle - albo :\n"),
            std::string::npos)
      << w.out;
  for (const OpisUstawienia& o : TabelaUstawien()) {
    EXPECT_NE(w.out.find("\n" + std::string(o.klucz) + " = " + std::string(o.domyslna) + "\n"), std::string::npos)
        << o.klucz;
  }
  EXPECT_FALSE(fs::exists(katalog_ / "punktomat.ini"));

  // The manual shows the same list (the manual pages take it from the program when built).
  const std::string manual = ReadFile(fs::path(PUNKTOMAT_EXAMPLES_DIR) / ".." / "docs" / "podrecznik.html");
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
  Ustawienia("", tylko_standardowa);
  WriteFile(katalog_ / "liga.csv", liga_trzech);
  const RunResult plain = Uruchom("liga.csv");
  const RunResult by_number = Uruchom("--wykluczeni ' 1 , 2' liga.csv");
  EXPECT_EQ(by_number.err, "");
  EXPECT_NE(by_number.out, plain.out);
  const RunResult by_name = Uruchom("--wykluczeni 'Orzeł, Sokół' liga.csv");
  EXPECT_EQ(by_name.status, 0);
  EXPECT_EQ(by_name.err, "");
  EXPECT_EQ(by_name.out, by_number.out);
  EXPECT_EQ(Uruchom("--wykluczeni 'Orzeł,2' liga.csv").out, by_number.out);
  // Nothing typed excludes nobody and says nothing.
  for (const char* blank : {"''", "'  '"}) {
    const RunResult w = Uruchom(std::string("--wykluczeni ") + blank + " liga.csv");
    EXPECT_EQ(w.status, 0);
    EXPECT_EQ(w.err, "");
    EXPECT_EQ(w.out, plain.out);
  }
}

// The command line never saves the settings, so its note about a broken
// file says what happened and promises no copy.
TEST_F(CliTest, BrokenSettingsNoteSaysOnlyWhatHappens) {
  WriteFile(katalog_ / "punktomat.ini", std::string("[Tabele]\nsmieci\n") + tylko_standardowa);
  WriteFile(katalog_ / "liga.csv", liga_trzech);
  const RunResult w = Uruchom("liga.csv");
  EXPECT_EQ(w.status, 0);
  EXPECT_EQ(w.err,
            "Plik punktomat.ini ma błędy w wierszu 2: nieczytelne wiersze pominięto, powtórzenia połączono, a "
            "brakujące ustawienia przyjęły wartości domyślne. Plik pozostaje bez zmian.\n");
  EXPECT_FALSE(fs::exists(katalog_ / "punktomat.ini.bak"));
}

TEST_F(CliTest, HelpNamesEveryExitStatus) {
  const RunResult w = Uruchom("--help");
  EXPECT_EQ(w.status, 0);
  EXPECT_NE(w.out.find("4 nie udało się wypisać tabel na standardowe wyjście"), std::string::npos) << w.out;
  EXPECT_EQ(Uruchom("--help", "/dev/full").status, 4);
}

// ---- The explanation of the order

// The lines of the explanation's block that starts with `poczatek`, up to the
// empty line that ends it.
std::vector<std::string> Blok(const std::string& wyjscie, const std::string& poczatek) {
  const auto linie = Linie(wyjscie);
  auto it = std::find_if(linie.begin(), linie.end(), [&](const std::string& l) { return l.starts_with(poczatek); });
  return {it, std::find(it, linie.end(), std::string())};
}

constexpr const char* wyjasnienie_czterech =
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
  Ustawienia("", tylko_standardowa);
  WriteFile(katalog_ / "liga.csv", liga_czterech);
  const std::string ini = ReadFile(katalog_ / "punktomat.ini");
  const RunResult bez = Uruchom("liga.csv");
  ASSERT_EQ(bez.status, 0) << bez.err;
  EXPECT_EQ(PlikiTabel(), (std::vector<std::string>{"liga_standardowa.csv", "liga_standardowa.txt"}));

  const RunResult z = Uruchom("--wyjasnij liga.csv");
  ASSERT_EQ(z.status, 0) << z.err;
  // The tables exactly as without it, then the explanation like one more table.
  ASSERT_TRUE(z.out.starts_with(bez.out));
  EXPECT_EQ(z.out.substr(bez.out.size()), std::string("\nliga\n") + wyjasnienie_czterech);
  // A text file only, though .csv output is on.
  EXPECT_EQ(PlikiTabel(),
            (std::vector<std::string>{"liga_standardowa.csv", "liga_standardowa.txt", "liga_wyjasnienie.txt"}));
  EXPECT_EQ(ReadFile(katalog_ / "Tabele" / "liga_wyjasnienie.txt"), wyjasnienie_czterech);
  EXPECT_EQ(ReadFile(katalog_ / "punktomat.ini"), ini);

  EXPECT_EQ(Uruchom("liga.csv").out, bez.out);
}

TEST_F(CliTest, ExplanationChosenInTheSettingsFile) {
  Ustawienia("",
             "wynik_jako_tabela_istotna = 0\nwynik_jako_tabela_standardowa = 0\nwynik_jako_tabela_pelna = 0\n"
             "wynik_jako_wyjasnienie = 1\nzapis_wyniku_do_pliku_txt = 0\n");
  WriteFile(katalog_ / "liga.csv", liga_czterech);
  const RunResult w = Uruchom("liga.csv");
  ASSERT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(w.out, std::string("\nliga\n") + wyjasnienie_czterech);
  EXPECT_EQ(PlikiTabel(), std::vector<std::string>{});
}

// The sample league of the README: the explanation there is the program's own.
TEST_F(CliTest, SampleLeagueExplanationIsTheOneInTheReadme) {
  const fs::path przyklady = PUNKTOMAT_EXAMPLES_DIR;
  fs::copy_file(przyklady / "punktomat.ini", katalog_ / "punktomat.ini");
  fs::copy_file(przyklady / "okregowa.csv", katalog_ / "okregowa.csv");
  const RunResult w = Uruchom("--wyjasnij okregowa.csv");
  ASSERT_EQ(w.status, 0) << w.err;
  const std::string wyjasnienie = ReadFile(katalog_ / "Tabele" / "okregowa_wyjasnienie.txt");
  ASSERT_TRUE(w.out.ends_with("\nokregowa\n" + wyjasnienie));
  EXPECT_NE(ReadFile(przyklady.parent_path() / "README.md").find("\n" + wyjasnienie + "```\n"), std::string::npos)
      << wyjasnienie;

  // Stal ahead of Sokół on head-to-head; Czarni ahead of Wisłok on goal
  // difference after a level head-to-head. The manual shows both blocks.
  const std::string podrecznik = ReadFile(przyklady.parent_path() / "docs" / "podrecznik.html");
  for (const char* poczatek : {"Miejsca 4-5:", "Miejsca 9-10:"}) {
    std::string blok;
    for (const std::string& l : Blok(w.out, poczatek)) {
      blok += l + "\n";
    }
    blok.pop_back();
    EXPECT_NE(podrecznik.find(blok), std::string::npos) << blok;
  }
  EXPECT_EQ(Blok(w.out, "Miejsca 4-5:"), (std::vector<std::string>{
                                             "Miejsca 4-5: Stal Łańcut i Sokół Sieniawa, po 38 pkt.",
                                             "  Mecze bezpośrednie:",
                                             "                   M P RB",
                                             "    Stal Łańcut    2 4 +1",
                                             "    Sokół Sieniawa 2 1 -1",
                                             "    punkty: 4 wobec 1, więc Stal Łańcut wyżej.",
                                         }));
  EXPECT_EQ(Blok(w.out, "Miejsca 9-10:"), (std::vector<std::string>{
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
  struct Remis {
    const char* sezon;
    const char* poczatek;
    std::vector<std::string> blok;
  };
  const Remis remisy[] = {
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
  for (const Remis& r : remisy) {
    SCOPED_TRACE(std::string(r.sezon) + " " + r.poczatek);
    const fs::path zrodlo = PUNKTOMAT_LEAGUES_DIR;
    const std::string sezon = r.sezon;
    fs::copy_file(zrodlo / (sezon + ".ini"), katalog_ / "punktomat.ini", fs::copy_options::overwrite_existing);
    fs::copy_file(zrodlo / (sezon + ".csv"), katalog_ / (sezon + ".csv"), fs::copy_options::overwrite_existing);
    const RunResult w = Uruchom("--wyjasnij " + sezon + ".csv");
    ASSERT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(Blok(w.out, r.poczatek), r.blok);
  }
}

// ---- The web page

TEST_F(CliTest, HtmlOptionWritesThePageForOneRunOnly) {
  Ustawienia("", tylko_standardowa);
  const std::string ini = ReadFile(katalog_ / "punktomat.ini");
  WriteFile(katalog_ / "liga.csv", liga_trzech);
  const RunResult bez = Uruchom("liga.csv");
  EXPECT_FALSE(fs::exists(katalog_ / "Tabele" / "liga.html"));
  const RunResult z = Uruchom("--html liga.csv");
  EXPECT_EQ(z.status, 0) << z.err;
  EXPECT_EQ(z.out, bez.out);
  const std::string strona = ReadFile(katalog_ / "Tabele" / "liga.html");
  EXPECT_NE(strona.find("<th scope=\"row\" class=\"druzyna\">Sokół</th><td>4</td><td>5</td>"), std::string::npos);
  EXPECT_EQ(ReadFile(katalog_ / "punktomat.ini"), ini) << "the option is not a setting";

  // A page that cannot be written: the failure line after the tables, status 3.
  fs::remove(katalog_ / "Tabele" / "liga.html");
  fs::create_directories(katalog_ / "Tabele" / "liga.html");
  const RunResult blad = Uruchom("--html liga.csv");
  EXPECT_EQ(blad.status, 3);
  EXPECT_EQ(blad.out, bez.out + "Nie można zapisać pliku ./Tabele/liga.html.\n");

  const RunResult pomoc = Uruchom("--help");
  for (const char* opcja : {"--html", "--pdf PLIK.pdf", "--obraz PLIK.png"}) {
    EXPECT_NE(pomoc.out.find(opcja), std::string::npos) << opcja;
  }
  EXPECT_EQ(Uruchom("liga.csv --pdf").status, 1);
}

// ---- Exported files and the tables folder: refused before anything is written

TEST_F(CliTest, ExportTargetsThatAreNotRegularFilesAreRefusedAndNothingIsWritten) {
  Ustawienia("", tylko_standardowa);
  WriteFile(katalog_ / "liga.csv", liga_trzech);
  fs::create_directories(katalog_ / "Tabele");
  WriteFile(katalog_ / "victim.txt", "cudze\n");
  fs::create_symlink("victim.txt", katalog_ / "link.pdf");
  fs::create_directories(katalog_ / "folder.png");
  ASSERT_EQ(::mkfifo((katalog_ / "fifo.pdf").c_str(), 0600), 0);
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
    const RunResult r = Uruchom(c.option + " " + c.target + " liga.csv");
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(r.out, "Nie można zapisać pliku " + c.target + ".\n");
    EXPECT_NE(r.err.find(c.target + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_EQ(PlikiTabel(), std::vector<std::string>{});
  }
  EXPECT_EQ(ReadFile(katalog_ / "victim.txt"), "cudze\n");
  EXPECT_TRUE(fs::is_symlink(katalog_ / "link.pdf"));
}

TEST_F(CliTest, AReplacedPdfKeepsItsModeAndALeagueNamedLikeAQtOptionRenders) {
  Ustawienia("", tylko_standardowa);
  // "-platform" reached Qt's own options once: the window program stopped.
  WriteFile(katalog_ / "-platform.csv", liga_trzech);
  WriteFile(katalog_ / "out.pdf", "stary\n");
  fs::permissions(katalog_ / "out.pdf", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const RunResult r = Uruchom("--pdf out.pdf --obraz out.png ./-platform.csv");
  if (r.status == 1 && r.err.find("punktomat-okno") != std::string::npos) {
    GTEST_SKIP() << "no window program in this build";
  }
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(ReadFile(katalog_ / "out.pdf").starts_with("%PDF"));
  EXPECT_TRUE(ReadFile(katalog_ / "out.png").starts_with("\x89PNG"));
  EXPECT_EQ(fs::status(katalog_ / "out.pdf").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(CliTest, ATablesFolderThatIsALinkOrAnotherUsersIsRefused) {
  Ustawienia("", tylko_standardowa);
  WriteFile(katalog_ / "liga.csv", liga_trzech);
  fs::create_directories(katalog_ / "cudzy");
  const RunResult bez = Uruchom("--html liga.csv");  // the pane's tables, shown whatever happens to the files
  fs::remove_all(katalog_ / "Tabele");
  fs::create_directory_symlink("cudzy", katalog_ / "Tabele");
  const RunResult link = Uruchom("--html liga.csv");
  EXPECT_EQ(link.status, 3);
  EXPECT_EQ(link.out, bez.out + "Nie można zapisać plików w katalogu ./Tabele.\n");
  EXPECT_NE(PrzyczynaJednymWierszem(link.err).find("jest dowiązaniem symbolicznym"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(katalog_ / "cudzy"));

  fs::remove(katalog_ / "Tabele");
  fs::create_directories(katalog_ / "Tabele");
  if (::geteuid() != 0 || ::chown((katalog_ / "Tabele").c_str(), 65534, 65534) != 0) {
    GTEST_SKIP() << "another user's folder needs root to make";
  }
  const RunResult cudzy = Uruchom("liga.csv");
  EXPECT_EQ(cudzy.status, 3);
  EXPECT_NE(PrzyczynaJednymWierszem(cudzy.err).find("należy do innego użytkownika"), std::string::npos);
  EXPECT_EQ(PlikiTabel(), std::vector<std::string>{});
}

TEST_F(CliTest, ANameTooLongForOneOutputFileWritesNoFileAtAll) {
  // "<name>.html" fits the 255 bytes of a file name, "<name>_standardowa.txt" does not.
  Ustawienia("", tylko_standardowa);
  const std::string nazwa(246, 'n');
  WriteFile(katalog_ / (nazwa + ".csv"), liga_trzech);
  fs::create_directories(katalog_ / "Tabele");
  const RunResult r = Uruchom("--html " + nazwa + ".csv");
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(r.out.ends_with("\nNie można zapisać pliku ./Tabele/" + nazwa + "_standardowa.txt.\n")) << r.out;
  EXPECT_NE(r.out.find("Sokół"), std::string::npos) << "the tables are still shown";
  EXPECT_EQ(r.err, "./Tabele/" + nazwa + "_standardowa.txt: za długa nazwa pliku\n");
  EXPECT_EQ(PlikiTabel(), std::vector<std::string>{});
}

// ---- Real seasons against their official final order

TEST_F(CliTest, RealSeasonsFinishInTheOfficialOrder) {
  for (const std::string sezon : {"eng-2011-12", "esp-2006-07"}) {
    SCOPED_TRACE(sezon);
    const fs::path zrodlo = PUNKTOMAT_LEAGUES_DIR;
    fs::copy_file(zrodlo / (sezon + ".ini"), katalog_ / "punktomat.ini", fs::copy_options::overwrite_existing);
    fs::copy_file(zrodlo / (sezon + ".csv"), katalog_ / (sezon + ".csv"), fs::copy_options::overwrite_existing);
    const RunResult w = Uruchom(sezon + ".csv");
    ASSERT_EQ(w.status, 0) << w.err;
    const auto oczekiwane = Linie(ReadFile(zrodlo / (sezon + ".expected")));
    const auto rekordy = Linie(ReadFile(katalog_ / "Tabele" / (sezon + "_standardowa.csv")));
    ASSERT_EQ(rekordy.size(), oczekiwane.size() + 1);
    for (std::size_t i = 0; i < oczekiwane.size(); ++i) {
      const auto& r = rekordy[i + 1];
      const auto a = r.find(';');
      const auto b = r.find(';', a + 1);
      EXPECT_EQ(r.substr(a + 1, b - a - 1), oczekiwane[i]) << "place " << i + 1;
    }
  }
}

TEST_F(CliTest, SampleLeagueRuns) {
  const fs::path przyklady = PUNKTOMAT_EXAMPLES_DIR;
  fs::copy_file(przyklady / "punktomat.ini", katalog_ / "punktomat.ini");
  fs::copy_file(przyklady / "okregowa.csv", katalog_ / "okregowa.csv");
  const RunResult w = Uruchom("okregowa.csv");
  EXPECT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(PlikiTabel().size(), 8u);
}

}  // namespace

// ---- Presets

namespace presets {

// The place order by name from the standard table's file of league `liga`.
std::vector<std::string> Kolejnosc(const fs::path& katalog, const std::string& liga) {
  std::vector<std::string> nazwy;
  const auto rekordy = Linie(ReadFile(katalog / "Tabele" / (liga + "_standardowa.csv")));
  for (std::size_t i = 1; i < rekordy.size(); ++i) {
    const auto a = rekordy[i].find(';');
    const auto b = rekordy[i].find(';', a + 1);
    nazwy.push_back(rekordy[i].substr(a + 1, b - a - 1));
  }
  return nazwy;
}

// A and B level on points with the same wins, draws and losses; A won their
// two matches on aggregate (1-0, 0-0), B has the far better goal difference
// (+12 against +2). Head-to-head first puts A first, overall goals B.
constexpr const char* rowni_punktami =
    "A;;1-0;0-0;1-0\n"
    "B;0-0;;1-0;6-0\n"
    "C;1-0;0-0;;0-0\n"
    "D;0-1;0-6;0-0;\n";
// A 30:25, B 20:10, level on points: goals scored say A, the rest B.
constexpr const char* wiecej_bramek =
    "A;;0-0;30-25\n"
    "B;0-0;;20-10\n"
    "C;0-0;0-0;\n";
// A 10:5 (average 2.0), B 30:20 (1.5, but +10 against +5).
constexpr const char* iloraz_bramek =
    "A;;0-0;10-5\n"
    "B;0-0;;30-20\n"
    "C;0-0;0-0;\n";
// A two wins and two defeats, B and C a win, a defeat and two draws: level
// under two points per win, A ahead under three.
constexpr const char* dwa_punkty =
    "A;;1-0;1-0\n"
    "B;1-0;;0-0\n"
    "C;5-0;0-0;\n";
// EURO 2024 group E: all four on 4 points.
constexpr const char* euro_2024_e =
    "Belgia;;2-0;0-1;\n"
    "Rumunia;;;;3-0\n"
    "Słowacja;;1-1;;1-2\n"
    "Ukraina;0-0;;;\n";
// EURO 2016 group E: Italy and Belgium on 6 points and +2, Belgium more goals,
// Italy won their match.
constexpr const char* euro_2016_e =
    "Belgia;;0-2;3-0;\n"
    "Włochy;;;;1-0\n"
    "Irlandia;;1-0;;1-1\n"
    "Szwecja;0-1;;;\n";

// A and B on 5 points, A with a match fewer (C at home to A not played) and
// the worse goal difference (+1 against +4); A won their pair 1-0, 0-0.
constexpr const char* mniej_meczow =
    "A;;1-0;0-0\n"
    "B;0-0;;5-0\n"
    "C;;0-0;\n";
// A and B on 4 points and -1 each; A won their pair (1-0, 0-0), B scored
// more (3 against 1). C on 9 points.
constexpr const char* bramki_po_meczach =
    "A;;1-0;0-1\n"
    "B;0-0;;3-1\n"
    "C;1-0;2-0;\n";
// A and B level on everything overall and on points and goals in their pair
// (2-1, 1-0 for the home side); B scored its goal in the pair away.
constexpr const char* bramki_na_wyjezdzie =
    "A;;2-1;1-0\n"
    "B;1-0;;1-0\n"
    "C;0-0;0-0;\n";
// A, B and C on 8 points, every match between them drawn: goals among them
// B 4, A 3, C 1; overall goal difference A +5, C +2, B +1.
constexpr const char* trzy_remisujace =
    "A;;3-3;0-0;5-0\n"
    "B;0-0;;1-1;1-0\n"
    "C;0-0;0-0;;2-0\n"
    "D;0-0;0-0;0-0;\n";
// The Ekstraklasa's example: A and B on 6 points, their pair 1-1 and 2-2 (A
// scored two of its three away), B the better goal difference overall (+3
// against +1).
constexpr const char* para_remisow =
    "A;;1-1;1-0\n"
    "B;2-2;;3-0\n"
    "C;0-0;0-0;\n";
// One round, five teams: B (listed first) drew all four, A won one, drew B
// 1-1 and lost two; both on 4 points, 3:3. D 10, E 7, C 1.
constexpr const char* wiecej_zwyciestw =
    "B;;1-1;1-1;0-0;1-1\n"
    "A;;;2-0;0-1;0-1\n"
    "C;;;;0-1;0-1\n"
    "D;;;;;1-0\n"
    "E;;;;;\n";
// A, B and C on 10 points, every match among them drawn: among them C scored
// 5 (3 away), A 3 (none away), B 2 (2 away); overall B +10, C and A +2 with
// C 7 goals against A's 5.
constexpr const char* remisy_miedzy_trzema =
    "A;;0-0;3-3;1-0\n"
    "B;0-0;;0-0;9-0\n"
    "C;0-0;2-2;;1-0\n"
    "D;0-1;0-1;0-1;\n";
// Nothing separates the two: alphabetical order puts Alfa first.
constexpr const char* alfabet =
    "Zeta;;0-0\n"
    "Alfa;;\n";

const std::vector<std::string> ab{"A", "B", "C", "D"};
const std::vector<std::string> ba{"B", "A", "C", "D"};

}  // namespace presets

TEST_F(CliTest, EachPresetDecidesWhereItsRegulationDoes) {
  using namespace presets;
  struct Przypadek {
    const char* regulamin;
    const char* liga;
    std::vector<std::string> oczekiwana;
  };
  const std::vector<Przypadek> przypadki = {
      {"pzpn-okregowa", rowni_punktami, ab},
      {"ekstraklasa", rowni_punktami, ab},
      {"i-liga", rowni_punktami, ab},
      {"la-liga", rowni_punktami, ab},
      {"serie-a", rowni_punktami, ab},
      {"euro-2024", rowni_punktami, ab},
      {"mundial-2026", rowni_punktami, ab},
      {"premier-league", rowni_punktami, ba},
      {"bundesliga", rowni_punktami, ba},
      {"ligue-1", rowni_punktami, ba},
      {"eredivisie", rowni_punktami, ba},
      {"liga-mistrzow-2024", rowni_punktami, ba},
      {"mundial-2022", rowni_punktami, ba},
      {"anglia-1888-1976", rowni_punktami, ba},
      {"anglia-1976-1981", rowni_punktami, ba},
      {"anglia-1981-1992", rowni_punktami, ba},
      {"anglia-1992-1999", rowni_punktami, ba},
      {"anglia-od-1999", rowni_punktami, ba},
      {"bundesliga-1969-1995", rowni_punktami, ba},
      {"anglia-1992-1999", wiecej_bramek, {"A", "B", "C"}},
      {"anglia-1981-1992", wiecej_bramek, {"B", "A", "C"}},
      {"anglia-od-1999", wiecej_bramek, {"B", "A", "C"}},
      {"anglia-1888-1976", iloraz_bramek, {"A", "B", "C"}},
      {"anglia-1976-1981", iloraz_bramek, {"B", "A", "C"}},
      {"bundesliga-1969-1995", dwa_punkty, {"C", "B", "A"}},
      {"bundesliga", dwa_punkty, {"A", "C", "B"}},
      {"euro-2024", euro_2024_e, {"Rumunia", "Belgia", "Słowacja", "Ukraina"}},
      {"mundial-2026", euro_2024_e, {"Rumunia", "Belgia", "Słowacja", "Ukraina"}},
      {"euro-2024", euro_2016_e, {"Włochy", "Belgia", "Irlandia", "Szwecja"}},
      {"mundial-2026", euro_2016_e, {"Włochy", "Belgia", "Irlandia", "Szwecja"}},
      {"mundial-2022", euro_2016_e, {"Belgia", "Włochy", "Irlandia", "Szwecja"}},
      {"eredivisie", mniej_meczow, {"A", "B", "C"}},
      {"premier-league", mniej_meczow, {"B", "A", "C"}},
      {"ligue-1", bramki_po_meczach, {"C", "A", "B"}},
      {"serie-a", bramki_po_meczach, {"C", "A", "B"}},
      {"bundesliga", bramki_po_meczach, {"C", "B", "A"}},
      {"eredivisie", bramki_po_meczach, {"C", "B", "A"}},
      {"premier-league", bramki_na_wyjezdzie, {"B", "A", "C"}},
      // The Football League does not count away goals in the pair.
      {"anglia-od-1999", bramki_na_wyjezdzie, {"A", "B", "C"}},
      {"bundesliga", bramki_na_wyjezdzie, {"B", "A", "C"}},
      {"ekstraklasa", bramki_na_wyjezdzie, {"A", "B", "C"}},
      {"i-liga", bramki_na_wyjezdzie, {"B", "A", "C"}},
      {"ekstraklasa-2013-2020", bramki_na_wyjezdzie, {"B", "A", "C"}},
      {"uefa-grupy-do-2021", bramki_na_wyjezdzie, {"B", "A", "C"}},
      // Away goals over the whole group, after the goals.
      {"uefa-grupy-2021-2024", bramki_na_wyjezdzie, {"B", "A", "C"}},
      {"liga-narodow", bramki_na_wyjezdzie, {"B", "A", "C"}},
      {"el-euro", bramki_na_wyjezdzie, {"B", "A", "C"}},
      {"euro-2024", bramki_na_wyjezdzie, {"A", "B", "C"}},
      {"ekstraklasa", para_remisow, {"B", "A", "C"}},
      {"pzpn-okregowa", para_remisow, {"B", "A", "C"}},
      {"i-liga", para_remisow, {"A", "B", "C"}},
      {"ekstraklasa-2013-2020", para_remisow, {"A", "B", "C"}},
      {"euro-2024", wiecej_zwyciestw, {"D", "E", "A", "B", "C"}},
      {"euro-2020", wiecej_zwyciestw, {"D", "E", "A", "B", "C"}},
      {"euro-2016", wiecej_zwyciestw, {"D", "E", "B", "A", "C"}},
      // Goals scored among the three before their away goals up to 2020/21;
      // the program's own settings go to the whole season's goals.
      {"uefa-grupy-do-2021", remisy_miedzy_trzema, {"C", "A", "B", "D"}},
      {"uefa-grupy-2021-2024", remisy_miedzy_trzema, {"C", "A", "B", "D"}},
      {"pzpn-okregowa", remisy_miedzy_trzema, {"B", "C", "A", "D"}},
      {"la-liga", trzy_remisujace, {"A", "C", "B", "D"}},
      {"euro-2024", trzy_remisujace, {"B", "A", "C", "D"}},
      {"liga-mistrzow-2024", alfabet, {"Alfa", "Zeta"}},
      {"eredivisie", alfabet, {"Alfa", "Zeta"}},
      {"premier-league", alfabet, {"Zeta", "Alfa"}},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(std::string(p.regulamin) + " " + p.liga);
    fs::remove_all(katalog_ / "Tabele");
    fs::remove(katalog_ / "punktomat.ini");
    WriteFile(katalog_ / "liga.csv", p.liga);
    const RunResult w = Uruchom(std::string("--regulamin ") + p.regulamin + " liga.csv");
    ASSERT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(w.err, "");
    EXPECT_EQ(Kolejnosc(katalog_, "liga"), p.oczekiwana);
  }
}

TEST_F(CliTest, APresetIdTypedOrReadIsShownWithoutItsControlCharacters) {
  WriteFile(katalog_ / "liga.csv", liga_trzech);
  const RunResult r = Uruchom("--regulamin \"$(printf 'x\\033[2J\\033]0;y\\007')\" liga.csv");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Nie ma regulaminu x [2J ]0;y . Listę podaje: punktomat --regulaminy\n");
}

TEST_F(CliTest, PresetsListAndLeaveTheSettingsFileAlone) {
  const RunResult lista = Uruchom("--regulaminy");
  ASSERT_EQ(lista.status, 0) << lista.err;
  std::vector<std::string> id;
  for (const std::string& linia : Linie(lista.out)) {
    if (!linia.empty() && linia[0] != ' ') {
      id.push_back(linia);
    }
  }
  EXPECT_EQ(
      id, (std::vector<std::string>{"anglia-1888-1976", "anglia-1976-1981", "anglia-1981-1992", "anglia-1992-1999",
                                    "anglia-od-1999", "bundesliga", "bundesliga-1969-1995", "ekstraklasa",
                                    "ekstraklasa-2013-2020", "el-euro", "eredivisie", "euro-2016", "euro-2020",
                                    "euro-2024", "i-liga", "la-liga", "liga-mistrzow-2024", "liga-narodow", "ligue-1",
                                    "mundial-2022", "mundial-2026", "premier-league", "pzpn-okregowa", "serie-a",
                                    "uefa-grupy-2021-2024", "uefa-grupy-do-2021"}));
  EXPECT_NE(lista.out.find("  uwagi: "), std::string::npos);
  EXPECT_NE(lista.out.find("  źródło: Regulamin Ligi Mistrzów UEFA, art. 17.01"), std::string::npos);

  WriteFile(katalog_ / "liga.csv", presets::rowni_punktami);
  Ustawienia("kryterium_meczow_bezposrednich = 1\n", tylko_standardowa);
  const std::string przed = ReadFile(katalog_ / "punktomat.ini");
  const RunResult w = Uruchom("--regulamin=premier-league liga.csv");
  ASSERT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(presets::Kolejnosc(katalog_, "liga"), presets::ba);
  EXPECT_EQ(ReadFile(katalog_ / "punktomat.ini"), przed);
  // Without the preset the file's own settings decide again.
  ASSERT_EQ(Uruchom("liga.csv").status, 0);
  EXPECT_EQ(presets::Kolejnosc(katalog_, "liga"), presets::ab);

  for (const char* zle : {"--regulamin nieznany liga.csv", "--regulamin"}) {
    SCOPED_TRACE(zle);
    const RunResult z = Uruchom(zle);
    EXPECT_EQ(z.status, 1);
    EXPECT_NE(z.err, "");
  }
}

TEST_F(CliTest, RealSeasonsWithTheirPresetAndDefaultSettings) {
  for (const auto& [sezon, regulamin] :
       {std::pair{"eng-2011-12", "premier-league"}, std::pair{"esp-2006-07", "la-liga"}}) {
    SCOPED_TRACE(sezon);
    const fs::path zrodlo = PUNKTOMAT_LEAGUES_DIR;
    fs::remove(katalog_ / "punktomat.ini");
    fs::copy_file(zrodlo / (std::string(sezon) + ".csv"), katalog_ / (std::string(sezon) + ".csv"),
                  fs::copy_options::overwrite_existing);
    const RunResult w = Uruchom(std::string("--regulamin ") + regulamin + " " + sezon + ".csv");
    ASSERT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(presets::Kolejnosc(katalog_, sezon), Linie(ReadFile(zrodlo / (std::string(sezon) + ".expected"))));
  }
}

TEST_F(CliTest, TheMiniTableOrderDecidesAndShowsItsColumnsInThatOrder) {
  // All drawn; among the three C scored 5 (3 away), A 3 (none), B 2 (2).
  WriteFile(katalog_ / "liga.csv", "A;;0-0;3-3\nB;0-0;;0-0\nC;0-0;2-2;\n");
  Ustawienia(
      "kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce_dla_3 = 1\n"
      "kryterium_bramek_zdobytych_w_minitabelce_dla_3 = 1\nkolejnosc_minitabeli = bramki_zdobyte\n",
      "wynik_jako_tabela_standardowa = 0\nwynik_jako_tabela_pelna = 0\n");
  const RunResult w = Uruchom("--wyjasnij liga.csv");
  ASSERT_EQ(w.status, 0) << w.err;
  EXPECT_NE(w.out.find("     M P RB BZ Z ZW  m p bz rb bzw\n 1 C"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("\n 2 A"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("      M P BZ RB BZW\n"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("bramki zdobyte: C 5, A 3, B 2, więc kolejność: C, A, B."), std::string::npos) << w.out;
  EXPECT_NE(ReadFile(katalog_ / "Tabele" / "liga_istotna.csv")
                .find(";mb punkty;mb bramki zdobyte;mb różnica bramek;mb bramki zdobyte wyjazd\n"),
            std::string::npos);
  // The fixed order: away goals before goals scored, B second.
  Ustawienia(
      "kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce_dla_3 = 1\n"
      "kryterium_bramek_zdobytych_w_minitabelce_dla_3 = 1\n",
      "wynik_jako_tabela_standardowa = 0\nwynik_jako_tabela_pelna = 0\n");
  const RunResult stala = Uruchom("liga.csv");
  ASSERT_EQ(stala.status, 0) << stala.err;
  EXPECT_NE(stala.out.find("  m p rb bzw bz\n 1 C"), std::string::npos) << stala.out;
  EXPECT_NE(stala.out.find("\n 2 B"), std::string::npos) << stala.out;
}

TEST_F(CliTest, TheExplanationNamesTheNewerCriteria) {
  // Level on points and goals scored; B conceded fewer.
  WriteFile(katalog_ / "liga.csv", "A;;0-0;20-15\nB;0-0;;20-10\nC;0-0;0-0;\n");
  const RunResult w = Uruchom("--wyjasnij --regulamin anglia-1992-1999 liga.csv");
  ASSERT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(presets::Kolejnosc(katalog_, "liga"), (std::vector<std::string>{"B", "A", "C"}));
  EXPECT_NE(w.out.find("bramki zdobyte: po 20, bez rozstrzygnięcia."), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("mniej bramek straconych (bramki stracone ze znakiem minus): -10 wobec -15, więc B wyżej."),
            std::string::npos)
      << w.out;
}

}  // namespace punktomat::cli
