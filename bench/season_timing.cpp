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

using punktomat::Ustawienia;
using punktomat::league::Liga;

constexpr const char* pliki[] = {".csv", ".mecze.csv", ".football-data.csv", ".long.csv"};
constexpr int odczytow_w_partii = 100;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fputs("Użycie: season_timing KATALOG SEZON [RUNDY]\n", stderr);
    return 1;
  }
  const int rundy = argc == 4 ? std::atoi(argv[3]) : 300;
  if (rundy < 1) {
    std::fputs("Liczba rund musi być dodatnia.\n", stderr);
    return 1;
  }
  const Ustawienia u;
  std::vector<std::string> sciezki, bajty;
  for (const char* p : pliki) {
    sciezki.push_back(std::string(argv[1]) + "/" + argv[2] + p);
    punktomat::text::BajtyPliku b = punktomat::text::CzytajPlik(sciezki.back());
    if (b.blad != 0) {
      std::fprintf(stderr, "Nie można odczytać pliku \"%s\".\n", sciezki.back().c_str());
      return 2;
    }
    bajty.push_back(std::move(b.bajty));
  }
  // [mode][file]: the mean of each round's batch, in µs.
  std::vector<double> czasy[2][std::size(pliki)];
  for (int r = 0; r < rundy; ++r) {
    for (int tryb = 0; tryb < 2; ++tryb) {
      for (std::size_t f = 0; f < std::size(pliki); ++f) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < odczytow_w_partii; ++i) {
          Liga liga;
          if (tryb == 0) {
            punktomat::league::WczytajLigeZBajtow(liga, u, bajty[f]);
          } else {
            punktomat::league::WczytajPlikLigi(liga, u, sciezki[f]);
          }
        }
        const std::chrono::duration<double, std::micro> czas = std::chrono::steady_clock::now() - start;
        czasy[tryb][f].push_back(czas.count() / odczytow_w_partii);
      }
    }
  }
  for (int tryb = 0; tryb < 2; ++tryb) {
    for (std::size_t f = 0; f < std::size(pliki); ++f) {
      std::vector<double>& c = czasy[tryb][f];
      std::sort(c.begin(), c.end());
      std::printf("%s %s %.2f %.2f\n", tryb == 0 ? "pamiec" : "plik", pliki[f] + 1, c.front(), c[c.size() / 2]);
    }
  }
  return 0;
}
