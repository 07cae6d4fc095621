#pragma once

// What a tie-break criterion is, and the order `kolejnosc_kryteriow` gives,
// parsed once when the setting is set. The catalogue of what each criterion
// says and computes is league/criteria.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace punktomat::league {

enum class Criterion : std::uint8_t {
  // The orderable ones, in the fixed order (the order of an empty list).
  head_to_head,
  goal_ratio,
  goal_difference,
  goals_for,
  away_goals,
  fewer_goals_against,
  wins,
  away_wins,
  fewer_matches,
  ranking,
  alphabetical,
  draw_of_lots,
  // The primary ones: what a tie is level on.
  points,
  points_average,
  points_ratio,
};

inline constexpr std::size_t kOrderableCount = 12;
inline constexpr std::size_t kCriterionCount = 15;

inline constexpr std::size_t index_of(Criterion c) { return static_cast<std::size_t>(c); }

// Every orderable criterion, switched on or not, in the order a run applies
// them: the listed ones, then the others in the fixed order.
using FullOrder = std::array<Criterion, kOrderableCount>;

// The stored list and the full order it gives. An unreadable list is kept as
// text (the settings file reports it) and counts as empty.
// "roznica_bramek, mecze_bezposrednie" -> goal_difference, head_to_head, goal_ratio, goals_for, ...
class CriteriaOrder {
 public:
  CriteriaOrder();
  void set(std::string_view text);
  const std::string& text() const { return text_; }
  const FullOrder& full() const { return full_; }

 private:
  std::string text_;
  FullOrder full_;
};

// The mini-table's compared values after the primary one (goal difference,
// away goals, goals scored) in the order `kolejnosc_minitabeli` gives: the
// listed ones, then the others in the fixed order. An unreadable list is kept
// as text and counts as empty, like `kolejnosc_kryteriow`.
inline constexpr std::size_t kHeadToHeadCount = 3;
using HeadToHeadFullOrder = std::array<Criterion, kHeadToHeadCount>;

class HeadToHeadOrder {
 public:
  HeadToHeadOrder();
  void set(std::string_view text);
  const std::string& text() const { return text_; }
  const HeadToHeadFullOrder& full() const { return full_; }

 private:
  std::string text_;
  HeadToHeadFullOrder full_;
};

}  // namespace punktomat::league
