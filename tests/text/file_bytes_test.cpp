#include "text/file_bytes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/scratch_folder.h"
#include "common/whole_files.h"
#include "text/atomic_file.h"

namespace punktomat::text {
namespace {

namespace fs = std::filesystem;

// What is opened is checked, so nothing but a regular file is read, and a
// FIFO with no writer is refused at once instead of blocking the open.
TEST(ReadFileBytesTest, OnlyRegularFile) {
  const punktomat::testing::ScratchFolder folder("punktomat-pliki");
  const fs::path& k = folder.path();
  punktomat::testing::write_file(k / "zwykly", "abc");
  ASSERT_EQ(::mkfifo((k / "fifo").c_str(), 0644), 0);
  fs::create_symlink("fifo", k / "do_fifo");
  fs::create_symlink("/dev/zero", k / "do_zera");
  fs::create_directory(k / "katalog");
  struct Case {
    const char* name;
    int error;
    bool not_regular;
  };
  const Case cases[] = {
      {"zwykly", 0, false},      {"fifo", EINVAL, true},    {"do_fifo", EINVAL, true},
      {"do_zera", EINVAL, true}, {"katalog", EISDIR, true}, {"brak", ENOENT, false},
  };
  for (const Case& p : cases) {
    SCOPED_TRACE(p.name);
    const FileBytes z = read_file_bytes((k / p.name).string());
    EXPECT_EQ(z.error, p.error);
    EXPECT_EQ(z.not_regular_file, p.not_regular);
    EXPECT_EQ(z.bytes, p.error == 0 ? "abc" : "");
  }
}

TEST(TemporaryNameTest, OnlyOwnPattern) {
  struct Case {
    const char* name;
    bool ours;
  };
  const Case cases[] = {
      {".punktomat-ab12cd34.tmp", true},   {".punktomat-00000000.tmp", true},  {".punktomat-ab12cd3.tmp", false},
      {".punktomat-ab12cd345.tmp", false}, {".punktomat-AB12CD34.tmp", false}, {".punktomat-ab12cd-4.tmp", false},
      {"punktomat-ab12cd34.tmp", false},   {".punktomat-ab12cd34.tm", false},  {".punktomat-ab12cd34.tmp~", false},
      {"liga_standardowa.txt", false},
  };
  for (const Case& p : cases) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(temporary_name(p.name), p.ours);
  }
}

}  // namespace
}  // namespace punktomat::text
