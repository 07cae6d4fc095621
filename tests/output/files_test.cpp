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

using testing::read_file;
using testing::write_file;

using Files = testing::TablesFolderTest;

TEST(FilePath, BuildsFolderLeagueKindExtension) {
  EXPECT_EQ(file_path("liga1", "standardowa", "txt"), "./Tabele/liga1_standardowa.txt");
  EXPECT_EQ(file_path("liga", "pełna", "csv"), "./Tabele/liga_pełna.csv");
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

TEST_F(Files, WritesWholeTextInEncodingAndReplacesOldFile) {
  write_file("Tabele/a.txt", "stara treść, dłuższa niż nowa\n");
  OutputFile utf8("./Tabele/a.txt", "utf-8");
  utf8.line("Łódź — 1");
  utf8.line("");
  OutputFile cp1250("./Tabele/b.csv", "windows-1250");
  cp1250.line("drużyna;Łódź");
  EXPECT_TRUE(utf8.close());
  EXPECT_TRUE(cp1250.close());
  EXPECT_EQ(read_file("Tabele/a.txt"), "Łódź — 1\n\n");  // no byte-order mark, "\n" breaks
  EXPECT_EQ(read_file("Tabele/b.csv"), "dru\xbfyna;\xa3\xf3\x64\x9f\n");
  EXPECT_EQ(files(), (std::vector<std::string>{"a.txt", "b.csv"}));
}

TEST_F(Files, FailureLeavesOldFileAndNoTemporaryFile) {
  write_file("Tabele/liga_pełna.txt", "poprzednia\n");
  OutputFile file("./Tabele/liga_pełna.txt", "iso-8859-2");
  file.line("Łódź 2");  // representable in iso-8859-2
  file.line(" 1 Alfa 2—0—1");
  EXPECT_FALSE(file.close());
  EXPECT_NE(file.error().find("U+2014"), std::string::npos) << file.error();
  EXPECT_NE(file.error().find("wierszu 2"), std::string::npos) << file.error();
  EXPECT_EQ(read_file("Tabele/liga_pełna.txt"), "poprzednia\n");
  EXPECT_EQ(files(), std::vector<std::string>{"liga_pełna.txt"});
  // A second close does not retry and keeps the verdict.
  EXPECT_FALSE(file.close());
}

TEST_F(Files, MissingFolderOrUnknownEncodingFails) {
  std::filesystem::remove("Tabele");
  OutputFile missing_folder("./Tabele/x.txt", "utf-8");
  missing_folder.line("a");
  EXPECT_FALSE(missing_folder.close());
  EXPECT_FALSE(missing_folder.error().empty());
  EXPECT_FALSE(std::filesystem::exists("Tabele"));

  std::filesystem::create_directory("Tabele");
  OutputFile bad_encoding("./Tabele/x.txt", "klingon");
  EXPECT_FALSE(bad_encoding.close());
  EXPECT_TRUE(files().empty());
}

TEST_F(Files, TargetThatIsAFolderFailsWithoutLeftovers) {
  std::filesystem::create_directory("Tabele/l_standardowa.txt");
  OutputFile file("./Tabele/l_standardowa.txt", "utf-8");
  file.line("x");
  EXPECT_FALSE(file.close());
  EXPECT_EQ(files(), std::vector<std::string>{"l_standardowa.txt"});
  EXPECT_TRUE(std::filesystem::is_directory("Tabele/l_standardowa.txt"));
}

TEST_F(Files, NameAtTheFileSystemLimitIsWritten) {
  const std::string name = std::string(251, 'a') + ".txt";  // 255 bytes, the usual limit
  OutputFile file("./Tabele/" + name, "utf-8");
  file.line("x");
  EXPECT_TRUE(file.close()) << file.error();
  EXPECT_EQ(files(), std::vector<std::string>{name});
}

TEST_F(Files, CloseFilesReportsEachFailureInOrder) {
  OutputFile bad1("./Tabele/l_pełna.txt", "ascii");
  bad1.line("—");
  OutputFile good_value("./Tabele/l_pełna.csv", "utf-8");
  good_value.line("a;b");
  OutputFile bad2("./brak/l_x.csv", "utf-8");
  MemorySink pane;
  pane.line("ostatni wiersz tabeli");
  EXPECT_FALSE(close_files({&bad1, &good_value, nullptr, &bad2}, pane));
  EXPECT_EQ(pane.lines,
            (std::vector<std::string>{"ostatni wiersz tabeli", "Nie można zapisać pliku ./Tabele/l_pełna.txt.",
                                      "Nie można zapisać pliku ./brak/l_x.csv."}));
  ASSERT_EQ(pane.details.size(), 2u);
  EXPECT_EQ(pane.details[0], bad1.error());
  EXPECT_EQ(pane.details[1], bad2.error());
  EXPECT_EQ(read_file("Tabele/l_pełna.csv"), "a;b\n");

  MemorySink quiet;
  EXPECT_TRUE(close_files({}, quiet));
  EXPECT_TRUE(quiet.lines.empty());
}

TEST_F(Files, TableOutputTouchesOnlyChosenFiles) {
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
    Settings u;
    u.save_txt_file = c.txt;
    u.save_csv_file = c.csv;
    MemorySink pane;
    TableOutput w(u, "liga", "standardowa", pane);
    w.text("wiersz");
    w.csv("rekord");
    EXPECT_TRUE(w.close());
    EXPECT_EQ(pane.lines, std::vector<std::string>{"wiersz"});
    EXPECT_EQ(files(), c.want);
    if (c.txt == 1) {
      EXPECT_EQ(read_file("Tabele/liga_standardowa.txt"), "wiersz\n");
    }
    if (c.csv == 1) {
      EXPECT_EQ(read_file("Tabele/liga_standardowa.csv"), "rekord\n");
    }
  }
}

}  // namespace
}  // namespace punktomat::output
