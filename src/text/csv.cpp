#include "text/csv.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "text/huge_pages.h"

namespace punktomat::text {

CsvSplit::CsvSplit(std::string text, std::string_view delimiter) : text_(std::move(text)) {
  if (text_.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("PodzialCsv: tekst ponad 4 GiB");
  }
  // Every field but the last ends at a delimiter or a line break, so there
  // are at most size + 1 of them. Reserving that bound means no regrowth copy
  // of a large index; the pages of it that no field reaches are never touched,
  // so they take address space only, not memory.
  fields_.reserve(text_.size() + 1);
  large_pages(fields_);
  starts_.push_back(0);
  const char* const start = text_.data();
  csv_detail::browse(
      text_, delimiter, text_.data(),
      [&](std::string_view field) {
        // An empty field's view may point nowhere in the text.
        if (field.empty()) {
          fields_.push_back(Range{0, 0});
          return;
        }
        const auto from = static_cast<std::uint32_t>(field.data() - start);
        fields_.push_back(Range{from, from + static_cast<std::uint32_t>(field.size())});
      },
      [&] { starts_.push_back(static_cast<std::uint32_t>(fields_.size())); });
}

std::vector<Record> parse_csv(std::string_view text, std::string_view delimiter) {
  std::vector<Record> records;
  if (delimiter.empty()) {
    return records;
  }
  const CsvSplit split{std::string(text), delimiter};
  records.resize(split.records());
  for (std::size_t r = 0; r < records.size(); ++r) {
    records[r].reserve(split.fields(r));
    for (std::size_t k = 0; k < split.fields(r); ++k) {
      records[r].emplace_back(split.field(r, k));
    }
  }
  return records;
}

}  // namespace punktomat::text
