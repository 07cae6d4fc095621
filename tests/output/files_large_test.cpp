// Table files larger than one written piece: the result must be the same as
// if the text had been encoded and written at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/tables_folder.h"
#include "text/utf8.h"
#include "output/files.h"

namespace punktomat::output {
namespace {

using testing::read_file;
using testing::write_file;

using LargeFiles = testing::TablesFolderTest;

// About 4 MB of lines, each "<number> Łódź—Kraków".
std::vector<std::string> many_rows() {
  std::vector<std::string> w;
  for (int i = 0; i < 200'000; ++i) {
    w.push_back(std::to_string(i) + " Łódź Kraków");
  }
  return w;
}

TEST_F(LargeFiles, ManyPiecesGiveTheWholeTextWithOneByteOrderMark) {
  const auto rows = many_rows();
  std::string expected_utf8;
  OutputFile utf8("./Tabele/a.txt", "utf-8");
  OutputFile utf16("./Tabele/b.txt", "utf-16");
  for (const auto& w : rows) {
    utf8.line(w);
    utf16.line(w);
    expected_utf8 += w + "\n";
  }
  ASSERT_TRUE(utf8.close()) << utf8.error();
  ASSERT_TRUE(utf16.close()) << utf16.error();
  EXPECT_EQ(read_file("Tabele/a.txt"), expected_utf8);

  const std::string b = read_file("Tabele/b.txt");
  ASSERT_GE(b.size(), 2u);
  EXPECT_EQ(b.substr(0, 2), "\xFF\xFE");
  // Every character of these lines is in the BMP: two bytes each, after one mark.
  EXPECT_EQ(b.size(), 2 + 2 * text::utf8_length(expected_utf8));
  EXPECT_EQ(b.find("\xFF\xFE", 2) % 2, 1u) << "a second byte-order mark";  // npos is odd
  EXPECT_EQ(files(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(LargeFiles, LateUnencodableCharacterKeepsOldFileAndNamesItsLine) {
  write_file("Tabele/l_pełna.txt", "poprzednia\n");
  const auto rows = many_rows();
  OutputFile file("./Tabele/l_pełna.txt", "iso-8859-2");
  for (const auto& w : rows) {
    file.line(w);
  }
  file.line("koniec — myślnik");  // U+2014 has no code in iso-8859-2
  file.line("po błędzie");
  EXPECT_FALSE(file.close());
  EXPECT_NE(file.error().find("U+2014"), std::string::npos) << file.error();
  EXPECT_NE(file.error().find("wierszu " + std::to_string(rows.size() + 1)), std::string::npos) << file.error();
  EXPECT_EQ(read_file("Tabele/l_pełna.txt"), "poprzednia\n");
  EXPECT_EQ(files(), std::vector<std::string>{"l_pełna.txt"});
}

TEST_F(LargeFiles, DroppedUnfinishedFileLeavesNoTemporaryFile) {
  {
    OutputFile file("./Tabele/x.txt", "utf-8");
    for (const auto& w : many_rows()) {
      file.line(w);
    }
  }
  EXPECT_TRUE(files().empty());
}

}  // namespace
}  // namespace punktomat::output
