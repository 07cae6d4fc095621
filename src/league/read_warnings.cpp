#include "league/read_warnings.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

#include "league/cross_table_reader.h"
#include "league/reader_common.h"
#include "text/csv.h"
#include "text/encoding.h"
#include "text/shown_name.h"
#include "text/trim.h"

namespace punktomat::league {

namespace {

// The separators people write results with; the one set is left out.
constexpr std::array<std::string_view, 3> kSeparators = {"-", ":", "–"};

// How many cells shown one by one before the rest is counted.
constexpr std::size_t kCellsShown = 10;

// "komórka", "komórki", "komórek" for n.
std::string_view plural(Int n, std::string_view one, std::string_view few, std::string_view many) {
  const Int units = n % 10;
  const Int tens = n % 100;
  return n == 1 ? one : (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) ? few : many;
}

}  // namespace

bool looks_like_result(std::string_view cell) {
  return std::any_of(cell.begin(), cell.end(), [](char c) { return c >= '0' && c <= '9'; });
}

UncountedCells::UncountedCells(const Settings& u) {
  for (const std::string_view s : kSeparators) {
    if (s != u.score_separator) {
      others_.push_back(u);
      others_.back().score_separator = std::string(s);
    }
  }
  readable_.assign(others_.size(), 0);
}

void UncountedCells::not_counted(int row, int column, std::string_view text) {
  ++not_counted_;
  if (shown_.size() < kCellsShown) {
    shown_.push_back("Nie policzono komórki " + column_name(column) + std::to_string(row + 1) + " z tekstem „" +
                     std::string(text) + "”: to nie jest wynik meczu.");
  }
  std::string buffer;
  for (std::size_t i = 0; i < others_.size(); ++i) {
    if (read_cell_generally(text, others_[i], buffer).kind == CellResult::Kind::match) {
      ++readable_[i];
    }
  }
}

bool UncountedCells::report(std::vector<std::string>& warnings) const {
  if (not_counted_ == 0) {
    return false;
  }
  warnings.insert(warnings.end(), shown_.begin(), shown_.end());
  if (const Int more = not_counted_ - static_cast<Int>(shown_.size()); more > 0) {
    warnings.push_back("… i jeszcze " + std::to_string(more) + " " +
                       std::string(plural(more, "taka komórka", "takie komórki", "takich komórek")) + ".");
  }
  warnings.push_back(
      std::to_string(not_counted_) + " " +
      std::string(plural(not_counted_, "komórka z wynikiem nie została policzona",
                         "komórki z wynikami nie zostały policzone", "komórek z wynikami nie zostało policzonych")) +
      ".");
  const Int with_digit = counted_ + not_counted_;
  for (std::size_t i = 0; i < others_.size(); ++i) {
    if (readable_[i] * 2 > with_digit) {
      const std::string& s = others_[i].score_separator;
      warnings.push_back("Wyniki wyglądają jak 2" + s + "1 – ustaw separator wyniku na „" + s +
                         "” (klucz separator_wyniku).");
      break;
    }
  }
  return true;
}

std::string encoding_warning(std::string_view bytes, const Settings& u) {
  const std::optional<std::string> encoding = text::canonical_encoding(u.character_encoding);
  if (!encoding || encoding->starts_with("utf-8") || encoding == "ascii") {
    return {};
  }
  const bool beyond_ascii =
      std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (!beyond_ascii || !text::valid_utf8(bytes)) {
    return {};
  }
  return "Plik wygląda na zapisany w UTF-8, a jest czytany w kodowaniu " + u.character_encoding +
         ", więc polskie litery mogą być przekręcone – ustaw kodowanie utf-8-sig (klucz kodowanie_znakow).";
}

std::string header_row_hint(std::string_view text, const Settings& u) {
  if (enabled(u.skip_first_line)) {
    return {};
  }
  const std::size_t name_field = enabled(u.skip_first_column) ? 1 : 0;
  std::vector<std::string> first;
  std::unordered_set<std::string> names;
  std::size_t record = 0;
  std::size_t field = 0;
  text::browse_csv(
      text, u.input_csv_separator,
      [&](std::string_view value) {
        const std::string_view trimmed = text::trim(value);
        if (record == 0 && field > name_field && !trimmed.empty()) {
          first.emplace_back(trimmed);
        } else if (record > 0 && field == name_field) {
          names.emplace(trimmed);
        }
        ++field;
      },
      [&] {
        ++record;
        field = 0;
      });
  const auto named = static_cast<std::size_t>(
      std::count_if(first.begin(), first.end(), [&](const std::string& f) { return names.contains(f); }));
  if (named == 0 || named * 2 < first.size()) {
    return {};
  }
  return "Pierwszy wiersz wygląda na nagłówki – zaznacz „pierwszy wiersz to nagłówki” na karcie Ustawienia "
         "(klucz pomin_1_linie_w_pliku_csv_z_danymi).";
}

void similar_names_warnings(const std::vector<std::string>& names, std::vector<std::string>& warnings) {
  // The first name of each key; a later different name with that key is named with it.
  std::unordered_map<std::string, std::size_t> first_of_key;
  std::unordered_set<std::string> said;
  for (std::size_t t = 0; t < names.size(); ++t) {
    std::string_view name = names[t];
    while (name.ends_with('*')) {
      name.remove_suffix(1);
    }
    const auto [it, fresh] = first_of_key.try_emplace(text::loose_name_key(name), t);
    if (fresh) {
      continue;
    }
    std::string_view earlier = names[it->second];
    while (earlier.ends_with('*')) {
      earlier.remove_suffix(1);
    }
    if (earlier == name || !said.insert(std::string(name)).second) {
      continue;
    }
    warnings.push_back("Nazwy „" + std::string(earlier) + "” i „" + std::string(name) +
                       "” różnią się tylko odstępami, wielkością liter lub znakami diakrytycznymi; to dwie różne "
                       "drużyny.");
  }
}

}  // namespace punktomat::league
