#include "app/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/scratch_folder.h"
#include "common/whole_files.h"

namespace punktomat::app {
namespace {

namespace fs = std::filesystem;
using punktomat::testing::read_file;

class SettingsTest : public ::testing::Test {
 protected:
  // A test may call TearDown() and SetUp() to start a case afresh.
  void SetUp() override {
    folder_.emplace("punktomat-ustawienia");
    directory_ = folder_->path();
  }
  void TearDown() override { folder_.reset(); }

  std::optional<punktomat::testing::ScratchFolder> folder_;
  fs::path directory_;

  fs::path ini() const { return directory_ / "punktomat.ini"; }
  fs::path backup() const { return directory_ / "punktomat.ini.bak"; }

  void write(const fs::path& p, const std::string& text) const { punktomat::testing::write_file(p, text); }
  // Every entry of the folder, to see that no temporary file is left behind.
  std::vector<std::string> entries() const {
    std::vector<std::string> w;
    for (const auto& e : fs::directory_iterator(directory_)) {
      w.push_back(e.path().filename().string());
    }
    std::sort(w.begin(), w.end());
    return w;
  }
};

// The value of a stored setting as the file would write it.
std::string value(SettingsState& s, std::string_view key) {
  const SettingDescriptor* o = find_setting(key);
  if (o == nullptr) {
    return "<brak klucza>";
  }
  return o->number != nullptr ? std::to_string(o->number(s.record)) : o->text(s.record);
}

constexpr std::string_view kFullDefault =
    "[System punktacji]\n"
    "punkty_za_zwyciestwo = 3\n"
    "system_polski = 0\n"
    "system_albanski = 0\n"
    "system_bulgarski = 0\n"
    "system_francuski = 0\n"
    "system_grecki = 0\n"
    "system_iracki = 0\n"
    "system_irlandzki = 0\n"
    "system_radziecki = 0\n"
    "limit_remisow = 10\n"
    "\n"
    "[Kryteria]\n"
    "liczba_punktow = 1\n"
    "srednia_punktow = 0\n"
    "iloraz_punktow = 0\n"
    "kryterium_meczow_bezposrednich = 1\n"
    "kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie = 1\n"
    "powtarzaj_kryterium_meczow_bezposrednich = 0\n"
    "kryterium_ilorazu_bramek = 0\n"
    "kryterium_roznicy_bramek = 1\n"
    "kryterium_bramek_zdobytych = 1\n"
    "kryterium_liczby_zwyciestw = 1\n"
    "kryterium_liczby_zwyciestw_na_wyjezdzie = 1\n"
    "kryterium_rankingu = 0\n"
    "kryterium_losowania = 0\n"
    "kryterium_roznicy_bramek_w_minitabelce_dla_2 = 1\n"
    "kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce_dla_2 = 0\n"
    "kryterium_bramek_zdobytych_w_minitabelce_dla_2 = 0\n"
    "kryterium_roznicy_bramek_w_minitabelce_dla_3 = 1\n"
    "kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce_dla_3 = 0\n"
    "kryterium_bramek_zdobytych_w_minitabelce_dla_3 = 0\n"
    "kryterium_bramek_wyjazdowych = 0\n"
    "kryterium_mniej_bramek_straconych = 0\n"
    "kryterium_mniej_meczow = 0\n"
    "kryterium_alfabetyczne = 0\n"
    "kolejnosc_kryteriow = \n"
    "regulamin = \n"
    "kolejnosc_minitabeli = \n"
    "\n"
    "[Tabele]\n"
    "wynik_jako_tabela_istotna = 1\n"
    "wynik_jako_tabela_standardowa = 1\n"
    "wynik_jako_tabela_pelna = 1\n"
    "wynik_jako_posortowana_tabela_krzyzowa = 0\n"
    "zapis_wyniku_do_pliku_txt = 1\n"
    "zapis_wyniku_do_pliku_csv = 1\n"
    "zapis_wyniku_do_pliku_html = 0\n"
    "zapis_wyniku_do_pliku_json = 0\n"
    "wynik_jako_wyjasnienie = 0\n"
    "tytul_rozgrywek = \n"
    "\n"
    "[Oznaczenia]\n"
    "separator_wyniku = -\n"
    "oznaczenie_walkowera = *\n"
    "separator_danych_w_pliku_csv_z_danymi = ;\n"
    "pomin_1_linie_w_pliku_csv_z_danymi = 0\n"
    "pomin_1_kolumne_w_pliku_csv_z_danymi = 0\n"
    "kodowanie_znakow = utf-8-sig\n"
    "takie_samo_kodowanie_wynikowe = 0\n"
    "\n";

TEST(SettingsTableTest, DefaultTextsAgreeWithTheRecord) {
  // The record's initialisers and the table's default texts must not drift apart.
  Settings defaults;
  for (const SettingDescriptor& o : settings_table()) {
    SCOPED_TRACE(std::string(o.key));
    ASSERT_NE(o.number == nullptr, o.text == nullptr);
    if (o.number != nullptr) {
      EXPECT_EQ(std::to_string(o.number(defaults)), o.default_value);
    } else {
      EXPECT_EQ(o.text(defaults), o.default_value);
    }
  }
  // The two-element arrays: "_dla_2" is index 0, "_dla_3" index 1.
  Settings u;
  find_setting("kryterium_bramek_zdobytych_w_minitabelce_dla_3")->number(u) = 7;
  find_setting("KRYTERIUM_BRAMEK_ZDOBYTYCH_W_MINITABELCE_DLA_2")->number(u) = 5;
  EXPECT_EQ(u.head_to_head_goals_for_criterion[0], 5);
  EXPECT_EQ(u.head_to_head_goals_for_criterion[1], 7);
  EXPECT_EQ(find_setting("nieznany"), nullptr);
}

// Every row tells people what it takes and does, takes its own default, and a
// value typed for one run changes the record only when the row accepts it.
TEST(SettingsTableTest, EveryRowIsDocumentedAndChecksTypedValues) {
  for (const SettingDescriptor& o : settings_table()) {
    SCOPED_TRACE(std::string(o.key));
    EXPECT_FALSE(o.meaning.empty());
    EXPECT_FALSE(o.allowed.empty());
    ASSERT_NE(o.accepts, nullptr);
    Settings u;
    EXPECT_TRUE(set_for_run(u, o, o.default_value));
  }
  // The window offers these encodings; the list people read names each.
  for (const std::string_view encoding : kDefaultEncodingList) {
    EXPECT_NE(find_setting("kodowanie_znakow")->allowed.find(encoding), std::string_view::npos) << encoding;
  }
  const struct {
    const char* key;
    const char* value;
    bool accepted;
  } cases[] = {
      {"limit_remisow", "12", true},
      {"limit_remisow", "dużo", false},
      {"wynik_jako_tabela_pelna", "0", true},
      {"wynik_jako_tabela_pelna", "2", false},  // the file keeps it (off); typed, it is a mistake
      {"kodowanie_znakow", "windows-1250", true},
      {"kodowanie_znakow", "klingon", false},
      {"separator_danych_w_pliku_csv_z_danymi", ",", true},
      {"separator_danych_w_pliku_csv_z_danymi", ";;", false},
      {"separator_wyniku", ":", true},
      {"separator_wyniku", "", false},
      {"oznaczenie_walkowera", "", true},
      {"kolejnosc_kryteriow", "roznica_bramek,mecze_bezposrednie", true},
      {"kolejnosc_kryteriow", "roznica_bramek,roznica_bramek", false},
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(std::string(p.key) + "=" + p.value);
    const SettingDescriptor& o = *find_setting(p.key);
    Settings u;
    EXPECT_EQ(set_for_run(u, o, p.value), p.accepted);
    const std::string now = o.number != nullptr ? std::to_string(o.number(u)) : o.text(u);
    EXPECT_EQ(now, p.accepted ? std::string(p.value) : std::string(o.default_value));
  }
}

// A full file of an older version, without the explanation and title keys:
// read as their defaults, and saved with the keys where a new file has them,
// so the two read alike.
TEST_F(SettingsTest, FullOlderFileGetsOnlyNewKeyAtSectionEnd) {
  std::string older(kFullDefault);
  const std::string new_row = "wynik_jako_wyjasnienie = 0\ntytul_rozgrywek = \n";
  older.erase(older.find(new_row), new_row.size());
  write(ini(), older);
  SettingsState s = start_settings(directory_);
  EXPECT_EQ(s.record.output_explanation, 0);
  EXPECT_EQ(s.problem, "");
  ASSERT_EQ(save_settings(s), std::nullopt);
  EXPECT_EQ(read_file(ini()), kFullDefault);
}

TEST(ReadDocumentTest, SavedDocumentReadsWithoutErrorsOrChanges) {
  // Whatever a file held, what we write must read back cleanly and identically.
  const std::string_view characters[] = {"[",  "]",  "=",  ":", "%", "#",    ";",    " ",
                                    "\t", "\n", "\r", "a", "K", "\xC4", "\x85", "\xFF"};
  std::mt19937 lot(12345);
  for (int attempt = 0; attempt < 3000; ++attempt) {
    std::string text;
    const int length = static_cast<int>(lot() % 60);
    for (int i = 0; i < length; ++i) {
      text += characters[lot() % std::size(characters)];
    }
    const std::string save = read_document(text).document.text();
    const ReadDocumentResult again = read_document(save);
    ASSERT_TRUE(again.bad_rows.empty()) << ::testing::PrintToString(text);
    ASSERT_EQ(again.document.text(), save) << ::testing::PrintToString(text);
  }
}

TEST_F(SettingsTest, FirstStartCreatesFolderAndFileAndSaveFullFile) {
  SettingsState s = start_settings(directory_);
  EXPECT_TRUE(fs::is_directory(directory_ / "Tabele"));
  EXPECT_EQ(read_file(ini()), "[System punktacji]\n[Kryteria]\n[Tabele]\n[Oznaczenia]\n");
  EXPECT_EQ(s.problem, "");
  EXPECT_FALSE(s.copy_before_save);
  EXPECT_EQ(s.file, ini());
  EXPECT_EQ(output_encoding(s.record), "utf-8");

  ASSERT_EQ(save_settings(s), std::nullopt);
  EXPECT_EQ(read_file(ini()), kFullDefault);
  EXPECT_EQ(entries(), (std::vector<std::string>{"Tabele", "punktomat.ini"}));

  // A second start reads it back unchanged and writes nothing at start-up.
  SettingsState second = start_settings(directory_);
  EXPECT_EQ(second.problem, "");
  EXPECT_EQ(second.document.text(), kFullDefault);
}

TEST_F(SettingsTest, StartWritesNothingToAnExistingFile) {
  const std::string file = "[System punktacji]\nsystem_polski = abc\n";
  write(ini(), file);
  SettingsState s = start_settings(directory_);
  EXPECT_EQ(read_file(ini()), file);
  EXPECT_EQ(s.record.polish_system, 0);
}

struct ReadCase {
  const char* description;
  std::string file;
  std::string key;
  std::string expected_value;  // the record's value as text
  std::string row;      // the key's line in the saved file
};

TEST_F(SettingsTest, ReadingAndRepairOfKeys) {
  const std::string sp = "[System punktacji]\n";
  const std::string marks_section = "[Oznaczenia]\n";
  const std::vector<ReadCase> cases = {
      {"nie liczba", sp + "system_polski = abc\n", "system_polski", "0", "system_polski = 0"},
      {"liczba", sp + "limit_remisow = 7\n", "limit_remisow", "7", "limit_remisow = 7"},
      {"odstepy wokol", sp + "limit_remisow =  7 \t\n", "limit_remisow", "7", "limit_remisow = 7"},
      {"bez odstepow", sp + "limit_remisow=7\n", "limit_remisow", "7", "limit_remisow = 7"},
      {"dwukropek", sp + "limit_remisow : -4\n", "limit_remisow", "-4", "limit_remisow = -4"},
      {"podkreslenia", sp + "limit_remisow = 1_000\n", "limit_remisow", "1000", "limit_remisow = 1_000"},
      {"poza zakresem", sp + "limit_remisow = 1000000000\n", "limit_remisow", "10", "limit_remisow = 10"},
      {"najwieksza", sp + "limit_remisow = -999999999\n", "limit_remisow", "-999999999", "limit_remisow = -999999999"},
      {"ulamek", sp + "punkty_za_zwyciestwo = 2.5\n", "punkty_za_zwyciestwo", "3", "punkty_za_zwyciestwo = 3"},
      {"pusta liczba", sp + "punkty_za_zwyciestwo =\n", "punkty_za_zwyciestwo", "3", "punkty_za_zwyciestwo = 3"},
      {"flaga 2", sp + "system_grecki = 2\n", "system_grecki", "2", "system_grecki = 2"},
      {"inna wielkosc liter", sp + "Limit_Remisow = 5\n", "limit_remisow", "5", "limit_remisow = 5"},
      {"klucz w zlej sekcji", "[Kryteria]\nlimit_remisow = 5\n", "limit_remisow", "10", "limit_remisow = 10"},
      {"pusty tekst", marks_section + "separator_wyniku =\n", "separator_wyniku", "", "separator_wyniku = "},
      {"same odstepy", marks_section + "separator_danych_w_pliku_csv_z_danymi = \t \n", "separator_danych_w_pliku_csv_z_danymi",
       "", "separator_danych_w_pliku_csv_z_danymi = "},
      {"pierwszy ogranicznik", marks_section + "separator_wyniku = :\n", "separator_wyniku", ":", "separator_wyniku = :"},
      {"dwa procenty", marks_section + "oznaczenie_walkowera = %%\n", "oznaczenie_walkowera", "%", "oznaczenie_walkowera = %%"},
      {"samotny procent", marks_section + "oznaczenie_walkowera = 5%\n", "oznaczenie_walkowera", "*", "oznaczenie_walkowera = *"},
      {"procent w liczbie", sp + "limit_remisow = 5%\n", "limit_remisow", "10", "limit_remisow = 10"},
      {"CR LF", sp + "limit_remisow = 6\r\n[Oznaczenia]\r\nseparator_wyniku = :\r\n", "separator_wyniku", ":",
       "separator_wyniku = :"},
      {"znacznik BOM", "\xEF\xBB\xBF" + sp + "limit_remisow = 6\n", "limit_remisow", "6", "limit_remisow = 6"},
      {"polskie litery", marks_section + "oznaczenie_walkowera = wo łż\n", "oznaczenie_walkowera", "wo łż",
       "oznaczenie_walkowera = wo łż"},
      {"wyjasnienie wlaczone", "[Tabele]\nwynik_jako_wyjasnienie = 1\n", "wynik_jako_wyjasnienie", "1",
       "wynik_jako_wyjasnienie = 1"},
      {"starszy plik bez wyjasnienia", "[Tabele]\nwynik_jako_tabela_pelna = 0\n", "wynik_jako_wyjasnienie", "0",
       "wynik_jako_wyjasnienie = 0"},
      {"tytul rozgrywek", "[Tabele]\ntytul_rozgrywek = Klasa A 2024/25, grupa 1\n", "tytul_rozgrywek",
       "Klasa A 2024/25, grupa 1", "tytul_rozgrywek = Klasa A 2024/25, grupa 1"},
      {"kolejnosc kryteriow", "[Kryteria]\nkolejnosc_kryteriow = roznica_bramek, mecze_bezposrednie\n",
       "kolejnosc_kryteriow", "roznica_bramek, mecze_bezposrednie",
       "kolejnosc_kryteriow = roznica_bramek, mecze_bezposrednie"},
      {"kolejnosc minitabeli", "[Kryteria]\nkolejnosc_minitabeli = bramki_zdobyte, bramki_wyjazdowe\n",
       "kolejnosc_minitabeli", "bramki_zdobyte, bramki_wyjazdowe",
       "kolejnosc_minitabeli = bramki_zdobyte, bramki_wyjazdowe"},
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(p.description);
    fs::remove(ini());
    write(ini(), p.file);
    SettingsState s = start_settings(directory_);
    EXPECT_EQ(value(s, p.key), p.expected_value);
    EXPECT_EQ(s.problem, "");
    EXPECT_FALSE(s.copy_before_save);
    ASSERT_EQ(save_settings(s), std::nullopt);
    const std::string saved_value = read_file(ini());
    EXPECT_NE(saved_value.find("\n" + p.row + "\n"), std::string::npos) << saved_value;
    EXPECT_EQ(start_settings(directory_).document.text(), saved_value);
    EXPECT_FALSE(fs::exists(backup()));
  }
}

TEST_F(SettingsTest, SectionAndKeyOrderUnknownKeptCommentsSkipped) {
  write(ini(),
       "# komentarz na poczatku\n"
       "[Oznaczenia]\n"
       "kodowanie_znakow = windows-1250\n"
       "\n"
       "[Inne rzeczy]\n"
       "  ; wciety komentarz\n"
       "Foo = Bar 50%% i %%%%\n"
       "zepsute = 50%\n"
       "[Kryteria]\n"
       "nieznany : 1\n"
       "[System punktacji]\n");
  SettingsState s = start_settings(directory_);
  EXPECT_EQ(s.problem, "");
  EXPECT_EQ(s.record.character_encoding, "windows-1250");
  ASSERT_EQ(save_settings(s), std::nullopt);
  const std::string t = read_file(ini());

  std::vector<std::string> sections;
  for (const auto& section_entry : s.document.sections()) {
    sections.push_back(section_entry.name);
  }
  EXPECT_EQ(sections, (std::vector<std::string>{"Oznaczenia", "Inne rzeczy", "Kryteria", "System punktacji", "Tabele"}));
  // Keys read keep their place; added keys follow in table order.
  EXPECT_EQ(t.rfind("[Oznaczenia]\nkodowanie_znakow = windows-1250\nseparator_wyniku = -\n", 0), 0u) << t;
  // An unreadable value of a key no part uses is written back exactly as it was.
  EXPECT_NE(
      t.find("\n[Inne rzeczy]\nfoo = Bar 50%% i %%%%\nzepsute = 50%\n\n[Kryteria]\nnieznany = 1\nliczba_punktow = 1\n"),
      std::string::npos)
      << t;
  EXPECT_NE(t.find("\n[Tabele]\nwynik_jako_tabela_istotna = 1\n"), std::string::npos) << t;
  EXPECT_TRUE(t.ends_with("zapis_wyniku_do_pliku_csv = 1\nzapis_wyniku_do_pliku_html = 0\nzapis_wyniku_do_pliku_json = 0\nwynik_jako_wyjasnienie = 0\ntytul_rozgrywek = \n\n")) << t;
  EXPECT_EQ(t.find("komentarz"), std::string::npos);
  EXPECT_EQ(s.document.fetch("Inne rzeczy", "FOO"), "Bar 50% i %%");
  EXPECT_EQ(s.document.fetch("Inne rzeczy", "zepsute"), std::nullopt);
}

TEST_F(SettingsTest, SettingChangeReachesRecordAndDocument) {
  write(ini(), "[Oznaczenia]\nseparator_wyniku = :\noznaczenie_walkowera = w\n");
  SettingsState s = start_settings(directory_);
  set_text(s, "separator_wyniku", "50%");
  set_number(s, "kryterium_roznicy_bramek_w_minitabelce_dla_3", 0);
  set_number(s, "limit_remisow", -12);
  set_text(s, "kodowanie_znakow", "windows-1257");
  set_number(s, "takie_samo_kodowanie_wynikowe", 1);
  // Wrong kind or unknown key: nothing changes.
  set_number(s, "separator_wyniku", 5);
  set_text(s, "limit_remisow", "x");
  set_text(s, "nieznany", "x");

  EXPECT_EQ(s.record.score_separator, "50%");
  EXPECT_EQ(s.record.head_to_head_goal_difference_criterion[1], 0);
  EXPECT_EQ(s.record.head_to_head_goal_difference_criterion[0], 1);
  EXPECT_EQ(s.record.draw_limit, -12);
  EXPECT_EQ(output_encoding(s.record), "windows-1257");
  EXPECT_EQ(s.document.fetch("Oznaczenia", "separator_wyniku"), "50%");
  ASSERT_EQ(save_settings(s), std::nullopt);
  const std::string t = read_file(ini());
  // The changed key keeps its place at the top of its section.
  EXPECT_EQ(t.rfind("[Oznaczenia]\nseparator_wyniku = 50%%\noznaczenie_walkowera = w\n", 0), 0u) << t;
  EXPECT_NE(t.find("\nkryterium_roznicy_bramek_w_minitabelce_dla_3 = 0\n"), std::string::npos);
  EXPECT_NE(t.find("\nlimit_remisow = -12\n"), std::string::npos);
  EXPECT_EQ(t.find("nieznany"), std::string::npos);

  SettingsState again = start_settings(directory_);
  EXPECT_EQ(again.problem, "");
  EXPECT_EQ(again.record.score_separator, "50%");
  EXPECT_EQ(again.record.draw_limit, -12);
  EXPECT_EQ(again.record.head_to_head_goal_difference_criterion[1], 0);
  EXPECT_EQ(output_encoding(again.record), "windows-1257");
}

TEST_F(SettingsTest, output_encoding) {
  struct Case {
    const char* encoding;
    const char* flag;
    const char* output_values;
  };
  const Case cases[] = {
      {"windows-1250", "1", "windows-1250"}, {"utf-8-sig", "1", "utf-8"}, {"windows-1250", "0", "utf-8"},
      {"iso-8859-2", "2", "utf-8"},          {"koi8-r", "1", "koi8-r"},   {"ascii", "abc", "utf-8"},
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(std::string(p.encoding) + " " + p.flag);
    write(ini(), std::string("[Oznaczenia]\nkodowanie_znakow = ") + p.encoding +
                    "\ntakie_samo_kodowanie_wynikowe = " + p.flag + "\n");
    EXPECT_EQ(output_encoding(start_settings(directory_).record), p.output_values);
  }
}

struct ErrorCase {
  const char* description;
  std::string file;
  std::vector<std::pair<std::string, std::string>> values;  // key, value expected in the record
  std::string rows;                                        // line numbers named in the message
};

TEST_F(SettingsTest, DamagedFileReadAsFarAsPossibleCopyBeforeSave) {
  const std::vector<ErrorCase> cases = {
      {"klucz przed sekcja",
       "limit_remisow = 5\n[System punktacji]\nsystem_polski = 1\n",
       {{"limit_remisow", "10"}, {"system_polski", "1"}},
       "wierszu 1:"},
      {"nieznany rodzaj wiersza",
       "[System punktacji]\nto nie jest ustawienie\nlimit_remisow = 5\n= 3\n",
       {{"limit_remisow", "5"}},
       "wierszach 2, 4:"},
      {"powtorzona sekcja",
       "[System punktacji]\nlimit_remisow = 5\n[Kryteria]\nliczba_punktow = 0\n[System punktacji]\nsystem_polski = 1\n",
       {{"limit_remisow", "5"}, {"system_polski", "1"}, {"liczba_punktow", "0"}},
       "wierszu 5:"},
      {"powtorzony klucz",
       "[System punktacji]\nlimit_remisow = 5\nLIMIT_REMISOW = 6\n",
       {{"limit_remisow", "6"}},
       "wierszu 3:"},
      {"klucz powtorzony w powtorzonej sekcji",
       "[Oznaczenia]\nseparator_wyniku = :\n[Oznaczenia]\nseparator_wyniku = /\n",
       {{"separator_wyniku", "/"}},
       "wierszach 3, 4:"},
      {"niepoprawne UTF-8",
       "[Oznaczenia]\nseparator_wyniku = \xC4\noznaczenie_walkowera = \xC4\x85\n[System punktacji]\nlimit_remisow = "
       "\xED\xA0\x80\n",
       {{"separator_wyniku", "-"}, {"oznaczenie_walkowera", "\xC4\x85"}, {"limit_remisow", "10"}},
       "wierszach 2, 5:"},
      {"zepsuta linia sekcji",
       "[System punktacji]\nlimit_remisow = 5\n[Tabele\nwynik_jako_tabela_pelna = 0\n[Kryteria]\nliczba_punktow = 0\n",
       {{"limit_remisow", "5"}, {"wynik_jako_tabela_pelna", "1"}, {"liczba_punktow", "0"}},
       "wierszach 3, 4:"},
      {"nieznane kryterium w kolejnosci",
       "[Kryteria]\nkolejnosc_kryteriow = roznica_bramek, punkty_karne\nkryterium_mniej_meczow = 1\n",
       {{"kolejnosc_kryteriow", ""}, {"kryterium_mniej_meczow", "1"}},
       "nieczytelną wartość kolejnosc_kryteriow"},
      {"powtorzone kryterium w kolejnosci",
       "[Kryteria]\nkolejnosc_kryteriow = roznica_bramek, mecze_bezposrednie, roznica_bramek\n",
       {{"kolejnosc_kryteriow", ""}},
       "nieczytelną wartość kolejnosc_kryteriow"},
      // Only what the mini-table compares may stand in its order.
      {"kryterium spoza minitabelki",
       "[Kryteria]\nkolejnosc_minitabeli = bramki_zdobyte, zwyciestwa\n",
       {{"kolejnosc_minitabeli", ""}},
       "nieczytelną wartość kolejnosc_minitabeli"},
      {"powtorzone kryterium minitabelki",
       "[Kryteria]\nkolejnosc_minitabeli = bramki_zdobyte, bramki_zdobyte\n",
       {{"kolejnosc_minitabeli", ""}},
       "nieczytelną wartość kolejnosc_minitabeli"},
  };
  for (const auto& p : cases) {
    SCOPED_TRACE(p.description);
    fs::remove(ini());
    fs::remove(backup());
    write(ini(), p.file);
    SettingsState s = start_settings(directory_);
    for (const auto& [key, expected_value] : p.values) {
      EXPECT_EQ(value(s, key), expected_value) << key;
    }
    EXPECT_NE(s.problem.find(p.rows), std::string::npos) << s.problem;
    EXPECT_NE(s.problem.find("punktomat.ini.bak"), std::string::npos) << s.problem;
    ASSERT_TRUE(s.copy_before_save);
    EXPECT_EQ(read_file(ini()), p.file);  // start-up leaves the file alone

    ASSERT_EQ(save_settings(s), std::nullopt);
    EXPECT_EQ(read_file(backup()), p.file);
    // The saved file is clean: it reads back without a problem and unchanged.
    SettingsState again = start_settings(directory_);
    EXPECT_EQ(again.problem, "");
    EXPECT_EQ(again.document.text(), read_file(ini()));
    for (const auto& [key, expected_value] : p.values) {
      EXPECT_EQ(value(again, key), expected_value) << key;
    }
    // The copy is made once: a later save keeps the user's original there.
    set_number(s, "limit_remisow", 3);
    ASSERT_EQ(save_settings(s), std::nullopt);
    EXPECT_EQ(read_file(backup()), p.file);
  }
}

TEST_F(SettingsTest, FolderInPlaceOfFileIsNotDestroyed) {
  fs::create_directory(ini());
  write(ini() / "w_srodku.txt", "x");
  SettingsState s = start_settings(directory_);
  EXPECT_NE(s.problem.find("Nie można odczytać pliku punktomat.ini"), std::string::npos) << s.problem;
  EXPECT_EQ(s.record.draw_limit, 10);
  EXPECT_EQ(s.record.character_encoding, "utf-8-sig");

  const auto error = save_settings(s);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("katalog"), std::string::npos) << *error;
  EXPECT_TRUE(fs::is_directory(ini()));
  EXPECT_EQ(read_file(ini() / "w_srodku.txt"), "x");
  EXPECT_EQ(entries(), (std::vector<std::string>{"Tabele", "punktomat.ini"}));
}

TEST_F(SettingsTest, FailedWriteLeavesPreviousFileAndNoTemporaryFiles) {
  const std::string old = "[System punktacji]\nlimit_remisow = 5\n";

  {
    SCOPED_TRACE("kopia .bak niemozliwa: zapis przerwany");
    write(ini(), old + "smieci\n");
    SettingsState s = start_settings(directory_);
    ASSERT_TRUE(s.copy_before_save);
    fs::create_directory(backup());
    const auto error = save_settings(s);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("punktomat.ini.bak"), std::string::npos) << *error;
    EXPECT_EQ(read_file(ini()), old + "smieci\n");
    EXPECT_EQ(entries(), (std::vector<std::string>{"Tabele", "punktomat.ini", "punktomat.ini.bak"}));
    fs::remove(backup());
  }
  {
    SCOPED_TRACE("wartosc, ktorej plik nie pomiesci");
    write(ini(), old);
    SettingsState s = start_settings(directory_);
    set_text(s, "separator_wyniku", "\xFF");
    ASSERT_TRUE(save_settings(s).has_value());
    set_text(s, "separator_wyniku", "a\nb");
    ASSERT_TRUE(save_settings(s).has_value());
    EXPECT_EQ(read_file(ini()), old);
    EXPECT_EQ(entries(), (std::vector<std::string>{"Tabele", "punktomat.ini"}));
  }
}

TEST_F(SettingsTest, ReadOnlyFolder) {
  const std::string old = "[System punktacji]\nlimit_remisow = 5\n";
  write(ini(), old);
  SettingsState s = start_settings(directory_);
  set_number(s, "limit_remisow", 6);
  fs::permissions(directory_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  if (::access(directory_.c_str(), W_OK) == 0) {
    GTEST_SKIP() << "uprawnienia nie ograniczają tego użytkownika (root)";
  }
  const auto error = save_settings(s);
  fs::permissions(directory_, fs::perms::owner_write, fs::perm_options::add);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("brak uprawnień"), std::string::npos) << *error;
  EXPECT_EQ(read_file(ini()), old);
  EXPECT_EQ(entries(), (std::vector<std::string>{"Tabele", "punktomat.ini"}));
}

TEST_F(SettingsTest, WriteThroughLinkChangesTheLinkedFile) {
  fs::create_directory(directory_ / "gdzie");
  write(directory_ / "gdzie" / "prawdziwy.ini", "[System punktacji]\nlimit_remisow = 5\n");
  fs::create_symlink("gdzie/prawdziwy.ini", ini());
  SettingsState s = start_settings(directory_);
  EXPECT_EQ(s.record.draw_limit, 5);
  ASSERT_EQ(save_settings(s), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(ini()));
  EXPECT_NE(read_file(directory_ / "gdzie" / "prawdziwy.ini").find("limit_remisow = 5\n"), std::string::npos);
}

TEST_F(SettingsTest, UncreatableFileGivesMessageAndDefaults) {
  // A working "directory" that is a plain file: neither the folder nor the file can be made.
  write(directory_ / "plik", "x");
  SettingsState t = start_settings(directory_ / "plik");
  EXPECT_NE(t.problem.find("Nie udało się utworzyć katalogu Tabele"), std::string::npos) << t.problem;
  EXPECT_NE(t.problem.find("Nie udało się utworzyć pliku punktomat.ini"), std::string::npos) << t.problem;
  EXPECT_EQ(t.problem.find("Nie można odczytać"), std::string::npos) << t.problem;
  EXPECT_EQ(t.record.draw_limit, 10);
  EXPECT_TRUE(save_settings(t).has_value());
}

// ---- A punktomat.ini that is not a small regular file

// Each is unreadable: a note naming what it is, the defaults, and no save
// over it (the file, or what the link points at, stays as it was).
TEST_F(SettingsTest, SettingsFileThatIsNotASmallRegularFile) {
  const std::string large = "[System punktacji]\nlimit_remisow = 5\n" + std::string(kLargestSettingsFile, '#');
  struct Case {
    const char* name;
    std::function<void(const fs::path& directory)> prepare;
    const char* reason;
  };
  const Case cases[] = {
      {"dowiazanie do /dev/zero", [](const fs::path& k) { fs::create_symlink("/dev/zero", k / "punktomat.ini"); },
       "to nie jest zwykły plik"},
      {"kolejka FIFO", [](const fs::path& k) { ASSERT_EQ(::mkfifo((k / "punktomat.ini").c_str(), 0644), 0); },
       "to nie jest zwykły plik"},
      {"dowiazanie do FIFO",
       [](const fs::path& k) {
         ASSERT_EQ(::mkfifo((k / "fifo").c_str(), 0644), 0);
         fs::create_symlink("fifo", k / "punktomat.ini");
       },
       "to nie jest zwykły plik"},
      {"plik wiekszy niz 1 MiB", [&large](const fs::path& k) { punktomat::testing::write_file(k / "punktomat.ini", large); },
       "plik jest większy niż 1 MiB"},
      {"wiszace dowiazanie", [](const fs::path& k) { fs::create_symlink("nie_ma_takiego.ini", k / "punktomat.ini"); },
       "to dowiązanie symboliczne do pliku, którego nie ma"},
  };
  for (const Case& p : cases) {
    SCOPED_TRACE(p.name);
    TearDown();
    SetUp();
    p.prepare(directory_);
    const auto before = fs::symlink_status(ini()).type();
    SettingsState s = start_settings(directory_);
    EXPECT_NE(s.problem.find(std::string("Nie można odczytać pliku punktomat.ini (") + p.reason + ")"), std::string::npos)
        << s.problem;
    EXPECT_EQ(s.record.draw_limit, 10);
    set_number(s, "limit_remisow", 6);
    EXPECT_TRUE(save_settings(s).has_value());
    EXPECT_EQ(fs::symlink_status(ini()).type(), before);
    if (fs::is_regular_file(fs::symlink_status(ini()))) {
      EXPECT_EQ(read_file(ini()), large);
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(backup())));
    EXPECT_FALSE(fs::exists(fs::symlink_status(directory_ / "nie_ma_takiego.ini")));
  }
}

TEST_F(SettingsTest, FileExactlyAtSizeLimitIsRead) {
  std::string text = "[System punktacji]\nlimit_remisow = 5\n";
  text += std::string(kLargestSettingsFile - text.size(), '\n');
  write(ini(), text);
  const SettingsState s = start_settings(directory_);
  EXPECT_EQ(s.problem, "");
  EXPECT_EQ(s.record.draw_limit, 5);
}

// Every key and section is new, so a lookup that walks the earlier ones takes
// quadratic time: minutes here, where the indexed one takes a few seconds even
// under the sanitizers on a loaded machine.
TEST(ReadDocumentTest, ManyDistinctKeysAndSectionsReadInLinearTime) {
  constexpr int count = 150000;
  std::string keys = "[Tabele]\n";
  std::string sections;
  for (int i = 0; i < count; ++i) {
    keys += "k" + std::to_string(i) + " = " + std::to_string(i) + "\n";
    sections += "[s" + std::to_string(i) + "]\nk = " + std::to_string(i) + "\n";
  }
  const auto start = std::chrono::steady_clock::now();
  const ReadDocumentResult a = read_document(keys);
  const ReadDocumentResult b = read_document(sections);
  const auto time = std::chrono::steady_clock::now() - start;
  EXPECT_LT(time, std::chrono::seconds(30));
  EXPECT_EQ(a.bad_rows.size() + b.bad_rows.size(), 0u);
  ASSERT_EQ(a.document.sections().size(), 1u);
  EXPECT_EQ(a.document.sections()[0].keys.size(), static_cast<std::size_t>(count));
  EXPECT_EQ(a.document.fetch("Tabele", "K149999"), "149999");
  EXPECT_EQ(b.document.sections().size(), static_cast<std::size_t>(count));
  EXPECT_EQ(b.document.fetch("s77777", "k"), "77777");
  EXPECT_EQ(b.document.text().substr(0, 15), "[s0]\nk = 0\n\n[s1");
}

}  // namespace
}  // namespace punktomat::app
