#pragma once

// The web page of a run: every table the run wrote, as HTML tables built from
// the tables' own cells (output/table_model.h), so the page never computes a
// value of its own; and the same tables as aligned text for the clipboard.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "league/league.h"
#include "league/settings.h"
#include "output/explanation.h"
#include "output/sink.h"
#include "output/table_model.h"

namespace punktomat::output {

// "./Tabele/<liga>.html"
std::string page_path(std::string_view league);

// "tabela standardowa", "tabela krzyżowa posortowana według miejsc", ...
std::string kind_name(std::string_view kind);

// What a table is, in one line for a reader who does not know the program's
// own names ("tabela istotna"): the page and the image say it under the title.
std::string_view table_description(TableKind kind);

// The legend of a table's column heads, "BZ – bramki zdobyte", one entry a
// head; a head used by more than one column says which it is ("P (po R)").
// The page, the PDF and the image show it, since none of those has tooltips
// on a phone or on paper.
std::vector<std::string> legend_entries(const TableSet& set, const TableModel& t);

// One <table> element with its caption: the league's name and the table kind.
// The set's walkover mark marks walkover results of the cross table.
std::string html_table(const TableSet& set, const TableModel& t);

// Which of the run's tables a page shows.
enum class PageTables : std::uint8_t { all, main_only };

// The whole page (UTF-8, no scripts, no external files), one <section> per
// table, then, with `explanation`, one for the explanation of the order (its
// tie groups as headed lists of steps, mini-tables as tables). Without the
// explanation the page is exactly the tables' page.
std::string html_page(const TableSet& set, PageTables which = PageTables::all, bool explanation = false);

// The table as plain text in aligned columns: names to the left, the rest to
// the right, one line per row, for pasting where no HTML is taken.
std::string table_as_text(const TableSet& set, const TableModel& t);

// Writes the page of every table and the explanation to page_path() in
// UTF-8, whatever the output encoding, through the same atomic table file as
// every table; a failure is reported in the pane as for the other table
// files. Returns false on failure.
bool save_html_page(const TableSet& set, Sink& pane);

// `&`, `<`, `>`, `"` and `'` as character references: safe in text and in
// quoted attribute values.
void append_html(std::string& out, std::string_view text);

}  // namespace punktomat::output
