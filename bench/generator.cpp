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
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next_one() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  int below(int m) { return static_cast<int>(next_one() % static_cast<std::uint64_t>(m)); }

 private:
  std::uint64_t state_;
};

// A hash of a block pair, for the rounds that are skipped or won by walkover.
std::uint64_t shuffle(std::uint64_t a, std::uint64_t b, std::uint64_t seed) {
  Random l(seed ^ (a * 0x100000001B3ULL) ^ (b << 32));
  return l.next_one();
}

// Net goal margin of chain team i over chain team j (i < j) in their two
// matches, for a block of k teams. Built from the innermost pair outwards: at
// level L the group is chain teams L..k-1 and g[u] their goal differences in
// the group one level in. Giving L a margin of g[u] + 1 over each u leaves all
// of L+1..k-1 at -1 (level) and L alone on top; the mini points are equal at
// every level because each pair splits its matches.
std::vector<std::vector<int>> block_margins(int k) {
  std::vector<std::vector<int>> d(static_cast<std::size_t>(k), std::vector<int>(static_cast<std::size_t>(k), 0));
  std::vector<int> g(static_cast<std::size_t>(k), 0);
  for (int level_value = k - 3; level_value >= 0; --level_value) {
    const auto p = static_cast<std::size_t>(level_value);
    for (std::size_t u = p + 1; u < static_cast<std::size_t>(k); ++u) {
      d[p][u] = g[u] + 1;
      g[u] = -1;
    }
    g[p] = k - 1 - level_value;
  }
  return d;
}

constexpr std::array<std::string_view, 12> kClubs = {"Orzeł", "Sokół",  "Polonia", "Wisła", "Odra",  "Warta",
                                                    "Pogoń", "Górnik", "Stal",    "Błękitni", "Śląsk", "Lechia"};
constexpr std::array<std::string_view, 12> kTowns = {"Łódź",   "Gdańsk",   "Kraków", "Poznań",  "Wrocław", "Rzeszów",
                                                     "Toruń",  "Żyrardów", "Kielce", "Opole",   "Ełk",     "Świdnik"};

void append_result(std::string& s, int g1, int g2, bool walkover, bool spaces) {
  if (spaces) {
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
  if (walkover) {
    s += '*';
  }
}

}  // namespace

std::string generate_league(int n, std::uint64_t seed) {
  Random lot(seed);
  const auto un = static_cast<std::size_t>(std::max(n, 0));

  // Blocks in logical order: block b is stronger than every later block.
  std::vector<int> block(un), in_block(un), block_size;
  for (std::size_t l = 0; l < un;) {
    const auto k = std::min<std::size_t>(static_cast<std::size_t>(2 + lot.below(7)), un - l);
    for (std::size_t i = 0; i < k; ++i) {
      block[l + i] = static_cast<int>(block_size.size());
      in_block[l + i] = static_cast<int>(i);
    }
    block_size.push_back(static_cast<int>(k));
    l += k;
  }
  std::array<std::vector<std::vector<int>>, 9> margins;
  for (int k = 2; k <= 8; ++k) {
    margins[static_cast<std::size_t>(k)] = block_margins(k);
  }

  // File row -> logical team, shuffled so that equal keys meet the place sort
  // in no particular order.
  std::vector<int> team(un);
  for (std::size_t t = 0; t < un; ++t) {
    team[t] = static_cast<int>(t);
  }
  for (std::size_t t = un; t > 1; --t) {
    std::swap(team[t - 1], team[static_cast<std::size_t>(lot.below(static_cast<int>(t)))]);
  }

  std::string s = "\xEF\xBB\xBF";  // spreadsheets save UTF-8 with a byte-order mark
  s.reserve(un * un * 5 + un * 40 + 3);
  for (std::size_t t = 0; t < un; ++t) {
    const int h = team[t];
    const auto uh = static_cast<std::size_t>(h);
    const bool quote = t % 37 == 5;
    if (quote) {
      s += '"';
    }
    s += kClubs[uh % kClubs.size()];
    s += ' ';
    s += kTowns[(uh / kClubs.size()) % kTowns.size()];
    s += ' ';
    s += std::to_string(h + 1);
    if (quote) {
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
      const int a = team[c];
      const auto away_index = static_cast<std::size_t>(a);
      const int block_home = block[uh], ba = block[away_index];
      const bool spaces = lot.below(53) == 0;
      if (block_home == ba) {
        const int k = block_size[static_cast<std::size_t>(block_home)];
        const int i = in_block[uh], j = in_block[away_index];
        if (block_home % 6 == 5 && k >= 3 && std::min(i, j) == 0 && std::max(i, j) == 1) {
          continue;  // this pair never met
        }
        // Each wins at home; the chain-earlier team by the block's margin more.
        const int margin = i < j ? margins[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)]
                                              [static_cast<std::size_t>(j)]
                                   : 0;
        const int loser = lot.below(3);
        append_result(s, loser + 1 + margin, loser, false, spaces);
        continue;
      }
      // Between blocks the earlier block wins; a round is the same for every
      // pair of the two blocks, so each block stays level on points.
      const auto round_value = shuffle(static_cast<std::uint64_t>(block_home), static_cast<std::uint64_t>(ba), seed);
      // The first block pairs make sure that even 18 teams have both.
      const int para = std::min(block_home, ba) * 8 + std::max(block_home, ba);
      if (round_value % 17 == 0 || para == 2) {
        continue;  // not played
      }
      const bool home_won = block_home < ba;
      if (round_value % 11 == 1 || para == 1) {
        append_result(s, home_won ? 3 : 0, home_won ? 0 : 3, true, false);
        continue;
      }
      const int loser = lot.below(3);
      const int winner = loser + 1 + lot.below(3);
      append_result(s, home_won ? winner : loser, home_won ? loser : winner, false,
                  spaces);
    }
    // Ranking: some teams have none.
    s += ';';
    if (t % 4 != 3) {
      s += std::to_string(lot.below(1000));
    }
    s += '\n';
  }
  return s;
}

Settings benchmark_settings(bool repeat) {
  Settings u;
  u.head_to_head_criterion = 1;
  u.repeat_head_to_head_criterion = repeat ? 1 : 0;
  u.draw_of_lots_criterion = 0;  // the same results on every run
  u.output_essential_table = 1;
  u.output_standard_table = 1;
  u.output_full_table = 1;
  u.output_sorted_cross_table = 1;
  u.save_txt_file = 1;
  u.save_csv_file = 1;
  return u;
}

std::string benchmark_settings_file(bool repeat) {
  Settings u = benchmark_settings(repeat);
  app::SettingsDocument document;
  for (const auto& description : settings_table()) {
    if (description.number != nullptr) {
      document.set(description.section, description.key, std::to_string(description.number(u)));
    } else {
      document.set(description.section, description.key, description.text(u));
    }
  }
  return document.text();
}

}  // namespace punktomat::bench
