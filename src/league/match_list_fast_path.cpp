// The walk of a match list's records: the usual record, a line of plain
// fields within its first 64 bytes, is read straight from the masks of the
// text; any other goes to the general reading with every check and message.

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>

#include "league/match_list_internal.h"
#include "text/trim.h"

namespace punktomat::league::match_list {

using text::trim;

// The line break that ends a line from `i` longer than 64 bytes when no quote
// comes before it and it lies within kLongLineBlocks blocks of 64 bytes;
// SIZE_MAX for any other line, which only the general walk reads right: a
// quote may start a field that holds a line break. Exports with dozens of
// columns have lines of hundreds of bytes, the columns read among their first.
std::size_t MatchListScanner::long_line_end(text::csv_detail::TextMasks& masks, const char* t, std::size_t n,
                                               std::size_t i) {
  for (std::size_t b = 1; b < kLongLineBlocks && i + 64 * b < n; ++b) {
    if (const std::uint64_t k = masks.from(i + 64 * b).end_or_quote; k != 0) {
      const std::size_t e = i + 64 * b + static_cast<std::size_t>(std::countr_zero(k));
      return t[e] == '"' ? SIZE_MAX : e;
    }
  }
  return SIZE_MAX;
}

MatchListScanner::PlainLayout MatchListScanner::plain_layout() const {
  return {column_[home_team],       column_[away_team],         column_[result], column_[home_team_goals],
          column_[away_team_goals], column_[data],             n_.column[result] >= 0, digits_direct_,
          needed(data)};
}

// The usual record read on the spot: two teams seen before, one digit a side
// or goal columns of one or two digits, a new pair (for a read without round
// or date limits); its date, when the day of the data is asked for, is noted
// as the general reading notes it. False, with nothing changed, for any other record, which
// rekord() then reads with every check and message; so this path decides
// nothing that rekord() would not decide the same way. `linia`: the line,
// `granice`: where its fields end in it (see czytaj), `wiersz`: its record's
// number.
[[gnu::always_inline]] inline bool MatchListScanner::plain_record(const char* line, const Limits& limits, Int row,
                                                               const PlainLayout& u) {
  const auto field_at = [&](std::size_t c) { return line_field(line, limits, c); };
  const std::string_view g = trim(field_at(u.home_team)), s = trim(field_at(u.away_team));
  if (g.empty() || s.empty()) {
    return false;
  }
  // Each name starts within the line's 64 bytes, which kInSlot more follow.
  const std::uint32_t pg = spellings_.find(g, text::NameNumbering::kInSlot),
                      ps = spellings_.find(s, text::NameNumbering::kInSlot);
  if (pg == text::NameNumbering::kNone || ps == text::NameNumbering::kNone) {
    return false;
  }
  const auto gd = static_cast<std::int32_t>(pg), gs = static_cast<std::int32_t>(ps);
  if (gd == gs) {
    return false;
  }
  std::int32_t goals_for_row, sb;
  if (u.with_result) {
    if (!plain_.after_digit(field_at(u.result), goals_for_row, sb)) {
      return false;
    }
  } else {
    const std::string_view a = field_at(u.home_team_goals), b = field_at(u.away_team_goals);
    if (!u.digits_direct || !goals(a, goals_for_row) || !goals(b, sb)) {
      return false;
    }
  }
  // The matches' room grows only in the general reading, which names the
  // record if it runs out of memory.
  if (matches_.size() == matches_.capacity()) [[unlikely]] {
    return false;
  }
  // Last, as the one change: a pair seen before is the general reading's error.
  if (pairs_.add(static_cast<std::uint32_t>(gd), static_cast<std::uint32_t>(gs))) {
    return false;
  }
  // Stored field by field where it stays, not assembled and copied.
  Match& m = matches_.emplace_back();
  m.home_team = gd;
  m.away_team = gs;
  m.goals_for_count = goals_for_row;
  m.goals_against = sb;
  m.record = static_cast<std::int32_t>(row);
  if (u.data_day) {
    note_day(field_at(u.date));
  }
  return true;
}

MatchListDescriptor MatchListScanner::read(std::string& text) {
  prepare(text);
  // Locals for the walk, not members (docs/performance.md, "Why the readers'
  // code looks as it does").
  std::string_view* const fields = fields_.data();
  const std::size_t columns = columns_;
  Limits limits;  // see the loop
  limits[0] = -1;
  const bool without_limits = !g_.to_round && !g_.to_date;
  const char delimiter = n_.delimiter[0];  // every layout's delimiter is one byte
  text::csv_detail::Browser general(text, n_.delimiter, text.data());
  text::csv_detail::TextMasks masks(text, delimiter);
  const std::size_t n = text.size();
  const char* const t = text.data();
  // Records that start before this are read on the spot when they can be:
  // with their line, the bytes a name lookup reads past its first 64 follow.
  const std::size_t at_place_to =
      without_limits && columns <= kMostPlaceColumns && n >= 64 + text::NameNumbering::kInSlot
          ? n - 64 - text::NameNumbering::kInSlot + 1
          : 0;
  // The header, record 0, names the columns: it is passed over.
  std::size_t i = text::csv_detail::line_end(t[0]) ? text::csv_detail::past_line_end(text, 0)
                                                       : general.record(0, [](std::string_view) {});
  // The record's number, the last one not blank and the matches read on the spot.
  Int row = 1;
  Int last = 0;
  Int at_place = 0;
  const PlainLayout layout = plain_layout();
  for (; i < n; ++row) {
    if (i < at_place_to) {
      // granice[c + 1]: where field c ends from the line's start, so that
      // it starts at granice[c] + 1; 64 for a field past the line's end or
      // past its first 64 bytes.
      const text::csv_detail::RecordMasks m = masks.from(i);
      std::uint64_t o = m.delimiter;
      std::size_t end;
      if (m.end_or_quote != 0) [[likely]] {
        const int e = std::countr_zero(m.end_or_quote);
        end = t[i + e] == '"' ? SIZE_MAX : i + static_cast<std::size_t>(e);
        o = (o & ((std::uint64_t{1} << e) - 1)) | (std::uint64_t{1} << e);
      } else {
        end = long_line_end(masks, t, n, i);
      }
      if (end != SIZE_MAX) {
        // All the ends at once, so that the loop unrolls.
        for (std::size_t c = 1; c <= kMostPlaceColumns; ++c) {
          limits[c] = static_cast<std::int32_t>(std::countr_zero(o));
          o &= o - 1;
        }
        if (limits[columns] < 64 && plain_record(t + i, limits, row, layout)) {
          last = row;
          ++at_place;
          i = text::csv_detail::past_line_end(text, end);
          continue;
        }
      }
    }
    if (text::csv_detail::line_end(t[i])) {
      // An empty line: a blank record.
      i = text::csv_detail::past_line_end(text, i);
      continue;
    }
    std::size_t k = 0;      // fields of the record kept
    bool non_empty = false;  // one of its fields is not blank
    i = general.record(i, [&](std::string_view field) {
      if (k < columns) {
        fields[k++] = field;
      }
      non_empty = non_empty || !std::all_of(field.begin(), field.end(), text::blank_character);
    });
    if (non_empty) {
      // The columns a short record lacks are empty.
      for (; k < columns; ++k) {
        fields[k] = std::string_view();
      }
      record_ = row;
      last = row;
      league_.row = row;
      record();
    }
  }
  if (last == 0) {
    // A header alone is a cut download more likely than an empty season:
    // reading it as one would replace good tables with empty ones.
    report_error(league_, 1, -1, "Lista nie zawiera meczów: poza nagłówkiem nie ma w niej żadnego wiersza.", true);
  }
  league_.row = last;
  description_.matches += at_place;
  return build();
}

}  // namespace punktomat::league::match_list
