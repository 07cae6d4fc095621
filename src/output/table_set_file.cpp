#include "output/table_set_file.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace punktomat::output {

namespace {

constexpr std::string_view kMagic = "punktomat-tabele 2\n";

static_assert(std::is_trivially_copyable_v<Cell>);

class Writer {
 public:
  void number(std::uint64_t v) { out_.append(reinterpret_cast<const char*>(&v), sizeof v); }
  void text(std::string_view s) {
    number(s.size());
    out_.append(s);
  }
  void texts(const std::vector<std::string>& v) {
    number(v.size());
    for (const std::string& s : v) {
      text(s);
    }
  }
  void cells(std::span<const Cell> c) {
    number(c.size());
    out_.append(reinterpret_cast<const char*>(c.data()), c.size_bytes());
  }
  std::string& out() { return out_; }

 private:
  std::string out_;
};

// Every read checks what is left; the first failure sticks and the result is
// thrown away.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  bool ok() const { return ok_; }
  bool at_end() const { return in_.empty(); }

  std::uint64_t number() {
    std::uint64_t v = 0;
    if (!take(sizeof v)) {
      return 0;
    }
    std::memcpy(&v, in_.data() - sizeof v, sizeof v);
    return v;
  }
  // A count of things of at least `each` bytes: never more than the bytes left.
  std::size_t count(std::size_t each) {
    const std::uint64_t n = number();
    if (n > in_.size() / each) {
      ok_ = false;
      return 0;
    }
    return static_cast<std::size_t>(n);
  }
  std::string text() {
    const std::size_t n = count(1);
    if (!take(n)) {
      return {};
    }
    return std::string(in_.data() - n, n);
  }
  std::vector<std::string> texts() {
    std::vector<std::string> v(count(sizeof(std::uint64_t)));
    for (std::string& s : v) {
      s = text();
    }
    return v;
  }
  std::vector<Cell> cells() {
    std::vector<Cell> v(count(sizeof(Cell)));
    if (!v.empty() && take(v.size() * sizeof(Cell))) {
      std::memcpy(static_cast<void*>(v.data()), in_.data() - v.size() * sizeof(Cell), v.size() * sizeof(Cell));
    }
    for (const Cell& c : v) {
      if (c.type > CellType::diagonal) {
        ok_ = false;
      }
    }
    return v;
  }
  template <class Enum>
  Enum tag(Enum last) {
    const std::uint64_t v = number();
    if (v > static_cast<std::uint64_t>(last)) {
      ok_ = false;
      return Enum{};
    }
    return static_cast<Enum>(v);
  }

 private:
  bool take(std::size_t n) {
    if (!ok_ || n > in_.size()) {
      ok_ = false;
      return false;
    }
    in_.remove_prefix(n);
    return true;
  }

  std::string_view in_;
  bool ok_ = true;
};

void write_small_table(Writer& w, const ExplanationSmallTable& t) {
  w.texts(t.teams);
  w.number(t.columns.size());
  for (const ExplanationSmallTable::Column& c : t.columns) {
    w.text(c.head_row);
    w.text(c.meaning);
    w.texts(c.cells);
  }
}

ExplanationSmallTable read_small_table(Reader& r) {
  ExplanationSmallTable t;
  t.teams = r.texts();
  t.columns.resize(r.count(3 * sizeof(std::uint64_t)));
  for (ExplanationSmallTable::Column& c : t.columns) {
    c.head_row = r.text();
    c.meaning = r.text();
    c.cells = r.texts();
  }
  return t;
}

void write_explanation(Writer& w, const Explanation& e) {
  w.text(e.title);
  w.texts(e.notes);
  w.number(e.groups.size());
  for (const ExplanationGroup& g : e.groups) {
    w.text(g.header);
    w.number(g.steps.size());
    for (const ExplanationStep& s : g.steps) {
      w.text(s.header);
      w.number(s.small_table ? 1 : 0);
      if (s.small_table) {
        write_small_table(w, *s.small_table);
      }
      w.texts(s.sentences);
    }
  }
}

Explanation read_explanation(Reader& r) {
  Explanation e;
  e.title = r.text();
  e.notes = r.texts();
  e.groups.resize(r.count(2 * sizeof(std::uint64_t)));
  for (ExplanationGroup& g : e.groups) {
    g.header = r.text();
    g.steps.resize(r.count(3 * sizeof(std::uint64_t)));
    for (ExplanationStep& s : g.steps) {
      s.header = r.text();
      if (r.number() != 0) {
        s.small_table = read_small_table(r);
      }
      s.sentences = r.texts();
    }
  }
  return e;
}

}  // namespace

std::string table_set_bytes(const TableSet& set) {
  Writer w;
  w.out().append(kMagic);
  w.text(set.league_name);
  w.text(set.walkover_mark);
  w.text(set.score_separator);
  w.text(set.title);
  w.text(set.data_date);
  w.text(set.file_stem);
  w.text(set.made);
  w.texts(set.team_names);
  w.number(set.tables.size());
  for (const TableModel& t : set.tables) {
    w.number(static_cast<std::uint64_t>(t.kind));
    w.number(t.columns.size());
    for (const ColumnDescriptor& c : t.columns) {
      w.text(c.text_head);
      w.text(c.csv_header);
      w.text(c.abbreviation);
      w.text(c.meaning);
      w.text(c.group);
      w.text(c.separator);
      w.number(static_cast<std::uint64_t>(c.type));
      w.number(static_cast<std::uint64_t>(c.alignment));
      w.number(static_cast<std::uint64_t>(static_cast<std::int64_t>(c.width)));
      w.number((c.dashes ? 1U : 0U) | (c.head_gap ? 2U : 0U) | (c.in_csv ? 4U : 0U));
    }
    w.number(t.row_count());
    for (std::size_t r = 0; r < t.row_count(); ++r) {
      w.cells(t.row(r));
    }
  }
  w.number(set.explanation ? 1 : 0);
  if (set.explanation) {
    write_explanation(w, *set.explanation);
  }
  return std::move(w.out());
}

std::optional<TableSet> table_set_from_bytes(std::string_view bytes) {
  if (!bytes.starts_with(kMagic)) {
    return std::nullopt;
  }
  bytes.remove_prefix(kMagic.size());
  Reader r(bytes);
  TableSet set;
  set.league_name = r.text();
  set.walkover_mark = r.text();
  set.score_separator = r.text();
  set.title = r.text();
  set.data_date = r.text();
  set.file_stem = r.text();
  set.made = r.text();
  set.team_names = r.texts();
  const std::size_t tables = r.count(3 * sizeof(std::uint64_t));
  for (std::size_t i = 0; i < tables && r.ok(); ++i) {
    TableModel t(r.tag(TableKind::cross));
    const std::size_t columns = r.count(10 * sizeof(std::uint64_t));
    for (std::size_t k = 0; k < columns && r.ok(); ++k) {
      ColumnDescriptor c;
      c.text_head = t.keep_text(r.text());
      c.csv_header = t.keep_text(r.text());
      c.abbreviation = t.keep_text(r.text());
      c.meaning = t.keep_text(r.text());
      c.group = t.keep_text(r.text());
      c.separator = t.keep_text(r.text());
      c.type = r.tag(CellType::diagonal);
      c.alignment = r.tag(Alignment::right);
      c.width = static_cast<int>(static_cast<std::int64_t>(r.number()));
      const std::uint64_t flags = r.number();
      c.dashes = (flags & 1U) != 0;
      c.head_gap = (flags & 2U) != 0;
      c.in_csv = (flags & 4U) != 0;
      t.columns.push_back(c);
    }
    const std::size_t rows = r.count(sizeof(std::uint64_t));
    for (std::size_t k = 0; k < rows && r.ok(); ++k) {
      const std::vector<Cell> cells = r.cells();
      for (const Cell& c : cells) {
        if (c.type == CellType::team && c.team >= set.team_names.size()) {
          return std::nullopt;
        }
      }
      t.add_row(cells);
    }
    set.tables.push_back(std::move(t));
  }
  if (r.number() != 0) {
    set.explanation = read_explanation(r);
  }
  if (!r.ok() || !r.at_end()) {
    return std::nullopt;
  }
  return set;
}

}  // namespace punktomat::output
