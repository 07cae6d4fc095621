#include "output/explanation.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "league/criteria.h"
#include "output/cells.h"
#include "output/columns.h"
#include "output/files.h"
#include "text/utf8.h"

namespace punktomat::output {

namespace {

using standings::TieGroup;
using standings::Step;
using league::Criterion;
using standings::Round;
using standings::Trace;

constexpr std::string_view kTitle = "Wyjaśnienie kolejności";
constexpr std::string_view kStepIndent = "  ";
constexpr std::string_view kBodyIndent = "    ";
// Unplayed matches named one by one; beyond that only their number.
constexpr std::size_t kAtMostMatches = 5;

// The compared value as the explanation names it, from the catalogue.
std::string criterion_name(Criterion k) {
  const league::CriterionRow& r = league::row(k);
  std::string s(r.name);
  if (!r.compared_as.empty()) {
    s += ' ';
    s += r.compared_as;
  }
  return s;
}

// An average or ratio key in thousandths, as the value that was compared:
// 1462 -> "1.462" (three decimals, as the tables write averages).
std::string thousandths_spelled_old(Int v) {
  std::string s;
  three_places(s, static_cast<double>(v) / 1000.0);
  return s;
}

std::string with_plus_text(Int v) {
  std::string s;
  with_plus(s, v);
  return s;
}

class Writer {
 public:
  Writer(const League& league, const Trace& trace) : league_(league), trace_(trace) {
    place_.assign(league.name.size(), 0);
    for (std::size_t p = 0; p < league.place.size(); ++p) {
      const auto t = static_cast<std::size_t>(league.place[p]);
      if (t < place_.size()) {
        place_[t] = p;
      }
    }
  }

  Explanation document() {
    w_.title = kTitle;
    excluded();
    if (trace_.groups.empty()) {
      w_.notes.push_back("Brak remisów: żadne dwie drużyny nie mają " + std::string(same_one(trace_.primary)) + ".");
    }
    for (const TieGroup& g : trace_.groups) {
      group(g);
    }
    return std::move(w_);
  }

 private:
  static std::string_view same_one(Criterion k) {
    switch (k) {
      case Criterion::points_average:
        return "tej samej średniej punktów";
      case Criterion::points_ratio:
        return "tego samego ilorazu punktów";
      default:
        return "tej samej liczby punktów";
    }
  }

  std::string name_of(int t) const {
    const auto i = static_cast<std::size_t>(t);
    return t >= 0 && i < league_.name.size() ? league_.name[i] : std::string("?");
  }

  // The teams in the order of the final table.
  std::vector<int> by_places(std::vector<int> teams) const {
    std::stable_sort(teams.begin(), teams.end(), [&](int a, int b) { return place_of(a) < place_of(b); });
    return teams;
  }
  std::size_t place_of(int t) const {
    const auto i = static_cast<std::size_t>(t);
    return i < place_.size() ? place_[i] : 0;
  }

  // "A", "A i B", "A, B i C".
  std::string enumeration(const std::vector<int>& teams) const {
    std::string s;
    for (std::size_t i = 0; i < teams.size(); ++i) {
      if (i > 0) {
        s += i + 1 == teams.size() ? " i " : ", ";
      }
      s += name_of(teams[i]);
    }
    return s;
  }

  // A compared value as the tables write it. The goal ratio was compared
  // normalised within the group; the team's own ratio is what the reader knows.
  std::string value_of(bool mini, Criterion k, int t, Int v) const {
    switch (k) {
      case Criterion::points_average:
      case Criterion::points_ratio:
        return thousandths_spelled_old(v);
      case Criterion::goal_difference:
        return with_plus_text(v);
      case Criterion::goal_ratio:
        if (!mini) {
          const auto i = static_cast<std::size_t>(t);
          if (i < league_.goals_for_count.size() && i < league_.goals_against.size()) {
            std::string s;
            text_cell(s, Kind::goal_ratio, league_.goals_for_count[i], league_.goals_against[i], 0);
            return s;
          }
        }
        return std::to_string(v);
      default:
        return std::to_string(v);
    }
  }

  void excluded() {
    if (trace_.excluded.empty()) {
      return;
    }
    const std::vector<int> teams = by_places(trace_.excluded);
    std::string s = teams.size() == 1 ? "Drużyna przesunięta" : "Drużyny przesunięte";
    s += " na ostatnie miejsca (przy ustalaniu kolejności -100 pkt za każde wskazanie): ";
    for (std::size_t i = 0; i < teams.size(); ++i) {
      s += i > 0 ? ", " : "";
      s += name_of(teams[i]);
    }
    s += '.';
    w_.notes.push_back(std::move(s));
  }

  void group(const TieGroup& g) {
    std::string s = "Miejsca " + std::to_string(g.start_position + 1) + "-" + std::to_string(g.stop_position) + ": " +
                    enumeration(by_places(g.teams)) + ", ";
    switch (trace_.primary) {
      case Criterion::points_average:
        s += "średnia punktów po " + thousandths_spelled_old(g.value);
        break;
      case Criterion::points_ratio:
        s += "iloraz punktów po " + thousandths_spelled_old(g.value);
        break;
      default:
        s += "po " + std::to_string(g.value) + " pkt";
        break;
    }
    const bool with_excluded = std::any_of(g.teams.begin(), g.teams.end(), [&](int t) {
      return std::find(trace_.excluded.begin(), trace_.excluded.end(), t) != trace_.excluded.end();
    });
    if (with_excluded) {
      s += " (po odjęciu punktów za przesunięcie)";
    }
    s += '.';
    w_.groups.push_back({std::move(s), {}});

    for (const Step& k : g.steps) {
      // A step on only some of the group's teams names them.
      const bool whole_group = k.teams.size() == g.teams.size();
      if (k.kind == Step::Kind::head_to_head_table) {
        head_to_head_table(k);
      } else if (k.kind == Step::Kind::criteria_before) {
        criteria_before(k);
      } else {
        further_criteria_list(k, whole_group);
      }
    }
  }

  // A new step of the current group; its sentences follow.
  ExplanationStep& new_step() { return w_.groups.back().steps.emplace_back(); }
  void sentence(std::string sentence) { w_.groups.back().steps.back().sentences.push_back(std::move(sentence)); }

  void head_to_head_table(const Step& k) {
    ExplanationStep& step = new_step();
    std::string header = "Mecze bezpośrednie";
    if (k.level_value > 0) {
      header += " ponownie, tylko między " + enumeration(by_places(k.teams));
    }
    if (!k.applied) {
      header += " pominięte: nie rozegrano ";
      if (k.missing.size() > kAtMostMatches) {
        header += std::to_string(k.missing.size()) + " meczów, w tym ";
      } else {
        header += k.missing.size() == 1 ? "meczu " : "meczów ";
      }
      for (std::size_t i = 0; i < k.missing.size() && i < kAtMostMatches; ++i) {
        header += i > 0 ? ", " : "";
        header += name_of(k.missing[i].home_team) + " - " + name_of(k.missing[i].away_team);
      }
      header += '.';
      step.header = std::move(header);
      return;
    }
    header += ':';
    step.header = std::move(header);
    step.small_table = head_to_head_small_table(k);
    rounds(k, true);
    const bool nobody = std::all_of(k.rounds.begin(), k.rounds.end(), [](const Round& r) { return !splits_group(r); });
    if (nobody) {
      sentence("Mecze bezpośrednie nikogo nie rozdzieliły.");
    }
  }

  // The mini-table in the order it left the teams: matches, points, the
  // compared average or ratio, goal difference and the goal criteria that are on.
  std::optional<ExplanationSmallTable> head_to_head_small_table(const Step& k) const {
    if (k.rounds.empty()) {
      return std::nullopt;
    }
    // The first round holds every team with its primary value, sorted.
    const Round& first_one = k.rounds.front();
    ExplanationSmallTable t;
    for (int d : first_one.teams) {
      t.teams.push_back(name_of(d));
    }
    const auto add = [&](std::string head_row, std::string meaning, auto value) {
      ExplanationSmallTable::Column c{std::move(head_row), std::move(meaning) + " w meczach bezpośrednich", {}};
      for (std::size_t i = 0; i < first_one.teams.size(); ++i) {
        c.cells.push_back(value(i));
      }
      t.columns.push_back(std::move(c));
    };
    const auto mini = [&](std::size_t i) {
      const auto it = std::find(k.teams.begin(), k.teams.end(), first_one.teams[i]);
      const auto j = static_cast<std::size_t>(it - k.teams.begin());
      return j < k.mini.size() ? k.mini[j] : league::HeadToHeadValues{};
    };
    const auto ma = [&](Criterion c) { return std::find(k.criteria.begin(), k.criteria.end(), c) != k.criteria.end(); };

    add("M", "mecze", [&](std::size_t i) { return std::to_string(mini(i).matches); });
    add("P", "punkty", [&](std::size_t i) { return std::to_string(mini(i).points); });
    if (first_one.criterion == Criterion::points_average || first_one.criterion == Criterion::points_ratio) {
      const bool average = first_one.criterion == Criterion::points_average;
      add(average ? "ŚP" : "IP", criterion_name(first_one.criterion),
            [&](std::size_t i) { return thousandths_spelled_old(first_one.values[i]); });
    }
    // The mini-table's criteria in the order compared; the goal difference
    // always, as the table's own measure of the matches: first when it was
    // not compared.
    std::vector<Criterion> head_to_head_columns;
    if (!ma(Criterion::goal_difference)) {
      head_to_head_columns.push_back(Criterion::goal_difference);
    }
    for (const Criterion c : k.criteria) {
      if (std::find(league::kHeadToHeadOrder.begin(), league::kHeadToHeadOrder.end(), c) !=
          league::kHeadToHeadOrder.end()) {
        head_to_head_columns.push_back(c);
      }
    }
    for (const Criterion c : head_to_head_columns) {
      const league::CriterionRow& r = league::row(c);
      add(std::string(r.essential.abbreviation), std::string(r.name), [&](std::size_t i) {
        const Int v = r.head_to_head_key(mini(i));
        return c == Criterion::goal_difference ? with_plus_text(v) : std::to_string(v);
      });
    }
    return t;
  }

  // The criteria the order puts before the head-to-head: they split the group
  // first, and only teams still level on all of them meet in a mini-table.
  void criteria_before(const Step& k) {
    new_step().header = "Kryteria przed meczami bezpośrednimi:";
    rounds(k, false);
    const bool nobody = std::all_of(k.rounds.begin(), k.rounds.end(), [](const Round& r) { return !splits_group(r); });
    if (nobody) {
      sentence("Nie rozdzieliły nikogo.");
    }
  }

  void further_criteria_list(const Step& k, bool whole_group) {
    std::string header = "Dalsze kryteria";
    if (!whole_group) {
      header += " dla " + enumeration(by_places(k.teams));
    }
    header += ':';
    new_step().header = std::move(header);
    if (k.criteria.empty()) {
      sentence("żadne nie jest włączone.");
    }
    rounds(k, false);
    for (const std::vector<int>& level : k.level) {
      sentence(enumeration(level) + " pozostają na równi po wszystkich kryteriach: ex aequo.");
    }
  }

  // Whether a round's values differ at all (the teams are sorted by them).
  static bool splits_group(const Round& r) {
    return std::adjacent_find(r.values.begin(), r.values.end(), std::not_equal_to<>()) != r.values.end();
  }

  // "różnica bramek: -1 wobec -2, więc Czarni Jasło wyżej."
  void rounds(const Step& k, bool mini) {
    for (const Round& r : k.rounds) {
      std::vector<std::string> texts;
      for (std::size_t i = 0; i < r.teams.size(); ++i) {
        texts.push_back(value_of(mini, r.criterion, r.teams[i], r.values[i]));
      }
      std::string s = criterion_name(r.criterion) + ": ";
      const bool splits = splits_group(r);
      if (!splits && std::adjacent_find(texts.begin(), texts.end(), std::not_equal_to<>()) == texts.end()) {
        s += "po " + texts.front();
      } else if (texts.size() == 2) {
        s += texts[0] + " wobec " + texts[1];
      } else {
        for (std::size_t i = 0; i < texts.size(); ++i) {
          s += i > 0 ? ", " : "";
          s += name_of(r.teams[i]) + " " + texts[i];
        }
      }
      s += ", " + decision(r, splits);
      // Goal ratios are compared on a scale from the group's worst to its
      // best, so ratios far below a best of +inf can come out level.
      bool equal_keys_different_texts = false;
      for (std::size_t i = 1; i < texts.size(); ++i) {
        equal_keys_different_texts |= r.values[i] == r.values[i - 1] && texts[i] != texts[i - 1];
      }
      if (r.criterion == Criterion::goal_ratio && equal_keys_different_texts) {
        s += " (ilorazy porównane w skali 0-9999 od najgorszego do najlepszego w grupie)";
      }
      s += '.';
      sentence(std::move(s));
    }
  }

  // "więc A wyżej", "bez rozstrzygnięcia", "więc kolejność: A; B i C na równi; D".
  std::string decision(const Round& r, bool splits) const {
    if (!splits) {
      return "bez rozstrzygnięcia";
    }
    if (r.teams.size() == 2) {
      return "więc " + name_of(r.teams.front()) + " wyżej";
    }
    std::vector<std::vector<int>> series;
    for (std::size_t i = 0; i < r.teams.size(); ++i) {
      if (i == 0 || r.values[i] != r.values[i - 1]) {
        series.emplace_back();
      }
      series.back().push_back(r.teams[i]);
    }
    const bool single = series.size() == r.teams.size();
    std::string s = "więc kolejność: ";
    for (std::size_t i = 0; i < series.size(); ++i) {
      s += i == 0 ? "" : single ? ", " : "; ";
      s += enumeration(series[i]);
      if (series[i].size() > 1) {
        s += " na równi";
      }
    }
    return s;
  }

  const League& league_;
  const Trace& trace_;
  std::vector<std::size_t> place_;  // per team: its 0-based position in the final order
  Explanation w_;
};

// The mini-table in aligned columns under the step: names to the left, the
// values to the right, the heads over a blank name column.
void append_small_table(std::vector<std::string>& lines, const ExplanationSmallTable& t) {
  std::size_t name_width = 0;
  for (const std::string& name : t.teams) {
    name_width = std::max(name_width, text::utf8_length(name));
  }
  std::vector<std::size_t> widths;
  for (const ExplanationSmallTable::Column& c : t.columns) {
    std::size_t w = text::utf8_length(c.head_row);
    for (const std::string& cell : c.cells) {
      w = std::max(w, text::utf8_length(cell));
    }
    widths.push_back(w);
  }
  std::string head = std::string(kBodyIndent) + std::string(name_width, ' ');
  for (std::size_t c = 0; c < t.columns.size(); ++c) {
    head.push_back(' ');
    pad_left(head, t.columns[c].head_row, widths[c]);
  }
  lines.push_back(std::move(head));
  for (std::size_t i = 0; i < t.teams.size(); ++i) {
    std::string row(kBodyIndent);
    pad_right(row, t.teams[i], name_width);
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
      row.push_back(' ');
      pad_left(row, t.columns[c].cells[i], widths[c]);
    }
    lines.push_back(std::move(row));
  }
}

}  // namespace

Explanation build_explanation(const League& league, const standings::Trace& trace) { return Writer(league, trace).document(); }

std::vector<std::string> explanation_lines(const Explanation& w) {
  std::vector<std::string> lines{w.title};
  lines.insert(lines.end(), w.notes.begin(), w.notes.end());
  for (const ExplanationGroup& g : w.groups) {
    lines.emplace_back();
    lines.push_back(g.header);
    for (const ExplanationStep& k : g.steps) {
      lines.push_back(std::string(kStepIndent) + k.header);
      if (k.small_table) {
        append_small_table(lines, *k.small_table);
      }
      for (const std::string& sentence : k.sentences) {
        lines.push_back(std::string(kBodyIndent) + sentence);
      }
    }
  }
  return lines;
}

std::vector<std::string> explanation_lines(const League& league, const standings::Trace& trace) {
  return explanation_lines(build_explanation(league, trace));
}

bool write_explanation(const League& league, const Settings& u, const standings::Trace& trace, Sink& pane,
                       Explanation* keep) {
  // Text only: the .csv switch does not apply to the explanation.
  std::optional<OutputFile> txt;
  if (enabled(u.save_txt_file)) {
    txt.emplace(file_path(league.league_name, "wyjasnienie", "txt"), output_encoding(u));
  }
  const Explanation w = build_explanation(league, trace);
  if (keep != nullptr) {
    *keep = w;
  }
  for (const std::string& line : explanation_lines(w)) {
    pane.line(line);
    if (txt) {
      txt->line(line);
    }
  }
  return close_files({txt ? &*txt : nullptr}, pane);
}

}  // namespace punktomat::output
