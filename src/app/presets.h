#pragma once

// Presets ("regulaminy"): the scoring and criteria of a real competition, one
// small file each under data/regulaminy/, read with the settings parser.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings_file.h"
#include "league/settings.h"

namespace punktomat::app {

inline constexpr std::string_view kPresetSection = "Regulamin";

struct Preset {
  std::string id;
  std::string name;       // Polish name
  std::string in_force;  // the seasons or years it is valid for
  std::string source;      // the regulation and its article
  std::string notes;       // what the model cannot express and what the preset does there
  SettingsDocument document;  // the whole file: [Regulamin], [System punktacji], [Kryteria]
  std::filesystem::path file;
};

// The folder of presets: for a program in this build's folder, the source
// tree's data/regulaminy (its path fixed at configure time); for an
// installed program, where this build installs them, seen from the running
// program (from the command line's folder or the window's). Nothing else:
// a folder found relative to a build tree may be anyone's.
std::filesystem::path find_presets_directory();

// The largest preset file read; a larger one is a broken preset.
inline constexpr std::size_t kLargestPresetFile = kLargestSettingsFile;

// The presets of a folder and what kept any file out, one line each, with
// names and ids shown as team names are.
struct PresetsRead {
  std::vector<Preset> presets;  // ordered by id
  std::vector<std::string> problems;
};

// Every *.ini of `katalog` that has an id, ordered by id. Refused, each with
// a problem: the folder or a file when it is writable by other users or
// belongs to another user (root aside), a file that cannot be read or is
// larger than kLargestPresetFile, a file without an id, and every file of an
// id that more than one file gives. A broken file stops no other.
PresetsRead read_presets(const std::filesystem::path& directory);

// read_presets' presets alone.
std::vector<Preset> load_presets(const std::filesystem::path& directory);

// Whether a preset folder or file with this mode and owner may be trusted
// by `user`: owned by them or root, and writable by no one else.
// (0644, 0, 1000) -> true, (0666, 1000, 1000) -> false, (0644, 1001, 1000) -> false.
bool trusted_preset_entry(unsigned mode, unsigned owner, unsigned user);

// The preset with this id, or nullptr.
const Preset* find_preset(const std::vector<Preset>& presets_list, std::string_view id);

// Every key of "System punktacji" and "Kryteria" takes the preset's value, or
// its default when the preset does not list it (or lists a value that cannot be
// read: those keys are returned); `regulamin` takes the id.
std::vector<std::string> apply_preset(const Preset& r, Settings& u);

// True when every key of those two sections holds what the preset would set,
// `regulamin` aside.
bool agrees_with_preset(const Preset& r, const Settings& u);

}  // namespace punktomat::app
