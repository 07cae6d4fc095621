#include "league/cross_table_reader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "league/read_warnings.h"
#include "text/csv.h"
#include "text/encoding.h"
#include "text/huge_pages.h"
#include "text/integer_text.h"
#include "text/shown_name.h"
#include "text/utf8.h"

namespace punktomat::league {

namespace {

// Fields n+1 .. n+18 of a team record, in file order.
constexpr std::array<std::vector<Int> League::*, 18> kStartingFields = {
    &League::ranking,           &League::matches,         &League::points,         &League::goals_for_count,        &League::goals_against,
    &League::wins,        &League::draws,        &League::losses,        &League::goals_for_home,    &League::goals_against_home,
    &League::wins_home,    &League::draws_home,    &League::losses_home,    &League::goals_for_away_count, &League::goals_against_away,
    &League::wins_away, &League::draws_away, &League::losses_away,
};

[[noreturn]] void error(League& league, Int row, Int column, const std::string& reason) {
  report_error(league, row, column, reason);
}

// A cell as the error report names it.
std::string cell_name(Int row, Int column) { return column_name(column) + std::to_string(row + 1); }

// Exactly one character (code point) of valid UTF-8.
bool one_character(std::string_view text) {
  if (text.empty() || !text::decode(text, "utf-8")) {
    return false;
  }
  return text::utf8_length(text) == 1;
}

// Walks the records of the text with the field numbers of the file format:
// the header record (when skipped) is passed as record -1, and with the
// number-column option the first field gets the number -1.
template <class Field, class End>
void browse_records(std::string_view text, std::string_view delimiter, bool with_header, bool with_number_column,
                        Field&& field, End&& end) {
  Int record = with_header ? -1 : 0;
  Int field_number = with_number_column ? -1 : 0;
  const Int first_field = field_number;
  text::browse_csv(
      text, delimiter,
      [&](std::string_view value) {
        if (record >= 0) {
          field(record, field_number, value);
        }
        ++field_number;
      },
      [&] {
        if (record >= 0) {
          end(record, field_number);  // field_number = fields left after removing the number column
        }
        ++record;
        field_number = first_field;
      });
}

class Results {
 public:
  Results(League& league, const Settings& u) : league_(league), u_(u), plain_(u), uncounted_(u) {}

  const UncountedCells& uncounted() const { return uncounted_; }

  // Field `pole` of team record `t` in the results pass.
  void field(int t, Int number, std::string_view value) {
    const int n = league_.n;
    if (number < 0 || number > n) {
      return;
    }
    league_.row = t;
    if (number == 0) {
      league_.name[static_cast<std::size_t>(t)] = text::shown_name(value);
      return;
    }
    const int c = static_cast<int>(number) - 1;
    league_.column = c;
    if (c != t) {
      cell(t, c, value);
    }
  }

  // End of team record `t`, which held `pola` fields.
  void end(int t, Int fields) {
    const int n = league_.n;
    league_.row = t;
    if (fields == 0) {
      // No name: the location is whatever column the reader last reached.
      error(league_, t, league_.column, "Wiersz " + std::to_string(t + 1) + " nie zawiera nazwy drużyny.");
    }
    // Fields 1 .. pola-1 were present; the first required one missing is column pola-1,
    // unless that is the team's own (optional) cell.
    Int c = fields - 1;
    if (c == t) {
      ++c;
    }
    if (c < n) {
      error(league_, t, c, "Wiersz " + std::to_string(t + 1) + " ma za mało komórek z wynikami.");
    }
    league_.column = n - 1;
  }

 private:
  void cell(int t, int c, std::string_view value) {
    // Nearly every cell of a league has the usual form, read without a call.
    const CellResult w = plain_.read_all(value, u_, without_mark_);
    if (w.walkover) {
      league_.walkover[league_.match_index(t, c)] = true;
    }
    const std::string& separator = u_.score_separator;
    switch (w.kind) {
      case CellResult::Kind::without_match:
        // An empty cell is the usual unplayed match; one with a digit was meant as a result.
        if (!value.empty() && looks_like_result(value)) {
          uncounted_.not_counted(t, c, value);
        }
        return;
      case CellResult::Kind::empty_separator:
        error(league_, t, c, empty_separator_reason());
      case CellResult::Kind::not_number:
        error(league_, t, c,
             "Nie można odczytać wyniku \"" + std::string(w.without_mark) + "\" w komórce " + cell_name(t, c) +
                 ": wynik to dwie liczby bramek oddzielone znakiem \"" + separator + "\", np. 2" + separator + "1.");
      case CellResult::Kind::negative:
        error(league_, t, c,
             "Ujemna liczba bramek w wyniku \"" + std::string(w.without_mark) + "\" w komórce " + cell_name(t, c) + ".");
      case CellResult::Kind::match:
        uncounted_.counted();
        break;
    }
    league_.match_goals_for[league_.match_index(t, c)] = static_cast<std::int32_t>(w.home_team);
    league_.match_goals_against[league_.match_index(t, c)] = static_cast<std::int32_t>(w.away_team);
  }

  League& league_;
  const Settings& u_;
  PlainCells plain_;
  std::string without_mark_;  // the cell without its walkover marks
  UncountedCells uncounted_;
};

void load_text(League& league, const Settings& u, std::string_view text) {
  const std::string& delimiter = u.input_csv_separator;
  if (!one_character(delimiter)) {
    error(league, -1, -1,
         "Separator danych \"" + delimiter +
             "\" nie jest jednym znakiem; pola w pliku CSV oddziela jeden znak, zwykle \";\" albo \",\".");
  }
  const bool with_header = enabled(u.skip_first_line);
  const bool with_number_column = enabled(u.skip_first_column);

  // First pass: count the team records; with the number column every one of
  // them needs a field to remove.
  Int records = 0;
  bool empty_record = false;
  if (text.find('"') == std::string_view::npos) {
    // Without quotes a record is a line: the line ends alone are found, a
    // few bits per 64 bytes, instead of every field.
    text::csv_detail::Scanner line_ends(text, "\n");
    bool header = with_header;
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t j = line_ends.field_end(i);
      if (!header) {
        ++records;
        empty_record = empty_record || j == i;
      }
      header = false;
      if (j >= text.size()) {
        break;
      }
      i = text::csv_detail::past_line_end(text, j);
    }
  } else {
    browse_records(
        text, delimiter, with_header, false, [](Int, Int, std::string_view) {},
        [&](Int, Int fields) {
          ++records;
          empty_record = empty_record || fields == 0;
        });
  }
  if (records > kMostTeams) {
    error(league, -1, -1, "Zbyt wiele drużyn (więcej niż " + std::to_string(kMostTeams) + ").");
  }
  if (with_number_column && empty_record) {
    error(league, -1, -1, "Pusty wiersz w pliku z kolumną numerów.");
  }
  const int n = static_cast<int>(records);
  prepare_league(league, n, u);

  // One walk for the starting values (fields n+1 .. n+18, which overwrite the
  // zeros and never fail) and the results, row by row in file order; the first
  // failure stops the read. The location is where a separate starting-value
  // pass would have left it. The tally waits until every starting value is in.
  if (n > 0) {
    league.row = n - 1;
    league.column = n + 18;
  }
  Results results(league, u);
  try {
    browse_records(
        text, delimiter, with_header, with_number_column,
        [&](Int t, Int number, std::string_view value) {
          const Int k = number - (n + 1);
          if (k >= 0) {
            if (k < static_cast<Int>(kStartingFields.size())) {
              (league.*kStartingFields[static_cast<std::size_t>(k)])[static_cast<std::size_t>(t)] =
                  text::parse_integer_text(value).value_or(0);
            }
            return;
          }
          results.field(static_cast<int>(t), number, value);
        },
        [&](Int t, Int fields) { results.end(static_cast<int>(t), fields); });
  } catch (const ReadError& e) {
    // A header row read as a team is the likeliest cause of a failure in a
    // well-made table: said after the reason.
    if (const std::string hint = header_row_hint(text, u); !hint.empty()) {
      throw ReadError(e.row, e.column, std::string(e.what()) + " " + hint, e.in_match_list, e.cause);
    }
    throw;
  }
  if (results.uncounted().report(league.warnings)) {
    if (std::string hint = header_row_hint(text, u); !hint.empty()) {
      league.warnings.push_back(std::move(hint));
    }
  }
  // Every starting value is in before the tally: the Soviet draw limit counts
  // them together with the draws tallied before.
  count_all_matches(league, u);

  if (const std::optional<Int> w = mark_excluded(league)) {
    report_error(league, n > 0 ? n - 1 : -1, n > 0 ? n - 1 : -1, excluded_reason(*w, n, false), false,
              FailureCause::excluded_teams);
  }
}

}  // namespace

std::string column_name(Int column) {
  if (column < 0) {
    return "@";
  }
  // Base 26 without a zero digit: A..Z, AA..ZZ, AAA...
  std::string name;
  Int k = column + 1;
  while (k > 0) {
    const Int rest = (k - 1) % 26;
    name.insert(name.begin(), static_cast<char>('A' + rest));
    k = (k - 1) / 26;
  }
  return name;
}

void prepare_league(League& league, int n, const Settings& u) {
  const auto size = static_cast<std::size_t>(n);
  league.n = n;
  league.name.assign(size, std::string());
  for (auto field : kStartingFields) {
    (league.*field).assign(size, 0);
  }
  league.home_matches.assign(size, 0);
  league.away_matches.assign(size, 0);
  // The matrices are most of the memory of a large league: on huge pages
  // before they are first filled (see text::large_pages).
  const auto matrix = [size](auto& m, auto value) {
    m.clear();
    m.reserve(size * size);
    text::large_pages(m);
    m.assign(size * size, value);
  };
  matrix(league.match_goals_for, kNoMatch);
  matrix(league.match_goals_against, kNoMatch);
  league.walkover.assign(size * size, false);
  league.walkover_mark = u.walkover_mark_text;
  // The standings part belongs to the previous file; nothing may read it now.
  league.place.clear();
  league.ex_aequo.clear();
  league.is_ex_aequo.clear();
  league.draw_of_lots.clear();
  league.levels.clear();
  league.head_to_head_repeat_count = 0;
}

void load_cross_table(League& league, const Settings& u, std::string_view text) { load_text(league, u, text); }

void load_from_bytes(League& league, const Settings& u, std::string_view bytes, std::span<const Int> excluded) {
  league.excluded.assign(excluded.begin(), excluded.end());
  load_text(league, u, text_from_bytes(league, u, bytes));
}

void load_data_and_count_points_and_goals(League& league, const Settings& u, const std::string& path,
                                        std::span<const Int> excluded) {
  league.excluded.assign(excluded.begin(), excluded.end());
  // The bytes go before the league's matrices are made, so the two never
  // take memory at the same time; UTF-8 text is the bytes themselves.
  load_text(league, u, file_text(league, u, path));
}

}  // namespace punktomat::league
