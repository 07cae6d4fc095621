#pragma once

// The web page of a run: every table the run wrote, as HTML tables built from
// the very cells of the tables' CSV records (collected while the writers run),
// so the page never computes a value of its own.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "league/league.h"
#include "league/settings.h"
#include "output/explanation.h"
#include "output/sink.h"

namespace punktomat::output {

// One table of the run: its kind ("istotna", "standardowa", "pełna",
// "krzyżowa") and its records split into fields, the header first. A record
// is kept as its text, in large blocks, and split when its row is asked for:
// the cross table of 2000 teams has 4 million fields, which as strings of
// their own took over 100 MiB and most of the window's time for a run.
class ZebranaTabela {
 public:
  // A row's fields, as views into the table.
  class Wiersz {
   public:
    std::size_t size() const { return pola_.size(); }
    bool empty() const { return pola_.empty(); }
    std::string_view operator[](std::size_t i) const { return pola_[i]; }

   private:
    friend class ZebranaTabela;
    std::vector<std::string_view> pola_;
  };

  explicit ZebranaTabela(std::string r) : rodzaj(std::move(r)) {}

  std::string rodzaj;

  std::size_t liczba_wierszy() const { return wiersze_.size(); }
  Wiersz wiersz(std::size_t w) const;
  // Adds a row of the fields of `rekord`, a CSV record with ";" (a quoted
  // field may hold a line break, so it may be several lines).
  void dodaj_wiersz(std::string_view rekord);

 private:
  struct Miejsce {
    std::size_t blok, od, dlugosc;
    // Index into rozbite_ of a record that was not plain; -1 for a plain one.
    std::ptrdiff_t rozbity;
  };
  // Blocks are never grown past the room they were given, so that no record
  // is copied twice; a place is a block and an offset, so copies stay valid.
  std::vector<std::string> bloki_;
  std::vector<Miejsce> wiersze_;
  std::vector<std::vector<std::string>> rozbite_;  // fields of records with quotes or line breaks
};

// Passes every pane line on and keeps the tables' records and the explanation.
class ZbieraczTabel : public Sink {
 public:
  explicit ZbieraczTabel(Sink& dalej) : dalej_(dalej) {}
  void line(std::string_view text) override { dalej_.line(text); }
  void detail(std::string_view text) override { dalej_.detail(text); }
  void warning(std::string_view text) override { dalej_.warning(text); }
  bool zbiera_rekordy() const override { return true; }
  void rekord(std::string_view rodzaj, std::string_view rekord) override;
  void wyjasnienie(const Wyjasnienie& w) override { wyjasnienie_ = w; }
  const std::vector<ZebranaTabela>& tabele() const { return tabele_; }
  std::vector<ZebranaTabela> oddaj_tabele() { return std::move(tabele_); }
  // nullptr when the run wrote no explanation.
  const Wyjasnienie* wyjasnienie() const { return wyjasnienie_ ? &*wyjasnienie_ : nullptr; }

 private:
  Sink& dalej_;
  std::vector<ZebranaTabela> tabele_;
  std::optional<Wyjasnienie> wyjasnienie_;
};

// "./Tabele/<liga>.html"
std::string sciezka_strony(std::string_view liga);

// "tabela standardowa", "tabela krzyżowa posortowana według miejsc", ...
std::string NazwaRodzaju(std::string_view rodzaj);

// One <table> element with its caption: the league's name and the table kind.
// `znak_walkowera` marks walkover results of the cross table.
std::string TabelaHtml(std::string_view liga, const ZebranaTabela& t, std::string_view znak_walkowera);

// The whole page (UTF-8, no scripts, no external files), one <section> per
// table, then one for the explanation of the order when there is one (its tie
// groups as headed lists of steps, mini-tables as tables). Without the
// explanation the page is exactly the tables' page.
std::string StronaHtml(std::string_view nazwa_ligi, std::string_view znak_walkowera,
                       const std::vector<ZebranaTabela>& tabele, const Wyjasnienie* wyjasnienie = nullptr);
std::string StronaHtml(const league::Liga& liga, const std::vector<ZebranaTabela>& tabele,
                       const Wyjasnienie* wyjasnienie = nullptr);

// The table as plain text in aligned columns: names to the left, the rest to
// the right, one line per row, for pasting where no HTML is taken.
std::string TabelaTekstem(const ZebranaTabela& t);

// The standard table of the run, else its first table; nullptr when there is none.
const ZebranaTabela* GlownaTabela(const std::vector<ZebranaTabela>& tabele);

// Writes the page to sciezka_strony() in UTF-8, whatever the output encoding,
// through the same atomic table file as every table; a failure is reported
// in the pane as for the other table files. Returns false on failure.
bool ZapiszStroneHtml(const league::Liga& liga, const std::vector<ZebranaTabela>& tabele,
                      const Wyjasnienie* wyjasnienie, Sink& pane);

// `&`, `<`, `>`, `"` and `'` as character references: safe in text and in
// quoted attribute values.
void dopisz_html(std::string& out, std::string_view tekst);

}  // namespace punktomat::output
