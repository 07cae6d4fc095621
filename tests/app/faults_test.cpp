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

constexpr const char* kOnlyStandard =
    "[Tabele]\nwynik_jako_tabela_istotna = 0\nwynik_jako_tabela_standardowa = 1\nwynik_jako_tabela_pelna = 0\n";
constexpr const char* kTwoTeams = "A;;1-0\nB;0-1;\n";
constexpr const char* kOldTable = "stara tabela\n";

class Faults : public ProgramTest {
 protected:
  // Everything below Tabele, relative, sorted.
  std::vector<std::string> contents(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      names.push_back(fs::relative(it->path(), folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

// An n-team league of made-up results, large enough that its tables take a
// while to write.
std::string large_league(int n) {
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

bool temporary(const std::string& name) { return name.starts_with(".punktomat-") && name.ends_with(".tmp"); }

void check_report(const RunResult& w, const std::string& cell) {
  EXPECT_EQ(w.status, 2) << w.err;
  const auto lines = split_lines(w.out);
  ASSERT_EQ(lines.size(), 5u) << w.out.substr(0, 500);
  EXPECT_EQ(lines[1], "liga.csv");
  EXPECT_EQ(lines[2], "Błąd przy odczytywaniu pliku.");
  EXPECT_EQ(lines[4], "Prawdopodobna lokalizacja błędu: komórka " + cell);
}

// ---- The output folder

TEST_F(Faults, OutputFolderUnusableGivesStatus3AndTheTableInThePane) {
  struct Case {
    const char* name;
    void (*prepare)(const fs::path& directory);
  };
  const Case cases[] = {
      // Gone after start-up, as when it is removed while the program runs:
      // a link to a folder that does not exist stops start-up from creating it.
      // (A link is refused before any file is tried: the last line names the folder.)
      {"missing", [](const fs::path& k) { fs::create_directory_symlink(k / "usuniety", k / "Tabele"); }},
      {"a file in its place", [](const fs::path& k) { write_file(k / "Tabele", "to nie folder"); }},
      // A directory where the table file should go: the rename onto it fails.
      {"a folder in place of the table file",
       [](const fs::path& k) { fs::create_directories(k / "Tabele" / "liga_standardowa.txt"); }},
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(p.name);
    TearDown();
    SetUp();
    write_file(directory_ / "punktomat.ini", kOnlyStandard);
    write_file(directory_ / "liga.csv", kTwoTeams);
    p.prepare(directory_);
    const RunResult w = start_run("liga.csv");
    EXPECT_EQ(w.status, 3);
    const auto lines = split_lines(w.out);
    ASSERT_GE(lines.size(), 6u) << w.out;
    EXPECT_EQ(lines[3], " 1 A 2 6  2: 0 2—0—0");
    EXPECT_NE(w.out.find(std::string(p.name) == "missing" ? "Nie można zapisać plików w katalogu ./Tabele."
                                                            : "Nie można zapisać pliku ./Tabele/liga_standardowa.txt."),
              std::string::npos)
        << w.out;
    EXPECT_NE(w.err, "");
    EXPECT_EQ(read_file(directory_ / "punktomat.ini"), kOnlyStandard);
    EXPECT_FALSE(fs::exists(directory_ / "usuniety"));
  }
  // Only the third case has a folder: the .csv file is complete, nothing else was left behind.
  EXPECT_EQ(contents(directory_ / "Tabele"), (std::vector<std::string>{"liga_standardowa.csv", "liga_standardowa.txt"}));
  EXPECT_EQ(split_lines(read_file(directory_ / "Tabele" / "liga_standardowa.csv")).size(), 3u);
}

TEST_F(Faults, OutputFolderNotWritable) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root writes into a read-only folder; the file-in-its-place case covers the failure";
  }
  write_file(directory_ / "punktomat.ini", kOnlyStandard);
  write_file(directory_ / "liga.csv", kTwoTeams);
  fs::create_directory(directory_ / "Tabele");
  write_file(directory_ / "Tabele" / "liga_standardowa.txt", kOldTable);
  fs::permissions(directory_ / "Tabele", fs::perms::owner_read | fs::perms::owner_exec);
  const RunResult w = start_run("liga.csv");
  EXPECT_EQ(w.status, 3);
  EXPECT_NE(w.out.find("Nie można zapisać pliku ./Tabele/liga_standardowa.csv."), std::string::npos) << w.out;
  EXPECT_EQ(read_file(directory_ / "Tabele" / "liga_standardowa.txt"), kOldTable);
  EXPECT_EQ(contents(directory_ / "Tabele"), std::vector<std::string>{"liga_standardowa.txt"});
}

// ---- Modes of table files

// A table file keeps its mode; one the user may not write is left alone and
// counts as a failed file; a new one gets the usual mode under the umask.
TEST_F(Faults, TableFileModes) {
  struct Case {
    const char* name;
    int before;  // mode of the old file, -1 for none
    int status;
    int after;
    bool replaced;
  };
  const mode_t umask_value = 027;
  const Case cases[] = {
      {"read-only 0444", 0444, 3, 0444, false},  {"owner only read-only 0400", 0400, 3, 0400, false},
      {"private 0600", 0600, 0, 0600, true},     {"group-readable 0640", 0640, 0, 0640, true},
      {"new file", -1, 0, 0666 & ~umask_value, true},
  };
  const mode_t old_umask = ::umask(umask_value);
  for (const Case& p : cases) {
    SCOPED_TRACE(p.name);
    TearDown();
    SetUp();
    write_file(directory_ / "punktomat.ini", kOnlyStandard);
    write_file(directory_ / "liga.csv", kTwoTeams);
    const fs::path txt = directory_ / "Tabele" / "liga_standardowa.txt";
    fs::create_directory(directory_ / "Tabele");
    if (p.before >= 0) {
      write_file(txt, kOldTable);
      ASSERT_EQ(::chmod(txt.c_str(), static_cast<mode_t>(p.before)), 0);
    }
    const RunResult w = start_run("liga.csv");
    EXPECT_EQ(w.status, p.status) << w.err;
    struct stat st {};
    ASSERT_EQ(::stat(txt.c_str(), &st), 0);
    EXPECT_EQ(static_cast<int>(st.st_mode & 07777), p.after);
    EXPECT_EQ(read_file(txt) == kOldTable, !p.replaced);
    EXPECT_EQ(w.out.find("Nie można zapisać pliku ./Tabele/liga_standardowa.txt.") != std::string::npos, !p.replaced)
        << w.out;
    // The .csv file is written either way, and no temporary file is left.
    EXPECT_EQ(contents(directory_ / "Tabele"),
              (std::vector<std::string>{"liga_standardowa.csv", "liga_standardowa.txt"}));
  }
  ::umask(old_umask);
}

// ---- Standard output that cannot take the tables

TEST_F(Faults, StandardOutputFailureGivesStatus4AndTheFilesAreWritten) {
  write_file(directory_ / "punktomat.ini", "[Tabele]\nwynik_jako_posortowana_tabela_krzyzowa = 1\n");
  write_file(directory_ / "liga.csv", large_league(300));
  struct Case {
    const char* name;
    std::string command;
    const char* reason;
  };
  const std::string exe = std::string("'") + PUNKTOMAT_EXE + "'";
  const Case cases[] = {
      {"a full disk", exe + " liga.csv >/dev/full 2>err.txt; echo $? >status.txt", "brak miejsca na dysku"},
      // The reader stops after one byte; the program goes on writing into the
      // closed pipe, far more than the pipe holds.
      {"a closed pipe", "(" + exe + " liga.csv 2>err.txt; echo $? >status.txt) | head -c 1 >/dev/null",
       "odbiorca danych zakończył odczyt"},
  };
  for (const Case& p : cases) {
    SCOPED_TRACE(p.name);
    fs::remove_all(directory_ / "Tabele");
    const std::string command = "cd '" + directory_.string() + "' && " + p.command;
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(read_file(directory_ / "status.txt"), "4\n");
    EXPECT_EQ(read_file(directory_ / "err.txt"),
              std::string("Nie udało się wypisać tabel na standardowe wyjście (") + p.reason + ").\n");
    const auto files = contents(directory_ / "Tabele");
    EXPECT_EQ(files.size(), 8u);
    EXPECT_TRUE(std::none_of(files.begin(), files.end(), temporary));
    EXPECT_EQ(split_lines(read_file(directory_ / "Tabele" / "liga_krzyżowa.csv")).size(), 301u);
  }
}

// ---- Temporary files of killed runs

TEST_F(Faults, AKilledRunsTemporaryFileIsRemovedByALaterRunOnceOld) {
  write_file(directory_ / "liga.csv", large_league(1000));
  // The run is stopped the moment a table file of it is half written, and
  // killed if that file is still there once it stands still.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int nothing = ::open("/dev/null", O_RDWR);
    ::dup2(nothing, 0);
    ::dup2(nothing, 1);
    ::dup2(nothing, 2);
    if (::chdir(directory_.c_str()) == 0) {
      ::execl(PUNKTOMAT_EXE, PUNKTOMAT_EXE, "liga.csv", static_cast<char*>(nullptr));
    }
    ::_exit(127);
  }
  std::vector<std::string> remaining;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int status = 0;
  while (remaining.empty() && std::chrono::steady_clock::now() < end && ::waitpid(pid, &status, WNOHANG) == 0) {
    for (const std::string& n : contents(directory_ / "Tabele")) {
      if (temporary(n)) {
        remaining.push_back(n);
      }
    }
    if (remaining.empty()) {
      ::usleep(200);
      continue;
    }
    ::kill(pid, SIGSTOP);
    ::waitpid(pid, &status, WUNTRACED);
    if (!fs::exists(directory_ / "Tabele" / remaining[0])) {
      // Renamed into place between the look and the stop.
      remaining.clear();
      ::kill(pid, SIGCONT);
    }
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  ASSERT_FALSE(remaining.empty()) << "the run never made a temporary file";
  ASSERT_TRUE(fs::exists(directory_ / "Tabele" / remaining[0]));

  // Left an hour ago; beside it a young one (a run still writing) and old
  // files of other names, which are not ours.
  const auto undo = [&](const std::string& name) {
    const timespec times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (directory_ / "Tabele" / name).c_str(), times, 0), 0);
  };
  undo(remaining[0]);
  const std::vector<std::string> foreign = {".punktomat-abc.tmp", ".punktomat-ABCDEFGH.tmp", "punktomat-abcdefgh.tmp",
                                         ".punktomat-abcdefgh.tmp.txt", "notatki.tmp"};
  for (const std::string& n : foreign) {
    write_file(directory_ / "Tabele" / n, "x");
    undo(n);
  }
  write_file(directory_ / "Tabele" / ".punktomat-mlody000.tmp", "x");
  fs::create_symlink(remaining[0], directory_ / "Tabele" / ".punktomat-lacze000.tmp");
  ASSERT_EQ(::utimensat(AT_FDCWD, (directory_ / "Tabele" / ".punktomat-lacze000.tmp").c_str(),
                        std::array<timespec, 2>{timespec{0, 0}, timespec{0, 0}}.data(), AT_SYMLINK_NOFOLLOW),
            0);

  write_file(directory_ / "liga.csv", kTwoTeams);
  const RunResult w = start_run("liga.csv");
  EXPECT_EQ(w.status, 0) << w.err;
  const auto files = contents(directory_ / "Tabele");
  EXPECT_EQ(std::count(files.begin(), files.end(), remaining[0]), 0);
  for (const std::string& n : foreign) {
    EXPECT_TRUE(fs::exists(directory_ / "Tabele" / n)) << n;
  }
  EXPECT_TRUE(fs::exists(directory_ / "Tabele" / ".punktomat-mlody000.tmp"));
  EXPECT_TRUE(fs::is_symlink(directory_ / "Tabele" / ".punktomat-lacze000.tmp"));
}

// ---- Control characters in team names

// Names holding terminal sequences, a right-to-left override and a quoted line
// break give exactly the tables of the names with each control shown as a
// space and the direction controls dropped: every file, every pane line,
// every width.
TEST_F(Faults, ControlCharactersInNamesAreShownAsSpaces) {
  const std::string raw =
      "\"A\x1b[2J\x1b]0;tytul\x07\";;1-0;2-2;0-1\n"
      "\xe2\x80\xae\xe2\x81\xa6"
      "B\xe2\x81\xa9\xc2\x9b\x7f;0-1;;3-1;1-1\n"
      "\"Or\nze\r\n\tl\";1-1;0-0;;2-0\n"
      "\xe2\x80\xaa"
      "D\xe2\x80\xac\xc2\x85;2-0;0-0;1-0;\n";
  const std::string shown_values =
      "\"A [2J ]0;tytul \";;1-0;2-2;0-1\n"
      "B  ;0-1;;3-1;1-1\n"
      "Or ze   l;1-1;0-0;;2-0\n"
      "D ;2-0;0-0;1-0;\n";
  const std::string ini = "[Tabele]\nwynik_jako_posortowana_tabela_krzyzowa = 1\n";
  const auto tables = [&](const std::string& league) {
    TearDown();
    SetUp();
    write_file(directory_ / "punktomat.ini", ini);
    write_file(directory_ / "liga.csv", league);
    const RunResult w = start_run("liga.csv");
    EXPECT_EQ(w.status, 0) << w.err;
    std::string everything = w.out;
    for (const std::string& n : contents(directory_ / "Tabele")) {
      everything += "\n== " + n + "\n" + read_file(directory_ / "Tabele" / n);
    }
    return everything;
  };
  const std::string from_raw = tables(raw);
  EXPECT_EQ(from_raw, tables(shown_values));
  EXPECT_EQ(from_raw.find('\x1b'), std::string::npos);
  EXPECT_EQ(from_raw.find("\xe2\x80\xae"), std::string::npos);
  EXPECT_NE(from_raw.find("\n 4 Or ze   l       6 "), std::string::npos) << from_raw;
}

// ---- punktomat.ini

TEST_F(Faults, SettingsFileReadOnlyIsUsedAndLeftAlone) {
  const std::string ini = std::string(kOnlyStandard) + "[Oznaczenia]\nseparator_danych_w_pliku_csv_z_danymi = ,\n";
  write_file(directory_ / "punktomat.ini", ini);
  fs::permissions(directory_ / "punktomat.ini", fs::perms::owner_read | fs::perms::group_read);
  write_file(directory_ / "liga.csv", "A,,1-0\nB,0-1,\n");
  const RunResult w = start_run("liga.csv");
  EXPECT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(split_lines(w.out).size(), 5u) << w.out;
  EXPECT_EQ(read_file(directory_ / "punktomat.ini"), ini);
  EXPECT_EQ(fs::status(directory_ / "punktomat.ini").permissions(), fs::perms::owner_read | fs::perms::group_read);
}

TEST_F(Faults, SettingsFileUnreadableFallsBackToDefaultsWithAPolishMessage) {
  const char header[] =
      "\x7f"
      "ELF\x02\x01\x01\0\0\0[Kryteria]\xff\xfe\n=\n[\n";
  std::string garbage(header, sizeof header - 1);
  for (int i = 0; i < 4096; ++i) {
    garbage += static_cast<char>((i * 131 + 7) % 256);
  }
  struct Case {
    const char* name;
    void (*prepare)(const fs::path& ini, const std::string& garbage);
  };
  const Case cases[] = {
      {"a directory", [](const fs::path& ini, const std::string&) { fs::create_directory(ini); }},
      {"binary junk", [](const fs::path& ini, const std::string& s) { write_file(ini, s); }},
      {"a link to /dev/zero", [](const fs::path& ini, const std::string&) { fs::create_symlink("/dev/zero", ini); }},
      {"a FIFO", [](const fs::path& ini, const std::string&) { ASSERT_EQ(::mkfifo(ini.c_str(), 0644), 0); }},
      {"a link to nothing", [](const fs::path& ini, const std::string&) { fs::create_symlink("nic.ini", ini); }},
      {"larger than 1 MiB",
       [](const fs::path& ini, const std::string&) { write_file(ini, "[Tabele]\n" + std::string(2 << 20, ';')); }},
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(p.name);
    TearDown();
    SetUp();
    const fs::path ini = directory_ / "punktomat.ini";
    p.prepare(ini, garbage);
    write_file(directory_ / "liga.csv", kTwoTeams);
    const auto kind = fs::symlink_status(ini).type();
    const std::string before = fs::is_regular_file(fs::symlink_status(ini)) ? read_file(ini) : "";
    const RunResult w = start_run("liga.csv");
    EXPECT_EQ(w.status, 0) << w.err;
    EXPECT_NE(w.err.find("punktomat.ini"), std::string::npos) << w.err;
    // The command line never saves: its note promises no copy "before saving".
    EXPECT_EQ(w.err.find(".bak"), std::string::npos) << w.err;
    // The defaults: essential, standard and full tables, each in .txt and .csv.
    EXPECT_EQ(contents(directory_ / "Tabele").size(), 6u);
    EXPECT_EQ(fs::symlink_status(ini).type(), kind);
    if (fs::is_directory(ini)) {
      EXPECT_TRUE(fs::is_empty(ini));
    } else if (kind == fs::file_type::regular) {
      EXPECT_EQ(read_file(ini), before);
    }
    EXPECT_FALSE(fs::exists(directory_ / "punktomat.ini.bak"));
    EXPECT_FALSE(fs::exists(directory_ / "nic.ini"));
  }
}

// ---- Hostile cross tables

TEST_F(Faults, HostileFilesEndInTheErrorReport) {
  struct Case {
    const char* name;
    std::string file;
    std::string marks;  // lines of [Oznaczenia]
    const char* cell;
    const char* detail;  // part of the reason on standard error, or ""
  };
  const std::string million(5 << 20, '1');
  const std::string digits(10000, '9');
  const Case cases[] = {
      {"a 5 MB result cell", "A;;" + million + "-0\nB;0-1;\n", "", "B1", ""},
      {"10 000-digit goals", "A;;1-0\nB;" + digits + "-1;\n", "", "A2", ""},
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
  for (const auto& p : cases) {
    SCOPED_TRACE(p.name);
    const std::string ini = std::string(kOnlyStandard) + "[Oznaczenia]\n" + p.marks;
    write_file(directory_ / "punktomat.ini", ini);
    fs::create_directories(directory_ / "Tabele");
    write_file(directory_ / "Tabele" / "liga_standardowa.txt", kOldTable);
    write_file(directory_ / "liga.csv", p.file);
    const RunResult w = start_run("liga.csv");
    check_report(w, p.cell);
    EXPECT_NE(w.err.find(p.detail), std::string::npos) << w.err;
    EXPECT_EQ(contents(directory_ / "Tabele"), std::vector<std::string>{"liga_standardowa.txt"});
    EXPECT_EQ(read_file(directory_ / "Tabele" / "liga_standardowa.txt"), kOldTable);
    EXPECT_EQ(read_file(directory_ / "punktomat.ini"), ini);
  }
}

TEST_F(Faults, OddButValidFilesMakeTables) {
  struct Case {
    const char* name;
    std::string file;
    std::string first_row;  // first row of the standard table's .csv file
    std::size_t row_total;          // records of that file
  };
  const std::string long_value(5 << 20, ';');
  const std::string zeros(10000, '0');
  const std::string name = std::string(5 << 20, 'N');
  const Case cases[] = {
      {"a 5 MB line of empty fields", "A;;1-0" + long_value + "\nB;0-1;\n", "1;A;2;6;2;0;2;0;0", 3},
      {"a 5 MB team name", name + ";;1-0\nB;0-1;\n", "1;" + name + ";2;6;2;0;2;0;0", 3},
      {"10 000 leading zeros", "A;;" + zeros + "3-1\nB;0-1;\n", "1;A;2;6;4;1;2;0;0", 3},
      {"a 10 000-digit ranking", "A;;1-0;" + std::string(10000, '7') + "\nB;0-1;\n", "1;A;2;6;2;0;2;0;0", 3},
      // Control characters in a name are shown as spaces.
      {"a NUL inside a name", std::string("A\0B;;1-0\nB;0-1;\n", 16), "1;A B;2;6;2;0;2;0;0", 3},
      {"NUL bytes only", std::string(100, '\0'), "1;" + std::string(100, ' ') + ";0;0;0;0;0;0;0", 2},
      {"a lone byte-order mark", "\xef\xbb\xbf", "", 1},
      // One team whose quoted name holds the rest of the file, its line breaks
      // shown as spaces so the row stays one row.
      {"an unterminated quote swallowing the file", "\"A;;1-0\nB;0-1;\n", "1;\"A;;1-0 B;0-1; \";0;0;0;0;0;0;0", 2},
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(p.name);
    write_file(directory_ / "punktomat.ini", kOnlyStandard);
    write_file(directory_ / "liga.csv", p.file);
    const RunResult w = start_run("liga.csv");
    EXPECT_EQ(w.status, 0) << w.err.substr(0, 500);
    const auto records = split_lines(read_file(directory_ / "Tabele" / "liga_standardowa.csv"));
    ASSERT_EQ(records.size(), p.row_total);
    if (!p.first_row.empty()) {
      EXPECT_TRUE(records[1] == p.first_row) << records[1].substr(0, 100);
    }
    EXPECT_EQ(contents(directory_ / "Tabele"),
              (std::vector<std::string>{"liga_standardowa.csv", "liga_standardowa.txt"}));
  }
}

// iso-8859-1, iso-8859-2 and mac_latin2 define every byte, so no input fails
// to decode. What can fail is writing back in the same encoding: the em dash
// of the text tables has no code in either ISO part.
TEST_F(Faults, OutputEncodingThatCannotHoldTheTable) {
  for (const std::string encoding : {"iso-8859-1", "iso-8859-2"}) {
    SCOPED_TRACE(encoding);
    TearDown();
    SetUp();
    write_file(directory_ / "punktomat.ini", std::string(kOnlyStandard) + "[Oznaczenia]\nkodowanie_znakow = " +
                                              encoding + "\ntakie_samo_kodowanie_wynikowe = 1\n");
    write_file(directory_ / "liga.csv", "A\x81\xff;;1-0\nB;0-1;\n");
    fs::create_directories(directory_ / "Tabele");
    write_file(directory_ / "Tabele" / "liga_standardowa.txt", kOldTable);
    const RunResult w = start_run("liga.csv");
    EXPECT_EQ(w.status, 3);
    EXPECT_NE(w.out.find("Nie można zapisać pliku ./Tabele/liga_standardowa.txt."), std::string::npos) << w.out;
    EXPECT_EQ(read_file(directory_ / "Tabele" / "liga_standardowa.txt"), kOldTable);
    for (const auto& file : contents(directory_ / "Tabele")) {
      EXPECT_TRUE(file == "liga_standardowa.txt" || file == "liga_standardowa.csv") << file;
    }
  }
}

TEST_F(Faults, MacLatin2ReadsAndWritesBackEveryByte) {
  std::string name;
  for (int b = 0x80; b <= 0xff; ++b) {
    name += static_cast<char>(b);
  }
  write_file(directory_ / "punktomat.ini", std::string(kOnlyStandard) +
                                            "zapis_wyniku_do_pliku_txt = 0\n[Oznaczenia]\nkodowanie_znakow = "
                                            "mac_latin2\ntakie_samo_kodowanie_wynikowe = 1\n");
  write_file(directory_ / "liga.csv", name + ";;1-0\nB;0-1;\n");
  const RunResult w = start_run("liga.csv");
  EXPECT_EQ(w.status, 0) << w.err;
  const auto records = split_lines(read_file(directory_ / "Tabele" / "liga_standardowa.csv"));
  ASSERT_EQ(records.size(), 3u);
  // Every byte but the no-break space (0xCA), which a name reads as a space.
  std::replace(name.begin(), name.end(), '\xCA', ' ');
  EXPECT_TRUE(records[1] == "1;" + name + ";2;6;2;0;2;0;0");
}

// ---- Size limits

TEST_F(Faults, FileFarLargerThanAnyLeagueIsRefusedQuickly) {
  write_file(directory_ / "punktomat.ini", kOnlyStandard);
  {
    // 200 MB without writing them: a sparse file reads as NUL bytes.
    std::ofstream f(directory_ / "liga.csv", std::ios::binary);
    f << kTwoTeams;
  }
  fs::resize_file(directory_ / "liga.csv", 200u << 20);
  const auto start = std::chrono::steady_clock::now();
  const RunResult w = start_run("liga.csv");
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  check_report(w, "@0");
  EXPECT_NE(w.err.find("64 MiB"), std::string::npos) << w.err;
  EXPECT_LT(seconds, 20.0);
  EXPECT_TRUE(contents(directory_ / "Tabele").empty());
}

}  // namespace

}  // namespace punktomat::app
