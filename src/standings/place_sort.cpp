#include "standings/internal.h"
#include "standings/standings.h"

namespace punktomat::standings {

void sort_places(League& league, int start_position, int stop_position, const std::vector<Int>& keys) {
  auto entries = detail::range_entries<Int>(league, start_position, stop_position);
  for (auto& w : entries) {
    w.key = keys[static_cast<std::size_t>(w.team)];
  }
  detail::selection_sort(entries);
  detail::save_range(league, start_position, entries);
}

}  // namespace punktomat::standings
