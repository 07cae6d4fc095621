// Hostile files and a hostile working directory, through the built program:
// every case ends with the error report or a Polish message, the right exit
// status, no half-written table file and no change to files it must not touch.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/program_run.h"

namespace punktomat::app {

namespace fs = std::filesystem;

namespace {

using namespace punktomat::testing;

constexpr const char* tylko_standardowa =
    "[Tabele]\nwynik_jako_tabela_istotna = 0\nwynik_jako_tabela_standardowa = 1\nwynik_jako_tabela_pelna = 0\n";
constexpr const char* dwie_druzyny = "A;;1-0\nB;0-1;\n";
constexpr const char* stara_tabela = "stara tabela\n";

class Faults : public ProgramTest {
 protected:
  // Everything below Tabele, relative, sorted.
  std::vector<std::string> Zawartosc(const fs::path& folder) {
    std::vector<std::string> nazwy;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      nazwy.push_back(fs::relative(it->path(), folder).string());
    }
    std::sort(nazwy.begin(), nazwy.end());
    return nazwy;
  }
};

// An n-team league of made-up results, large enough that its tables take a
// while to write.
std::string DuzaLiga(int n) {
  std::string t;
  for (int h = 0; h < n; ++h) {
    t += "D" + std::to_string(h);
    for (int a = 0; a < n; ++a) {
      t += ';';
      if (a != h) {
        t += std::to_string((h * 7 + a) % 5) + '-' + std::to_string((a * 3 + h) % 4);
      }
    }
    t += '\n';
  }
  return t;
}

bool Tymczasowy(const std::string& nazwa) { return nazwa.starts_with(".punktomat-") && nazwa.ends_with(".tmp"); }

void SprawdzRaport(const RunResult& w, const std::string& komorka) {
  EXPECT_EQ(w.status, 2) << w.err;
  const auto linie = Linie(w.out);
  ASSERT_EQ(linie.size(), 5u) << w.out.substr(0, 500);
  EXPECT_EQ(linie[1], "liga.csv");
  EXPECT_EQ(linie[2], "Błąd przy odczytywaniu pliku.");
  EXPECT_EQ(linie[4], "Prawdopodobna lokalizacja błędu: komórka " + komorka);
}

// ---- The output folder

TEST_F(Faults, OutputFolderUnusableGivesStatus3AndTheTableInThePane) {
  struct Przypadek {
    const char* nazwa;
    void (*przygotuj)(const fs::path& katalog);
  };
  const Przypadek przypadki[] = {
      // Gone after start-up, as when it is removed while the program runs:
      // a link to a folder that does not exist stops start-up from creating it.
      // (A link is refused before any file is tried: the last line names the folder.)
      {"missing", [](const fs::path& k) { fs::create_directory_symlink(k / "usuniety", k / "Tabele"); }},
      {"a file in its place", [](const fs::path& k) { WriteFile(k / "Tabele", "to nie folder"); }},
      // A directory where the table file should go: the rename onto it fails.
      {"a folder in place of the table file",
       [](const fs::path& k) { fs::create_directories(k / "Tabele" / "liga_standardowa.txt"); }},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    TearDown();
    SetUp();
    WriteFile(katalog_ / "punktomat.ini", tylko_standardowa);
    WriteFile(katalog_ / "liga.csv", dwie_druzyny);
    p.przygotuj(katalog_);
    const RunResult w = Uruchom("liga.csv");
    EXPECT_EQ(w.status, 3);
    const auto linie = Linie(w.out);
    ASSERT_GE(linie.size(), 6u) << w.out;
    EXPECT_EQ(linie[3], " 1 A 2 6  2: 0 2—0—0");
    EXPECT_NE(w.out.find(std::string(p.nazwa) == "missing" ? "Nie można zapisać plików w katalogu ./Tabele."
                                                            : "Nie można zapisać pliku ./Tabele/liga_standardowa.txt."),
              std::string::npos)
        << w.out;
    EXPECT_NE(w.err, "");
    EXPECT_EQ(ReadFile(katalog_ / "punktomat.ini"), tylko_standardowa);
    EXPECT_FALSE(fs::exists(katalog_ / "usuniety"));
  }
  // Only the third case has a folder: the .csv file is complete, nothing else was left behind.
  EXPECT_EQ(Zawartosc(katalog_ / "Tabele"), (std::vector<std::string>{"liga_standardowa.csv", "liga_standardowa.txt"}));
  EXPECT_EQ(Linie(ReadFile(katalog_ / "Tabele" / "liga_standardowa.csv")).size(), 3u);
}

TEST_F(Faults, OutputFolderNotWritable) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root writes into a read-only folder; the file-in-its-place case covers the failure";
  }
  WriteFile(katalog_ / "punktomat.ini", tylko_standardowa);
  WriteFile(katalog_ / "liga.csv", dwie_druzyny);
  fs::create_directory(katalog_ / "Tabele");
  WriteFile(katalog_ / "Tabele" / "liga_standardowa.txt", stara_tabela);
  fs::permissions(katalog_ / "Tabele", fs::perms::owner_read | fs::perms::owner_exec);
  const RunResult w = Uruchom("liga.csv");
  EXPECT_EQ(w.status, 3);
  EXPECT_NE(w.out.find("Nie można zapisać pliku ./Tabele/liga_standardowa.csv."), std::string::npos) << w.out;
  EXPECT_EQ(ReadFile(katalog_ / "Tabele" / "liga_standardowa.txt"), stara_tabela);
  EXPECT_EQ(Zawartosc(katalog_ / "Tabele"), std::vector<std::string>{"liga_standardowa.txt"});
}

// ---- Modes of table files

// A table file keeps its mode; one the user may not write is left alone and
// counts as a failed file; a new one gets the usual mode under the umask.
TEST_F(Faults, TableFileModes) {
  struct Przypadek {
    const char* nazwa;
    int przed;  // mode of the old file, -1 for none
    int status;
    int po;
    bool zastapiony;
  };
  const mode_t umaska = 027;
  const Przypadek przypadki[] = {
      {"read-only 0444", 0444, 3, 0444, false},  {"owner only read-only 0400", 0400, 3, 0400, false},
      {"private 0600", 0600, 0, 0600, true},     {"group-readable 0640", 0640, 0, 0640, true},
      {"new file", -1, 0, 0666 & ~umaska, true},
  };
  const mode_t stara_umaska = ::umask(umaska);
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    TearDown();
    SetUp();
    WriteFile(katalog_ / "punktomat.ini", tylko_standardowa);
    WriteFile(katalog_ / "liga.csv", dwie_druzyny);
    const fs::path txt = katalog_ / "Tabele" / "liga_standardowa.txt";
    fs::create_directory(katalog_ / "Tabele");
    if (p.przed >= 0) {
      WriteFile(txt, stara_tabela);
      ASSERT_EQ(::chmod(txt.c_str(), static_cast<mode_t>(p.przed)), 0);
    }
    const RunResult w = Uruchom("liga.csv");
    EXPECT_EQ(w.status, p.status) << w.err;
    struct stat st {};
    ASSERT_EQ(::stat(txt.c_str(), &st), 0);
    EXPECT_EQ(static_cast<int>(st.st_mode & 07777), p.po);
    EXPECT_EQ(ReadFile(txt) == stara_tabela, !p.zastapiony);
    EXPECT_EQ(w.out.find("Nie można zapisać pliku ./Tabele/liga_standardowa.txt.") != std::string::npos, !p.zastapiony)
        << w.out;
    // The .csv file is written either way, and no temporary file is left.
    EXPECT_EQ(Zawartosc(katalog_ / "Tabele"),
              (std::vector<std::string>{"liga_standardowa.csv", "liga_standardowa.txt"}));
  }
  ::umask(stara_umaska);
}

// ---- Standard output that cannot take the tables

TEST_F(Faults, StandardOutputFailureGivesStatus4AndTheFilesAreWritten) {
  WriteFile(katalog_ / "punktomat.ini", "[Tabele]\nwynik_jako_posortowana_tabela_krzyzowa = 1\n");
  WriteFile(katalog_ / "liga.csv", DuzaLiga(300));
  struct Przypadek {
    const char* nazwa;
    std::string polecenie;
    const char* powod;
  };
  const std::string exe = std::string("'") + PUNKTOMAT_EXE + "'";
  const Przypadek przypadki[] = {
      {"a full disk", exe + " liga.csv >/dev/full 2>err.txt; echo $? >status.txt", "brak miejsca na dysku"},
      // The reader stops after one byte; the program goes on writing into the
      // closed pipe, far more than the pipe holds.
      {"a closed pipe", "(" + exe + " liga.csv 2>err.txt; echo $? >status.txt) | head -c 1 >/dev/null",
       "odbiorca danych zakończył odczyt"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    fs::remove_all(katalog_ / "Tabele");
    const std::string polecenie = "cd '" + katalog_.string() + "' && " + p.polecenie;
    ASSERT_EQ(std::system(polecenie.c_str()), 0);
    EXPECT_EQ(ReadFile(katalog_ / "status.txt"), "4\n");
    EXPECT_EQ(ReadFile(katalog_ / "err.txt"),
              std::string("Nie udało się wypisać tabel na standardowe wyjście (") + p.powod + ").\n");
    const auto pliki = Zawartosc(katalog_ / "Tabele");
    EXPECT_EQ(pliki.size(), 8u);
    EXPECT_TRUE(std::none_of(pliki.begin(), pliki.end(), Tymczasowy));
    EXPECT_EQ(Linie(ReadFile(katalog_ / "Tabele" / "liga_krzyżowa.csv")).size(), 301u);
  }
}

// ---- Temporary files of killed runs

TEST_F(Faults, AKilledRunsTemporaryFileIsRemovedByALaterRunOnceOld) {
  WriteFile(katalog_ / "liga.csv", DuzaLiga(1000));
  // The run is stopped the moment a table file of it is half written, and
  // killed if that file is still there once it stands still.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int nic = ::open("/dev/null", O_RDWR);
    ::dup2(nic, 0);
    ::dup2(nic, 1);
    ::dup2(nic, 2);
    if (::chdir(katalog_.c_str()) == 0) {
      ::execl(PUNKTOMAT_EXE, PUNKTOMAT_EXE, "liga.csv", static_cast<char*>(nullptr));
    }
    ::_exit(127);
  }
  std::vector<std::string> pozostale;
  const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int status = 0;
  while (pozostale.empty() && std::chrono::steady_clock::now() < koniec && ::waitpid(pid, &status, WNOHANG) == 0) {
    for (const std::string& n : Zawartosc(katalog_ / "Tabele")) {
      if (Tymczasowy(n)) {
        pozostale.push_back(n);
      }
    }
    if (pozostale.empty()) {
      ::usleep(200);
      continue;
    }
    ::kill(pid, SIGSTOP);
    ::waitpid(pid, &status, WUNTRACED);
    if (!fs::exists(katalog_ / "Tabele" / pozostale[0])) {
      // Renamed into place between the look and the stop.
      pozostale.clear();
      ::kill(pid, SIGCONT);
    }
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  ASSERT_FALSE(pozostale.empty()) << "the run never made a temporary file";
  ASSERT_TRUE(fs::exists(katalog_ / "Tabele" / pozostale[0]));

  // Left an hour ago; beside it a young one (a run still writing) and old
  // files of other names, which are not ours.
  const auto cofnij = [&](const std::string& nazwa) {
    const timespec czasy[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (katalog_ / "Tabele" / nazwa).c_str(), czasy, 0), 0);
  };
  cofnij(pozostale[0]);
  const std::vector<std::string> obce = {".punktomat-abc.tmp", ".punktomat-ABCDEFGH.tmp", "punktomat-abcdefgh.tmp",
                                         ".punktomat-abcdefgh.tmp.txt", "notatki.tmp"};
  for (const std::string& n : obce) {
    WriteFile(katalog_ / "Tabele" / n, "x");
    cofnij(n);
  }
  WriteFile(katalog_ / "Tabele" / ".punktomat-mlody000.tmp", "x");
  fs::create_symlink(pozostale[0], katalog_ / "Tabele" / ".punktomat-lacze000.tmp");
  ASSERT_EQ(::utimensat(AT_FDCWD, (katalog_ / "Tabele" / ".punktomat-lacze000.tmp").c_str(),
                        std::array<timespec, 2>{timespec{0, 0}, timespec{0, 0}}.data(), AT_SYMLINK_NOFOLLOW),
            0);

  WriteFile(katalog_ / "liga.csv", dwie_druzyny);
  const RunResult w = Uruchom("liga.csv");
  EXPECT_EQ(w.status, 0) << w.err;
  const auto pliki = Zawartosc(katalog_ / "Tabele");
  EXPECT_EQ(std::count(pliki.begin(), pliki.end(), pozostale[0]), 0);
  for (const std::string& n : obce) {
    EXPECT_TRUE(fs::exists(katalog_ / "Tabele" / n)) << n;
  }
  EXPECT_TRUE(fs::exists(katalog_ / "Tabele" / ".punktomat-mlody000.tmp"));
  EXPECT_TRUE(fs::is_symlink(katalog_ / "Tabele" / ".punktomat-lacze000.tmp"));
}

// ---- Control characters in team names

// Names holding terminal sequences, a right-to-left override and a quoted line
// break give exactly the tables of the names with each control shown as a
// space and the direction controls dropped: every file, every pane line,
// every width.
TEST_F(Faults, ControlCharactersInNamesAreShownAsSpaces) {
  const std::string surowe =
      "\"A\x1b[2J\x1b]0;tytul\x07\";;1-0;2-2;0-1\n"
      "\xe2\x80\xae\xe2\x81\xa6"
      "B\xe2\x81\xa9\xc2\x9b\x7f;0-1;;3-1;1-1\n"
      "\"Or\nze\r\n\tl\";1-1;0-0;;2-0\n"
      "\xe2\x80\xaa"
      "D\xe2\x80\xac\xc2\x85;2-0;0-0;1-0;\n";
  const std::string pokazane =
      "\"A [2J ]0;tytul \";;1-0;2-2;0-1\n"
      "B  ;0-1;;3-1;1-1\n"
      "Or ze   l;1-1;0-0;;2-0\n"
      "D ;2-0;0-0;1-0;\n";
  const std::string ini = "[Tabele]\nwynik_jako_posortowana_tabela_krzyzowa = 1\n";
  const auto tabele = [&](const std::string& liga) {
    TearDown();
    SetUp();
    WriteFile(katalog_ / "punktomat.ini", ini);
    WriteFile(katalog_ / "liga.csv", liga);
    const RunResult w = Uruchom("liga.csv");
    EXPECT_EQ(w.status, 0) << w.err;
    std::string wszystko = w.out;
    for (const std::string& n : Zawartosc(katalog_ / "Tabele")) {
      wszystko += "\n== " + n + "\n" + ReadFile(katalog_ / "Tabele" / n);
    }
    return wszystko;
  };
  const std::string z_surowych = tabele(surowe);
  EXPECT_EQ(z_surowych, tabele(pokazane));
  EXPECT_EQ(z_surowych.find('\x1b'), std::string::npos);
  EXPECT_EQ(z_surowych.find("\xe2\x80\xae"), std::string::npos);
  EXPECT_NE(z_surowych.find("\n 4 Or ze   l       6 "), std::string::npos) << z_surowych;
}

// ---- punktomat.ini

TEST_F(Faults, SettingsFileReadOnlyIsUsedAndLeftAlone) {
  const std::string ini = std::string(tylko_standardowa) + "[Oznaczenia]\nseparator_danych_w_pliku_csv_z_danymi = ,\n";
  WriteFile(katalog_ / "punktomat.ini", ini);
  fs::permissions(katalog_ / "punktomat.ini", fs::perms::owner_read | fs::perms::group_read);
  WriteFile(katalog_ / "liga.csv", "A,,1-0\nB,0-1,\n");
  const RunResult w = Uruchom("liga.csv");
  EXPECT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(Linie(w.out).size(), 5u) << w.out;
  EXPECT_EQ(ReadFile(katalog_ / "punktomat.ini"), ini);
  EXPECT_EQ(fs::status(katalog_ / "punktomat.ini").permissions(), fs::perms::owner_read | fs::perms::group_read);
}

TEST_F(Faults, SettingsFileUnreadableFallsBackToDefaultsWithAPolishMessage) {
  const char naglowek[] =
      "\x7f"
      "ELF\x02\x01\x01\0\0\0[Kryteria]\xff\xfe\n=\n[\n";
  std::string smieci(naglowek, sizeof naglowek - 1);
  for (int i = 0; i < 4096; ++i) {
    smieci += static_cast<char>((i * 131 + 7) % 256);
  }
  struct Przypadek {
    const char* nazwa;
    void (*przygotuj)(const fs::path& ini, const std::string& smieci);
  };
  const Przypadek przypadki[] = {
      {"a directory", [](const fs::path& ini, const std::string&) { fs::create_directory(ini); }},
      {"binary junk", [](const fs::path& ini, const std::string& s) { WriteFile(ini, s); }},
      {"a link to /dev/zero", [](const fs::path& ini, const std::string&) { fs::create_symlink("/dev/zero", ini); }},
      {"a FIFO", [](const fs::path& ini, const std::string&) { ASSERT_EQ(::mkfifo(ini.c_str(), 0644), 0); }},
      {"a link to nothing", [](const fs::path& ini, const std::string&) { fs::create_symlink("nic.ini", ini); }},
      {"larger than 1 MiB",
       [](const fs::path& ini, const std::string&) { WriteFile(ini, "[Tabele]\n" + std::string(2 << 20, ';')); }},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    TearDown();
    SetUp();
    const fs::path ini = katalog_ / "punktomat.ini";
    p.przygotuj(ini, smieci);
    WriteFile(katalog_ / "liga.csv", dwie_druzyny);
    const auto rodzaj = fs::symlink_status(ini).type();
    const std::string przed = fs::is_regular_file(fs::symlink_status(ini)) ? ReadFile(ini) : "";
    const RunResult w = Uruchom("liga.csv");
    EXPECT_EQ(w.status, 0) << w.err;
    EXPECT_NE(w.err.find("punktomat.ini"), std::string::npos) << w.err;
    // The command line never saves: its note promises no copy "before saving".
    EXPECT_EQ(w.err.find(".bak"), std::string::npos) << w.err;
    // The defaults: essential, standard and full tables, each in .txt and .csv.
    EXPECT_EQ(Zawartosc(katalog_ / "Tabele").size(), 6u);
    EXPECT_EQ(fs::symlink_status(ini).type(), rodzaj);
    if (fs::is_directory(ini)) {
      EXPECT_TRUE(fs::is_empty(ini));
    } else if (rodzaj == fs::file_type::regular) {
      EXPECT_EQ(ReadFile(ini), przed);
    }
    EXPECT_FALSE(fs::exists(katalog_ / "punktomat.ini.bak"));
    EXPECT_FALSE(fs::exists(katalog_ / "nic.ini"));
  }
}

// ---- Hostile cross tables

TEST_F(Faults, HostileFilesEndInTheErrorReport) {
  struct Przypadek {
    const char* nazwa;
    std::string plik;
    std::string oznaczenia;  // lines of [Oznaczenia]
    const char* komorka;
    const char* szczegol;  // part of the reason on standard error, or ""
  };
  const std::string milion(5 << 20, '1');
  const std::string cyfry(10000, '9');
  const Przypadek przypadki[] = {
      {"a 5 MB result cell", "A;;" + milion + "-0\nB;0-1;\n", "", "B1", ""},
      {"10 000-digit goals", "A;;1-0\nB;" + cyfry + "-1;\n", "", "A2", ""},
      {"NUL inside a result", std::string("A;;1\0-0\nB;0-1;\n", 15), "", "B1", ""},
      {"only line breaks", "\n\n\n", "", "V1", ""},
      {"only CR LF line breaks", "\r\n\r\n", "", "U1", ""},
      {"an unterminated quote", "A;;1-0\nB;\"0-1;\n", "", "A2", ""},
      {"utf-8-sig: 0xFF", "A\xff;;1-0\nB;0-1;\n", "", "@0", "utf-8-sig"},
      {"utf-8-sig: a cut sequence", "A;;1-0\nB;0-1;\xc5", "", "@0", "utf-8-sig"},
      {"windows-1250: 0x81", "A\x81;;1-0\nB;0-1;\n", "kodowanie_znakow = windows-1250\n", "@0", "windows-1250"},
      {"windows-1251: 0x98", "A\x98;;1-0\nB;0-1;\n", "kodowanie_znakow = windows-1251\n", "@0", "windows-1251"},
      {"windows-1252: 0x81", "A\x81;;1-0\nB;0-1;\n", "kodowanie_znakow = windows-1252\n", "@0", "windows-1252"},
      {"windows-1257: 0xA1", "A\xa1;;1-0\nB;0-1;\n", "kodowanie_znakow = windows-1257\n", "@0", "windows-1257"},
      {"ascii: 0x80", "A\x80;;1-0\nB;0-1;\n", "kodowanie_znakow = ascii\n", "@0", "ascii"},
      {"5001 teams",
       [] {
         std::string s;
         for (int i = 0; i < 5001; ++i) {
           s += "T\n";
         }
         return s;
       }(),
       "", "@0", "5000"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    const std::string ini = std::string(tylko_standardowa) + "[Oznaczenia]\n" + p.oznaczenia;
    WriteFile(katalog_ / "punktomat.ini", ini);
    fs::create_directories(katalog_ / "Tabele");
    WriteFile(katalog_ / "Tabele" / "liga_standardowa.txt", stara_tabela);
    WriteFile(katalog_ / "liga.csv", p.plik);
    const RunResult w = Uruchom("liga.csv");
    SprawdzRaport(w, p.komorka);
    EXPECT_NE(w.err.find(p.szczegol), std::string::npos) << w.err;
    EXPECT_EQ(Zawartosc(katalog_ / "Tabele"), std::vector<std::string>{"liga_standardowa.txt"});
    EXPECT_EQ(ReadFile(katalog_ / "Tabele" / "liga_standardowa.txt"), stara_tabela);
    EXPECT_EQ(ReadFile(katalog_ / "punktomat.ini"), ini);
  }
}

TEST_F(Faults, OddButValidFilesMakeTables) {
  struct Przypadek {
    const char* nazwa;
    std::string plik;
    std::string pierwszy_wiersz;  // first row of the standard table's .csv file
    std::size_t wierszy;          // records of that file
  };
  const std::string dlugi(5 << 20, ';');
  const std::string zera(10000, '0');
  const std::string nazwa = std::string(5 << 20, 'N');
  const Przypadek przypadki[] = {
      {"a 5 MB line of empty fields", "A;;1-0" + dlugi + "\nB;0-1;\n", "1;A;2;6;2;0;2;0;0", 3},
      {"a 5 MB team name", nazwa + ";;1-0\nB;0-1;\n", "1;" + nazwa + ";2;6;2;0;2;0;0", 3},
      {"10 000 leading zeros", "A;;" + zera + "3-1\nB;0-1;\n", "1;A;2;6;4;1;2;0;0", 3},
      {"a 10 000-digit ranking", "A;;1-0;" + std::string(10000, '7') + "\nB;0-1;\n", "1;A;2;6;2;0;2;0;0", 3},
      // Control characters in a name are shown as spaces.
      {"a NUL inside a name", std::string("A\0B;;1-0\nB;0-1;\n", 16), "1;A B;2;6;2;0;2;0;0", 3},
      {"NUL bytes only", std::string(100, '\0'), "1;" + std::string(100, ' ') + ";0;0;0;0;0;0;0", 2},
      {"a lone byte-order mark", "\xef\xbb\xbf", "", 1},
      // One team whose quoted name holds the rest of the file, its line breaks
      // shown as spaces so the row stays one row.
      {"an unterminated quote swallowing the file", "\"A;;1-0\nB;0-1;\n", "1;\"A;;1-0 B;0-1; \";0;0;0;0;0;0;0", 2},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    WriteFile(katalog_ / "punktomat.ini", tylko_standardowa);
    WriteFile(katalog_ / "liga.csv", p.plik);
    const RunResult w = Uruchom("liga.csv");
    EXPECT_EQ(w.status, 0) << w.err.substr(0, 500);
    const auto rekordy = Linie(ReadFile(katalog_ / "Tabele" / "liga_standardowa.csv"));
    ASSERT_EQ(rekordy.size(), p.wierszy);
    if (!p.pierwszy_wiersz.empty()) {
      EXPECT_TRUE(rekordy[1] == p.pierwszy_wiersz) << rekordy[1].substr(0, 100);
    }
    EXPECT_EQ(Zawartosc(katalog_ / "Tabele"),
              (std::vector<std::string>{"liga_standardowa.csv", "liga_standardowa.txt"}));
  }
}

// iso-8859-1, iso-8859-2 and mac_latin2 define every byte, so no input fails
// to decode. What can fail is writing back in the same encoding: the em dash
// of the text tables has no code in either ISO part.
TEST_F(Faults, OutputEncodingThatCannotHoldTheTable) {
  for (const std::string kodowanie : {"iso-8859-1", "iso-8859-2"}) {
    SCOPED_TRACE(kodowanie);
    TearDown();
    SetUp();
    WriteFile(katalog_ / "punktomat.ini", std::string(tylko_standardowa) + "[Oznaczenia]\nkodowanie_znakow = " +
                                              kodowanie + "\ntakie_samo_kodowanie_wynikowe = 1\n");
    WriteFile(katalog_ / "liga.csv", "A\x81\xff;;1-0\nB;0-1;\n");
    fs::create_directories(katalog_ / "Tabele");
    WriteFile(katalog_ / "Tabele" / "liga_standardowa.txt", stara_tabela);
    const RunResult w = Uruchom("liga.csv");
    EXPECT_EQ(w.status, 3);
    EXPECT_NE(w.out.find("Nie można zapisać pliku ./Tabele/liga_standardowa.txt."), std::string::npos) << w.out;
    EXPECT_EQ(ReadFile(katalog_ / "Tabele" / "liga_standardowa.txt"), stara_tabela);
    for (const auto& plik : Zawartosc(katalog_ / "Tabele")) {
      EXPECT_TRUE(plik == "liga_standardowa.txt" || plik == "liga_standardowa.csv") << plik;
    }
  }
}

TEST_F(Faults, MacLatin2ReadsAndWritesBackEveryByte) {
  std::string nazwa;
  for (int b = 0x80; b <= 0xff; ++b) {
    nazwa += static_cast<char>(b);
  }
  WriteFile(katalog_ / "punktomat.ini", std::string(tylko_standardowa) +
                                            "zapis_wyniku_do_pliku_txt = 0\n[Oznaczenia]\nkodowanie_znakow = "
                                            "mac_latin2\ntakie_samo_kodowanie_wynikowe = 1\n");
  WriteFile(katalog_ / "liga.csv", nazwa + ";;1-0\nB;0-1;\n");
  const RunResult w = Uruchom("liga.csv");
  EXPECT_EQ(w.status, 0) << w.err;
  const auto rekordy = Linie(ReadFile(katalog_ / "Tabele" / "liga_standardowa.csv"));
  ASSERT_EQ(rekordy.size(), 3u);
  // Every byte but the no-break space (0xCA), which a name reads as a space.
  std::replace(nazwa.begin(), nazwa.end(), '\xCA', ' ');
  EXPECT_TRUE(rekordy[1] == "1;" + nazwa + ";2;6;2;0;2;0;0");
}

// ---- Size limits

TEST_F(Faults, FileFarLargerThanAnyLeagueIsRefusedQuickly) {
  WriteFile(katalog_ / "punktomat.ini", tylko_standardowa);
  {
    // 200 MB without writing them: a sparse file reads as NUL bytes.
    std::ofstream f(katalog_ / "liga.csv", std::ios::binary);
    f << dwie_druzyny;
  }
  fs::resize_file(katalog_ / "liga.csv", 200u << 20);
  const auto start = std::chrono::steady_clock::now();
  const RunResult w = Uruchom("liga.csv");
  const auto sekundy = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  SprawdzRaport(w, "@0");
  EXPECT_NE(w.err.find("64 MiB"), std::string::npos) << w.err;
  EXPECT_LT(sekundy, 20.0);
  EXPECT_TRUE(Zawartosc(katalog_ / "Tabele").empty());
}

}  // namespace

}  // namespace punktomat::app
