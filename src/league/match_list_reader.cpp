#include "league/match_list_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <new>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "league/cross_table_reader.h"
#include "league/match_list_internal.h"
#include "league/match_list_layout.h"
#include "text/collation.h"
#include "text/integer_text.h"
#include "text/shown_name.h"
#include "text/trim.h"

namespace punktomat::league {

namespace match_list {

namespace {

using text::trim;

// Digits only, between `od` and `do_` of them. "08" -> 8.
std::optional<Int> digits(std::string_view s, std::size_t from, std::size_t to) {
  if (s.size() < from || s.size() > to) {
    return std::nullopt;
  }
  Int w = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    w = w * 10 + (c - '0');
  }
  return w;
}

std::optional<Int> date_number(std::optional<Int> r, std::optional<Int> m, std::optional<Int> d) {
  if (!r || !m || !d || *m < 1 || *m > 12 || *d < 1) {
    return std::nullopt;
  }
  const bool leap = (*r % 4 == 0 && *r % 100 != 0) || *r % 400 == 0;
  constexpr Int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (*d > days[*m - 1] + (*m == 2 && leap ? 1 : 0)) {
    return std::nullopt;
  }
  return *r * 10000 + *m * 100 + *d;
}

// The three parts of "a<z>b<z>c", or nothing when the separator is not there twice.
std::optional<std::array<std::string_view, 3>> three(std::string_view s, char z) {
  const std::size_t p1 = s.find(z);
  const std::size_t p2 = p1 == std::string_view::npos ? p1 : s.find(z, p1 + 1);
  if (p2 == std::string_view::npos || s.find(z, p2 + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  return std::array<std::string_view, 3>{s.substr(0, p1), s.substr(p1 + 1, p2 - p1 - 1), s.substr(p2 + 1)};
}

std::optional<Int> iso_date_number(std::string_view s) {
  const auto c = three(s, '-');
  return c ? date_number(digits((*c)[0], 4, 4), digits((*c)[1], 1, 2), digits((*c)[2], 1, 2)) : std::nullopt;
}

std::string date_text(Int d) {
  std::string s = std::to_string(d);
  s.insert(0, s.size() < 8 ? 8 - s.size() : 0, '0');
  return s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2);
}

// Digits (with the integer text's sign and "_") that only their size keeps
// from being a number: the user meant a count, so the reason says it is too
// large rather than not a number.
bool too_large_number(std::string_view s) {
  s = trim(s);
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    s.remove_prefix(1);
  }
  return !s.empty() && s.find_first_not_of("0123456789_") == std::string_view::npos &&
         s.find_first_of("0123456789") != std::string_view::npos && !text::parse_integer_text(s);
}

std::string quote(std::string_view s) {
  std::string w;
  w.reserve(s.size() + 2);
  w += '"';
  w += s;
  w += '"';
  return w;
}

}  // namespace

// Any of the forms the layouts use, told apart by their separator:
// RRRR-MM-DD, DD.MM.RRRR and DD/MM/RR or DD/MM/RRRR (RR 69..99 -> 19RR, else 20RR).
std::optional<Int> match_list_date(std::string_view s) {
  s = trim(s);
  if (const auto iso = iso_date_number(s)) {
    return iso;
  }
  if (const auto c = three(s, '.')) {
    return date_number(digits((*c)[2], 4, 4), digits((*c)[1], 1, 2), digits((*c)[0], 1, 2));
  }
  if (const auto c = three(s, '/')) {
    std::optional<Int> r = digits((*c)[2], 2, 4);
    if (r && (*c)[2].size() == 2) {
      *r += *r >= 69 ? 1900 : 2000;
    } else if ((*c)[2].size() != 4) {
      r.reset();
    }
    return date_number(r, digits((*c)[1], 1, 2), digits((*c)[0], 1, 2));
  }
  return std::nullopt;
}

void MatchListScanner::prepare(std::string_view text) {
  league_.row = 0;
  league_.column = -1;
  check_header();
  // A record takes some 40 bytes or more: room for the matches of a list
  // this long, so that the per-record tables rarely grow and copy.
  const std::size_t records = text.size() / 40 + 16;
  matches_.reserve(records);
  // Only the columns up to the last one that this read needs are kept.
  for (std::size_t r = 0; r < role_count; ++r) {
    if (needed(static_cast<Role>(r))) {
      columns_ = std::max(columns_, static_cast<std::size_t>(n_.column[r]) + 1);
    }
  }
  fields_.resize(columns_);
  for (std::size_t r = 0; r < role_count; ++r) {
    column_[r] = needed(static_cast<Role>(r)) ? static_cast<std::size_t>(n_.column[r]) : 0;
  }
  // Goals of one or two digits are read on the spot unless the walkover
  // mark could hide among them.
  digits_direct_ = n_.layout->layout != MatchListLayout::home_away_pair || u_.walkover_mark_text.empty() ||
                  !digit(u_.walkover_mark_text[0]);
  text_ = text;
}

bool MatchListScanner::needed(Role r) const {
  switch (r) {
    case home_team:
    case away_team:
      return true;
    case result:
      return n_.column[result] >= 0;
    case home_team_goals:
    case away_team_goals:
      return n_.column[result] < 0;
    case round:
      return g_.to_round.has_value();
    case data:
      return g_.to_date.has_value() || (g_.data_day && n_.column[data] >= 0);
    case role_count:
      break;
  }
  return false;
}

void MatchListScanner::error(const std::string& reason) { report_error(league_, record_, -1, reason, true); }

void MatchListScanner::check_header() {
  if (!n_.with_result) {
    error(n_.layout->layout == MatchListLayout::home_away_pair
             ? "Lista meczów nie ma kolumny Wynik ani kolumn Bramki gospodarza i Bramki gościa."
             : "Lista meczów nie ma kolumn z liczbą bramek gospodarzy i gości.");
  }
  if (g_.to_round && n_.column[round] < 0) {
    report_error(league_, record_, -1,
              "Lista meczów nie ma kolumny Kolejka, więc nie da się zbudować tabeli po kolejce " +
                  std::to_string(*g_.to_round) + ".",
              true, FailureCause::round_limit);
  }
  if (g_.to_date && n_.column[data] < 0) {
    report_error(league_, record_, -1,
              "Lista meczów nie ma kolumny z datą, więc nie da się zbudować tabeli na dzień " +
                  date_text(*g_.to_date) + ".",
              true, FailureCause::date_limit);
  }
}

// Inlined, so that the lookups of a record's two teams overlap.
[[gnu::always_inline]] inline int MatchListScanner::team_number(std::string_view field, const char* none) {
  const std::string_view spelling = trim(field);
  if (spelling.empty()) {
    error(none);
  }
  // Most records repeat a spelling already seen; only a new one is turned
  // into its shown name.
  const std::uint32_t d = spellings_.find(spelling, available(spelling));
  if (d != text::NameNumbering::kNone) [[likely]] {
    return static_cast<int>(d);
  }
  return new_team_spelling(spelling, none);
}

// `pisownia`: not found among the spellings. Out of line: a season has
// only some twenty.
[[gnu::noinline]] int MatchListScanner::new_team_spelling(std::string_view spelling, const char* none) {
  // A team is its name as every table shows it: "Orzeł\tII" is "Orzeł II".
  std::string_view name = spelling;
  if (!text::shown_unchanged(spelling)) {
    name = trim(shown_.emplace_back(text::shown_name(spelling)));
    if (name.empty()) {
      error(none);
    }
  }
  // A shown name that is its spelling is read in the text, where whole
  // words follow it; another is copied first.
  const std::size_t in_text = name.data() == spelling.data() ? available(spelling) : name.size();
  std::uint32_t number = teams_.find(name, in_text);
  if (number == text::NameNumbering::kNone) {
    number = static_cast<std::uint32_t>(teams_.size());
    if (number >= static_cast<std::uint32_t>(kMostTeams)) {
      error("Zbyt wiele drużyn (więcej niż " + std::to_string(kMostTeams) + ").");
    }
    teams_.add_new(name, number, in_text);
    pairs_.fit(number + 1);  // every team's pairs have room from its first record on
  }
  spellings_.add_new(spelling, number, available(spelling));
  return static_cast<int>(number);
}

// `w`: the trimmed goals field, not empty.
Int MatchListScanner::goals(std::string_view w, bool& walkover, std::string& buffer) {
  if (std::int32_t g; digits_direct_ && goals(w, g)) [[likely]] {
    return g;
  }
  // The reasons quote the field as typed, walkover mark and all.
  const std::string_view typed = w;
  // Only our own layout marks walkovers, in either goals column.
  if (n_.layout->layout == MatchListLayout::home_away_pair && without_walkover_mark(w, u_, buffer)) {
    walkover = true;
  }
  const std::optional<Int> g = text::parse_integer_text(w);
  if (!g) {
    error(too_large_number(w) ? "Za duża liczba bramek: " + quote(typed) + " (najwyżej " +
                                    std::to_string(text::kLargestNumber) + ")."
                              : "Nieprawidłowa liczba bramek: " + quote(typed) + ".");
  }
  if (*g < 0) {
    error("Ujemna liczba bramek: " + quote(typed) + ".");
  }
  return *g;
}

// The score of the record; false for a match without one yet.
bool MatchListScanner::match_result(Match& m) {
  if (n_.column[result] >= 0) {
    const std::string_view w = trim(field(result));
    if (w.empty()) {
      return false;
    }
    // The usual cell is read on the spot; the general reading decides the rest.
    const CellResult k = plain_.read_all(w, u_, buffer_);
    switch (k.kind) {
      case CellResult::Kind::match:
        break;
      case CellResult::Kind::empty_separator:
        error(empty_separator_reason());
      case CellResult::Kind::negative:
        error("Ujemna liczba bramek w wyniku: " + quote(w) + ".");
      case CellResult::Kind::not_number:
        if (const std::size_t p = k.without_mark.find(u_.score_separator);
            too_large_number(k.without_mark.substr(0, p)) || too_large_number(k.without_mark.substr(p + u_.score_separator.size()))) {
          error("Za duża liczba bramek w wyniku: " + quote(w) + " (najwyżej " + std::to_string(text::kLargestNumber) +
                ").");
        }
        [[fallthrough]];
      case CellResult::Kind::without_match:
        error("Nieprawidłowy wynik: " + quote(w) + " (potrzebne są dwie liczby bramek rozdzielone separatorem " +
             quote(u_.score_separator) + ").");
    }
    m.goals_for_count = static_cast<std::int32_t>(k.home_team);
    m.goals_against = static_cast<std::int32_t>(k.away_team);
    m.walkover = k.walkover ? 1 : 0;
    return true;
  }
  const std::string_view goals_for_count = trim(field(home_team_goals));
  const std::string_view goals_against = trim(field(away_team_goals));
  if (goals_for_count.empty() && goals_against.empty()) {
    return false;
  }
  if (goals_for_count.empty() || goals_against.empty()) {
    error(goals_for_count.empty() ? "Brak liczby bramek gospodarza." : "Brak liczby bramek gościa.");
  }
  bool walkover = false;
  m.goals_for_count = static_cast<std::int32_t>(goals(goals_for_count, walkover, buffer_));
  m.goals_against = static_cast<std::int32_t>(goals(goals_against, walkover, buffer2_));
  m.walkover = walkover ? 1 : 0;
  return true;
}

// Within the round and date limits, when they are set; `rozegrany`: the
// record has a score.
bool MatchListScanner::within_limits(bool played_value) {
  bool w = true;
  if (g_.to_round) {
    const std::string_view k = field(round);
    const std::optional<Int> number = text::parse_integer_text(k);
    if (!number) {
      error("Nieprawidłowy numer kolejki: " + quote(trim(k)) + ".");
    }
    w = *number <= *g_.to_round;
  }
  if (g_.to_date) {
    const std::string_view d = field(data);
    if (!played_value && trim(d).empty()) {
      return false;  // a fixture not yet played needs no date: it is after any day
    }
    const std::optional<Int> day = match_list_date(d);
    if (!day) {
      error("Nieprawidłowa data: " + quote(trim(d)) +
           " (potrzebna jest data RRRR-MM-DD, DD.MM.RRRR lub DD/MM/RR).");
    }
    w = w && *day <= *g_.to_date;
  }
  return w;
}

void MatchListScanner::note_day(std::string_view date) {
  if (date == last_date_text_) {
    return;
  }
  last_date_text_ = date;
  if (const std::optional<Int> day = match_list_date(date); day && (!description_.last_day || *day > *description_.last_day)) {
    description_.last_day = day;
  }
}

// The current record, not blank.
void MatchListScanner::record() {
  Match m{};
  m.home_team = team_number(field(home_team), "Brak nazwy gospodarza.");
  m.away_team = team_number(field(away_team), "Brak nazwy gościa.");
  m.record = static_cast<std::int32_t>(record_);
  if (m.home_team == m.away_team) {
    error("Drużyna " + quote(name(m.home_team)) + " gra sama ze sobą.");
  }
  if (pairs_.add(static_cast<std::uint32_t>(m.home_team), static_cast<std::uint32_t>(m.away_team))) [[unlikely]] {
    const auto earlier = std::find_if(
        matches_.begin(), matches_.end(), [&](const Match& w) { return w.home_team == m.home_team && w.away_team == m.away_team; });
    error("Mecz " + quote(name(m.home_team)) + " – " + quote(name(m.away_team)) + " występuje dwa razy: w wierszach " +
         std::to_string(earlier->record + 1) + " i " + std::to_string(record_ + 1) +
         " listy meczów (tabela krzyżowa ma na ten mecz jedną komórkę).");
  }
  const bool played_value = match_result(m);
  if (!within_limits(played_value)) {
    m.goals_for_count = -1;
  } else if (played_value) {
    ++description_.matches;
    if (g_.data_day && needed(data)) {
      note_day(field(data));
    }
  } else {
    m.goals_for_count = -1;
    ++description_.without_result;
  }
  // Every record is kept: a pair given twice names the line that gave it first.
  matches_.push_back(m);
}

// Team numbers in Polish alphabetical order (names that collate equal in
// the order of their bytes), then the matrices and the tally.
MatchListDescriptor MatchListScanner::build() {
  const text::PolishOrder polish_order;
  const std::size_t team_count = teams_.size();
  std::vector<int> order_list(team_count);
  std::iota(order_list.begin(), order_list.end(), 0);
  // Plain names, most lists' names, are told once, not at every comparison;
  // only a pair with another name needs the collator.
  std::vector<char> simple(team_count);
  for (std::size_t d = 0; d < team_count; ++d) {
    simple[d] = text::simple(teams_.name(d)) ? 1 : 0;
  }
  std::sort(order_list.begin(), order_list.end(), [&](int a, int b) {
    const std::string_view x = name(a);
    const std::string_view y = name(b);
    const int r = simple[static_cast<std::size_t>(a)] != 0 && simple[static_cast<std::size_t>(b)] != 0
                      ? text::compare_simple_ones(x, y)
                      : polish_order.compare_other(x, y);
    return r != 0 ? r < 0 : x < y;
  });
  // Only names that needed the collator could have met its failure.
  if (!polish_order.error().empty()) {
    report_error(league_, -1, -1,
              "Nie można przygotować polskiego porządku alfabetycznego (ICU: " + polish_order.error() + ").", true);
  }
  std::vector<int> number(team_count);
  for (std::size_t i = 0; i < order_list.size(); ++i) {
    number[static_cast<std::size_t>(order_list[i])] = static_cast<int>(i);
  }

  const int n = static_cast<int>(team_count);
  prepare_league(league_, n, u_);
  for (std::size_t t = 0; t < team_count; ++t) {
    league_.name[static_cast<std::size_t>(number[t])] = teams_.name(t);
  }
  // The matrices by plain pointers, which a store of a goal cannot change.
  std::int32_t* const goals_for_count = league_.match_goals_for.data();
  std::int32_t* const goals_against = league_.match_goals_against.data();
  const int* const section_number = number.data();
  for (const Match& m : matches_) {
    if (m.goals_for_count < 0) {
      continue;
    }
    const std::size_t i = static_cast<std::size_t>(section_number[m.home_team]) * team_count + static_cast<std::size_t>(section_number[m.away_team]);
    goals_for_count[i] = m.goals_for_count;
    goals_against[i] = m.goals_against;
    if (m.walkover != 0) {
      league_.walkover[i] = true;
    }
  }
  // Tallied as the cross table written from the list will be.
  count_all_matches(league_, u_);
  if (const std::optional<Int> w = mark_excluded(league_)) {
    report_error(league_, -1, -1, excluded_reason(*w, n, true), true, FailureCause::excluded_teams);
  }
  description_.layout = n_.layout->layout;
  description_.teams = n;
  return description_;
}

}  // namespace match_list

std::optional<MatchListDescriptor> load_match_list(League& league, const Settings& u, std::string& text,
                                            const MatchListLimits& limits) {
  const std::optional<match_list::Header> header = match_list::recognise(text);
  if (!header) {
    return std::nullopt;
  }
  match_list::MatchListScanner scanner(league, u, limits, *header);
  try {
    return scanner.read(text);
  } catch (const ReadError&) {
    throw;
  } catch (const text::UnorderedName& e) {
    report_error(league, league.row, -1, e.what(), true);
  } catch (const std::bad_alloc&) {
    report_error(league, league.row, -1, "Za mało pamięci, by wczytać listę meczów.", true);
  } catch (const std::exception& e) {
    report_error(league, league.row, -1, std::string("Nieoczekiwany błąd przy odczycie listy meczów: ") + e.what(), true);
  }
}

std::optional<Int> parse_iso_date(std::string_view text) { return match_list::iso_date_number(text); }

std::optional<Int> parse_day(std::string_view text, bool* well_formed) {
  using match_list::digits;
  using match_list::three;
  std::optional<std::array<std::string_view, 3>> parts;
  std::size_t year = 2;
  if ((parts = three(text, '-'))) {
    year = 0;
  } else if (!(parts = three(text, '.'))) {
    parts = three(text, '/');
  }
  if (!parts) {
    if (well_formed != nullptr) {
      *well_formed = false;
    }
    return std::nullopt;
  }
  const std::optional<Int> y = digits((*parts)[year], 4, 4);
  const std::optional<Int> m = digits((*parts)[1], 1, 2);
  const std::optional<Int> d = digits((*parts)[2 - year], 1, 2);
  if (well_formed != nullptr) {
    *well_formed = y && m && d;
  }
  return match_list::date_number(y, m, d);
}

}  // namespace punktomat::league
