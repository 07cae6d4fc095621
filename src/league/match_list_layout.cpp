#include "league/match_list_layout.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "text/csv.h"
#include "text/trim.h"

namespace punktomat::league {

namespace match_list {

namespace {

// In the order tried: a header naming two layouts is read as the first.
constexpr LayoutDescriptor kLayouts[] = {
    {MatchListLayout::home_away_pair,
     {"gospodarz|gospodarze|dom", "gosc|goscie|wyjazd", "wynik", "bramki gospodarza", "bramki goscia", "kolejka",
      "data"}},
    {MatchListLayout::football_data, {"hometeam|home", "awayteam|away", "", "fthg|hg", "ftag|ag", "", "date"}},
    {MatchListLayout::home_visitor, {"home", "visitor", "", "hgoal", "vgoal", "", "date"}},
};

constexpr std::string_view kDelimiters[] = {";", ",", "\t"};

// No header name is longer; a longer field is not compared at all.
constexpr std::size_t kLongestColumnName = 32;

using text::trim;

// A header name as compared: outer white space and a byte-order mark gone,
// letters in lower case, Polish letters without their marks. " Gość " -> "gosc".
void collapse(std::string_view s, std::string& result) {
  static constexpr struct {
    std::string_view letter;
    char instead;
  } kPolishValues[] = {{"ą", 'a'}, {"Ą", 'a'}, {"ć", 'c'}, {"Ć", 'c'}, {"ę", 'e'}, {"Ę", 'e'},
                 {"ł", 'l'}, {"Ł", 'l'}, {"ń", 'n'}, {"Ń", 'n'}, {"ó", 'o'}, {"Ó", 'o'},
                 {"ś", 's'}, {"Ś", 's'}, {"ź", 'z'}, {"Ź", 'z'}, {"ż", 'z'}, {"Ż", 'z'}};
  s = trim(s);
  if (s.starts_with("\xEF\xBB\xBF")) {
    s = trim(s.substr(3));
  }
  result.clear();
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c >= 'A' && c <= 'Z') {
      result += static_cast<char>(c - 'A' + 'a');
      ++i;
      continue;
    }
    const auto polish_value = std::find_if(std::begin(kPolishValues), std::end(kPolishValues),
                                     [&](const auto& p) { return s.substr(i).starts_with(p.letter); });
    if (polish_value != std::end(kPolishValues)) {
      result += polish_value->instead;
      i += polish_value->letter.size();
    } else {
      result += c;
      ++i;
    }
  }
}

// One accepted header name: of which layout and role, and its preference
// (0 first).
struct ColumnName {
  std::string_view name;
  std::size_t layout;
  std::size_t role;
  int which_one;
};

// Every name of `uklady` in one list, so a header field is compared with
// each name once instead of splitting the lists again for every field.
const std::vector<ColumnName>& column_names() {
  static const std::vector<ColumnName> kNames = [] {
    std::vector<ColumnName> w;
    for (std::size_t l = 0; l < std::size(kLayouts); ++l) {
      for (std::size_t r = 0; r < role_count; ++r) {
        const std::string_view list = kLayouts[l].columns[r];
        int which_one = 0;
        for (std::size_t from = 0; !list.empty() && from <= list.size(); ++which_one) {
          const std::size_t to = std::min(list.find('|', from), list.size());
          w.push_back({list.substr(from, to - from), l, r, which_one});
          from = to + 1;
        }
      }
    }
    return w;
  }();
  return kNames;
}

// The layout that the first line names with this delimiter, if any.
std::optional<Header> recognise(std::string_view text, std::string_view delimiter) {
  text = text.substr(0, text.find_first_of("\r\n"));
  constexpr std::size_t layout_count = std::size(kLayouts);
  // Per layout and role: the preference and the column of the best name seen.
  std::array<std::array<std::pair<int, Int>, role_count>, layout_count> found;
  for (auto& u : found) {
    u.fill({INT_MAX, -1});
  }
  Int k = 0;
  std::string collapsed;
  text::browse_csv(
      text, delimiter,
      [&](std::string_view field) {
        // Column names start with a letter; a result cell or a number is none.
        const std::string_view p = trim(field);
        if (!p.empty() && (p[0] < '0' || p[0] > '9') && p.size() <= kLongestColumnName) {
          collapse(field, collapsed);
          for (const ColumnName& n : column_names()) {
            if (n.name == collapsed && n.which_one < found[n.layout][n.role].first) {
              found[n.layout][n.role] = {n.which_one, k};
            }
          }
        }
        ++k;
      },
      [] {});
  // A full layout first; one that names both teams but no score is still a
  // match list, whose read then fails at its header.
  std::optional<Header> incomplete;
  for (std::size_t l = 0; l < layout_count; ++l) {
    Header n;
    n.layout = &kLayouts[l];
    n.delimiter = delimiter;
    for (std::size_t r = 0; r < role_count; ++r) {
      n.column[r] = found[l][r].second;
    }
    if (n.column[home_team] < 0 || n.column[away_team] < 0) {
      continue;
    }
    n.with_result = n.column[result] >= 0 || (n.column[home_team_goals] >= 0 && n.column[away_team_goals] >= 0);
    if (n.with_result) {
      return n;
    }
    if (!incomplete) {
      incomplete = n;
    }
  }
  return incomplete;
}

}  // namespace

std::optional<Header> recognise(std::string_view text) {
  for (const std::string_view o : kDelimiters) {
    if (std::optional<Header> n = recognise(text, o)) {
      return n;
    }
  }
  return std::nullopt;
}

}  // namespace match_list

std::string_view layout_name(MatchListLayout layout) {
  switch (layout) {
    case MatchListLayout::home_away_pair:
      return "Gospodarz/Gość";
    case MatchListLayout::football_data:
      return "football-data";
    case MatchListLayout::home_visitor:
      return "home/visitor";
  }
  return "";
}

}  // namespace punktomat::league
