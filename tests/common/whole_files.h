#pragma once

// Whole files in and out for the tests, by the plainest means, so a test never
// leans on the program's own file code to check it.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace punktomat::testing {

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void write_file(const std::filesystem::path& p, std::string_view body) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(body.data(), static_cast<std::streamsize>(body.size()));
}

}  // namespace punktomat::testing
