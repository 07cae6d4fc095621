#include "output/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "output/tables_folder.h"
#include "output/sink.h"

namespace punktomat::output {
namespace {

using testing::ReadFile;
using testing::WriteFile;

using Pliki = testing::TablesFolderTest;

TEST(SciezkaPliku, BuildsFolderLeagueKindExtension) {
  EXPECT_EQ(sciezka_pliku("liga1", "standardowa", "txt"), "./Tabele/liga1_standardowa.txt");
  EXPECT_EQ(sciezka_pliku("liga", "pełna", "csv"), "./Tabele/liga_pełna.csv");
}

// The tables folder: a link or another user's folder could send the files
// anywhere its owner likes.
TEST(TablesFolder, RefusedWhenALinkOrAnotherUsers) {
  struct Case {
    unsigned mode;
    unsigned owner;
    const char* refusal;  // a piece of it, "" when accepted
  };
  const Case cases[] = {
      {S_IFDIR | 0755, 1000, ""},
      {S_IFDIR | 0755, 0, ""},  // root's, as made by an administrator
      {S_IFLNK | 0777, 1000, "dowiązaniem symbolicznym"},
      {S_IFDIR | 0777, 1001, "należy do innego użytkownika"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    const std::string refusal = tables_folder_refusal(c.mode, c.owner, 1000);
    EXPECT_EQ(refusal.empty(), std::string(c.refusal).empty());
    EXPECT_NE(refusal.find(c.refusal), std::string::npos);
  }
}

TEST_F(Pliki, WritesWholeTextInEncodingAndReplacesOldFile) {
  WriteFile("Tabele/a.txt", "stara treść, dłuższa niż nowa\n");
  PlikWynikowy utf8("./Tabele/a.txt", "utf-8");
  utf8.line("Łódź — 1");
  utf8.line("");
  PlikWynikowy cp1250("./Tabele/b.csv", "windows-1250");
  cp1250.line("drużyna;Łódź");
  EXPECT_TRUE(utf8.zamknij());
  EXPECT_TRUE(cp1250.zamknij());
  EXPECT_EQ(ReadFile("Tabele/a.txt"), "Łódź — 1\n\n");  // no byte-order mark, "\n" breaks
  EXPECT_EQ(ReadFile("Tabele/b.csv"), "dru\xbfyna;\xa3\xf3\x64\x9f\n");
  EXPECT_EQ(pliki(), (std::vector<std::string>{"a.txt", "b.csv"}));
}

TEST_F(Pliki, FailureLeavesOldFileAndNoTemporaryFile) {
  WriteFile("Tabele/liga_pełna.txt", "poprzednia\n");
  PlikWynikowy plik("./Tabele/liga_pełna.txt", "iso-8859-2");
  plik.line("Łódź 2");  // representable in iso-8859-2
  plik.line(" 1 Alfa 2—0—1");
  EXPECT_FALSE(plik.zamknij());
  EXPECT_NE(plik.blad().find("U+2014"), std::string::npos) << plik.blad();
  EXPECT_NE(plik.blad().find("wierszu 2"), std::string::npos) << plik.blad();
  EXPECT_EQ(ReadFile("Tabele/liga_pełna.txt"), "poprzednia\n");
  EXPECT_EQ(pliki(), std::vector<std::string>{"liga_pełna.txt"});
  // A second close does not retry and keeps the verdict.
  EXPECT_FALSE(plik.zamknij());
}

TEST_F(Pliki, MissingFolderOrUnknownEncodingFails) {
  std::filesystem::remove("Tabele");
  PlikWynikowy brak_folderu("./Tabele/x.txt", "utf-8");
  brak_folderu.line("a");
  EXPECT_FALSE(brak_folderu.zamknij());
  EXPECT_FALSE(brak_folderu.blad().empty());
  EXPECT_FALSE(std::filesystem::exists("Tabele"));

  std::filesystem::create_directory("Tabele");
  PlikWynikowy zle_kodowanie("./Tabele/x.txt", "klingon");
  EXPECT_FALSE(zle_kodowanie.zamknij());
  EXPECT_TRUE(pliki().empty());
}

TEST_F(Pliki, TargetThatIsAFolderFailsWithoutLeftovers) {
  std::filesystem::create_directory("Tabele/l_standardowa.txt");
  PlikWynikowy plik("./Tabele/l_standardowa.txt", "utf-8");
  plik.line("x");
  EXPECT_FALSE(plik.zamknij());
  EXPECT_EQ(pliki(), std::vector<std::string>{"l_standardowa.txt"});
  EXPECT_TRUE(std::filesystem::is_directory("Tabele/l_standardowa.txt"));
}

TEST_F(Pliki, NameAtTheFileSystemLimitIsWritten) {
  const std::string nazwa = std::string(251, 'a') + ".txt";  // 255 bytes, the usual limit
  PlikWynikowy plik("./Tabele/" + nazwa, "utf-8");
  plik.line("x");
  EXPECT_TRUE(plik.zamknij()) << plik.blad();
  EXPECT_EQ(pliki(), std::vector<std::string>{nazwa});
}

TEST_F(Pliki, ZamknijPlikiReportsEachFailureInOrder) {
  PlikWynikowy zly1("./Tabele/l_pełna.txt", "ascii");
  zly1.line("—");
  PlikWynikowy dobry("./Tabele/l_pełna.csv", "utf-8");
  dobry.line("a;b");
  PlikWynikowy zly2("./brak/l_x.csv", "utf-8");
  MemorySink pane;
  pane.line("ostatni wiersz tabeli");
  EXPECT_FALSE(zamknij_pliki({&zly1, &dobry, nullptr, &zly2}, pane));
  EXPECT_EQ(pane.lines,
            (std::vector<std::string>{"ostatni wiersz tabeli", "Nie można zapisać pliku ./Tabele/l_pełna.txt.",
                                      "Nie można zapisać pliku ./brak/l_x.csv."}));
  ASSERT_EQ(pane.details.size(), 2u);
  EXPECT_EQ(pane.details[0], zly1.blad());
  EXPECT_EQ(pane.details[1], zly2.blad());
  EXPECT_EQ(ReadFile("Tabele/l_pełna.csv"), "a;b\n");

  MemorySink cisza;
  EXPECT_TRUE(zamknij_pliki({}, cisza));
  EXPECT_TRUE(cisza.lines.empty());
}

TEST_F(Pliki, WyjscieTabeliTouchesOnlyChosenFiles) {
  struct Case {
    Int txt, csv;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {0, 0, {}},
      {1, 0, {"liga_standardowa.txt"}},
      {0, 1, {"liga_standardowa.csv"}},
      {1, 1, {"liga_standardowa.csv", "liga_standardowa.txt"}},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all("Tabele");
    std::filesystem::create_directory("Tabele");
    Ustawienia u;
    u.zapis_wyniku_do_pliku_txt = c.txt;
    u.zapis_wyniku_do_pliku_csv = c.csv;
    MemorySink pane;
    WyjscieTabeli w(u, "liga", "standardowa", pane);
    w.tekst("wiersz");
    w.csv("rekord");
    EXPECT_TRUE(w.zamknij());
    EXPECT_EQ(pane.lines, std::vector<std::string>{"wiersz"});
    EXPECT_EQ(pliki(), c.want);
    if (c.txt == 1) {
      EXPECT_EQ(ReadFile("Tabele/liga_standardowa.txt"), "wiersz\n");
    }
    if (c.csv == 1) {
      EXPECT_EQ(ReadFile("Tabele/liga_standardowa.csv"), "rekord\n");
    }
  }
}

}  // namespace
}  // namespace punktomat::output
