#include "app/settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "output/files.h"
#include "text/atomic_file.h"
#include "text/trim.h"
#include "text/encoding.h"
#include "text/file_bytes.h"
#include "text/integer_text.h"

namespace punktomat::app {

namespace {



constexpr std::string_view kNewFile = "[System punktacji]\n[Kryteria]\n[Tabele]\n[Oznaczenia]\n";

// "%%" is one "%"; any other "%" makes the value unreadable.
std::optional<std::string> read_percentages(std::string_view t) {
  std::string result;
  result.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '%') {
      if (i + 1 < t.size() && t[i + 1] == '%') {
        ++i;
      } else {
        return std::nullopt;
      }
    }
    result.push_back(t[i]);
  }
  return result;
}

std::string save_percentages(std::string_view t) {
  std::string result;
  result.reserve(t.size());
  for (const char c : t) {
    result.push_back(c);
    if (c == '%') {
      result.push_back('%');
    }
  }
  return result;
}

bool has_row_split(std::string_view t) { return t.find_first_of("\r\n") != std::string_view::npos; }

std::string row_list(const std::vector<int>& rows) {
  constexpr std::size_t at_most = 10;
  std::string result;
  for (std::size_t i = 0; i < rows.size() && i < at_most; ++i) {
    if (i > 0) {
      result += ", ";
    }
    result += std::to_string(rows[i]);
  }
  if (rows.size() > at_most) {
    result += " i innych";
  }
  return result;
}

// The settings file's bytes: a regular file of at most `kLargestSettingsFile`
// bytes, or EFBIG for a larger one.
text::FileBytes read_settings_file(const std::filesystem::path& file) {
  text::FileBytes z = text::read_file_bytes(file.string(), kLargestSettingsFile + 1);
  if (z.error == 0 && z.bytes.size() > kLargestSettingsFile) {
    z.error = EFBIG;
    std::string().swap(z.bytes);
  }
  return z;
}

// Why the settings file could not be read, in the user's words.
std::string unread_reason(const text::FileBytes& z, const std::filesystem::path& file) {
  std::error_code ec;
  if (z.error == ENOENT && std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec))) {
    return "to dowiązanie symboliczne do pliku, którego nie ma";
  }
  if (z.error == EFBIG) {
    return "plik jest większy niż " + std::to_string(kLargestSettingsFile / (1024 * 1024)) + " MiB";
  }
  if (z.not_regular_file && z.error != EISDIR) {
    return "to nie jest zwykły plik";
  }
  return text::error_description(z.error);
}

void append_problem(std::string& problem, const std::string& sentence) {
  if (!problem.empty()) {
    problem += ' ';
  }
  problem += sentence;
}

}  // namespace

// ---- The document ----

const SettingsDocument::Section* SettingsDocument::find_section(std::string_view section) const {
  const auto it = section_numbers_.find(std::string(section));
  return it == section_numbers_.end() ? nullptr : &sections_[it->second];
}

const std::string* SettingsDocument::find_key(const Section& s, const std::string& k) const {
  const auto& numbers = key_numbers_[static_cast<std::size_t>(&s - sections_.data())];
  const auto it = numbers.find(k);
  return it == numbers.end() ? nullptr : &s.keys[it->second].second;
}

std::optional<std::string> SettingsDocument::fetch(std::string_view section, std::string_view key) const {
  const Section* s = find_section(section);
  if (s == nullptr) {
    return std::nullopt;
  }
  const std::string k = setting_key(key);
  const std::string* value = find_key(*s, k);
  if (value == nullptr || raw_.contains({s->name, k})) {
    return std::nullopt;
  }
  return *value;
}

bool SettingsDocument::has_key(std::string_view section, std::string_view key) const {
  const Section* s = find_section(section);
  return s != nullptr && find_key(*s, setting_key(key)) != nullptr;
}

void SettingsDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  add_section(section);
  const std::size_t section_number = section_numbers_.find(std::string(section))->second;
  Section& s = sections_[section_number];
  std::string k = setting_key(key);
  raw_.erase({s.name, k});
  const auto [it, new_value] = key_numbers_[section_number].try_emplace(k, s.keys.size());
  if (!new_value) {
    s.keys[it->second].second = std::string(value);
    return;
  }
  s.keys.emplace_back(std::move(k), std::string(value));
}

void SettingsDocument::set_raw(std::string_view section, std::string_view key, std::string_view text_from_file) {
  set(section, key, text_from_file);
  raw_.insert({std::string(section), setting_key(key)});
}

bool SettingsDocument::has_section(std::string_view section) const { return find_section(section) != nullptr; }

void SettingsDocument::add_section(std::string_view section) {
  if (section_numbers_.try_emplace(std::string(section), sections_.size()).second) {
    sections_.push_back(Section{std::string(section), {}});
    key_numbers_.emplace_back();
  }
}

std::string SettingsDocument::text() const {
  std::string result;
  for (const Section& s : sections_) {
    result += '[';
    result += s.name;
    result += "]\n";
    for (const auto& [name, value] : s.keys) {
      result += name;
      result += " = ";
      result += raw_.contains({s.name, name}) ? value : save_percentages(value);
      result += '\n';
    }
    result += '\n';
  }
  return result;
}

// ---- Reading ----

ReadDocumentResult read_document(std::string_view text) {
  ReadDocumentResult result;
  // Editors on Windows like to start UTF-8 files with a byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
  }
  std::optional<std::string> section;  // none before the first section line
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    // Line ends: LF, CR LF or CR.
    std::size_t end = text.find_first_of("\r\n", start);
    std::size_t next_value = text.size();
    if (end == std::string_view::npos) {
      end = text.size();
    } else {
      next_value = end + 1;
      if (text[end] == '\r' && next_value < text.size() && text[next_value] == '\n') {
        ++next_value;
      }
    }
    const std::string_view row = text.substr(start, end - start);
    start = next_value;
    ++number;
    const auto error = [&] { result.bad_rows.push_back(number); };

    if (!text::valid_utf8(row)) {
      error();
      continue;
    }
    const std::string_view w = text::trim(row);
    if (w.empty() || w.front() == '#' || w.front() == ';') {
      continue;
    }
    if (w.front() == '[') {
      if (w.size() > 2 && w.back() == ']') {
        std::string name(w.substr(1, w.size() - 2));
        if (result.document.has_section(name)) {
          error();  // merged into the first one
        } else {
          result.document.add_section(name);
        }
        section = std::move(name);
      } else {
        // A broken section line: its keys must not slip into the section above.
        error();
        section.reset();
      }
      continue;
    }
    const std::size_t character = w.find_first_of("=:");
    if (character == std::string_view::npos || !section) {
      error();
      continue;
    }
    const std::string_view key = text::trim(w.substr(0, character));
    const std::string_view value = text::trim(w.substr(character + 1));
    if (key.empty()) {
      error();
      continue;
    }
    if (result.document.has_key(*section, key)) {
      error();  // the later value wins
    }
    if (auto read_value = read_percentages(value)) {
      result.document.set(*section, key, *read_value);
    } else {
      result.document.set_raw(*section, key, value);
    }
  }
  return result;
}

// ---- Start-up ----

SettingsState start_settings(const std::filesystem::path& directory, SettingsSave save) {
  SettingsState state;
  state.file = directory / kSettingsFileName;

  std::error_code ec;
  const std::filesystem::path tables = directory / output::kTablesFolder;
  if (!std::filesystem::exists(std::filesystem::symlink_status(tables, ec))) {
    std::filesystem::create_directories(tables, ec);
    if (ec) {
      append_problem(state.problem, "Nie udało się utworzyć katalogu Tabele (" + text::error_description(ec.value()) +
                                       "); tabel nie będzie można zapisać do plików.");
    }
  }

  // symlink_status: a dangling link is something that exists, not a file to create through it.
  bool not_created = false;
  if (!std::filesystem::exists(std::filesystem::symlink_status(state.file, ec))) {
    const int fd = ::open(state.file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    int number = fd >= 0 ? text::write_all(fd, kNewFile) : errno;
    bool ok = number == 0;
    if (fd >= 0 && ::close(fd) != 0 && ok) {
      ok = false;
      number = errno;
    }
    if (!ok) {
      if (fd >= 0) {
        ::unlink(state.file.c_str());
      }
      append_problem(state.problem, "Nie udało się utworzyć pliku punktomat.ini (" + text::error_description(number) +
                                       "); przyjęto ustawienia domyślne.");
      not_created = true;
    }
  }

  const text::FileBytes z = read_settings_file(state.file);
  if (z.error != 0) {
    // A failed creation was reported above; nothing is there to protect.
    if (!not_created) {
      append_problem(state.problem, "Nie można odczytać pliku punktomat.ini (" + unread_reason(z, state.file) +
                                       "); przyjęto ustawienia domyślne.");
      // Whatever is there must not be replaced unseen.
      state.copy_before_save = true;
    }
  } else {
    ReadDocumentResult reading = read_document(z.bytes);
    state.document = std::move(reading.document);
    if (!reading.bad_rows.empty()) {
      const bool one = reading.bad_rows.size() == 1;
      append_problem(state.problem, std::string("Plik punktomat.ini ma błędy w ") + (one ? "wierszu " : "wierszach ") +
                                       row_list(reading.bad_rows) +
                                       ": nieczytelne wiersze pominięto, powtórzenia połączono, a brakujące ustawienia "
                                       "przyjęły wartości domyślne." +
                                       (save == SettingsSave::possible
                                            ? " Przed zapisem ustawień dotychczasowy plik zostanie skopiowany do "
                                              "punktomat.ini.bak."
                                            : " Plik pozostaje bez zmian."));
      state.copy_before_save = true;
    }
  }

  for (const std::string_view s : kSettingsSections) {
    state.document.add_section(s);
  }

  // The record starts at the defaults; a value that cannot be read leaves the
  // default in place and the document takes it too.
  for (const SettingDescriptor& o : settings_table()) {
    const std::optional<std::string> text = state.document.fetch(o.section, o.key);
    if (o.number != nullptr) {
      if (const std::optional<Int> number = text ? text::parse_integer_text(*text) : std::nullopt) {
        o.number(state.record) = *number;
        continue;
      }
    } else if (text && (o.readable == nullptr || o.readable(*text))) {
      o.set_text(state.record, *text);
      continue;
    } else if (text) {
      append_problem(state.problem, "Plik punktomat.ini ma nieczytelną wartość " + std::string(o.key) +
                                       ": przyjęto wartość domyślną. Przed zapisem ustawień dotychczasowy plik "
                                       "zostanie skopiowany do punktomat.ini.bak.");
      state.copy_before_save = true;
    }
    state.document.set(o.section, o.key, o.default_value);
  }

  return state;
}

// ---- Changing and saving ----

void set_number(SettingsState& state, std::string_view key, Int value) {
  const SettingDescriptor* o = find_setting(key);
  if (o == nullptr || o->number == nullptr) {
    return;
  }
  o->number(state.record) = value;
  state.document.set(o->section, o->key, std::to_string(value));
}

void set_text(SettingsState& state, std::string_view key, std::string_view value) {
  const SettingDescriptor* o = find_setting(key);
  if (o == nullptr || o->text == nullptr) {
    return;
  }
  o->set_text(state.record, value);
  state.document.set(o->section, o->key, value);
}

std::optional<std::string> save_settings(SettingsState& state) {
  const std::string not_saved = "Nie zapisano ustawień do pliku " + state.file.string() + ": ";
  const std::string unchanged = "; poprzedni plik pozostał bez zmian.";

  // A value that the file cannot hold would come back as a broken line.
  for (const auto& s : state.document.sections()) {
    if (has_row_split(s.name) || !text::valid_utf8(s.name)) {
      return not_saved + "nazwa sekcji nie mieści się w jednym wierszu tekstu UTF-8" + unchanged;
    }
    for (const auto& [key, value] : s.keys) {
      if (has_row_split(key) || has_row_split(value) || !text::valid_utf8(key) ||
          !text::valid_utf8(value)) {
        return not_saved + "wartość „" + key + "” nie mieści się w jednym wierszu tekstu UTF-8" + unchanged;
      }
    }
  }

  // Write through a symbolic link rather than replace the link itself.
  std::error_code ec;
  std::filesystem::path target = state.file;
  if (std::filesystem::is_symlink(target, ec)) {
    // A link to nothing (a folder not mounted, a file moved) is the user's to
    // mend; replacing the link would lose where it pointed.
    if (!std::filesystem::exists(std::filesystem::status(target, ec))) {
      return not_saved + "to dowiązanie symboliczne do pliku, którego nie ma" + unchanged;
    }
    const std::filesystem::path pointed = std::filesystem::weakly_canonical(target, ec);
    if (!ec) {
      target = pointed;
    }
  }
  const auto status = std::filesystem::status(target, ec);
  if (std::filesystem::is_directory(status)) {
    return not_saved + "w tym miejscu jest katalog" + unchanged;
  }

  if (state.copy_before_save && std::filesystem::exists(status)) {
    // A file that is not a settings file (a device, a pipe, a huge file) is
    // never copied nor replaced.
    const text::FileBytes old = read_settings_file(target);
    if (old.error != 0) {
      return not_saved + "nie udało się odczytać go, by zrobić kopię punktomat.ini.bak (" +
             unread_reason(old, target) + ")" + unchanged;
    }
    std::filesystem::path copy = target;
    copy += ".bak";
    if (const int error = text::write_atomically(copy.string(), old.bytes); error != 0) {
      return not_saved + "nie udało się zrobić kopii punktomat.ini.bak (" + text::error_description(error) + ")" + unchanged;
    }
  }
  // The copy is of the file the user wrote; later saves must not overwrite it.
  state.copy_before_save = false;

  if (const int error = text::write_atomically(target.string(), state.document.text()); error != 0) {
    return not_saved + text::error_description(error) + unchanged;
  }
  return std::nullopt;
}

}  // namespace punktomat::app
