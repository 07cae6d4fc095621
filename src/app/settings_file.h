#pragma once

// The settings document (the image of punktomat.ini), start-up and the save at exit.

#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "league/settings.h"

namespace punktomat::app {

// Ordered sections of ordered key/value pairs. Keys are matched without
// regard to case and kept in lower case; section names are matched exactly.
// Values are held as they read ("%%" already turned into "%"). A value that
// cannot be read (a "%" not doubled) is kept exactly as the file wrote it, so
// that keys no part uses survive a save unchanged; `pobierz` gives nullopt for it.
// Sections and keys are found through hash indexes beside the ordered lists, so
// a file of many thousands of keys reads in linear time.
class SettingsDocument {
 public:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
  };

  std::optional<std::string> fetch(std::string_view section, std::string_view key) const;
  bool has_key(std::string_view section, std::string_view key) const;
  // Replaces in place, or appends to the section (created at the end if missing).
  void set(std::string_view section, std::string_view key, std::string_view value);
  // Like `ustaw`, for a value that cannot be read: written back verbatim.
  void set_raw(std::string_view section, std::string_view key, std::string_view text_from_file);
  bool has_section(std::string_view section) const;
  // Appends an empty section unless the document has it already.
  void add_section(std::string_view section);
  const std::vector<Section>& sections() const { return sections_; }

  // The file's text: "[section]", "key = value" lines, an empty line after each
  // section; each "%" written as "%%".
  std::string text() const;

 private:
  const Section* find_section(std::string_view section) const;
  // The key's position in its section's list, if it is there; `k` in lower case.
  const std::string* find_key(const Section& s, const std::string& k) const;
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> section_numbers_;
  std::vector<std::unordered_map<std::string, std::size_t>> key_numbers_;  // one per section, in its order
  std::set<std::pair<std::string, std::string>> raw_;  // (section, key) held verbatim
};

// The text of a settings file read into a document. Lines that break the
// format are skipped or merged (a repeated section into the first, a repeated
// key's later value wins); their 1-based numbers are listed in `bad_rows`.
struct ReadDocumentResult {
  SettingsDocument document;
  std::vector<int> bad_rows;
};
ReadDocumentResult read_document(std::string_view text);

// The record, its document and what start-up had to say about the file.
struct SettingsState {
  Settings record;
  SettingsDocument document;
  std::filesystem::path file;  // the punktomat.ini in use
  // One Polish message when the file broke the format or could not be read;
  // empty when all was well.
  std::string problem;
  // Set when the file held something that a save would drop: copy it to
  // punktomat.ini.bak before the first save.
  bool copy_before_save = false;
};

// The largest settings file read; anything larger is not a settings file.
inline constexpr std::size_t kLargestSettingsFile = std::size_t{1} << 20;

// Whether the caller may save the settings later: the note about a broken file
// promises the punktomat.ini.bak copy only where a save can happen.
enum class SettingsSave { possible, never };

// Start-up in `katalog` (the working directory): creates "Tabele" and
// punktomat.ini when missing, reads and repairs. A punktomat.ini that is not a
// regular file, or is larger than `kLargestSettingsFile`, is an unreadable
// file: defaults, a note, and no save over it.
SettingsState start_settings(const std::filesystem::path& directory, SettingsSave save = SettingsSave::possible);

// Changing a setting: the record field and at once the document.
// Integer and flag keys (any of the table's, "_dla_2"/"_dla_3" included).
void set_number(SettingsState& state, std::string_view key, Int value);
// Text keys: separator_wyniku, oznaczenie_walkowera,
// separator_danych_w_pliku_csv_z_danymi, kodowanie_znakow.
void set_text(SettingsState& state, std::string_view key, std::string_view value);

// Atomic save to `stan.plik`; an error message in Polish on failure.
std::optional<std::string> save_settings(SettingsState& state);

}  // namespace punktomat::app
