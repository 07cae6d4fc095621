#include "app/presets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/build_info.h"
#include "common/scratch_folder.h"
#include "league/criteria.h"

namespace punktomat::app {
namespace {

std::vector<Preset> presets() { return load_presets(find_presets_directory()); }

// Every shipped preset is complete and sets only settings the program has.
TEST(presets, EachFileIsCompleteAndReadsCleanly) {
  const std::vector<Preset> presets_list = presets();
  ASSERT_EQ(presets_list.size(), 26U);
  for (const Preset& r : presets_list) {
    SCOPED_TRACE(r.id);
    EXPECT_EQ(r.file.stem().string(), r.id);
    EXPECT_FALSE(r.name.empty());
    EXPECT_FALSE(r.in_force.empty());
    EXPECT_FALSE(r.source.empty());
    EXPECT_FALSE(r.notes.empty());
    for (const SettingsDocument::Section& s : r.document.sections()) {
      EXPECT_TRUE(s.name == kPresetSection || s.name == kSettingsSections[0] || s.name == kSettingsSections[1])
          << s.name;
      if (s.name == kPresetSection) {
        continue;
      }
      for (const auto& [key, value] : s.keys) {
        const SettingDescriptor* o = find_setting(key);
        ASSERT_NE(o, nullptr) << key;
        EXPECT_EQ(o->section, s.name) << key;
      }
    }
    Settings u;
    EXPECT_EQ(apply_preset(r, u), std::vector<std::string>{});
    EXPECT_EQ(u.preset, r.id);
    EXPECT_TRUE(agrees_with_preset(r, u));
    // Single round-robin competitions cannot ask for every match of a pair.
    if (r.id.starts_with("euro") || r.id.starts_with("mundial") || r.id.starts_with("liga-mistrzow")) {
      EXPECT_EQ(u.head_to_head_only_when_all_played, 0);
    }
    // A preset not checked against the regulation's own text says so, where
    // the user reads it.
    const bool verified_in_notes = r.notes.find("prawdz") != std::string::npos ||
                                   r.in_force.find("prawdz") != std::string::npos;
    if (r.id == "ekstraklasa" || r.id == "anglia-od-1999" || r.id == "i-liga" || r.id == "el-euro" ||
        r.id == "uefa-grupy-2021-2024" || r.id == "uefa-grupy-do-2021" || r.id == "ekstraklasa-2013-2020") {
      EXPECT_TRUE(verified_in_notes) << "the notes say what was not checked";
    }
  }
}

// The manual's list of presets is written from the files
// (scripts/presets_table.py); a preset changed without it shows the user an
// outdated note.
TEST(presets, TheManualListsEachPresetAsItsFileHasIt) {
  const std::filesystem::path path =
      std::filesystem::path(PUNKTOMAT_EXAMPLES_DIR).parent_path() / "docs" / "podrecznik.html";
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << path;
  const std::string manual((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (const Preset& r : presets()) {
    SCOPED_TRACE(r.id);
    const std::string order = r.document.fetch(kSettingsSections[1], "kolejnosc_kryteriow").value_or("");
    const std::string mini = r.document.fetch(kSettingsSections[1], "kolejnosc_minitabeli").value_or("");
    const std::string row = "<tr><td><code>" + r.id + "</code></td><td>" + r.name + "<br><small>" + r.in_force +
                               "</small></td>\n  <td>" + r.source + "</td><td>" + r.notes +
                               "<br><small>Kolejność: <code>" + (order.empty() ? "stała" : order) + "</code>" +
                               (mini.empty() ? "" : "; w minitabelce: <code>" + mini + "</code>") + "</small></td></tr>";
    EXPECT_TRUE(manual.find(row) != std::string::npos) << row;
  }
}

TEST(presets, TheMiniTableOrderOfAPresetIsPartOfItsChoice) {
  const std::vector<Preset> presets_list = presets();
  const Preset* r = find_preset(presets_list, "uefa-grupy-do-2021");
  ASSERT_NE(r, nullptr);
  Settings u;
  ASSERT_EQ(apply_preset(*r, u), std::vector<std::string>{});
  EXPECT_EQ(u.head_to_head_order.full(), (league::HeadToHeadFullOrder{league::Criterion::goal_difference,
                                                                     league::Criterion::goals_for,
                                                                     league::Criterion::away_goals}));
  // The same order written another way is the same choice; another order is not.
  u.head_to_head_order.set("roznica_bramek, bramki_zdobyte, bramki_wyjazdowe");
  EXPECT_TRUE(agrees_with_preset(*r, u));
  u.head_to_head_order.set("");
  EXPECT_FALSE(agrees_with_preset(*r, u));
  // A preset without the key leaves the mini-table in its fixed order.
  ASSERT_EQ(apply_preset(*find_preset(presets_list, "euro-2024"), u), std::vector<std::string>{});
  EXPECT_EQ(u.head_to_head_order.full(), league::kHeadToHeadOrder);
}

TEST(presets, KeysAPresetLeavesOutTakeTheirDefaults) {
  Preset r;
  r.id = "proba";
  r.document.set(kSettingsSections[1], "kryterium_mniej_meczow", "1");
  r.document.set(kSettingsSections[1], "kolejnosc_kryteriow", "mniej_meczow, nieznane");
  Settings u;
  u.points_per_win = 2;
  u.ranking_criterion = 1;
  u.score_separator = ":";
  EXPECT_EQ(apply_preset(r, u), std::vector<std::string>{"kolejnosc_kryteriow"});
  EXPECT_EQ(u.points_per_win, 3);
  EXPECT_EQ(u.ranking_criterion, 0);
  EXPECT_EQ(u.fewer_matches_criterion, 1);
  EXPECT_EQ(u.criteria_order.text(), "");
  EXPECT_EQ(u.score_separator, ":") << "other sections stay as they were";
  EXPECT_TRUE(agrees_with_preset(r, u));
  u.alphabetical_criterion = 1;
  EXPECT_FALSE(agrees_with_preset(r, u));
}

// ---- Presets from untrusted or broken files

TEST(presets, ABuildTreeReadsTheSourceTreesPresets) {
  // Never a folder found relative to the build tree, which anyone may make
  // when the tree lies in a shared folder.
  EXPECT_EQ(find_presets_directory(), std::filesystem::path(source_presets));
}

TEST(presets, OnlyFoldersAndFilesNoOtherUserCanChange) {
  struct Case {
    unsigned mode;
    unsigned owner;
    bool trusted;
  };
  const Case cases[] = {
      {0644, 1000, true}, {0644, 0, true},     {0755, 1000, true},  {0666, 1000, false},
      {0664, 1000, false}, {0777, 0, false}, {0644, 1001, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trusted_preset_entry(c.mode, c.owner, 1000), c.trusted) << std::oct << c.mode << " " << c.owner;
  }
}

TEST(presets, BrokenFilesAreReportedAndStopNoOther) {
  testing::ScratchFolder folder("punktomat-presets");
  const std::filesystem::path k = folder.path();
  std::filesystem::permissions(k, std::filesystem::perms::owner_all);
  const auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(k / name, std::ios::binary) << text;
    std::filesystem::permissions(k / name, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  };
  write("dobry.ini", "[Regulamin]\nid = dobry\n[System punktacji]\npunkty_za_zwyciestwo = 3\n");
  write("a.ini", "[Regulamin]\nid = podwojny\n");
  write("b.ini", "[Regulamin]\nid = podwojny\n");
  write("bez_id.ini", "[Regulamin]\nnazwa = x\n");
  write("cudzy.ini", "[Regulamin]\nid = cudzy\n");
  std::filesystem::permissions(k / "cudzy.ini", std::filesystem::perms::others_write, std::filesystem::perm_options::add);
  // A huge sparse file once ran every --regulamin run out of memory.
  write("duzy.ini", "[Regulamin]\nid = duzy\n");
  std::filesystem::resize_file(k / "duzy.ini", std::uintmax_t{200} << 30);

  const PresetsRead read = read_presets(k);
  ASSERT_EQ(read.presets.size(), 1u);
  EXPECT_EQ(read.presets[0].id, "dobry");
  std::string problems;
  for (const std::string& p : read.problems) {
    problems += p + "\n";
  }
  for (const std::string& piece : {"to samo id mają pliki " + (k / "a.ini").string() + ", " + (k / "b.ini").string(),
                                  (k / "bez_id.ini").string() + ": nie ma id",
                                  (k / "cudzy.ini").string() + ": mogą go zmieniać inni użytkownicy",
                                  (k / "duzy.ini").string() + ": plik jest zbyt duży"}) {
    EXPECT_NE(problems.find(piece), std::string::npos) << piece << "\n" << problems;
  }
  EXPECT_EQ(read.problems.size(), 4u) << problems;

  // A folder others may change gives nothing.
  std::filesystem::permissions(k, std::filesystem::perms::others_write, std::filesystem::perm_options::add);
  const PresetsRead open_folder = read_presets(k);
  EXPECT_TRUE(open_folder.presets.empty());
  ASSERT_EQ(open_folder.problems.size(), 1u);
  EXPECT_NE(open_folder.problems[0].find("katalog regulaminów"), std::string::npos);
}

}  // namespace
}  // namespace punktomat::app
