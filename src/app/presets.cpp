#include "app/presets.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <system_error>

#include "app/build_info.h"
#include "league/criteria.h"
#include "text/file_bytes.h"
#include "text/atomic_file.h"
#include "text/integer_text.h"
#include "text/shown_name.h"

namespace punktomat::app {

namespace {

bool is_preset_section(std::string_view section) { return section == kSettingsSections[0] || section == kSettingsSections[1]; }

bool has_presets(const std::filesystem::path& directory) {
  std::error_code ec;
  return std::filesystem::is_directory(directory, ec);
}

// The value the preset gives a setting, as the file writes it; nullopt when
// it gives one that cannot be read.
std::optional<std::string> value_from_preset(const Preset& r, const SettingDescriptor& o) {
  const std::optional<std::string> text = r.document.fetch(o.section, o.key);
  if (!text) {
    return std::string(o.default_value);
  }
  if (o.number != nullptr) {
    return text::parse_integer_text(*text) ? text : std::nullopt;
  }
  return o.readable == nullptr || o.readable(*text) ? text : std::nullopt;
}

}  // namespace

std::filesystem::path find_presets_directory() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const auto [end, _] =
      std::mismatch(build_folder.begin(), build_folder.end(), self.native().begin(), self.native().end());
  const bool in_build_tree = !ec && end == build_folder.end() && self.native().size() > build_folder.size() &&
                             self.native()[build_folder.size()] == '/';
  if (!ec && !in_build_tree) {
    for (const std::string_view relative : {presets_beside_program, presets_beside_window}) {
      const std::filesystem::path directory = (self.parent_path() / relative).lexically_normal();
      if (has_presets(directory)) {
        return directory;
      }
    }
  }
  return std::filesystem::path(source_presets);
}

bool trusted_preset_entry(unsigned mode, unsigned owner, unsigned user) {
  return (owner == user || owner == 0) && (mode & (S_IWGRP | S_IWOTH)) == 0;
}

PresetsRead read_presets(const std::filesystem::path& directory) {
  PresetsRead result;
  const auto shown = [](const std::filesystem::path& p) { return text::shown_name(p.string()); };
  const auto trusted = [](const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && trusted_preset_entry(st.st_mode, st.st_uid, ::geteuid());
  };
  if (has_presets(directory) && !trusted(directory)) {
    result.problems.push_back("Pominięto katalog regulaminów " + shown(directory) +
                             ": mogą go zmieniać inni użytkownicy.");
    return result;
  }
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".ini") {
      files.push_back(it->path());
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<Preset> all;
  for (const std::filesystem::path& file : files) {
    if (!trusted(file)) {
      result.problems.push_back("Pominięto regulamin " + shown(file) + ": mogą go zmieniać inni użytkownicy.");
      continue;
    }
    const text::FileBytes z = text::read_file_bytes(file, kLargestPresetFile + 1);
    if (z.error != 0) {
      result.problems.push_back("Pominięto regulamin " + shown(file) + ": nie można go odczytać (" +
                               text::error_description(z.error) + ").");
      continue;
    }
    if (z.bytes.size() > kLargestPresetFile) {
      result.problems.push_back("Pominięto regulamin " + shown(file) + ": plik jest zbyt duży (regulamin ma do " +
                               std::to_string(kLargestPresetFile / 1024) + " KiB).");
      continue;
    }
    Preset r;
    r.document = read_document(z.bytes).document;
    r.file = file;
    const auto field = [&](std::string_view key) {
      return r.document.fetch(kPresetSection, key).value_or(std::string());
    };
    r.id = field("id");
    r.name = field("nazwa");
    r.in_force = field("obowiazuje");
    r.source = field("zrodlo");
    r.notes = field("uwagi");
    if (r.id.empty()) {
      result.problems.push_back("Pominięto regulamin " + shown(file) + ": nie ma id w sekcji [" +
                               std::string(kPresetSection) + "].");
      continue;
    }
    all.push_back(std::move(r));
  }
  std::stable_sort(all.begin(), all.end(), [](const Preset& a, const Preset& b) { return a.id < b.id; });
  // An id that two files give names neither: which one is meant cannot be told.
  for (std::size_t i = 0; i < all.size();) {
    std::size_t j = i + 1;
    while (j < all.size() && all[j].id == all[i].id) {
      ++j;
    }
    if (j - i == 1) {
      result.presets.push_back(std::move(all[i]));
    } else {
      std::string names;
      for (std::size_t k = i; k < j; ++k) {
        names += (k == i ? "" : ", ") + shown(all[k].file);
      }
      result.problems.push_back("Pominięto regulamin " + text::shown_name(all[i].id) +
                               ": to samo id mają pliki " + names + ".");
    }
    i = j;
  }
  return result;
}

std::vector<Preset> load_presets(const std::filesystem::path& directory) {
  return read_presets(directory).presets;
}

const Preset* find_preset(const std::vector<Preset>& presets_list, std::string_view id) {
  const auto it =
      std::find_if(presets_list.begin(), presets_list.end(), [&](const Preset& r) { return r.id == id; });
  return it == presets_list.end() ? nullptr : &*it;
}

std::vector<std::string> apply_preset(const Preset& r, Settings& u) {
  std::vector<std::string> unreadable;
  for (const SettingDescriptor& o : settings_table()) {
    if (!is_preset_section(o.section) || o.key == "regulamin") {
      continue;
    }
    std::optional<std::string> value = value_from_preset(r, o);
    if (!value) {
      unreadable.emplace_back(o.key);
      value = std::string(o.default_value);
    }
    if (o.number != nullptr) {
      o.number(u) = *text::parse_integer_text(*value);
    } else {
      o.set_text(u, *value);
    }
  }
  u.preset = r.id;
  return unreadable;
}

bool agrees_with_preset(const Preset& r, const Settings& u) {
  Settings pattern_text = u;
  apply_preset(r, pattern_text);
  Settings copy = u;
  for (const SettingDescriptor& o : settings_table()) {
    if (!is_preset_section(o.section) || o.key == "regulamin") {
      continue;
    }
    if (o.key == "kolejnosc_kryteriow") {
      // Two lists that give the same order are the same choice.
      if (pattern_text.criteria_order.full() != copy.criteria_order.full()) {
        return false;
      }
      continue;
    }
    if (o.key == "kolejnosc_minitabeli") {
      if (pattern_text.head_to_head_order.full() != copy.head_to_head_order.full()) {
        return false;
      }
      continue;
    }
    if (o.number != nullptr ? o.number(pattern_text) != o.number(copy) : o.text(pattern_text) != o.text(copy)) {
      return false;
    }
  }
  return true;
}

}  // namespace punktomat::app
