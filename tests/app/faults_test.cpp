// Hostile files and a hostile working directory, through the built program:
// every case ends with the error report or a Polish message, the right exit
// status, no half-written table file and no change to files it must not touch.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/program_run.h"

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

void SprawdzRaport(const Wynik& w, const std::string& komorka) {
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
      {"missing", [](const fs::path& k) { fs::create_directory_symlink(k / "usuniety", k / "Tabele"); }},
      {"a file in its place", [](const fs::path& k) { Zapisz(k / "Tabele", "to nie folder"); }},
      // A directory where the table file should go: the rename onto it fails.
      {"a folder in place of the table file",
       [](const fs::path& k) { fs::create_directories(k / "Tabele" / "liga_standardowa.txt"); }},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    TearDown();
    SetUp();
    Zapisz(katalog_ / "punktomat.ini", tylko_standardowa);
    Zapisz(katalog_ / "liga.csv", dwie_druzyny);
    p.przygotuj(katalog_);
    const Wynik w = Uruchom("liga.csv");
    EXPECT_EQ(w.status, 3);
    const auto linie = Linie(w.out);
    ASSERT_GE(linie.size(), 6u) << w.out;
    EXPECT_EQ(linie[3], " 1 A 2 6  2: 0 2—0—0");
    EXPECT_NE(w.out.find("Nie można zapisać pliku ./Tabele/liga_standardowa.txt."), std::string::npos) << w.out;
    EXPECT_NE(w.err, "");
    EXPECT_EQ(Czytaj(katalog_ / "punktomat.ini"), tylko_standardowa);
    EXPECT_FALSE(fs::exists(katalog_ / "usuniety"));
  }
  // Only the third case has a folder: the .csv file is complete, nothing else was left behind.
  EXPECT_EQ(Zawartosc(katalog_ / "Tabele"), (std::vector<std::string>{"liga_standardowa.csv", "liga_standardowa.txt"}));
  EXPECT_EQ(Linie(Czytaj(katalog_ / "Tabele" / "liga_standardowa.csv")).size(), 3u);
}

TEST_F(Faults, OutputFolderNotWritable) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root writes into a read-only folder; the file-in-its-place case covers the failure";
  }
  Zapisz(katalog_ / "punktomat.ini", tylko_standardowa);
  Zapisz(katalog_ / "liga.csv", dwie_druzyny);
  fs::create_directory(katalog_ / "Tabele");
  Zapisz(katalog_ / "Tabele" / "liga_standardowa.txt", stara_tabela);
  fs::permissions(katalog_ / "Tabele", fs::perms::owner_read | fs::perms::owner_exec);
  const Wynik w = Uruchom("liga.csv");
  EXPECT_EQ(w.status, 3);
  EXPECT_NE(w.out.find("Nie można zapisać pliku ./Tabele/liga_standardowa.csv."), std::string::npos) << w.out;
  EXPECT_EQ(Czytaj(katalog_ / "Tabele" / "liga_standardowa.txt"), stara_tabela);
  EXPECT_EQ(Zawartosc(katalog_ / "Tabele"), std::vector<std::string>{"liga_standardowa.txt"});
}

// ---- punktomat.ini

TEST_F(Faults, SettingsFileReadOnlyIsUsedAndLeftAlone) {
  const std::string ini = std::string(tylko_standardowa) + "[Oznaczenia]\nseparator_danych_w_pliku_csv_z_danymi = ,\n";
  Zapisz(katalog_ / "punktomat.ini", ini);
  fs::permissions(katalog_ / "punktomat.ini", fs::perms::owner_read | fs::perms::group_read);
  Zapisz(katalog_ / "liga.csv", "A,,1-0\nB,0-1,\n");
  const Wynik w = Uruchom("liga.csv");
  EXPECT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(Linie(w.out).size(), 5u) << w.out;
  EXPECT_EQ(Czytaj(katalog_ / "punktomat.ini"), ini);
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
      {"binary junk", [](const fs::path& ini, const std::string& s) { Zapisz(ini, s); }},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    TearDown();
    SetUp();
    const fs::path ini = katalog_ / "punktomat.ini";
    p.przygotuj(ini, smieci);
    Zapisz(katalog_ / "liga.csv", dwie_druzyny);
    const Wynik w = Uruchom("liga.csv");
    EXPECT_EQ(w.status, 0) << w.err;
    EXPECT_NE(w.err.find("punktomat.ini"), std::string::npos) << w.err;
    // The defaults: essential, standard and full tables, each in .txt and .csv.
    EXPECT_EQ(Zawartosc(katalog_ / "Tabele").size(), 6u);
    if (fs::is_directory(ini)) {
      EXPECT_TRUE(fs::is_empty(ini));
    } else {
      EXPECT_EQ(Czytaj(ini), smieci);
    }
    EXPECT_FALSE(fs::exists(katalog_ / "punktomat.ini.bak"));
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
    Zapisz(katalog_ / "punktomat.ini", ini);
    fs::create_directories(katalog_ / "Tabele");
    Zapisz(katalog_ / "Tabele" / "liga_standardowa.txt", stara_tabela);
    Zapisz(katalog_ / "liga.csv", p.plik);
    const Wynik w = Uruchom("liga.csv");
    SprawdzRaport(w, p.komorka);
    EXPECT_NE(w.err.find(p.szczegol), std::string::npos) << w.err;
    EXPECT_EQ(Zawartosc(katalog_ / "Tabele"), std::vector<std::string>{"liga_standardowa.txt"});
    EXPECT_EQ(Czytaj(katalog_ / "Tabele" / "liga_standardowa.txt"), stara_tabela);
    EXPECT_EQ(Czytaj(katalog_ / "punktomat.ini"), ini);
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
    Zapisz(katalog_ / "punktomat.ini", tylko_standardowa);
    Zapisz(katalog_ / "liga.csv", p.plik);
    const Wynik w = Uruchom("liga.csv");
    EXPECT_EQ(w.status, 0) << w.err.substr(0, 500);
    const auto rekordy = Linie(Czytaj(katalog_ / "Tabele" / "liga_standardowa.csv"));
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
    Zapisz(katalog_ / "punktomat.ini", std::string(tylko_standardowa) + "[Oznaczenia]\nkodowanie_znakow = " +
                                           kodowanie + "\ntakie_samo_kodowanie_wynikowe = 1\n");
    Zapisz(katalog_ / "liga.csv", "A\x81\xff;;1-0\nB;0-1;\n");
    fs::create_directories(katalog_ / "Tabele");
    Zapisz(katalog_ / "Tabele" / "liga_standardowa.txt", stara_tabela);
    const Wynik w = Uruchom("liga.csv");
    EXPECT_EQ(w.status, 3);
    EXPECT_NE(w.out.find("Nie można zapisać pliku ./Tabele/liga_standardowa.txt."), std::string::npos) << w.out;
    EXPECT_EQ(Czytaj(katalog_ / "Tabele" / "liga_standardowa.txt"), stara_tabela);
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
  Zapisz(katalog_ / "punktomat.ini", std::string(tylko_standardowa) +
                                         "zapis_wyniku_do_pliku_txt = 0\n[Oznaczenia]\nkodowanie_znakow = "
                                         "mac_latin2\ntakie_samo_kodowanie_wynikowe = 1\n");
  Zapisz(katalog_ / "liga.csv", nazwa + ";;1-0\nB;0-1;\n");
  const Wynik w = Uruchom("liga.csv");
  EXPECT_EQ(w.status, 0) << w.err;
  const auto rekordy = Linie(Czytaj(katalog_ / "Tabele" / "liga_standardowa.csv"));
  ASSERT_EQ(rekordy.size(), 3u);
  EXPECT_TRUE(rekordy[1] == "1;" + nazwa + ";2;6;2;0;2;0;0");
}

// ---- Size limits

TEST_F(Faults, FileFarLargerThanAnyLeagueIsRefusedQuickly) {
  Zapisz(katalog_ / "punktomat.ini", tylko_standardowa);
  {
    // 200 MB without writing them: a sparse file reads as NUL bytes.
    std::ofstream f(katalog_ / "liga.csv", std::ios::binary);
    f << dwie_druzyny;
  }
  fs::resize_file(katalog_ / "liga.csv", 200u << 20);
  const auto start = std::chrono::steady_clock::now();
  const Wynik w = Uruchom("liga.csv");
  const auto sekundy = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  SprawdzRaport(w, "@0");
  EXPECT_NE(w.err.find("64 MiB"), std::string::npos) << w.err;
  EXPECT_LT(sekundy, 20.0);
  EXPECT_TRUE(Zawartosc(katalog_ / "Tabele").empty());
}

}  // namespace
