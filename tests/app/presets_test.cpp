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

std::vector<Regulamin> Regulaminy() { return WczytajRegulaminy(KatalogRegulaminow()); }

// Every shipped preset is complete and sets only settings the program has.
TEST(Presets, EachFileIsCompleteAndReadsCleanly) {
  const std::vector<Regulamin> regulaminy = Regulaminy();
  ASSERT_EQ(regulaminy.size(), 26U);
  for (const Regulamin& r : regulaminy) {
    SCOPED_TRACE(r.id);
    EXPECT_EQ(r.plik.stem().string(), r.id);
    EXPECT_FALSE(r.nazwa.empty());
    EXPECT_FALSE(r.obowiazuje.empty());
    EXPECT_FALSE(r.zrodlo.empty());
    EXPECT_FALSE(r.uwagi.empty());
    for (const DokumentUstawien::Sekcja& s : r.dokument.sekcje()) {
      EXPECT_TRUE(s.nazwa == sekcja_regulaminu || s.nazwa == sekcje_ustawien[0] || s.nazwa == sekcje_ustawien[1])
          << s.nazwa;
      if (s.nazwa == sekcja_regulaminu) {
        continue;
      }
      for (const auto& [klucz, wartosc] : s.klucze) {
        const OpisUstawienia* o = ZnajdzUstawienie(klucz);
        ASSERT_NE(o, nullptr) << klucz;
        EXPECT_EQ(o->sekcja, s.nazwa) << klucz;
      }
    }
    Ustawienia u;
    EXPECT_EQ(ZastosujRegulamin(r, u), std::vector<std::string>{});
    EXPECT_EQ(u.regulamin, r.id);
    EXPECT_TRUE(ZgodnyZRegulaminem(r, u));
    // Single round-robin competitions cannot ask for every match of a pair.
    if (r.id.starts_with("euro") || r.id.starts_with("mundial") || r.id.starts_with("liga-mistrzow")) {
      EXPECT_EQ(u.kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie, 0);
    }
    // A preset not checked against the regulation's own text says so, where
    // the user reads it.
    const bool verified_in_notes = r.uwagi.find("prawdz") != std::string::npos ||
                                   r.obowiazuje.find("prawdz") != std::string::npos;
    if (r.id == "ekstraklasa" || r.id == "anglia-od-1999" || r.id == "i-liga" || r.id == "el-euro" ||
        r.id == "uefa-grupy-2021-2024" || r.id == "uefa-grupy-do-2021" || r.id == "ekstraklasa-2013-2020") {
      EXPECT_TRUE(verified_in_notes) << "the notes say what was not checked";
    }
  }
}

// The manual's list of presets is written from the files
// (scripts/presets_table.py); a preset changed without it shows the user an
// outdated note.
TEST(Presets, TheManualListsEachPresetAsItsFileHasIt) {
  const std::filesystem::path sciezka =
      std::filesystem::path(PUNKTOMAT_EXAMPLES_DIR).parent_path() / "docs" / "podrecznik.html";
  std::ifstream plik(sciezka, std::ios::binary);
  ASSERT_TRUE(plik) << sciezka;
  const std::string podrecznik((std::istreambuf_iterator<char>(plik)), std::istreambuf_iterator<char>());
  for (const Regulamin& r : Regulaminy()) {
    SCOPED_TRACE(r.id);
    const std::string kolejnosc = r.dokument.pobierz(sekcje_ustawien[1], "kolejnosc_kryteriow").value_or("");
    const std::string mini = r.dokument.pobierz(sekcje_ustawien[1], "kolejnosc_minitabeli").value_or("");
    const std::string wiersz = "<tr><td><code>" + r.id + "</code></td><td>" + r.nazwa + "<br><small>" + r.obowiazuje +
                               "</small></td>\n  <td>" + r.zrodlo + "</td><td>" + r.uwagi +
                               "<br><small>Kolejność: <code>" + (kolejnosc.empty() ? "stała" : kolejnosc) + "</code>" +
                               (mini.empty() ? "" : "; w minitabelce: <code>" + mini + "</code>") + "</small></td></tr>";
    EXPECT_TRUE(podrecznik.find(wiersz) != std::string::npos) << wiersz;
  }
}

TEST(Presets, TheMiniTableOrderOfAPresetIsPartOfItsChoice) {
  const std::vector<Regulamin> regulaminy = Regulaminy();
  const Regulamin* r = ZnajdzRegulamin(regulaminy, "uefa-grupy-do-2021");
  ASSERT_NE(r, nullptr);
  Ustawienia u;
  ASSERT_EQ(ZastosujRegulamin(*r, u), std::vector<std::string>{});
  EXPECT_EQ(u.head_to_head_order.full(), (league::HeadToHeadFullOrder{league::Criterion::goal_difference,
                                                                     league::Criterion::goals_for,
                                                                     league::Criterion::away_goals}));
  // The same order written another way is the same choice; another order is not.
  u.head_to_head_order.set("roznica_bramek, bramki_zdobyte, bramki_wyjazdowe");
  EXPECT_TRUE(ZgodnyZRegulaminem(*r, u));
  u.head_to_head_order.set("");
  EXPECT_FALSE(ZgodnyZRegulaminem(*r, u));
  // A preset without the key leaves the mini-table in its fixed order.
  ASSERT_EQ(ZastosujRegulamin(*ZnajdzRegulamin(regulaminy, "euro-2024"), u), std::vector<std::string>{});
  EXPECT_EQ(u.head_to_head_order.full(), league::kHeadToHeadOrder);
}

TEST(Presets, KeysAPresetLeavesOutTakeTheirDefaults) {
  Regulamin r;
  r.id = "proba";
  r.dokument.ustaw(sekcje_ustawien[1], "kryterium_mniej_meczow", "1");
  r.dokument.ustaw(sekcje_ustawien[1], "kolejnosc_kryteriow", "mniej_meczow, nieznane");
  Ustawienia u;
  u.punkty_za_zwyciestwo = 2;
  u.kryterium_rankingu = 1;
  u.separator_wyniku = ":";
  EXPECT_EQ(ZastosujRegulamin(r, u), std::vector<std::string>{"kolejnosc_kryteriow"});
  EXPECT_EQ(u.punkty_za_zwyciestwo, 3);
  EXPECT_EQ(u.kryterium_rankingu, 0);
  EXPECT_EQ(u.kryterium_mniej_meczow, 1);
  EXPECT_EQ(u.kolejnosc_kryteriow.text(), "");
  EXPECT_EQ(u.separator_wyniku, ":") << "other sections stay as they were";
  EXPECT_TRUE(ZgodnyZRegulaminem(r, u));
  u.kryterium_alfabetyczne = 1;
  EXPECT_FALSE(ZgodnyZRegulaminem(r, u));
}

// ---- Presets from untrusted or broken files

TEST(Presets, ABuildTreeReadsTheSourceTreesPresets) {
  // Never a folder found relative to the build tree, which anyone may make
  // when the tree lies in a shared folder.
  EXPECT_EQ(KatalogRegulaminow(), std::filesystem::path(regulaminy_zrodlowe));
}

TEST(Presets, OnlyFoldersAndFilesNoOtherUserCanChange) {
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

TEST(Presets, BrokenFilesAreReportedAndStopNoOther) {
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

  const PresetsRead read = ReadPresets(k);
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
  const PresetsRead open_folder = ReadPresets(k);
  EXPECT_TRUE(open_folder.presets.empty());
  ASSERT_EQ(open_folder.problems.size(), 1u);
  EXPECT_NE(open_folder.problems[0].find("katalog regulaminów"), std::string::npos);
}

}  // namespace
}  // namespace punktomat::app
