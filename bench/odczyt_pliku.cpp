// odczyt_pliku PLIK: only reads, decodes and splits a cross table (default
// settings), so that a process doing just that can be timed beside the whole
// command-line run.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "app/settings.h"
#include "league/csv.h"
#include "league/encoding.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("Użycie: odczyt_pliku PLIK\n", stderr);
    return 1;
  }
  const punktomat::Ustawienia u;
  std::ifstream plik(argv[1], std::ios::binary);
  const std::string bajty((std::istreambuf_iterator<char>(plik)), std::istreambuf_iterator<char>());
  const auto tekst = punktomat::league::decode(bajty, u.kodowanie_znakow);
  if (!plik.good() && !plik.eof()) {
    return 2;
  }
  if (!tekst) {
    return 2;
  }
  const auto rekordy = punktomat::league::parse_csv(*tekst, u.separator_danych_w_pliku_csv_z_danymi);
  std::printf("%zu\n", rekordy.size());
  return 0;
}
