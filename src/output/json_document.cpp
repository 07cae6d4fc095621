#include "output/json_document.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <span>
#include <vector>

#include "league/criteria.h"
#include "output/cells.h"
#include "output/files.h"
#include "output/html_page.h"

namespace punktomat::output {

namespace {

using Json = nlohmann::ordered_json;

// Names are the reader's UTF-8; a stray byte becomes U+FFFD rather than
// stopping the document.
std::string dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string_view type_name(CellType t) {
  switch (t) {
    case CellType::empty:
      return "empty";
    case CellType::place:
      return "place";
    case CellType::team:
      return "team";
    case CellType::integer:
      return "integer";
    case CellType::difference:
      return "difference";
    case CellType::ratio:
      return "ratio";
    case CellType::score:
      return "score";
    case CellType::diagonal:
      break;
  }
  return "diagonal";
}

// The token of a compared value, as `kolejnosc_kryteriow` names the criterion
// it belongs to; the primary values by their settings keys.
std::string_view criterion_token(league::Criterion c) {
  const league::CriterionRow& r = league::row(c);
  return r.token.empty() ? league::switch_setting(c).key : r.token;
}

// Written by hand: the cross table of a large league has millions of cells.
void append_cell_json(std::string& out, const TableSet& set, const Cell& c) {
  switch (c.type) {
    case CellType::empty:
    case CellType::diagonal:
      out += "null";
      return;
    case CellType::place:
      out += "{\"place\": ";
      out += Number(c.number).text();
      out += c.ex_aequo() ? ", \"ex_aequo\": true}" : ", \"ex_aequo\": false}";
      return;
    case CellType::team:
      out += dump(std::string(set.team_name(c)));
      return;
    case CellType::integer:
    case CellType::difference:
      out += Number(c.number).text();
      return;
    case CellType::ratio:
      if (std::isinf(c.ratio)) {
        out += "\"+inf\"";
      } else {
        // The CSV file's shortest exact form is a JSON number too.
        csv_float(out, c.ratio);
      }
      return;
    case CellType::score:
      out += "{\"home\": ";
      out += Number(c.goals[0]).text();
      out += ", \"away\": ";
      out += Number(c.goals[1]).text();
      out += c.walkover() ? ", \"walkover\": true}" : ", \"walkover\": false}";
      return;
  }
}

Json settings_json(const League& league, const Settings& u) {
  const std::pair<std::string_view, Int Settings::*> systems[] = {
      {"polski", &Settings::polish_system},       {"albanski", &Settings::albanian_system},
      {"bulgarski", &Settings::bulgarian_system}, {"francuski", &Settings::french_system},
      {"grecki", &Settings::greek_system},       {"iracki", &Settings::iraqi_system},
      {"irlandzki", &Settings::irish_system}, {"radziecki", &Settings::soviet_system}};
  Json on = Json::array();
  for (const auto& [name, field] : systems) {
    if (enabled(u.*field)) {
      on.push_back(name);
    }
  }
  const std::string_view primary = criterion_token(league::primary_criterion(u));
  Json criteria = Json::array();
  for (const league::Criterion c : league::applied_criteria(u)) {
    criteria.push_back(criterion_token(c));
  }
  Json excluded = Json::array();
  for (const Int t : league.excluded) {
    const auto i = static_cast<std::size_t>(t - 1);
    excluded.push_back(Json{{"number", t}, {"team", i < league.name.size() ? league.name[i] : std::string()}});
  }
  return Json{{"scoring_systems", std::move(on)},
              {"points_for_win", u.points_per_win},
              {"primary_criterion", primary},
              {"criteria", std::move(criteria)},
              {"excluded_teams", std::move(excluded)}};
}

Json column_json(const ColumnDescriptor& c) {
  return Json{{"text_head", c.text_head},
              {"csv_header", c.csv_header},
              {"abbreviation", c.abbreviation},
              {"meaning", c.meaning},
              {"group", c.group},
              {"type", type_name(c.type)},
              {"alignment", c.alignment == Alignment::left ? "left" : "right"},
              {"width", c.width}};
}

Json names_json(const League& league, const std::vector<int>& teams) {
  Json a = Json::array();
  for (const int t : teams) {
    const auto i = static_cast<std::size_t>(t);
    a.push_back(i < league.name.size() ? league.name[i] : std::string());
  }
  return a;
}

Json explanation_json(const League& league, const Explanation* text, const standings::Trace& trace) {
  Json groups = Json::array();
  for (std::size_t g = 0; g < trace.groups.size(); ++g) {
    const standings::TieGroup& tie_group = trace.groups[g];
    Json steps = Json::array();
    for (const standings::Step& k : tie_group.steps) {
      const bool mini = k.kind == standings::Step::Kind::head_to_head_table;
      Json rounds = Json::array();
      for (const standings::Round& r : k.rounds) {
        rounds.push_back(Json{{"criterion", criterion_token(r.criterion)},
                              {"teams", names_json(league, r.teams)},
                              {"values", r.values}});
      }
      Json tied = Json::array();
      for (const std::vector<int>& run : k.level) {
        tied.push_back(names_json(league, run));
      }
      const char* kind = mini                                                      ? "mecze_bezposrednie"
                         : k.kind == standings::Step::Kind::criteria_before ? "kryteria_przed"
                                                                             : "dalsze_kryteria";
      Json step{{"kind", kind},
                {"level", k.level_value},
                {"teams", names_json(league, k.teams)}};
      if (mini) {
        step["applied"] = k.applied;
      }
      step["rounds"] = std::move(rounds);
      step["ex_aequo"] = std::move(tied);
      steps.push_back(std::move(step));
    }
    Json group{{"first_place", tie_group.start_position + 1},
               {"last_place", tie_group.stop_position},
               {"primary_value", tie_group.value},
               {"teams", names_json(league, tie_group.teams)}};
    if (text != nullptr && g < text->groups.size()) {
      group["heading"] = text->groups[g].header;
    }
    group["steps"] = std::move(steps);
    groups.push_back(std::move(group));
  }
  Json e{{"primary_criterion", criterion_token(trace.primary)},
         {"excluded_teams", names_json(league, trace.excluded)}};
  if (text != nullptr) {
    e["title"] = text->title;
    e["notes"] = text->notes;
  }
  e["groups"] = std::move(groups);
  return e;
}

}  // namespace

std::string json_path(std::string_view league) { return league_file_path(league, "json"); }

bool write_json(const TableSet& set, const League& league, const Settings& u, const standings::Trace* trace,
                Sink& pane) {
  OutputFile file(json_path(set.files_name()), "utf-8");
  file.line("{");
  file.line("\"format\": \"punktomat\", \"version\": 1,");
  file.line("\"league\": " + dump(set.league_name) + ",");
  file.line("\"settings\": " + dump(settings_json(league, u)) + ",");
  file.line("\"tables\": [");
  std::string line;
  for (std::size_t t = 0; t < set.tables.size(); ++t) {
    const TableModel& table = set.tables[t];
    const std::string_view kind = table_kind_name(table.kind);
    Json columns = Json::array();
    for (const ColumnDescriptor& c : table.columns) {
      columns.push_back(column_json(c));
    }
    file.line("{\"kind\": " + dump(kind) + ", \"title\": " + dump(kind_name(kind)) + ",");
    file.line("\"columns\": " + dump(columns) + ",");
    file.line("\"rows\": [");
    for (std::size_t r = 0; r < table.row_count(); ++r) {
      const std::span<const Cell> cells = table.row(r);
      line.clear();
      line.push_back('[');
      // A short row is padded to the columns, as the page shows it.
      for (std::size_t i = 0; i < table.columns.size(); ++i) {
        if (i > 0) {
          line += ", ";
        }
        append_cell_json(line, set, i < cells.size() ? cells[i] : Cell());
      }
      line += r + 1 < table.row_count() ? "]," : "]";
      file.line(line);
    }
    file.line(t + 1 < set.tables.size() ? "]}," : "]}");
  }
  file.line("],");
  if (trace != nullptr) {
    const Explanation* text = set.explanation ? &*set.explanation : nullptr;
    file.line("\"explanation\": " + dump(explanation_json(league, text, *trace)));
  } else {
    file.line("\"explanation\": null");
  }
  file.line("}");
  return close_files({&file}, pane);
}

}  // namespace punktomat::output
