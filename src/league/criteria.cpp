#include "league/criteria.h"

#include <algorithm>
#include <cmath>

#include "text/collation.h"
#include "text/trim.h"

namespace punktomat::league {

namespace {

using C = Criterion;
using U = Settings;
using Teams = std::span<const int>;
using Keys = std::span<Int>;

Int at(const std::vector<Int>& v, int t) {
  const auto i = static_cast<std::size_t>(t);
  return i < v.size() ? v[i] : 0;
}

// A season figure as the key, or its negation for a "fewer" criterion.
template <std::vector<Int> League::*Field, int Sign = 1>
void figure_key(const League& l, Teams teams, Keys keys) {
  for (std::size_t i = 0; i < teams.size(); ++i) {
    keys[i] = Sign * at(l.*Field, teams[i]);
  }
}

void goal_ratio_key(const League& l, Teams teams, Keys keys) {
  std::vector<double> ratios;
  ratios.reserve(teams.size());
  for (int t : teams) {
    ratios.push_back(goal_ratio(at(l.goals_for_count, t), at(l.goals_against, t)));
  }
  const std::vector<Int> normalised = normalised_goal_ratios(ratios);
  std::copy(normalised.begin(), normalised.end(), keys.begin());
}

void goal_difference_key(const League& l, Teams teams, Keys keys) {
  for (std::size_t i = 0; i < teams.size(); ++i) {
    keys[i] = at(l.goals_for_count, teams[i]) - at(l.goals_against, teams[i]);
  }
}

// The run ranks the names once when the criterion is on; a caller that did
// not still gets them.
void alphabetical_key(const League& l, Teams teams, Keys keys) {
  std::vector<Int> ranks = l.alphabetically;
  if (ranks.size() != static_cast<std::size_t>(l.n)) {
    const std::vector<int> r = text::alphabetical_ranks(l.name);
    ranks.assign(r.begin(), r.end());
  }
  for (std::size_t i = 0; i < teams.size(); ++i) {
    keys[i] = -at(ranks, teams[i]);
  }
}

// Without a draw (the criterion was off when the run drew) every team draws 0.
void draw_of_lots_key(const League& l, Teams teams, Keys keys) {
  const bool drawn = l.draw_of_lots.size() == static_cast<std::size_t>(l.n);
  for (std::size_t i = 0; i < teams.size(); ++i) {
    keys[i] = drawn ? at(l.draw_of_lots, teams[i]) : 0;
  }
}

Int h2h_goal_difference(const HeadToHeadValues& m) { return m.goals_for_count - m.goals_against; }
Int h2h_away_goals(const HeadToHeadValues& m) { return m.goals_for_away_count; }
Int h2h_goals_for(const HeadToHeadValues& m) { return m.goals_for_count; }

constexpr std::array<CriterionRow, kCriterionCount> kCriteria = {{
    {C::head_to_head, "mecze_bezposrednie", &U::head_to_head_criterion, nullptr, "mecze bezpośrednie",
     "mecze bezpośrednie", "", "", {}, nullptr, nullptr},
    {C::goal_ratio, "iloraz_bramek", &U::goal_ratio_criterion, nullptr, "iloraz bramek", "iloraz bramek", "", "",
     {"IB", "iloraz bramek"}, goal_ratio_key, nullptr},
    {C::goal_difference, "roznica_bramek", &U::goal_difference_criterion, &U::head_to_head_goal_difference_criterion,
     "różnica bramek", "różnica bramek", "", "rb", {"RB", "różnica bramek"}, goal_difference_key, h2h_goal_difference},
    {C::goals_for, "bramki_zdobyte", &U::goals_for_criterion, &U::head_to_head_goals_for_criterion,
     "bramki zdobyte", "bramki zdobyte", "", "bz", {"BZ", "bramki zdobyte"}, figure_key<&League::goals_for_count>,
     h2h_goals_for},
    {C::away_goals, "bramki_wyjazdowe", &U::away_goals_criterion,
     &U::head_to_head_away_goals_for_criterion, "bramki zdobyte na wyjeździe",
     "bramki zdobyte na wyjeździe", "", "bzw", {"BZW", "bramki zdobyte wyjazd"}, figure_key<&League::goals_for_away_count>,
     h2h_away_goals},
    {C::fewer_goals_against, "mniej_bramek_straconych", &U::fewer_goals_against_criterion, nullptr,
     "mniej bramek straconych", "mniej bramek straconych", "(bramki stracone ze znakiem minus)", "",
     {"BS", "bramki stracone"}, figure_key<&League::goals_against, -1>, nullptr},
    {C::wins, "zwyciestwa", &U::wins_criterion, nullptr, "zwycięstwa", "zwycięstwa", "", "",
     {"Z", "zwycięstwa"}, figure_key<&League::wins>, nullptr},
    // The window's label keeps the spelling it has always had.
    {C::away_wins, "zwyciestwa_na_wyjezdzie", &U::away_wins_criterion, nullptr,
     "zwycięstwa na wyjeżdzie", "zwycięstwa na wyjeździe", "", "", {"ZW", "zwycięstwa wyjazd"},
     figure_key<&League::wins_away>, nullptr},
    {C::fewer_matches, "mniej_meczow", &U::fewer_matches_criterion, nullptr, "mniej rozegranych meczów",
     "mniej rozegranych meczów", "(mecze ze znakiem minus)", "", {}, figure_key<&League::matches, -1>, nullptr},
    // Compared as stored, negative rankings included.
    {C::ranking, "ranking", &U::ranking_criterion, nullptr, "ranking", "ranking", "", "", {"R", "ranking"},
     figure_key<&League::ranking>, nullptr},
    {C::alphabetical, "alfabetycznie", &U::alphabetical_criterion, nullptr, "kolejność alfabetyczna",
     "kolejność alfabetyczna", "(miejsce w alfabecie ze znakiem minus)", "", {}, alphabetical_key, nullptr},
    {C::draw_of_lots, "losowanie", &U::draw_of_lots_criterion, nullptr, "losowanie", "losowanie",
     "(wylosowane liczby)", "", {"L", "losowanie"}, draw_of_lots_key, nullptr},
    {C::points, "", &U::points_criterion, nullptr, "liczba punktów", "punkty", "", "p", {}, nullptr, nullptr},
    {C::points_average, "", &U::points_average, nullptr, "średnia punktów", "średnia punktów", "", "śp", {},
     nullptr, nullptr},
    {C::points_ratio, "", &U::points_ratio, nullptr, "iloraz punktów", "iloraz punktów", "", "ip", {}, nullptr,
     nullptr},
}};

constexpr bool indexed_by_criterion() {
  for (std::size_t i = 0; i < kCriteria.size(); ++i) {
    if (index_of(kCriteria[i].criterion) != i) {
      return false;
    }
  }
  return true;
}
static_assert(indexed_by_criterion(), "the catalogue's rows follow the order of Criterion");

constexpr FullOrder kFixedOrder = [] {
  FullOrder o{};
  for (std::size_t i = 0; i < kOrderableCount; ++i) {
    o[i] = static_cast<Criterion>(i);
  }
  return o;
}();

}  // namespace

const std::array<CriterionRow, kCriterionCount>& criteria() { return kCriteria; }

const SettingDescriptor& switch_setting(Criterion c) {
  // Found through the member itself, so the two tables cannot disagree: the
  // entry whose value moves when only this switch moves.
  static const std::array<const SettingDescriptor*, kCriterionCount> kEntries = [] {
    std::array<const SettingDescriptor*, kCriterionCount> found{};
    for (const CriterionRow& r : kCriteria) {
      const Settings before;
      Settings after = before;
      after.*r.on += 1;
      for (const SettingDescriptor& o : settings_table()) {
        if (o.number != nullptr && o.number(const_cast<Settings&>(before)) != o.number(after)) {
          found[index_of(r.criterion)] = &o;
        }
      }
    }
    return found;
  }();
  return *kEntries[index_of(c)];
}

std::optional<std::vector<Criterion>> parse_criteria_list(std::string_view text) {
  std::vector<Criterion> list;
  if (text::trim(text).empty()) {
    return list;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view token = text::trim(
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    const auto* r = std::find_if(kCriteria.begin(), kCriteria.begin() + kOrderableCount,
                                 [&](const CriterionRow& c) { return c.token == token; });
    if (r == kCriteria.begin() + kOrderableCount || std::find(list.begin(), list.end(), r->criterion) != list.end()) {
      return std::nullopt;
    }
    list.push_back(r->criterion);
    if (comma == std::string_view::npos) {
      return list;
    }
    start = comma + 1;
  }
}

std::optional<std::vector<Criterion>> parse_head_to_head_list(std::string_view text) {
  std::optional<std::vector<Criterion>> list = parse_criteria_list(text);
  if (list && std::any_of(list->begin(), list->end(), [](Criterion c) {
        return std::find(kHeadToHeadOrder.begin(), kHeadToHeadOrder.end(), c) == kHeadToHeadOrder.end();
      })) {
    return std::nullopt;
  }
  return list;
}

namespace {

// `listed`, then the rest of `fixed` in its order.
template <std::size_t N>
void complete_order(const std::vector<Criterion>& listed, const std::array<Criterion, N>& fixed,
                    std::array<Criterion, N>& full) {
  std::size_t k = 0;
  for (Criterion c : listed) {
    full[k++] = c;
  }
  for (Criterion c : fixed) {
    if (std::find(listed.begin(), listed.end(), c) == listed.end()) {
      full[k++] = c;
    }
  }
}

// The shortest list that gives `full`: its tail already in the order of
// `fixed` is left to the rule for missing names.
std::string shortest_list_text(std::span<const Criterion> full, std::span<const Criterion> fixed) {
  const auto fixed_place = [&](Criterion c) { return std::find(fixed.begin(), fixed.end(), c) - fixed.begin(); };
  std::size_t length = full.size();
  while (length > 0 && (length == full.size() || fixed_place(full[length - 1]) < fixed_place(full[length]))) {
    --length;
  }
  std::string text;
  for (std::size_t i = 0; i < length; ++i) {
    text += i == 0 ? "" : ", ";
    text += kCriteria[index_of(full[i])].token;
  }
  return text;
}

}  // namespace

CriteriaOrder::CriteriaOrder() : full_(kFixedOrder) {}

void CriteriaOrder::set(std::string_view text) {
  text_ = std::string(text);
  complete_order(parse_criteria_list(text).value_or(std::vector<Criterion>{}), kFixedOrder, full_);
}

HeadToHeadOrder::HeadToHeadOrder() : full_(kHeadToHeadOrder) {}

void HeadToHeadOrder::set(std::string_view text) {
  text_ = std::string(text);
  complete_order(parse_head_to_head_list(text).value_or(std::vector<Criterion>{}), kHeadToHeadOrder, full_);
}

std::string head_to_head_list_text(const HeadToHeadFullOrder& full) {
  return shortest_list_text(full, kHeadToHeadOrder);
}

std::string criteria_list_text(std::span<const Criterion> full) { return shortest_list_text(full, kFixedOrder); }

std::vector<Criterion> applied_criteria(const Settings& u) {
  std::vector<Criterion> list;
  for (Criterion c : u.criteria_order.full()) {
    if (enabled(u.*row(c).on)) {
      list.push_back(c);
    }
  }
  return list;
}

CriteriaSplit split_criteria(const Settings& u) {
  const std::vector<Criterion> list = applied_criteria(u);
  const auto h2h = std::find(list.begin(), list.end(), Criterion::head_to_head);
  if (h2h == list.end()) {
    return {{}, list};
  }
  return {{list.begin(), h2h}, {h2h + 1, list.end()}};
}

Criterion primary_criterion(const Settings& u) {
  if (enabled(u.points_criterion)) {
    return Criterion::points;
  }
  if (enabled(u.points_average)) {
    return Criterion::points_average;
  }
  if (enabled(u.points_ratio)) {
    return Criterion::points_ratio;
  }
  // No primary flag on (only a hand-edited file gives that): order by points.
  return Criterion::points;
}

double goal_ratio(Int scored, Int conceded) {
  if (conceded == 0) {
    return scored == 0 ? 1.0 : 9999.0;
  }
  return static_cast<double>(scored) / static_cast<double>(conceded);
}

std::vector<Int> normalised_goal_ratios(const std::vector<double>& ratios) {
  // The extremes start at +-9999 and move only on strictly better values.
  double largest = -9999.0;
  double smallest = 9999.0;
  for (double r : ratios) {
    largest = r > largest ? r : largest;
    smallest = r < smallest ? r : smallest;
  }
  std::vector<Int> result(ratios.size(), 0);
  if (largest == smallest) {
    return result;
  }
  for (std::size_t i = 0; i < ratios.size(); ++i) {
    // Subtract, multiply, divide: this order decides where the truncation lands.
    const double normalised = (9999.0 * (ratios[i] - smallest)) / (largest - smallest);
    // Every ratio lies between the extremes, so this stays in 0..9999; the
    // clamp only keeps a rounding stray from leaving the range.
    result[i] = static_cast<Int>(std::trunc(std::fmin(std::fmax(normalised, 0.0), 9999.0)));
  }
  return result;
}

}  // namespace punktomat::league
