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
  return r.token.empty() ? league::switch_setting(c).klucz : r.token;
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
      out += Liczba(c.number).tekst();
      out += c.ex_aequo() ? ", \"ex_aequo\": true}" : ", \"ex_aequo\": false}";
      return;
    case CellType::team:
      out += dump(std::string(set.team_name(c)));
      return;
    case CellType::integer:
    case CellType::difference:
      out += Liczba(c.number).tekst();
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
      out += Liczba(c.goals[0]).tekst();
      out += ", \"away\": ";
      out += Liczba(c.goals[1]).tekst();
      out += c.walkover() ? ", \"walkover\": true}" : ", \"walkover\": false}";
      return;
  }
}

Json settings_json(const Liga& liga, const Ustawienia& u) {
  const std::pair<std::string_view, Int Ustawienia::*> systems[] = {
      {"polski", &Ustawienia::system_polski},       {"albanski", &Ustawienia::system_albanski},
      {"bulgarski", &Ustawienia::system_bulgarski}, {"francuski", &Ustawienia::system_francuski},
      {"grecki", &Ustawienia::system_grecki},       {"iracki", &Ustawienia::system_iracki},
      {"irlandzki", &Ustawienia::system_irlandzki}, {"radziecki", &Ustawienia::system_radziecki}};
  Json on = Json::array();
  for (const auto& [name, field] : systems) {
    if (wlaczone(u.*field)) {
      on.push_back(name);
    }
  }
  const std::string_view primary = criterion_token(league::primary_criterion(u));
  Json criteria = Json::array();
  for (const league::Criterion c : league::applied_criteria(u)) {
    criteria.push_back(criterion_token(c));
  }
  Json excluded = Json::array();
  for (const Int t : liga.wykluczeni) {
    const auto i = static_cast<std::size_t>(t - 1);
    excluded.push_back(Json{{"number", t}, {"team", i < liga.nazwa.size() ? liga.nazwa[i] : std::string()}});
  }
  return Json{{"scoring_systems", std::move(on)},
              {"points_for_win", u.punkty_za_zwyciestwo},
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

Json names_json(const Liga& liga, const std::vector<int>& teams) {
  Json a = Json::array();
  for (const int t : teams) {
    const auto i = static_cast<std::size_t>(t);
    a.push_back(i < liga.nazwa.size() ? liga.nazwa[i] : std::string());
  }
  return a;
}

Json explanation_json(const Liga& liga, const Wyjasnienie* text, const standings::Slad& trace) {
  Json groups = Json::array();
  for (std::size_t g = 0; g < trace.grupy.size(); ++g) {
    const standings::GrupaRemisowa& grupa = trace.grupy[g];
    Json steps = Json::array();
    for (const standings::Krok& k : grupa.kroki) {
      const bool mini = k.rodzaj == standings::Krok::Rodzaj::mini_tabela;
      Json rounds = Json::array();
      for (const standings::Runda& r : k.rundy) {
        rounds.push_back(Json{{"criterion", criterion_token(r.kryterium)},
                              {"teams", names_json(liga, r.druzyny)},
                              {"values", r.wartosci}});
      }
      Json tied = Json::array();
      for (const std::vector<int>& run : k.na_rowni) {
        tied.push_back(names_json(liga, run));
      }
      Json step{{"kind", mini ? "mecze_bezposrednie" : "dalsze_kryteria"},
                {"level", k.poziom},
                {"teams", names_json(liga, k.druzyny)}};
      if (mini) {
        step["applied"] = k.zastosowano;
      }
      step["rounds"] = std::move(rounds);
      step["ex_aequo"] = std::move(tied);
      steps.push_back(std::move(step));
    }
    Json group{{"first_place", grupa.pozycja_start + 1},
               {"last_place", grupa.pozycja_stop},
               {"primary_value", grupa.wartosc},
               {"teams", names_json(liga, grupa.druzyny)}};
    if (text != nullptr && g < text->grupy.size()) {
      group["heading"] = text->grupy[g].naglowek;
    }
    group["steps"] = std::move(steps);
    groups.push_back(std::move(group));
  }
  Json e{{"primary_criterion", criterion_token(trace.podstawowe)},
         {"excluded_teams", names_json(liga, trace.wykluczeni)}};
  if (text != nullptr) {
    e["title"] = text->tytul;
    e["notes"] = text->uwagi;
  }
  e["groups"] = std::move(groups);
  return e;
}

}  // namespace

std::string json_path(std::string_view league) {
  std::string s("./");
  s.append(folder_tabel);
  s.push_back('/');
  s.append(league);
  s.append(".json");
  return s;
}

bool write_json(const TableSet& set, const Liga& liga, const Ustawienia& u, const standings::Slad* trace,
                Sink& pane) {
  PlikWynikowy plik(json_path(set.league_name), "utf-8");
  plik.line("{");
  plik.line("\"format\": \"punktomat\", \"version\": 1,");
  plik.line("\"league\": " + dump(set.league_name) + ",");
  plik.line("\"settings\": " + dump(settings_json(liga, u)) + ",");
  plik.line("\"tables\": [");
  std::string line;
  for (std::size_t t = 0; t < set.tables.size(); ++t) {
    const TableModel& table = set.tables[t];
    const std::string_view kind = table_kind_name(table.kind);
    Json columns = Json::array();
    for (const ColumnDescriptor& c : table.columns) {
      columns.push_back(column_json(c));
    }
    plik.line("{\"kind\": " + dump(kind) + ", \"title\": " + dump(NazwaRodzaju(kind)) + ",");
    plik.line("\"columns\": " + dump(columns) + ",");
    plik.line("\"rows\": [");
    for (std::size_t r = 0; r < table.row_count(); ++r) {
      const std::span<const Cell> cells = table.row(r);
      line = "[";
      // A short row is padded to the columns, as the page shows it.
      for (std::size_t i = 0; i < table.columns.size(); ++i) {
        if (i > 0) {
          line += ", ";
        }
        append_cell_json(line, set, i < cells.size() ? cells[i] : Cell());
      }
      line += r + 1 < table.row_count() ? "]," : "]";
      plik.line(line);
    }
    plik.line(t + 1 < set.tables.size() ? "]}," : "]}");
  }
  plik.line("],");
  if (trace != nullptr) {
    const Wyjasnienie* text = set.explanation ? &*set.explanation : nullptr;
    plik.line("\"explanation\": " + dump(explanation_json(liga, text, *trace)));
  } else {
    plik.line("\"explanation\": null");
  }
  plik.line("}");
  return zamknij_pliki({&plik}, pane);
}

}  // namespace punktomat::output
