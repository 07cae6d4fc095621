// generate_league N PLIK [ZIARNO]      writes a synthetic cross table of N teams
// generate_league --ustawienia PLIK    writes the punktomat.ini of the measurements
//                 [--bez-powtarzania]  (head-to-head repeat off)

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "bench/generator.h"

namespace {

bool save(const char* path, const std::string& body) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(body.data(), static_cast<std::streamsize>(body.size()));
  file.close();
  if (!file) {
    std::fprintf(stderr, "Nie można zapisać pliku %s.\n", path);
    return false;
  }
  return true;
}

template <class T>
bool parse_number(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

int usage() {
  std::fputs(
      "Użycie: generate_league N PLIK [ZIARNO]\n"
      "        generate_league --ustawienia PLIK [--bez-powtarzania]\n",
      stderr);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string_view(argv[1]) == "--ustawienia") {
    if (argc > 4 || (argc == 4 && std::string_view(argv[3]) != "--bez-powtarzania")) {
      return usage();
    }
    return save(argv[2], punktomat::bench::benchmark_settings_file(argc == 3)) ? 0 : 1;
  }
  if (argc != 3 && argc != 4) {
    return usage();
  }
  int n = 0;
  std::uint64_t seed = punktomat::bench::kDefaultSeed;
  if (!parse_number(argv[1], n) || n < 0 || (argc == 4 && !parse_number(argv[3], seed))) {
    return usage();
  }
  return save(argv[2], punktomat::bench::generate_league(n, seed)) ? 0 : 1;
}
