#pragma once

// What the cross-table reader and the match-list reader share: the one
// failure, the size limits, the file's text, one result cell, the tally of the
// stored matches and the marking of the excluded teams.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "league/league.h"
#include "league/settings.h"

namespace punktomat::league {

// Bounds that keep memory in check: the result matrices grow with n*n.
inline constexpr std::size_t kLargestFileSize = 64u * 1024u * 1024u;  // bytes
inline constexpr int kMostTeams = 5000;

// What a failure is about: the file itself, or a part of the request that
// does not fit the file (an excluded team it does not have, a round or date
// limit it has no column for). The command line reports the latter as a
// wrong option value, not as a fault of the file.
enum class FailureCause { file, excluded_teams, round_limit, date_limit };

// The one failure of the reader; the location is also left in the league state.
// In a cross table it is a cell (row, column of the results grid); in a match
// list `wiersz` is the 0-based record of the list (the header is 0, -1 for
// none) and `kolumna` is -1.
class ReadError : public std::runtime_error {
 public:
  ReadError(Int w, Int k, const std::string& reason, bool list = false, FailureCause why = FailureCause::file)
      : std::runtime_error(reason), row(w), column(k), in_match_list(list), cause(why) {}
  Int row;
  Int column;
  bool in_match_list;
  FailureCause cause;
};

// Leaves the location in `liga` and throws it with the reason.
[[noreturn]] void report_error(League& league, Int row, Int column, const std::string& reason, bool list = false,
                            FailureCause cause = FailureCause::file);

// The file at `sciezka` as UTF-8 text: at most the size limit, decoded
// strictly in `u.kodowanie_znakow`. Throws ReadError at (-1, -1).
std::string file_text(League& league, const Settings& u, const std::string& path);

// The same for bytes already in memory.
std::string text_from_bytes(League& league, const Settings& u, std::string_view bytes);

// One result cell in the cross table's form, with the separator and walkover
// mark of the settings. "3-1" -> mecz 3:1; "3-0*" -> mecz 3:0, walkower;
// "3:1", "3-1-0", "" -> without_match; "a-b" -> not_number; "-1:2" with the
// separator ":" -> ujemna.
struct CellResult {
  enum class Kind { match, without_match, not_number, negative, empty_separator };
  Kind kind = Kind::without_match;
  bool walkover = false;  // the mark occurred in the cell (also when it is no match)
  Int home_team = 0;
  Int away_team = 0;
  std::string_view without_mark;  // the cell without its walkover marks, for messages
};

// Drops every occurrence of the walkover mark of `u` from `wartosc`, whose
// view then points into `bufor`; true when there was one. An empty mark is
// found nowhere: it means that no match is a walkover. "3-0*" -> "3-0", true.
bool without_walkover_mark(std::string_view& value, const Settings& u, std::string& buffer);

// The general reading of a cell, without the shortcut of PlainCells:
// `bufor` holds the cell without its marks when it had any; `without_mark` may
// point into it, so it must outlive the use of the result.
CellResult read_cell_generally(std::string_view value, const Settings& u, std::string& buffer);

// The usual cell read in one pass, with no search and no general integer
// text: "2-1" (up to nine digits a side), maybe with the walkover mark right
// after. Only for a one-byte separator that is no digit and a mark that starts
// with neither a digit nor that separator (`dziala`), so the mark cannot hide
// among the goals. A reader builds one and then reads cell after cell; any
// other cell goes to the general reading.
class PlainCells {
 public:
  explicit PlainCells(const Settings& u)
      : separator_(u.score_separator.size() == 1 ? u.score_separator[0] : '\0'), character_(u.walkover_mark_text) {
    running_ = u.score_separator.size() == 1 && !digit(separator_) &&
              (character_.empty() || (!digit(character_[0]) && character_[0] != separator_));
  }

  // One digit a side and nothing else ("2-1"), most cells of a season, read
  // with no loop; false for any other cell.
  bool after_digit(std::string_view w, std::int32_t& home_team, std::int32_t& away_team) const {
    if (w.size() != 3 || !running_ || !digit(w[0]) || w[1] != separator_ || !digit(w[2])) {
      return false;
    }
    home_team = w[0] - '0';
    away_team = w[2] - '0';
    return true;
  }

  // Any cell: the usual form here, anything else by the general reading.
  CellResult read_all(std::string_view value, const Settings& u, std::string& buffer) const {
    CellResult w;
    if (std::int32_t g, s; after_digit(value, g, s)) {
      w.kind = CellResult::Kind::match;
      w.home_team = g;
      w.away_team = s;
      w.without_mark = value;
      return w;
    }
    if (running_ && read(value, w)) {
      return w;
    }
    return read_cell_generally(value, u, buffer);
  }

 private:
  // True with `w` filled when the cell has the usual form (an empty one is
  // no match); false for anything else, which the general reading decides.
  // Needs `dziala_`.
  bool read(std::string_view value, CellResult& w) const {
    if (value.empty()) {
      w.kind = CellResult::Kind::without_match;
      w.without_mark = value;
      return true;
    }
    std::size_t i = 0;
    Int home_team = 0;
    Int away_team = 0;
    if (!number(value, i, home_team) || i == value.size() || value[i] != separator_) {
      return false;
    }
    ++i;
    if (!number(value, i, away_team)) {
      return false;
    }
    if (i != value.size()) {
      if (character_.empty() || value.substr(i) != character_) {
        return false;
      }
      w.walkover = true;
    }
    w.kind = CellResult::Kind::match;
    w.home_team = home_team;
    w.away_team = away_team;
    w.without_mark = value.substr(0, i);
    return true;
  }

  static bool digit(char z) { return static_cast<unsigned char>(z - '0') < 10; }
  // Digits from `i` on; longer numbers than nine digits are the general
  // reading's, with its limit.
  static bool number(std::string_view s, std::size_t& i, Int& v) {
    const std::size_t from = i;
    for (; i < s.size() && digit(s[i]); ++i) {
      v = v * 10 + (s[i] - '0');
      if (i - from == 8 && i + 1 < s.size() && digit(s[i + 1])) {
        return false;
      }
    }
    return i > from;
  }

  char separator_;
  std::string_view character_;
  bool running_ = false;
};

// Tallies and scores every stored match of the result matrices in the reading
// order of a cross table (rows top to bottom, columns left to right), the order
// in which the Soviet draw limit counts draws.
void count_all_matches(League& league, const Settings& u);

// Marks the excluded teams of `liga.wykluczeni` (1-based, as typed) with one
// "*" per listing. Returns the first number outside 1..n, whose failure is the
// caller's to locate (the names before it are already marked), or nullopt.
// An entry given by name (`liga.excluded_names`, non-empty at its position) is
// first turned into its team's number; a name no team has exactly throws.
// wykluczeni {0, 2}, excluded_names {"Sokół"} -> Sokół's number, then 2.
std::optional<Int> mark_excluded(League& league);

// Why an excluded number fails, with what it counts in a cross table or a
// match list: "Numer wykluczonej drużyny 4 jest spoza zakresu 1..3: to numer
// wiersza drużyny w pliku (nie miejsce w tabeli), a plik ma 3 drużyny."
std::string excluded_reason(Int number, int n, bool list);

// Why a result cannot be read with an empty result separator.
std::string empty_separator_reason();

}  // namespace punktomat::league
