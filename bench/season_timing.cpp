// season_timing KATALOG SEZON [RUNDY]: one season read from its cross table
// and from each of its match lists, in turn, round after round, with the
// bytes in memory and from the files as the program reads them. Each round
// times a batch of reads of every file, so that a slow phase of a shared
// machine falls on all of them alike; across processes the same read differs
// by more than the reads differ from each other.
// Prints "<mode> <file> <fastest µs> <median µs>" for each mode and file, the
// time of one read taken from the batch means of the rounds.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "league/league.h"
#include "league/reader.h"
#include "league/settings.h"
#include "text/file_bytes.h"

namespace {

using punktomat::Settings;
using punktomat::league::League;

constexpr const char* kFiles[] = {".csv", ".mecze.csv", ".football-data.csv", ".long.csv"};
constexpr int kReadsPerBatch = 100;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fputs("Użycie: season_timing KATALOG SEZON [RUNDY]\n", stderr);
    return 1;
  }
  const int rounds = argc == 4 ? std::atoi(argv[3]) : 300;
  if (rounds < 1) {
    std::fputs("Liczba rund musi być dodatnia.\n", stderr);
    return 1;
  }
  const Settings u;
  std::vector<std::string> paths, bytes;
  for (const char* p : kFiles) {
    paths.push_back(std::string(argv[1]) + "/" + argv[2] + p);
    punktomat::text::FileBytes b = punktomat::text::read_file_bytes(paths.back());
    if (b.error != 0) {
      std::fprintf(stderr, "Nie można odczytać pliku \"%s\".\n", paths.back().c_str());
      return 2;
    }
    bytes.push_back(std::move(b.bytes));
  }
  // [mode][file]: the mean of each round's batch, in µs.
  std::vector<double> times[2][std::size(kFiles)];
  for (int r = 0; r < rounds; ++r) {
    for (int mode = 0; mode < 2; ++mode) {
      for (std::size_t f = 0; f < std::size(kFiles); ++f) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kReadsPerBatch; ++i) {
          League league;
          if (mode == 0) {
            punktomat::league::load_league_from_bytes(league, u, bytes[f]);
          } else {
            punktomat::league::load_league_file(league, u, paths[f]);
          }
        }
        const std::chrono::duration<double, std::micro> time = std::chrono::steady_clock::now() - start;
        times[mode][f].push_back(time.count() / kReadsPerBatch);
      }
    }
  }
  for (int mode = 0; mode < 2; ++mode) {
    for (std::size_t f = 0; f < std::size(kFiles); ++f) {
      std::vector<double>& c = times[mode][f];
      std::sort(c.begin(), c.end());
      std::printf("%s %s %.2f %.2f\n", mode == 0 ? "pamiec" : "plik", kFiles[f] + 1, c.front(), c[c.size() / 2]);
    }
  }
  return 0;
}
