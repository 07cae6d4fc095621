#pragma once

// The match-list reader's state, shared by its walk of the records with the
// usual record read on the spot (match_list_fast_path.cpp) and its general
// reading of any other record, with every check and message
// (match_list_reader.cpp). Internal to the reader.

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "league/league.h"
#include "league/match_list_layout.h"
#include "league/match_list_reader.h"
#include "league/reader_common.h"
#include "league/settings.h"
#include "text/csv.h"
#include "text/name_table.h"
#include "text/pair_square.h"

namespace punktomat::league::match_list {

// A record's match. Words only, for the store-forwarding of its copy
// (docs/performance.md, "Why the readers' code looks as it does").
struct Match {
  std::int32_t home_team;
  std::int32_t away_team;
  std::int32_t goals_for_count;  // -1: not counted (no score yet, or past the limits)
  std::int32_t goals_against;
  std::int32_t walkover;  // 0 or 1
  std::int32_t record;    // the record of the list that gave it
};

class MatchListScanner {
 public:
  MatchListScanner(League& league, const Settings& u, const MatchListLimits& g, const Header& n)
      : league_(league), u_(u), g_(g), n_(n), plain_(u) {}

  // Quoted fields are unescaped in place: every field stays a view into the text.
  MatchListDescriptor read(std::string& text);

 private:
  static bool digit(char c) { return c >= '0' && c <= '9'; }
  // Goals of one or two digits and nothing else.
  static bool goals(std::string_view w, std::int32_t& g) {
    if (w.empty() || w.size() > 2 || !digit(w[0]) || !digit(w.back())) {
      return false;
    }
    g = w.size() == 1 ? w[0] - '0' : (w[0] - '0') * 10 + (w[1] - '0');
    return true;
  }

  // Bytes readable from the start of `pole`, a view into the text, on.
  std::size_t available(std::string_view field) const {
    return text_.size() - static_cast<std::size_t>(field.data() - text_.data());
  }

  // The general reading (match_list_reader.cpp).

  // The header's checks and what the walk keeps of each record.
  void prepare(std::string_view text);
  bool needed(Role r) const;
  // The field of role `r` in the current record (a role that this read needs).
  std::string_view field(Role r) const { return fields_[column_[r]]; }
  [[noreturn]] void error(const std::string& reason);
  void check_header();
  inline int team_number(std::string_view field, const char* none);
  int new_team_spelling(std::string_view spelling, const char* none);
  std::string_view name(int team) const { return teams_.name(static_cast<std::size_t>(team)); }
  Int goals(std::string_view w, bool& walkover, std::string& buffer);
  bool match_result(Match& m);
  bool within_limits(bool played_value);
  // The current record, not blank.
  void record();
  MatchListDescriptor build();

  // The fast path (match_list_fast_path.cpp).

  // More kept fields than this and no record is read on the spot.
  static constexpr std::size_t kMostPlaceColumns = 8;
  // Lines longer than this many blocks of 64 bytes are read by the general walk.
  static constexpr std::size_t kLongLineBlocks = 32;
  // Where the fields of a line end (see czytaj); words, not bytes, so that
  // their stores alias nothing.
  using Limits = std::array<std::int32_t, kMostPlaceColumns + 1>;
  // What plain_record needs of the layout, a local of the loop.
  struct PlainLayout {
    std::size_t home_team, away_team, result, home_team_goals, away_team_goals, date;  // columns
    bool with_result;                                                       // a score column; else two goal columns
    bool digits_direct;
    bool data_day;  // the date column is read for the day of the data
  };
  // A played match's date for the day of the data: the latest that reads
  // (MatchListDescriptor::last_day); a date that does not read is passed over.
  void note_day(std::string_view date);
  PlainLayout plain_layout() const;
  static std::size_t long_line_end(text::csv_detail::TextMasks& masks, const char* t, std::size_t n,
                                          std::size_t i);
  inline bool plain_record(const char* line, const Limits& limits, Int row, const PlainLayout& u);
  // Field `c` of a line split as in czytaj.
  static std::string_view line_field(const char* record, const Limits& limits, std::size_t c) {
    return std::string_view(record + limits[c] + 1, static_cast<std::size_t>(limits[c + 1] - limits[c] - 1));
  }

  League& league_;
  const Settings& u_;
  const MatchListLimits& g_;
  const Header& n_;
  const PlainCells plain_;
  std::size_t columns_ = 0;            // columns kept from a record: up to the last one needed
  std::vector<std::string_view> fields_;  // the current record's fields up to there
  std::array<std::size_t, role_count> column_{};  // per role that this read needs, its column
  bool digits_direct_ = false;           // see przygotuj
  Int record_ = 0;                      // 0 is the header
  std::string buffer_, buffer2_;
  std::string_view text_;           // the list being read
  text::NameNumbering spellings_;     // team names as written, trimmed (views into the list): their teams
  text::NameNumbering teams_;      // shown names, numbered in the order of appearance
  std::list<std::string> shown_;  // shown names that differ from their spelling
  text::Pairs pairs_;
  std::vector<Match> matches_;  // of every record but the blank ones
  MatchListDescriptor description_;
  std::string_view last_date_text_;  // the date last noted, as written: the next record's is mostly the same
};

// Any of the forms the layouts use: RRRR-MM-DD, DD.MM.RRRR, DD/MM/RR or DD/MM/RRRR, as RRRRMMDD.
std::optional<Int> match_list_date(std::string_view s);

}  // namespace punktomat::league::match_list
