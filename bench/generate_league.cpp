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

bool Zapisz(const char* sciezka, const std::string& tresc) {
  std::ofstream plik(sciezka, std::ios::binary | std::ios::trunc);
  plik.write(tresc.data(), static_cast<std::streamsize>(tresc.size()));
  plik.close();
  if (!plik) {
    std::fprintf(stderr, "Nie można zapisać pliku %s.\n", sciezka);
    return false;
  }
  return true;
}

template <class T>
bool Liczba(std::string_view tekst, T& wartosc) {
  const auto [koniec, blad] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), wartosc);
  return blad == std::errc() && koniec == tekst.data() + tekst.size();
}

int Uzycie() {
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
      return Uzycie();
    }
    return Zapisz(argv[2], punktomat::bench::PlikUstawienPomiarowych(argc == 3)) ? 0 : 1;
  }
  if (argc != 3 && argc != 4) {
    return Uzycie();
  }
  int n = 0;
  std::uint64_t ziarno = punktomat::bench::domyslne_ziarno;
  if (!Liczba(argv[1], n) || n < 0 || (argc == 4 && !Liczba(argv[3], ziarno))) {
    return Uzycie();
  }
  return Zapisz(argv[2], punktomat::bench::GenerujLige(n, ziarno)) ? 0 : 1;
}
