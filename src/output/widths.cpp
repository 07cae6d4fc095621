#include "output/widths.h"

#include <algorithm>
#include <string>

#include "league/scoring.h"

#include "output/cells.h"
#include "output/columns.h"

namespace punktomat::output {

namespace {

int number_length(Int v) { return static_cast<int>(Number(v).size()); }

int text_length(std::string_view s) { return static_cast<int>(text::utf8_length(s)); }

int three_places_length(double v) {
  std::string s;
  three_places(s, v);
  return static_cast<int>(s.size());
}

// Teams 0..n-1 only; a list shorter than that simply has nothing more to offer.
std::size_t reach(const League& league, std::size_t size) {
  return std::min(static_cast<std::size_t>(std::max(league.n, 0)), size);
}

}  // namespace

int character_count(const League& league, const std::vector<Int>& values) {
  int w = 0;
  for (std::size_t t = 0, k = reach(league, values.size()); t < k; ++t) {
    w = std::max(w, number_length(values[t]));
  }
  return w;
}

int character_count(const League& league, const std::vector<std::string>& texts) {
  int w = 0;
  for (std::size_t t = 0, k = reach(league, texts.size()); t < k; ++t) {
    w = std::max(w, text_length(texts[t]));
  }
  return w;
}

int signed_difference_character_count(const League& league, const std::vector<Int>& a, const std::vector<Int>& b) {
  int w = 0;
  for (std::size_t t = 0, k = reach(league, std::min(a.size(), b.size())); t < k; ++t) {
    // Inputs are bounded counts, but a difference must never overflow.
    Int difference = 0;
    if (__builtin_sub_overflow(a[t], b[t], &difference)) {
      w = std::max(w, 20);
      continue;
    }
    w = std::max(w, number_length(difference) + (difference > 0 ? 1 : 0));
  }
  return w;
}

int ratio_character_count(const League& league, const std::vector<Int>& a, const std::vector<Int>& b) {
  int w = 0;
  for (std::size_t t = 0, k = reach(league, std::min(a.size(), b.size())); t < k; ++t) {
    if (a[t] == 0) {
      continue;
    }
    if (b[t] == 0) {
      w = std::max(w, 4);  // "+inf"
      continue;
    }
    w = std::max(w, three_places_length(static_cast<double>(a[t]) / static_cast<double>(b[t])));
  }
  return w;
}

int column_width(const League& league, const Settings& u, Kind kind, int smallest, const std::vector<Int>& a,
                     const std::vector<Int>& b) {
  switch (kind) {
    case Kind::number:
      return std::max(smallest, character_count(league, a));
    case Kind::difference:
      return std::max(smallest, signed_difference_character_count(league, a, b));
    case Kind::goal_ratio:
      return std::max(smallest, ratio_character_count(league, a, b));
    case Kind::average:
    case Kind::points_ratio:
      break;
  }
  // Only the smallest average or ratio can make its column wider: the Polish
  // system's negative points give values below zero. The ratio divides by
  // the points for wins alone, under every system.
  if (!enabled(u.polish_system)) {
    return smallest;
  }
  double m = 0.0;
  for (std::size_t t = 0, k = reach(league, std::min(a.size(), b.size())); t < k; ++t) {
    if (b[t] <= 0) {
      continue;
    }
    if (kind == Kind::average) {
      m = std::min(m, static_cast<double>(a[t]) / static_cast<double>(b[t]));
    } else if (u.points_per_win != 0) {
      m = std::min(m, static_cast<double>(a[t]) / static_cast<double>(league::points_for_wins(u, b[t])));
    }
  }
  return std::max(smallest, three_places_length(m));
}

ColumnWidths compute_widths(const League& league, const Settings& u) {
  ColumnWidths s;
  const auto enabled_one = [&](Int Settings::*condition) { return condition == nullptr || enabled(u.*condition); };
  const std::vector<Int> none;

  s.name_character_count = character_count(league, league.name);
  for (const SeasonColumn* k : columns::kSeasonOf) {
    if (enabled_one(k->condition)) {
      s.*k->width = column_width(league, u, k->kind, k->smallest, league.*k->a, k->b ? league.*k->b : none);
    }
  }

  const int repeats = std::max(league.head_to_head_repeat_count, 0);
  const auto entries = static_cast<std::size_t>(std::max(1, repeats));
  for (const HeadToHeadColumn* k : columns::kMini) {
    if (k->level_width != nullptr) {
      (s.*k->level_width).assign(entries, 0);
    }
  }
  if (!enabled(u.head_to_head_criterion)) {
    return s;
  }

  const std::size_t n = static_cast<std::size_t>(std::max(league.n, 0));
  std::vector<league::HeadToHeadValues> values(n);
  std::vector<Int> a(n), b(n);
  const auto figures = [&](std::vector<Int>& v, Int league::HeadToHeadValues::*field) {
    for (std::size_t t = 0; t < n; ++t) {
      v[t] = field ? values[t].*field : 0;
    }
  };
  for (int p = 0; p < repeats; ++p) {
    const auto i = static_cast<std::size_t>(p);
    // Teams that no mini-table of this level tallied hold zeros.
    const league::HeadToHeadLevel* level_value = i < league.levels.size() ? &league.levels[i] : nullptr;
    for (std::size_t t = 0; t < n; ++t) {
      values[t] = level_value ? level_value->values(static_cast<int>(t)) : league::HeadToHeadValues{};
    }
    for (const HeadToHeadColumn* k : columns::kMini) {
      if (!enabled_one(k->condition)) {
        continue;
      }
      figures(a, k->a);
      figures(b, k->b);
      const int w = column_width(league, u, k->kind, k->smallest, a, b);
      // A field shared by the levels takes the widest level: the smallest
      // value over all levels.
      if (k->width != nullptr) {
        s.*k->width = std::max(s.*k->width, w);
      } else {
        (s.*k->level_width)[i] = w;
      }
    }
  }
  return s;
}

}  // namespace punktomat::output
