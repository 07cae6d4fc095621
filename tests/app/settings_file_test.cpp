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
using punktomat::testing::ReadFile;

class UstawieniaTest : public ::testing::Test {
 protected:
  // A test may call TearDown() and SetUp() to start a case afresh.
  void SetUp() override {
    folder_.emplace("punktomat-ustawienia");
    katalog_ = folder_->path();
  }
  void TearDown() override { folder_.reset(); }

  std::optional<punktomat::testing::ScratchFolder> folder_;
  fs::path katalog_;

  fs::path ini() const { return katalog_ / "punktomat.ini"; }
  fs::path bak() const { return katalog_ / "punktomat.ini.bak"; }

  void pisz(const fs::path& p, const std::string& tekst) const { punktomat::testing::WriteFile(p, tekst); }
  // Every entry of the folder, to see that no temporary file is left behind.
  std::vector<std::string> wpisy() const {
    std::vector<std::string> w;
    for (const auto& e : fs::directory_iterator(katalog_)) {
      w.push_back(e.path().filename().string());
    }
    std::sort(w.begin(), w.end());
    return w;
  }
};

// The value of a stored setting as the file would write it.
std::string wartosc(StanUstawien& s, std::string_view klucz) {
  const OpisUstawienia* o = ZnajdzUstawienie(klucz);
  if (o == nullptr) {
    return "<brak klucza>";
  }
  return o->liczba != nullptr ? std::to_string(o->liczba(s.rekord)) : o->tekst(s.rekord);
}

constexpr std::string_view kPelnyDomyslny =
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

TEST(TabelaUstawienTest, DomyslneTekstyZgadzajaSieZRekordem) {
  // The record's initialisers and the table's default texts must not drift apart.
  Ustawienia domyslne;
  for (const OpisUstawienia& o : TabelaUstawien()) {
    SCOPED_TRACE(std::string(o.klucz));
    ASSERT_NE(o.liczba == nullptr, o.tekst == nullptr);
    if (o.liczba != nullptr) {
      EXPECT_EQ(std::to_string(o.liczba(domyslne)), o.domyslna);
    } else {
      EXPECT_EQ(o.tekst(domyslne), o.domyslna);
    }
  }
  // The two-element arrays: "_dla_2" is index 0, "_dla_3" index 1.
  Ustawienia u;
  ZnajdzUstawienie("kryterium_bramek_zdobytych_w_minitabelce_dla_3")->liczba(u) = 7;
  ZnajdzUstawienie("KRYTERIUM_BRAMEK_ZDOBYTYCH_W_MINITABELCE_DLA_2")->liczba(u) = 5;
  EXPECT_EQ(u.kryterium_bramek_zdobytych_w_minitabelce[0], 5);
  EXPECT_EQ(u.kryterium_bramek_zdobytych_w_minitabelce[1], 7);
  EXPECT_EQ(ZnajdzUstawienie("nieznany"), nullptr);
}

// Every row tells people what it takes and does, takes its own default, and a
// value typed for one run changes the record only when the row accepts it.
TEST(TabelaUstawienTest, EveryRowIsDocumentedAndChecksTypedValues) {
  for (const OpisUstawienia& o : TabelaUstawien()) {
    SCOPED_TRACE(std::string(o.klucz));
    EXPECT_FALSE(o.meaning.empty());
    EXPECT_FALSE(o.allowed.empty());
    ASSERT_NE(o.accepts, nullptr);
    Ustawienia u;
    EXPECT_TRUE(set_for_run(u, o, o.domyslna));
  }
  // The window offers these encodings; the list people read names each.
  for (const std::string_view encoding : lista_kodowan_domyslnych) {
    EXPECT_NE(ZnajdzUstawienie("kodowanie_znakow")->allowed.find(encoding), std::string_view::npos) << encoding;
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
    const OpisUstawienia& o = *ZnajdzUstawienie(p.key);
    Ustawienia u;
    EXPECT_EQ(set_for_run(u, o, p.value), p.accepted);
    const std::string now = o.liczba != nullptr ? std::to_string(o.liczba(u)) : o.tekst(u);
    EXPECT_EQ(now, p.accepted ? std::string(p.value) : std::string(o.domyslna));
  }
}

// A full file of an older version, without the explanation key: read as 0,
// and saved with the key where a new file has it, so the two read alike.
TEST_F(UstawieniaTest, PelnyStarszyPlikDostajeTylkoNowyKluczNaKoncuSekcji) {
  std::string starszy(kPelnyDomyslny);
  const std::string nowy_wiersz = "wynik_jako_wyjasnienie = 0\n";
  starszy.erase(starszy.find(nowy_wiersz), nowy_wiersz.size());
  pisz(ini(), starszy);
  StanUstawien s = UruchomUstawienia(katalog_);
  EXPECT_EQ(s.rekord.wynik_jako_wyjasnienie, 0);
  EXPECT_EQ(s.problem, "");
  ASSERT_EQ(ZapiszUstawienia(s), std::nullopt);
  EXPECT_EQ(ReadFile(ini()), kPelnyDomyslny);
}

TEST(CzytajDokumentTest, ZapisanyDokumentCzytaSieBezBledowIBezZmian) {
  // Whatever a file held, what we write must read back cleanly and identically.
  const std::string_view znaki[] = {"[",  "]",  "=",  ":", "%", "#",    ";",    " ",
                                    "\t", "\n", "\r", "a", "K", "\xC4", "\x85", "\xFF"};
  std::mt19937 los(12345);
  for (int proba = 0; proba < 3000; ++proba) {
    std::string tekst;
    const int dlugosc = static_cast<int>(los() % 60);
    for (int i = 0; i < dlugosc; ++i) {
      tekst += znaki[los() % std::size(znaki)];
    }
    const std::string zapis = CzytajDokument(tekst).dokument.tekst();
    const OdczytanyDokument znow = CzytajDokument(zapis);
    ASSERT_TRUE(znow.bledne_wiersze.empty()) << ::testing::PrintToString(tekst);
    ASSERT_EQ(znow.dokument.tekst(), zapis) << ::testing::PrintToString(tekst);
  }
}

TEST_F(UstawieniaTest, PierwszyStartTworzyFolderIPlikAZapisPelnyPlik) {
  StanUstawien s = UruchomUstawienia(katalog_);
  EXPECT_TRUE(fs::is_directory(katalog_ / "Tabele"));
  EXPECT_EQ(ReadFile(ini()), "[System punktacji]\n[Kryteria]\n[Tabele]\n[Oznaczenia]\n");
  EXPECT_EQ(s.problem, "");
  EXPECT_FALSE(s.kopia_przed_zapisem);
  EXPECT_EQ(s.plik, ini());
  EXPECT_EQ(KodowanieWynikowe(s.rekord), "utf-8");

  ASSERT_EQ(ZapiszUstawienia(s), std::nullopt);
  EXPECT_EQ(ReadFile(ini()), kPelnyDomyslny);
  EXPECT_EQ(wpisy(), (std::vector<std::string>{"Tabele", "punktomat.ini"}));

  // A second start reads it back unchanged and writes nothing at start-up.
  StanUstawien drugi = UruchomUstawienia(katalog_);
  EXPECT_EQ(drugi.problem, "");
  EXPECT_EQ(drugi.dokument.tekst(), kPelnyDomyslny);
}

TEST_F(UstawieniaTest, StartNiczegoNieZapisujeDoIstniejacegoPliku) {
  const std::string plik = "[System punktacji]\nsystem_polski = abc\n";
  pisz(ini(), plik);
  StanUstawien s = UruchomUstawienia(katalog_);
  EXPECT_EQ(ReadFile(ini()), plik);
  EXPECT_EQ(s.rekord.system_polski, 0);
}

struct PrzypadekOdczytu {
  const char* opis;
  std::string plik;
  std::string klucz;
  std::string oczekiwana;  // the record's value as text
  std::string wiersz;      // the key's line in the saved file
};

TEST_F(UstawieniaTest, OdczytINaprawaKluczy) {
  const std::string sp = "[System punktacji]\n";
  const std::string oz = "[Oznaczenia]\n";
  const std::vector<PrzypadekOdczytu> przypadki = {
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
      {"pusty tekst", oz + "separator_wyniku =\n", "separator_wyniku", "", "separator_wyniku = "},
      {"same odstepy", oz + "separator_danych_w_pliku_csv_z_danymi = \t \n", "separator_danych_w_pliku_csv_z_danymi",
       "", "separator_danych_w_pliku_csv_z_danymi = "},
      {"pierwszy ogranicznik", oz + "separator_wyniku = :\n", "separator_wyniku", ":", "separator_wyniku = :"},
      {"dwa procenty", oz + "oznaczenie_walkowera = %%\n", "oznaczenie_walkowera", "%", "oznaczenie_walkowera = %%"},
      {"samotny procent", oz + "oznaczenie_walkowera = 5%\n", "oznaczenie_walkowera", "*", "oznaczenie_walkowera = *"},
      {"procent w liczbie", sp + "limit_remisow = 5%\n", "limit_remisow", "10", "limit_remisow = 10"},
      {"CR LF", sp + "limit_remisow = 6\r\n[Oznaczenia]\r\nseparator_wyniku = :\r\n", "separator_wyniku", ":",
       "separator_wyniku = :"},
      {"znacznik BOM", "\xEF\xBB\xBF" + sp + "limit_remisow = 6\n", "limit_remisow", "6", "limit_remisow = 6"},
      {"polskie litery", oz + "oznaczenie_walkowera = wo łż\n", "oznaczenie_walkowera", "wo łż",
       "oznaczenie_walkowera = wo łż"},
      {"wyjasnienie wlaczone", "[Tabele]\nwynik_jako_wyjasnienie = 1\n", "wynik_jako_wyjasnienie", "1",
       "wynik_jako_wyjasnienie = 1"},
      {"starszy plik bez wyjasnienia", "[Tabele]\nwynik_jako_tabela_pelna = 0\n", "wynik_jako_wyjasnienie", "0",
       "wynik_jako_wyjasnienie = 0"},
      {"kolejnosc kryteriow", "[Kryteria]\nkolejnosc_kryteriow = roznica_bramek, mecze_bezposrednie\n",
       "kolejnosc_kryteriow", "roznica_bramek, mecze_bezposrednie",
       "kolejnosc_kryteriow = roznica_bramek, mecze_bezposrednie"},
      {"kolejnosc minitabeli", "[Kryteria]\nkolejnosc_minitabeli = bramki_zdobyte, bramki_wyjazdowe\n",
       "kolejnosc_minitabeli", "bramki_zdobyte, bramki_wyjazdowe",
       "kolejnosc_minitabeli = bramki_zdobyte, bramki_wyjazdowe"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    fs::remove(ini());
    pisz(ini(), p.plik);
    StanUstawien s = UruchomUstawienia(katalog_);
    EXPECT_EQ(wartosc(s, p.klucz), p.oczekiwana);
    EXPECT_EQ(s.problem, "");
    EXPECT_FALSE(s.kopia_przed_zapisem);
    ASSERT_EQ(ZapiszUstawienia(s), std::nullopt);
    const std::string zapisany = ReadFile(ini());
    EXPECT_NE(zapisany.find("\n" + p.wiersz + "\n"), std::string::npos) << zapisany;
    EXPECT_EQ(UruchomUstawienia(katalog_).dokument.tekst(), zapisany);
    EXPECT_FALSE(fs::exists(bak()));
  }
}

TEST_F(UstawieniaTest, KolejnoscSekcjiIKluczyNieznaneZachowaneKomentarzePominiete) {
  pisz(ini(),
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
  StanUstawien s = UruchomUstawienia(katalog_);
  EXPECT_EQ(s.problem, "");
  EXPECT_EQ(s.rekord.kodowanie_znakow, "windows-1250");
  ASSERT_EQ(ZapiszUstawienia(s), std::nullopt);
  const std::string t = ReadFile(ini());

  std::vector<std::string> sekcje;
  for (const auto& sek : s.dokument.sekcje()) {
    sekcje.push_back(sek.nazwa);
  }
  EXPECT_EQ(sekcje, (std::vector<std::string>{"Oznaczenia", "Inne rzeczy", "Kryteria", "System punktacji", "Tabele"}));
  // Keys read keep their place; added keys follow in table order.
  EXPECT_EQ(t.rfind("[Oznaczenia]\nkodowanie_znakow = windows-1250\nseparator_wyniku = -\n", 0), 0u) << t;
  // An unreadable value of a key no part uses is written back exactly as it was.
  EXPECT_NE(
      t.find("\n[Inne rzeczy]\nfoo = Bar 50%% i %%%%\nzepsute = 50%\n\n[Kryteria]\nnieznany = 1\nliczba_punktow = 1\n"),
      std::string::npos)
      << t;
  EXPECT_NE(t.find("\n[Tabele]\nwynik_jako_tabela_istotna = 1\n"), std::string::npos) << t;
  EXPECT_TRUE(t.ends_with("zapis_wyniku_do_pliku_csv = 1\nzapis_wyniku_do_pliku_html = 0\nzapis_wyniku_do_pliku_json = 0\nwynik_jako_wyjasnienie = 0\n\n")) << t;
  EXPECT_EQ(t.find("komentarz"), std::string::npos);
  EXPECT_EQ(s.dokument.pobierz("Inne rzeczy", "FOO"), "Bar 50% i %%");
  EXPECT_EQ(s.dokument.pobierz("Inne rzeczy", "zepsute"), std::nullopt);
}

TEST_F(UstawieniaTest, ZmianaUstawieniaTrafiaDoRekorduIDokumentu) {
  pisz(ini(), "[Oznaczenia]\nseparator_wyniku = :\noznaczenie_walkowera = w\n");
  StanUstawien s = UruchomUstawienia(katalog_);
  UstawTekst(s, "separator_wyniku", "50%");
  UstawLiczbe(s, "kryterium_roznicy_bramek_w_minitabelce_dla_3", 0);
  UstawLiczbe(s, "limit_remisow", -12);
  UstawTekst(s, "kodowanie_znakow", "windows-1257");
  UstawLiczbe(s, "takie_samo_kodowanie_wynikowe", 1);
  // Wrong kind or unknown key: nothing changes.
  UstawLiczbe(s, "separator_wyniku", 5);
  UstawTekst(s, "limit_remisow", "x");
  UstawTekst(s, "nieznany", "x");

  EXPECT_EQ(s.rekord.separator_wyniku, "50%");
  EXPECT_EQ(s.rekord.kryterium_roznicy_bramek_w_minitabelce[1], 0);
  EXPECT_EQ(s.rekord.kryterium_roznicy_bramek_w_minitabelce[0], 1);
  EXPECT_EQ(s.rekord.limit_remisow, -12);
  EXPECT_EQ(KodowanieWynikowe(s.rekord), "windows-1257");
  EXPECT_EQ(s.dokument.pobierz("Oznaczenia", "separator_wyniku"), "50%");
  ASSERT_EQ(ZapiszUstawienia(s), std::nullopt);
  const std::string t = ReadFile(ini());
  // The changed key keeps its place at the top of its section.
  EXPECT_EQ(t.rfind("[Oznaczenia]\nseparator_wyniku = 50%%\noznaczenie_walkowera = w\n", 0), 0u) << t;
  EXPECT_NE(t.find("\nkryterium_roznicy_bramek_w_minitabelce_dla_3 = 0\n"), std::string::npos);
  EXPECT_NE(t.find("\nlimit_remisow = -12\n"), std::string::npos);
  EXPECT_EQ(t.find("nieznany"), std::string::npos);

  StanUstawien znow = UruchomUstawienia(katalog_);
  EXPECT_EQ(znow.problem, "");
  EXPECT_EQ(znow.rekord.separator_wyniku, "50%");
  EXPECT_EQ(znow.rekord.limit_remisow, -12);
  EXPECT_EQ(znow.rekord.kryterium_roznicy_bramek_w_minitabelce[1], 0);
  EXPECT_EQ(KodowanieWynikowe(znow.rekord), "windows-1257");
}

TEST_F(UstawieniaTest, KodowanieWynikowe) {
  struct Przypadek {
    const char* kodowanie;
    const char* flaga;
    const char* wynikowe;
  };
  const Przypadek przypadki[] = {
      {"windows-1250", "1", "windows-1250"}, {"utf-8-sig", "1", "utf-8"}, {"windows-1250", "0", "utf-8"},
      {"iso-8859-2", "2", "utf-8"},          {"koi8-r", "1", "koi8-r"},   {"ascii", "abc", "utf-8"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.kodowanie) + " " + p.flaga);
    pisz(ini(), std::string("[Oznaczenia]\nkodowanie_znakow = ") + p.kodowanie +
                    "\ntakie_samo_kodowanie_wynikowe = " + p.flaga + "\n");
    EXPECT_EQ(KodowanieWynikowe(UruchomUstawienia(katalog_).rekord), p.wynikowe);
  }
}

struct PrzypadekBledu {
  const char* opis;
  std::string plik;
  std::vector<std::pair<std::string, std::string>> wartosci;  // key, value expected in the record
  std::string wiersze;                                        // line numbers named in the message
};

TEST_F(UstawieniaTest, UszkodzonyPlikCzytaneCoSieDaKopiaPrzedZapisem) {
  const std::vector<PrzypadekBledu> przypadki = {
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
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    fs::remove(ini());
    fs::remove(bak());
    pisz(ini(), p.plik);
    StanUstawien s = UruchomUstawienia(katalog_);
    for (const auto& [klucz, oczekiwana] : p.wartosci) {
      EXPECT_EQ(wartosc(s, klucz), oczekiwana) << klucz;
    }
    EXPECT_NE(s.problem.find(p.wiersze), std::string::npos) << s.problem;
    EXPECT_NE(s.problem.find("punktomat.ini.bak"), std::string::npos) << s.problem;
    ASSERT_TRUE(s.kopia_przed_zapisem);
    EXPECT_EQ(ReadFile(ini()), p.plik);  // start-up leaves the file alone

    ASSERT_EQ(ZapiszUstawienia(s), std::nullopt);
    EXPECT_EQ(ReadFile(bak()), p.plik);
    // The saved file is clean: it reads back without a problem and unchanged.
    StanUstawien znow = UruchomUstawienia(katalog_);
    EXPECT_EQ(znow.problem, "");
    EXPECT_EQ(znow.dokument.tekst(), ReadFile(ini()));
    for (const auto& [klucz, oczekiwana] : p.wartosci) {
      EXPECT_EQ(wartosc(znow, klucz), oczekiwana) << klucz;
    }
    // The copy is made once: a later save keeps the user's original there.
    UstawLiczbe(s, "limit_remisow", 3);
    ASSERT_EQ(ZapiszUstawienia(s), std::nullopt);
    EXPECT_EQ(ReadFile(bak()), p.plik);
  }
}

TEST_F(UstawieniaTest, KatalogZamiastPlikuNieJestNiszczony) {
  fs::create_directory(ini());
  pisz(ini() / "w_srodku.txt", "x");
  StanUstawien s = UruchomUstawienia(katalog_);
  EXPECT_NE(s.problem.find("Nie można odczytać pliku punktomat.ini"), std::string::npos) << s.problem;
  EXPECT_EQ(s.rekord.limit_remisow, 10);
  EXPECT_EQ(s.rekord.kodowanie_znakow, "utf-8-sig");

  const auto blad = ZapiszUstawienia(s);
  ASSERT_TRUE(blad.has_value());
  EXPECT_NE(blad->find("katalog"), std::string::npos) << *blad;
  EXPECT_TRUE(fs::is_directory(ini()));
  EXPECT_EQ(ReadFile(ini() / "w_srodku.txt"), "x");
  EXPECT_EQ(wpisy(), (std::vector<std::string>{"Tabele", "punktomat.ini"}));
}

TEST_F(UstawieniaTest, NieudanyZapisZostawiaPoprzedniPlikIBezPlikowTymczasowych) {
  const std::string stary = "[System punktacji]\nlimit_remisow = 5\n";

  {
    SCOPED_TRACE("kopia .bak niemozliwa: zapis przerwany");
    pisz(ini(), stary + "smieci\n");
    StanUstawien s = UruchomUstawienia(katalog_);
    ASSERT_TRUE(s.kopia_przed_zapisem);
    fs::create_directory(bak());
    const auto blad = ZapiszUstawienia(s);
    ASSERT_TRUE(blad.has_value());
    EXPECT_NE(blad->find("punktomat.ini.bak"), std::string::npos) << *blad;
    EXPECT_EQ(ReadFile(ini()), stary + "smieci\n");
    EXPECT_EQ(wpisy(), (std::vector<std::string>{"Tabele", "punktomat.ini", "punktomat.ini.bak"}));
    fs::remove(bak());
  }
  {
    SCOPED_TRACE("wartosc, ktorej plik nie pomiesci");
    pisz(ini(), stary);
    StanUstawien s = UruchomUstawienia(katalog_);
    UstawTekst(s, "separator_wyniku", "\xFF");
    ASSERT_TRUE(ZapiszUstawienia(s).has_value());
    UstawTekst(s, "separator_wyniku", "a\nb");
    ASSERT_TRUE(ZapiszUstawienia(s).has_value());
    EXPECT_EQ(ReadFile(ini()), stary);
    EXPECT_EQ(wpisy(), (std::vector<std::string>{"Tabele", "punktomat.ini"}));
  }
}

TEST_F(UstawieniaTest, FolderTylkoDoOdczytu) {
  const std::string stary = "[System punktacji]\nlimit_remisow = 5\n";
  pisz(ini(), stary);
  StanUstawien s = UruchomUstawienia(katalog_);
  UstawLiczbe(s, "limit_remisow", 6);
  fs::permissions(katalog_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  if (::access(katalog_.c_str(), W_OK) == 0) {
    GTEST_SKIP() << "uprawnienia nie ograniczają tego użytkownika (root)";
  }
  const auto blad = ZapiszUstawienia(s);
  fs::permissions(katalog_, fs::perms::owner_write, fs::perm_options::add);
  ASSERT_TRUE(blad.has_value());
  EXPECT_NE(blad->find("brak uprawnień"), std::string::npos) << *blad;
  EXPECT_EQ(ReadFile(ini()), stary);
  EXPECT_EQ(wpisy(), (std::vector<std::string>{"Tabele", "punktomat.ini"}));
}

TEST_F(UstawieniaTest, ZapisPrzezDowiazanieZmieniaPlikWskazany) {
  fs::create_directory(katalog_ / "gdzie");
  pisz(katalog_ / "gdzie" / "prawdziwy.ini", "[System punktacji]\nlimit_remisow = 5\n");
  fs::create_symlink("gdzie/prawdziwy.ini", ini());
  StanUstawien s = UruchomUstawienia(katalog_);
  EXPECT_EQ(s.rekord.limit_remisow, 5);
  ASSERT_EQ(ZapiszUstawienia(s), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(ini()));
  EXPECT_NE(ReadFile(katalog_ / "gdzie" / "prawdziwy.ini").find("limit_remisow = 5\n"), std::string::npos);
}

TEST_F(UstawieniaTest, BrakMozliwosciUtworzeniaPlikuToKomunikatIDomyslne) {
  // A working "directory" that is a plain file: neither the folder nor the file can be made.
  pisz(katalog_ / "plik", "x");
  StanUstawien t = UruchomUstawienia(katalog_ / "plik");
  EXPECT_NE(t.problem.find("Nie udało się utworzyć katalogu Tabele"), std::string::npos) << t.problem;
  EXPECT_NE(t.problem.find("Nie udało się utworzyć pliku punktomat.ini"), std::string::npos) << t.problem;
  EXPECT_EQ(t.problem.find("Nie można odczytać"), std::string::npos) << t.problem;
  EXPECT_EQ(t.rekord.limit_remisow, 10);
  EXPECT_TRUE(ZapiszUstawienia(t).has_value());
}

// ---- A punktomat.ini that is not a small regular file

// Each is unreadable: a note naming what it is, the defaults, and no save
// over it (the file, or what the link points at, stays as it was).
TEST_F(UstawieniaTest, PlikUstawienKtoryNieJestMalymZwyklymPlikiem) {
  const std::string duzy = "[System punktacji]\nlimit_remisow = 5\n" + std::string(najwiekszy_plik_ustawien, '#');
  struct Przypadek {
    const char* nazwa;
    std::function<void(const fs::path& katalog)> przygotuj;
    const char* powod;
  };
  const Przypadek przypadki[] = {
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
      {"plik wiekszy niz 1 MiB", [&duzy](const fs::path& k) { punktomat::testing::WriteFile(k / "punktomat.ini", duzy); },
       "plik jest większy niż 1 MiB"},
      {"wiszace dowiazanie", [](const fs::path& k) { fs::create_symlink("nie_ma_takiego.ini", k / "punktomat.ini"); },
       "to dowiązanie symboliczne do pliku, którego nie ma"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    TearDown();
    SetUp();
    p.przygotuj(katalog_);
    const auto przed = fs::symlink_status(ini()).type();
    StanUstawien s = UruchomUstawienia(katalog_);
    EXPECT_NE(s.problem.find(std::string("Nie można odczytać pliku punktomat.ini (") + p.powod + ")"), std::string::npos)
        << s.problem;
    EXPECT_EQ(s.rekord.limit_remisow, 10);
    UstawLiczbe(s, "limit_remisow", 6);
    EXPECT_TRUE(ZapiszUstawienia(s).has_value());
    EXPECT_EQ(fs::symlink_status(ini()).type(), przed);
    if (fs::is_regular_file(fs::symlink_status(ini()))) {
      EXPECT_EQ(ReadFile(ini()), duzy);
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(bak())));
    EXPECT_FALSE(fs::exists(fs::symlink_status(katalog_ / "nie_ma_takiego.ini")));
  }
}

TEST_F(UstawieniaTest, PlikDokladnieNaGranicyRozmiaruJestCzytany) {
  std::string tekst = "[System punktacji]\nlimit_remisow = 5\n";
  tekst += std::string(najwiekszy_plik_ustawien - tekst.size(), '\n');
  pisz(ini(), tekst);
  const StanUstawien s = UruchomUstawienia(katalog_);
  EXPECT_EQ(s.problem, "");
  EXPECT_EQ(s.rekord.limit_remisow, 5);
}

// Every key and section is new, so a lookup that walks the earlier ones takes
// quadratic time: minutes here, where the indexed one takes a few seconds even
// under the sanitizers on a loaded machine.
TEST(CzytajDokumentTest, WieleRoznychKluczyISekcjiCzytaSieWCzasieLiniowym) {
  constexpr int ile = 150000;
  std::string klucze = "[Tabele]\n";
  std::string sekcje;
  for (int i = 0; i < ile; ++i) {
    klucze += "k" + std::to_string(i) + " = " + std::to_string(i) + "\n";
    sekcje += "[s" + std::to_string(i) + "]\nk = " + std::to_string(i) + "\n";
  }
  const auto start = std::chrono::steady_clock::now();
  const OdczytanyDokument a = CzytajDokument(klucze);
  const OdczytanyDokument b = CzytajDokument(sekcje);
  const auto czas = std::chrono::steady_clock::now() - start;
  EXPECT_LT(czas, std::chrono::seconds(30));
  EXPECT_EQ(a.bledne_wiersze.size() + b.bledne_wiersze.size(), 0u);
  ASSERT_EQ(a.dokument.sekcje().size(), 1u);
  EXPECT_EQ(a.dokument.sekcje()[0].klucze.size(), static_cast<std::size_t>(ile));
  EXPECT_EQ(a.dokument.pobierz("Tabele", "K149999"), "149999");
  EXPECT_EQ(b.dokument.sekcje().size(), static_cast<std::size_t>(ile));
  EXPECT_EQ(b.dokument.pobierz("s77777", "k"), "77777");
  EXPECT_EQ(b.dokument.tekst().substr(0, 15), "[s0]\nk = 0\n\n[s1");
}

}  // namespace
}  // namespace punktomat::app
