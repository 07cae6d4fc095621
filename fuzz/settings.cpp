// The settings file: start-up on any punktomat.ini, save, start again. What a
// save writes must read back to the same record and the same document, and a
// save that fails must leave the file as it was. Also the document parser on
// its own: parse, write, parse again is a fixed point, also on large inputs
// of many distinct keys or sections built from the input.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "league/settings.h"
#include "app/settings_file.h"
#include "common.h"

namespace {

namespace fs = std::filesystem;
using namespace punktomat;

std::string read(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void save(const fs::path& p, std::string_view body) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(body.data(), static_cast<std::streamsize>(body.size()));
}

// One scratch working directory per fuzzing process, emptied at every input.
const fs::path& Directory() {
  static const fs::path directory = [] {
    std::string pattern_text = (fs::temp_directory_path() / "punktomat-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern_text.data()) == nullptr) {
      std::abort();
    }
    return fs::path(pattern_text);
  }();
  return directory;
}

// By value: the accessors of the settings table hand out mutable references.
bool SameRecord(Settings a, Settings b) {
  for (const auto& description : settings_table()) {
    if (description.number ? description.number(a) != description.number(b) : description.text(a) != description.text(b)) {
      std::fprintf(stderr, "inna wartość: %.*s\n", static_cast<int>(description.key.size()), description.key.data());
      return false;
    }
  }
  return output_encoding(a) == output_encoding(b);
}

constexpr std::string_view kTextKeys[] = {"separator_wyniku", "oznaczenie_walkowera",
                                                 "separator_danych_w_pliku_csv_z_danymi", "kodowanie_znakow"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Options o(data, size, 2);
  const std::uint8_t mode = o.byte();
  const std::uint8_t key = o.byte();
  const std::string_view body = o.rest();

  // The parser alone.
  {
    const auto first = app::read_document(body);
    const std::string text = first.document.text();
    const auto second = app::read_document(text);
    PUNKTOMAT_CHECK(second.document.text() == text);
  }

  // Many distinct keys (or sections), each value taken from the input, each key a
  // number of its own: every one is kept, found and written back once.
  if ((mode & 6) == 6) {
    // Printable ASCII of the input's start: a line that always reads.
    std::string row;
    for (const char c : body.substr(0, 32)) {
      if (c >= ' ' && c <= '~') {
        row.push_back(c);
      }
    }
    const bool sections = (key & 1) != 0;
    constexpr int count = 20000;
    std::string large = sections ? "" : "[S]\n";
    for (int i = 0; i < count; ++i) {
      const std::string number = std::to_string(i);
      large += sections ? "[s" + number + "]\nk = " + std::string(row) + "\n" : "k" + number + " = " + std::string(row) + "\n";
    }
    const auto reading = app::read_document(large);
    PUNKTOMAT_CHECK(reading.bad_rows.empty());
    const auto& s = reading.document.sections();
    PUNKTOMAT_CHECK(sections ? s.size() == count : s.size() == 1 && s[0].keys.size() == count);
    PUNKTOMAT_CHECK(sections ? reading.document.has_key("s" + std::to_string(count - 1), "K")
                             : reading.document.has_key("S", "K" + std::to_string(count - 1)));
    PUNKTOMAT_CHECK(app::read_document(reading.document.text()).document.text() == reading.document.text());
  }

  const fs::path& directory = Directory();
  std::error_code ec;
  fs::remove(directory / "punktomat.ini.bak", ec);
  const fs::path ini = directory / "punktomat.ini";
  std::string window_value;
  if (mode & 1) {
    // A value typed in the window, on a file that start-up created.
    fs::remove(ini, ec);
    window_value = std::string(body.substr(0, 64));
  } else {
    save(ini, body);
  }

  app::SettingsState state = app::start_settings(directory);
  if (mode & 1) {
    app::set_text(state, kTextKeys[key % 4], window_value);
  }
  const std::string before = read(ini);
  if (const auto error = app::save_settings(state)) {
    PUNKTOMAT_CHECK(!error->empty());
    PUNKTOMAT_CHECK(read(ini) == before);
    return 0;
  }
  const std::string saved_value = read(ini);
  PUNKTOMAT_CHECK(saved_value == state.document.text());

  app::SettingsState once_more = app::start_settings(directory);
  PUNKTOMAT_CHECK(once_more.problem.empty());
  PUNKTOMAT_CHECK(read(ini) == saved_value);
  // A typed value with white space at an end or a line break cannot survive a
  // restart: the file drops the white space around values.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
  const bool survives = window_value.find_first_of("\r\n") == std::string::npos &&
                        (window_value.empty() || (!blank(window_value.front()) && !blank(window_value.back())));
  if (survives) {
    PUNKTOMAT_CHECK(once_more.document.text() == saved_value);
    PUNKTOMAT_CHECK(SameRecord(state.record, once_more.record));
  }
  return 0;
}
