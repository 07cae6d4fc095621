#pragma once

// The settings record and the one table that describes every stored setting:
// its section, key, default as the file writes it and the record field behind
// it. The record's defaults, the settings file's reading and writing and the
// window's bindings (by key) all come from this table.

#include <array>
#include <string>
#include <string_view>

#include "league/criterion.h"
#include "text/integer_text.h"

namespace punktomat {

inline constexpr std::string_view kSettingsFileName = "punktomat.ini";

// The encodings offered as radio buttons, in their order.
inline constexpr std::array<std::string_view, 9> kDefaultEncodingList = {
    "utf-8-sig",  "windows-1250", "iso-8859-2",   "mac_latin2", "iso-8859-1",
    "windows-1251", "windows-1252", "windows-1257", "ascii"};

// The sections, in the order a new file holds them.
inline constexpr std::array<std::string_view, 4> kSettingsSections = {"System punktacji", "Kryteria", "Tabele",
                                                                    "Oznaczenia"};

// Every field starts at its default from the table (see the constructor).
struct Settings {
  Settings();

  // [System punktacji]
  Int points_per_win;
  Int polish_system;
  Int albanian_system;
  Int bulgarian_system;
  Int french_system;
  Int greek_system;
  Int iraqi_system;
  Int irish_system;
  Int soviet_system;
  Int draw_limit;

  // [Kryteria]
  Int points_criterion;
  Int points_average;
  Int points_ratio;
  Int head_to_head_criterion;
  Int head_to_head_only_when_all_played;
  Int repeat_head_to_head_criterion;
  Int goal_ratio_criterion;
  Int goal_difference_criterion;
  Int goals_for_criterion;
  Int wins_criterion;
  Int away_wins_criterion;
  Int ranking_criterion;
  Int draw_of_lots_criterion;
  // Index 0: mini-table of 2 teams ("_dla_2"), index 1: 3 or more ("_dla_3").
  std::array<Int, 2> head_to_head_goal_difference_criterion;
  std::array<Int, 2> head_to_head_away_goals_for_criterion;
  std::array<Int, 2> head_to_head_goals_for_criterion;
  Int away_goals_criterion;
  Int fewer_goals_against_criterion;
  Int fewer_matches_criterion;
  Int alphabetical_criterion;
  // Comma-separated criterion names (league/criteria.h); empty: the fixed order.
  league::CriteriaOrder criteria_order;
  // `kolejnosc_minitabeli`: the mini-table's compared values, in the same form;
  // empty: goal difference, away goals, goals scored.
  league::HeadToHeadOrder head_to_head_order;
  // The id of the preset the criteria were last set from; empty: none.
  std::string preset;

  // [Tabele]
  Int output_essential_table;
  Int output_standard_table;
  Int output_full_table;
  Int output_sorted_cross_table;
  Int output_explanation;  // the explanation of the order
  Int save_txt_file;
  Int save_csv_file;
  Int save_html_file;
  Int save_json_file;  // the tables as data, for other programs
  // `tytul_rozgrywek`: what the published forms (page, PDF, printout, image)
  // head the tables with; empty: the league's name. The text tables keep
  // the league's name.
  std::string competition_title;

  // [Oznaczenia]
  std::string score_separator;
  std::string walkover_mark_text;
  std::string input_csv_separator;
  Int skip_first_line;
  Int skip_first_column;
  std::string character_encoding;
  Int same_output_encoding;
};

// One stored setting (either `liczba` or `tekst` with `set_text` is set).
struct SettingDescriptor {
  std::string_view section;
  std::string_view key;
  std::string_view default_value;                     // the default as the file writes it
  Int& (*number)(Settings&) = nullptr;         // integer and flag settings
  const std::string& (*text)(const Settings&) = nullptr;  // text settings
  void (*set_text)(Settings&, std::string_view) = nullptr;
  // A text setting whose value may be unreadable: false sends it back to its default.
  bool (*readable)(std::string_view) = nullptr;
  // For people (punktomat --klucze, the manual): the values a run accepts
  // and one line of what the setting does, both in Polish.
  std::string_view allowed;
  std::string_view meaning;
  // Whether a value typed for one run (punktomat --ustaw) is one of `allowed`.
  // Stricter than reading the file, which keeps any integer of a flag.
  bool (*accepts)(std::string_view) = nullptr;
};

// All stored settings in reading order (the order missing keys are added in).
const std::array<SettingDescriptor, 53>& settings_table();
// The setting stored under `klucz` (any case), or nullptr for a key no part uses.
const SettingDescriptor* find_setting(std::string_view key);

// The value typed for one run, checked and set in the record: false, with the
// record unchanged, when the setting does not accept it.
// ("kodowanie_znakow", "windows-1250") -> true; ("limit_remisow", "dużo") -> false.
bool set_for_run(Settings& u, const SettingDescriptor& o, std::string_view value);

// Keys are matched without regard to case and kept in lower case; only ASCII
// letters change, as every key is ASCII. "Limit_Remisow" -> "limit_remisow".
std::string setting_key(std::string_view key);

// A flag is on only when it holds exactly 1.
inline bool enabled(Int flag) { return flag == 1; }

// The encoding of the table files: the input's when the same-encoding flag is
// on ("utf-8-sig" -> "utf-8", so no file starts with a BOM), else "utf-8".
std::string output_encoding(const Settings& u);

}  // namespace punktomat
