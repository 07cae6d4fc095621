#include "bench/generator.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "app/settings_file.h"

namespace punktomat::bench {

namespace {

// splitmix64: the same numbers on every platform, unlike the distributions of
// <random>, so a seed always gives the same file.
class Losowe {
 public:
  explicit Losowe(std::uint64_t ziarno) : stan_(ziarno) {}
  std::uint64_t nastepna() {
    std::uint64_t z = (stan_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  int ponizej(int m) { return static_cast<int>(nastepna() % static_cast<std::uint64_t>(m)); }

 private:
  std::uint64_t stan_;
};

// A hash of a block pair, for the rounds that are skipped or won by walkover.
std::uint64_t mieszaj(std::uint64_t a, std::uint64_t b, std::uint64_t ziarno) {
  Losowe l(ziarno ^ (a * 0x100000001B3ULL) ^ (b << 32));
  return l.nastepna();
}

// Net goal margin of chain team i over chain team j (i < j) in their two
// matches, for a block of k teams. Built from the innermost pair outwards: at
// level L the group is chain teams L..k-1 and g[u] their goal differences in
// the group one level in. Giving L a margin of g[u] + 1 over each u leaves all
// of L+1..k-1 at -1 (level) and L alone on top; the mini points are equal at
// every level because each pair splits its matches.
std::vector<std::vector<int>> MarginesyBloku(int k) {
  std::vector<std::vector<int>> d(static_cast<std::size_t>(k), std::vector<int>(static_cast<std::size_t>(k), 0));
  std::vector<int> g(static_cast<std::size_t>(k), 0);
  for (int poziom = k - 3; poziom >= 0; --poziom) {
    const auto p = static_cast<std::size_t>(poziom);
    for (std::size_t u = p + 1; u < static_cast<std::size_t>(k); ++u) {
      d[p][u] = g[u] + 1;
      g[u] = -1;
    }
    g[p] = k - 1 - poziom;
  }
  return d;
}

constexpr std::array<std::string_view, 12> kluby = {"Orzeł", "Sokół",  "Polonia", "Wisła", "Odra",  "Warta",
                                                    "Pogoń", "Górnik", "Stal",    "Błękitni", "Śląsk", "Lechia"};
constexpr std::array<std::string_view, 12> miasta = {"Łódź",   "Gdańsk",   "Kraków", "Poznań",  "Wrocław", "Rzeszów",
                                                     "Toruń",  "Żyrardów", "Kielce", "Opole",   "Ełk",     "Świdnik"};

void DopiszWynik(std::string& s, int g1, int g2, bool walkower, bool spacje) {
  if (spacje) {
    s += ' ';
    s += std::to_string(g1);
    s += " - ";
    s += std::to_string(g2);
    s += ' ';
  } else {
    s += std::to_string(g1);
    s += '-';
    s += std::to_string(g2);
  }
  if (walkower) {
    s += '*';
  }
}

}  // namespace

std::string GenerujLige(int n, std::uint64_t ziarno) {
  Losowe los(ziarno);
  const auto un = static_cast<std::size_t>(std::max(n, 0));

  // Blocks in logical order: block b is stronger than every later block.
  std::vector<int> blok(un), w_bloku(un), rozmiar_bloku;
  for (std::size_t l = 0; l < un;) {
    const auto k = std::min<std::size_t>(static_cast<std::size_t>(2 + los.ponizej(7)), un - l);
    for (std::size_t i = 0; i < k; ++i) {
      blok[l + i] = static_cast<int>(rozmiar_bloku.size());
      w_bloku[l + i] = static_cast<int>(i);
    }
    rozmiar_bloku.push_back(static_cast<int>(k));
    l += k;
  }
  std::array<std::vector<std::vector<int>>, 9> marginesy;
  for (int k = 2; k <= 8; ++k) {
    marginesy[static_cast<std::size_t>(k)] = MarginesyBloku(k);
  }

  // File row -> logical team, shuffled so that equal keys meet the place sort
  // in no particular order.
  std::vector<int> druzyna(un);
  for (std::size_t t = 0; t < un; ++t) {
    druzyna[t] = static_cast<int>(t);
  }
  for (std::size_t t = un; t > 1; --t) {
    std::swap(druzyna[t - 1], druzyna[static_cast<std::size_t>(los.ponizej(static_cast<int>(t)))]);
  }

  std::string s = "\xEF\xBB\xBF";  // spreadsheets save UTF-8 with a byte-order mark
  s.reserve(un * un * 5 + un * 40 + 3);
  for (std::size_t t = 0; t < un; ++t) {
    const int h = druzyna[t];
    const auto uh = static_cast<std::size_t>(h);
    const bool cudzyslow = t % 37 == 5;
    if (cudzyslow) {
      s += '"';
    }
    s += kluby[uh % kluby.size()];
    s += ' ';
    s += miasta[(uh / kluby.size()) % miasta.size()];
    s += ' ';
    s += std::to_string(h + 1);
    if (cudzyslow) {
      s += '"';
    }
    for (std::size_t c = 0; c < un; ++c) {
      s += ';';
      if (c == t) {
        if (t % 3 == 0) {
          s += 'X';
        }
        continue;
      }
      const int a = druzyna[c];
      const auto ua = static_cast<std::size_t>(a);
      const int bh = blok[uh], ba = blok[ua];
      const bool spacje = los.ponizej(53) == 0;
      if (bh == ba) {
        const int k = rozmiar_bloku[static_cast<std::size_t>(bh)];
        const int i = w_bloku[uh], j = w_bloku[ua];
        if (bh % 6 == 5 && k >= 3 && std::min(i, j) == 0 && std::max(i, j) == 1) {
          continue;  // this pair never met
        }
        // Each wins at home; the chain-earlier team by the block's margin more.
        const int margines = i < j ? marginesy[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)]
                                              [static_cast<std::size_t>(j)]
                                   : 0;
        const int przegrany = los.ponizej(3);
        DopiszWynik(s, przegrany + 1 + margines, przegrany, false, spacje);
        continue;
      }
      // Between blocks the earlier block wins; a round is the same for every
      // pair of the two blocks, so each block stays level on points.
      const auto runda = mieszaj(static_cast<std::uint64_t>(bh), static_cast<std::uint64_t>(ba), ziarno);
      // The first block pairs make sure that even 18 teams have both.
      const int para = std::min(bh, ba) * 8 + std::max(bh, ba);
      if (runda % 17 == 0 || para == 2) {
        continue;  // not played
      }
      const bool gospodarz_wygral = bh < ba;
      if (runda % 11 == 1 || para == 1) {
        DopiszWynik(s, gospodarz_wygral ? 3 : 0, gospodarz_wygral ? 0 : 3, true, false);
        continue;
      }
      const int przegrany = los.ponizej(3);
      const int zwyciezca = przegrany + 1 + los.ponizej(3);
      DopiszWynik(s, gospodarz_wygral ? zwyciezca : przegrany, gospodarz_wygral ? przegrany : zwyciezca, false,
                  spacje);
    }
    // Ranking: some teams have none.
    s += ';';
    if (t % 4 != 3) {
      s += std::to_string(los.ponizej(1000));
    }
    s += '\n';
  }
  return s;
}

Ustawienia UstawieniaPomiarowe(bool powtarzaj) {
  Ustawienia u;
  u.kryterium_meczow_bezposrednich = 1;
  u.powtarzaj_kryterium_meczow_bezposrednich = powtarzaj ? 1 : 0;
  u.kryterium_losowania = 0;  // the same results on every run
  u.wynik_jako_tabela_istotna = 1;
  u.wynik_jako_tabela_standardowa = 1;
  u.wynik_jako_tabela_pelna = 1;
  u.wynik_jako_posortowana_tabela_krzyzowa = 1;
  u.zapis_wyniku_do_pliku_txt = 1;
  u.zapis_wyniku_do_pliku_csv = 1;
  return u;
}

std::string PlikUstawienPomiarowych(bool powtarzaj) {
  Ustawienia u = UstawieniaPomiarowe(powtarzaj);
  app::DokumentUstawien dokument;
  for (const auto& opis : TabelaUstawien()) {
    if (opis.liczba != nullptr) {
      dokument.ustaw(opis.sekcja, opis.klucz, std::to_string(opis.liczba(u)));
    } else {
      dokument.ustaw(opis.sekcja, opis.klucz, opis.tekst(u));
    }
  }
  return dokument.tekst();
}

}  // namespace punktomat::bench
