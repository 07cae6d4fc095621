#include "text/csv.h"

namespace punktomat::text {

std::vector<Rekord> parse_csv(std::string_view text, std::string_view delimiter) {
  std::vector<Rekord> rekordy;
  if (delimiter.empty()) {
    return rekordy;
  }
  Rekord biezacy;
  przegladaj_csv(
      text, delimiter, [&](std::string_view pole) { biezacy.emplace_back(pole); },
      [&] {
        rekordy.push_back(std::move(biezacy));
        biezacy.clear();
      });
  return rekordy;
}

}  // namespace punktomat::text
