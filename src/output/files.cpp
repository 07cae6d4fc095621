#include "output/files.h"


#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "text/encoding.h"
#include "text/atomic_file.h"

namespace punktomat::output {

namespace {

// Decodes one code point starting at s[i]; advances i. Input is our own UTF-8.
char32_t next_character(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 3 ? (b & 0x07) : extra == 2 ? (b & 0x0F) : extra == 1 ? (b & 0x1F) : b;
  for (int k = 0; k < extra && i < s.size(); ++k) {
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

// Names the first character of the text that the encoding cannot represent,
// so the user learns which team name or head to change. Each distinct
// character is tried once.
std::string first_unencodable(std::string_view text, std::string_view encoding,
                                  std::size_t earlier_rows) {
  std::set<char32_t> checked;
  std::size_t line = earlier_rows + 1;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t start = i;
    char32_t cp = next_character(text, i);
    if (cp == U'\n') {
      ++line;
      continue;
    }
    if (cp < 0x80 || !checked.insert(cp).second) {
      continue;
    }
    std::string_view character = text.substr(start, i - start);
    if (!text::encode(character, encoding)) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
      return "znak \"" + std::string(character) + "\" (" + code + ") w wierszu " + std::to_string(line) +
             " nie ma kodu w kodowaniu " + std::string(encoding);
    }
  }
  return "tekstu nie da się zakodować w kodowaniu " + std::string(encoding);
}

std::string file_error_description(const text::AtomicFile& file, int err) {
  switch (file.stage()) {
    case text::AtomicFile::Stage::creation:
      return "nie można utworzyć pliku tymczasowego: " + text::error_description(err);
    case text::AtomicFile::Stage::save:
      return "błąd zapisu: " + text::error_description(err);
    case text::AtomicFile::Stage::swap:
      break;
  }
  return "nie można zastąpić pliku: " + text::error_description(err);
}

}  // namespace

std::string tables_folder_refusal(unsigned mode, unsigned owner, unsigned user) {
  const std::string name(kTablesFolder);
  if (S_ISLNK(mode)) {
    return "Katalog " + name + " jest dowiązaniem symbolicznym, więc pliki tabel mogłyby trafić w dowolne miejsce. "
           "Zastąp go zwykłym katalogiem.";
  }
  if (owner != user && owner != 0) {
    return "Katalog " + name + " należy do innego użytkownika, który mógłby podmienić zapisane w nim pliki. "
           "Utwórz własny katalog " + name + ".";
  }
  return {};
}

std::string tables_folder_refusal(const std::string& folder) {
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) {
    return {};
  }
  return tables_folder_refusal(st.st_mode, st.st_uid, ::geteuid());
}

std::string file_stem(std::string_view league, const league::MatchListLimits& limits) {
  std::string stem(league);
  if (limits.to_round) {
    stem += "_po_" + std::to_string(*limits.to_round) + "_kolejce";
  }
  if (limits.to_date) {
    char day[48];
    const Int d = *limits.to_date;
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", static_cast<int>(d / 10000), static_cast<int>(d / 100 % 100),
                  static_cast<int>(d % 100));
    stem += "_stan_na_";
    stem += day;
  }
  return stem;
}

std::string file_path(std::string_view league, std::string_view kind, std::string_view extension) {
  std::string name(league);
  name.push_back('_');
  name.append(kind);
  return league_file_path(name, extension);
}

std::string league_file_path(std::string_view league, std::string_view extension) {
  std::string s("./");
  s.append(kTablesFolder);
  s.push_back('/');
  s.append(league);
  s.push_back('.');
  s.append(extension);
  return s;
}

OutputFile::OutputFile(std::string path, std::string encoding)
    : path_value_(std::move(path)), encoding_(std::move(encoding)) {}

OutputFile::~OutputFile() { abandon(); }

namespace {
// Lines are collected up to this size, then encoded and written out: small
// enough to leave the peak memory to the league itself, large enough that the
// writes and the per-piece encoder set-up cost nothing that shows.
constexpr std::size_t kBatchSize = std::size_t{1} << 16;
}  // namespace

void OutputFile::line(std::string_view utf8) {
  if (closed_ || !error_.empty()) {
    return;
  }
  // One piece's worth up front, sent before a line would outgrow it, so the
  // buffer never reallocates (only a single longer line enlarges it).
  if (body_.capacity() < kBatchSize) {
    body_.reserve(kBatchSize);
  }
  if (!body_.empty() && body_.size() + utf8.size() + 1 > body_.capacity() && !send()) {
    return;
  }
  body_.append(utf8);
  body_.push_back('\n');
}

void OutputFile::abandon() {
  file_.reset();
  std::string().swap(body_);
}

bool OutputFile::fail(std::string_view description) {
  error_ = path_value_ + ": " + std::string(description);
  abandon();
  return false;
}

bool OutputFile::send() {
  if (!text::canonical_encoding(encoding_)) {
    return fail("nieznane kodowanie " + encoding_);
  }
  // UTF-8 output is the collected text itself; other encodings convert it.
  const std::optional<std::string_view> utf8_start = text::utf8_file_start(encoding_);
  std::optional<std::string> bytes;
  if (utf8_start ? !text::valid_utf8(body_) : !(bytes = text::encode(body_, encoding_))) {
    return fail(first_unencodable(body_, encoding_, sent_rows_));
  }
  std::string_view data = bytes ? std::string_view(*bytes) : std::string_view(body_);
  int err = 0;
  if (!file_) {
    file_.emplace(path_value_);
    if (utf8_start) {
      err = file_->append(*utf8_start);
    }
  } else if (!utf8_start) {
    // The encoder starts every piece with the byte-order mark; only the file's start keeps it.
    if (const std::optional<std::string> bom = text::encode("", encoding_);
        bom && !bom->empty() && data.starts_with(*bom)) {
      data.remove_prefix(bom->size());
    }
  }
  if (err == 0) {
    err = file_->append(data);
  }
  if (err != 0) {
    return fail(file_error_description(*file_, err));
  }
  sent_rows_ += static_cast<std::size_t>(std::count(body_.begin(), body_.end(), '\n'));
  body_.clear();
  return true;
}

bool OutputFile::close() {
  if (closed_) {
    return error_.empty();
  }
  closed_ = true;
  if (!error_.empty() || !send()) {
    return false;
  }
  std::string().swap(body_);
  if (const int err = file_->accept(); err != 0) {
    error_ = path_value_ + ": " + file_error_description(*file_, err);
    file_.reset();
    return false;
  }
  file_.reset();
  return true;
}

bool close_files(std::vector<OutputFile*> files, Sink& pane) {
  bool ok = true;
  for (OutputFile* file : files) {
    if (file == nullptr || file->close()) {
      continue;
    }
    ok = false;
    pane.line("Nie można zapisać pliku " + file->path() + ".");
    pane.detail(file->error());
  }
  return ok;
}

bool write_whole_file(const std::string& path, std::string_view text, Sink& pane) {
  OutputFile file(path, "utf-8");
  // The file takes lines; the text ends with a line break, so none is added.
  while (!text.empty()) {
    const auto end = text.find('\n');
    file.line(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return close_files({&file}, pane);
}

TableOutput::TableOutput(const Settings& u, std::string_view league, std::string_view kind, Sink& pane)
    : pane_(pane) {
  if (enabled(u.save_txt_file)) {
    txt_.emplace(file_path(league, kind, "txt"), output_encoding(u));
  }
  if (enabled(u.save_csv_file)) {
    csv_.emplace(file_path(league, kind, "csv"), output_encoding(u));
  }
}

void TableOutput::text(std::string_view line) {
  pane_.line(line);
  if (txt_) {
    txt_->line(line);
  }
}

void TableOutput::csv(std::string_view record) {
  if (csv_) {
    csv_->line(record);
  }
}

bool TableOutput::close() { return close_files({txt_ ? &*txt_ : nullptr, csv_ ? &*csv_ : nullptr}, pane_); }

}  // namespace punktomat::output
