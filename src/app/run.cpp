#include "app/run.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cctype>
#include <exception>
#include <optional>
#include <random>

#include "league/reader.h"
#include "output/explanation.h"
#include "output/files.h"
#include "output/html_page.h"
#include "output/json_document.h"
#include "output/input_cross_table.h"
#include "output/widths.h"
#include "output/writers.h"
#include "standings/standings.h"
#include "text/atomic_file.h"
#include "text/integer_text.h"
#include "text/wrap.h"

namespace punktomat::app {

std::string NazwaLigi(std::string_view sciezka) {
  const auto ukosnik = sciezka.rfind('/');
  std::string nazwa(ukosnik == std::string_view::npos ? sciezka : sciezka.substr(ukosnik + 1));
  // Every occurrence goes, not only the ending: "liga.csv.csv" -> "liga".
  constexpr std::string_view rozszerzenie = ".csv";
  for (auto pos = nazwa.find(rozszerzenie); pos != std::string::npos; pos = nazwa.find(rozszerzenie, pos)) {
    nazwa.erase(pos, rozszerzenie.size());
  }
  return nazwa;
}

std::vector<Int> ParsujWykluczonych(std::string_view tekst) {
  std::string bez_spacji;
  for (const char c : tekst) {
    if (c != ' ') {
      bez_spacji += c;
    }
  }
  std::vector<Int> lista;
  std::string_view reszta = bez_spacji;
  while (true) {
    const auto przecinek = reszta.find(',');
    const auto kawalek = reszta.substr(0, przecinek);
    const auto wartosc = text::parse_integer_text(kawalek);
    if (!wartosc) {
      return {};
    }
    lista.push_back(*wartosc);
    if (przecinek == std::string_view::npos) {
      return lista;
    }
    reszta.remove_prefix(przecinek + 1);
  }
}

std::optional<ExcludedTeams> parse_excluded_teams(std::string_view text) {
  ExcludedTeams teams;
  if (text.find_first_not_of(' ') == std::string_view::npos) {
    return teams;
  }
  bool any_name = false;
  while (true) {
    const auto comma = text.find(',');
    std::string_view piece = text.substr(0, comma);
    const auto first = piece.find_first_not_of(' ');
    piece = first == std::string_view::npos ? std::string_view()
                                            : piece.substr(first, piece.find_last_not_of(' ') - first + 1);
    if (piece.empty()) {
      return std::nullopt;
    }
    if (const auto number = text::parse_integer_text(piece)) {
      teams.numbers.push_back(*number);
      teams.names.emplace_back();
    } else {
      teams.numbers.push_back(0);
      teams.names.emplace_back(piece);
      any_name = true;
    }
    if (comma == std::string_view::npos) {
      break;
    }
    text.remove_prefix(comma + 1);
  }
  if (!any_name) {
    teams.names.clear();
  }
  return teams;
}

std::string SciezkaZWpisu(std::string_view wpis) {
  constexpr std::string_view odstepy = " \t\r\n\f\v";
  const auto od = wpis.find_first_not_of(odstepy);
  if (od == std::string_view::npos) {
    return {};
  }
  wpis = wpis.substr(od, wpis.find_last_not_of(odstepy) - od + 1);
  if (wpis.size() >= 2 && (wpis.front() == '"' || wpis.front() == '\'') && wpis.back() == wpis.front()) {
    wpis = wpis.substr(1, wpis.size() - 2);
  }
  constexpr std::string_view schemat = "file://";
  if (wpis.size() < schemat.size() || !std::equal(schemat.begin(), schemat.end(), wpis.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
      })) {
    return std::string(wpis);
  }
  std::string_view reszta = wpis.substr(schemat.size());
  if (reszta.starts_with("localhost/")) {
    reszta.remove_prefix(std::string_view("localhost").size());
  }
  if (!reszta.starts_with('/')) {
    return std::string(wpis);  // another machine's file: not a local path
  }
  const auto cyfra = [](char c) -> int {
    if (c >= '0' && c <= '9') {
      return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
      return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
      return c - 'A' + 10;
    }
    return -1;
  };
  std::string sciezka;
  for (std::size_t i = 0; i < reszta.size(); ++i) {
    if (reszta[i] == '%' && i + 2 < reszta.size() && cyfra(reszta[i + 1]) >= 0 && cyfra(reszta[i + 2]) >= 0) {
      sciezka += static_cast<char>(cyfra(reszta[i + 1]) * 16 + cyfra(reszta[i + 2]));
      i += 2;
    } else {
      sciezka += reszta[i];
    }
  }
  return sciezka;
}

namespace {

void WypiszRaportBledu(const Zlecenie& z, Int wiersz, Int kolumna, bool lista, output::Sink& pane) {
  pane.line("");
  pane.line(z.liga + ".csv");
  pane.line("Błąd przy odczytywaniu pliku.");
  pane.line("Sprawdź czy wszystkie dane w pliku są poprawne i czy poza tabelą nie ma innych zbędnych pól.");
  if (lista) {
    pane.line("Prawdopodobna lokalizacja błędu: wiersz " + std::to_string(wiersz + 1) + " listy meczów");
  } else {
    pane.line("Prawdopodobna lokalizacja błędu: komórka " + NazwaKolumny(kolumna) + std::to_string(wiersz + 1));
  }
}

// The reason below the report, in lines that need no sideways scrolling.
void WypiszPrzyczyne(std::string_view przyczyna, output::Sink& pane) {
  for (const std::string& linia : text::wrap_at_spaces(przyczyna, szerokosc_przyczyny)) {
    pane.detail(linia);
  }
}

// "1 mecz", "3 mecze", "12 meczów", "22 mecze".
std::string Liczebnik(Int n, std::string_view jeden, std::string_view kilka, std::string_view wiele) {
  const Int j = n % 10;
  const Int d = n % 100;
  const std::string_view slowo = n == 1 ? jeden : (j >= 2 && j <= 4 && (d < 12 || d > 14)) ? kilka : wiele;
  return std::to_string(n) + " " + std::string(slowo);
}

// "Lista meczów (football-data): 380 meczów, 20 drużyn".
std::string LiniaListy(const league::OpisListy& opis) {
  std::string s = "Lista meczów (" + std::string(league::NazwaUkladu(opis.uklad)) +
                  "): " + Liczebnik(opis.mecze, "mecz", "mecze", "meczów") + ", " +
                  Liczebnik(opis.druzyny, "drużyna", "drużyny", "drużyn");
  if (opis.bez_wyniku > 0) {
    s += ", " + Liczebnik(opis.bez_wyniku, "mecz", "mecze", "meczów") + " bez wyniku";
  }
  return s;
}

}  // namespace

namespace {

// Every file the run will write, from the settings that are on: the tables'
// .txt and .csv, the explanation, the input cross table of a match list and
// the web page.
std::vector<std::string> PlannedOutputFiles(const Zlecenie& z, const Ustawienia& u, bool match_list) {
  std::vector<std::string> files;
  const bool txt = wlaczone(u.zapis_wyniku_do_pliku_txt);
  const bool csv = wlaczone(u.zapis_wyniku_do_pliku_csv);
  const std::pair<Int, const char*> tables[] = {{u.wynik_jako_tabela_istotna, "istotna"},
                                                {u.wynik_jako_tabela_standardowa, "standardowa"},
                                                {u.wynik_jako_tabela_pelna, "pełna"},
                                                {u.wynik_jako_posortowana_tabela_krzyzowa, "krzyżowa"}};
  for (const auto& [on, kind] : tables) {
    if (wlaczone(on) && txt) {
      files.push_back(output::sciezka_pliku(z.liga, kind, "txt"));
    }
    if (wlaczone(on) && csv) {
      files.push_back(output::sciezka_pliku(z.liga, kind, "csv"));
    }
  }
  if (wlaczone(u.wynik_jako_wyjasnienie) && txt) {
    files.push_back(output::sciezka_pliku(z.liga, "wyjasnienie", "txt"));
  }
  if (match_list) {
    files.push_back(output::sciezka_pliku(z.liga, "tabela_krzyzowa_wejsciowa", "csv"));
  }
  if (wlaczone(u.zapis_wyniku_do_pliku_html)) {
    files.push_back(output::sciezka_strony(z.liga));
  }
  if (wlaczone(u.zapis_wyniku_do_pliku_json)) {
    files.push_back(output::json_path(z.liga));
  }
  return files;
}

// Checked before the first file is written, so that a run either can write
// all its files' names or writes none: a league name too long for one of
// them, or a tables folder that is a link or another user's. The refusal's
// pane line and its reason, both empty when the files may be written.
struct Refusal {
  std::string line;
  std::string reason;
  bool wrap = false;  // a sentence of ours, broken as a read failure's reason is
};
Refusal OutputFilesRefusal(const Zlecenie& z, const Ustawienia& u, bool match_list) {
  const std::vector<std::string> files = PlannedOutputFiles(z, u, match_list);
  if (files.empty()) {
    return {};
  }
  const std::string folder = "./" + std::string(output::folder_tabel);
  if (std::string refusal = output::tables_folder_refusal(folder); !refusal.empty()) {
    return {"Nie można zapisać plików w katalogu " + folder + ".", std::move(refusal), true};
  }
  for (const std::string& file : files) {
    if (file.size() - file.rfind('/') - 1 > NAME_MAX) {
      return {"Nie można zapisać pliku " + file + ".", file + ": " + text::OpisBledu(ENAMETOOLONG)};
    }
  }
  return {};
}

}  // namespace

Zlecenie Zlecenie::DlaPliku(std::string plik, std::vector<Int> wykluczeni) {
  std::string liga = NazwaLigi(plik);
  return Zlecenie{std::move(plik), std::move(liga), std::move(wykluczeni), {}, {}};
}

WynikPrzebiegu TworzTabele(const Zlecenie& z, const Ustawienia& u_pliku, league::Liga& liga, output::Sink& pane,
                           output::TableSet* tabele) {
  if (tabele != nullptr) {
    *tabele = output::TableSet{};
  }
  liga.nazwa_ligi = z.liga;
  liga.excluded_names = z.excluded_names;
  std::optional<league::OpisListy> lista;
  // What the reader saw but did not take as meant, also when it then failed.
  const auto warn = [&] {
    for (const std::string& w : liga.warnings) {
      pane.warning(w);
    }
  };
  try {
    lista = league::WczytajPlikLigi(liga, u_pliku, z.plik, z.wykluczeni, z.granice);
  } catch (const league::BladOdczytu& e) {
    warn();
    // The file may well be right: the request is what to mend.
    switch (e.cause) {
      case league::FailureCause::file:
        break;
      case league::FailureCause::excluded_teams:
        WypiszPrzyczyne(e.what(), pane);
        return WynikPrzebiegu::bad_excluded_teams;
      case league::FailureCause::round_limit:
        WypiszPrzyczyne(e.what(), pane);
        return WynikPrzebiegu::bad_round_limit;
      case league::FailureCause::date_limit:
        WypiszPrzyczyne(e.what(), pane);
        return WynikPrzebiegu::bad_date_limit;
    }
    WypiszRaportBledu(z, e.wiersz, e.kolumna, e.w_liscie_meczow, pane);
    WypiszPrzyczyne(e.what(), pane);
    return WynikPrzebiegu::blad_odczytu;
  } catch (const std::exception& e) {
    warn();
    // Whatever stops the reader is a read failure, located where it stopped.
    WypiszRaportBledu(z, liga.wiersz, liga.kolumna, false, pane);
    WypiszPrzyczyne(e.what(), pane);
    return WynikPrzebiegu::blad_odczytu;
  }

  warn();

  // Refused files leave the tables to the pane alone, and the refusal follows them.
  const Refusal odmowa = OutputFilesRefusal(z, u_pliku, lista.has_value());
  const bool pliki_odrzucone = !odmowa.line.empty();
  Ustawienia bez_plikow;
  if (pliki_odrzucone) {
    bez_plikow = u_pliku;
    bez_plikow.zapis_wyniku_do_pliku_txt = 0;
    bez_plikow.zapis_wyniku_do_pliku_csv = 0;
    bez_plikow.zapis_wyniku_do_pliku_html = 0;
    bez_plikow.zapis_wyniku_do_pliku_json = 0;
  }
  const Ustawienia& u = pliki_odrzucone ? bez_plikow : u_pliku;

  bool zapisano = !pliki_odrzucone;
  if (lista) {
    pane.line(LiniaListy(*lista));
    if (!pliki_odrzucone) {
      zapisano = output::ZapiszTabeleKrzyzowaWejsciowa(liga, u, pane);
    }
  }

  // Seeded afresh at every run, so every run draws anew.
  standings::Generator gen{std::random_device{}()};
  // Recorded only when it is shown, so other runs do no extra work.
  const bool wyjasnienie = wlaczone(u.wynik_jako_wyjasnienie);
  standings::Slad slad;
  standings::UstalMiejsca(liga, u, gen, wyjasnienie ? &slad : nullptr);
  const output::SzerokosciKolumn szerokosci = output::ObliczSzerokosci(liga, u);

  if (wlaczone(u.zapis_wyniku_do_pliku_txt) || wlaczone(u.zapis_wyniku_do_pliku_csv)) {
    text::UsunPorzuconeTymczasowe("./" + std::string(output::folder_tabel), text::wiek_porzuconego);
  }

  // The outputs made of whole tables get them from the writers.
  const bool strona = wlaczone(u.zapis_wyniku_do_pliku_html);
  const bool json = wlaczone(u.zapis_wyniku_do_pliku_json);
  output::TableSet zestaw;
  output::TableSet* keep = tabele != nullptr ? tabele : strona || json ? &zestaw : nullptr;
  if (keep != nullptr) {
    keep->league_name = liga.nazwa_ligi;
    keep->walkover_mark = liga.znak_walkowera;
    keep->score_separator = u.separator_wyniku;
    keep->team_names = liga.nazwa;
  }

  const auto naglowek = [&] {
    pane.line("");
    pane.line(z.liga);
  };
  if (wlaczone(u.wynik_jako_tabela_istotna)) {
    naglowek();
    zapisano = output::WypiszTabeleIstotna(liga, u, szerokosci, pane, keep) && zapisano;
  }
  if (wlaczone(u.wynik_jako_tabela_standardowa)) {
    naglowek();
    zapisano = output::WypiszTabeleStandardowa(liga, u, szerokosci, pane, keep) && zapisano;
  }
  if (wlaczone(u.wynik_jako_tabela_pelna)) {
    naglowek();
    zapisano = output::WypiszTabelePelna(liga, u, szerokosci, pane, keep) && zapisano;
  }
  if (wlaczone(u.wynik_jako_posortowana_tabela_krzyzowa)) {
    naglowek();
    zapisano = output::PosortujOrazWypiszTabeleKrzyzowa(liga, u, pane, keep) && zapisano;
  }
  if (wyjasnienie) {
    naglowek();
    zapisano = output::WypiszWyjasnienie(liga, u, slad, pane,
                                                 keep != nullptr ? &keep->explanation.emplace() : nullptr) && zapisano;
  }
  if (strona) {
    zapisano = output::ZapiszStroneHtml(*keep, pane) && zapisano;
  }
  if (json) {
    zapisano = output::write_json(*keep, liga, u, wyjasnienie ? &slad : nullptr, pane) && zapisano;
  }
  if (pliki_odrzucone) {
    pane.line(odmowa.line);
    if (odmowa.wrap) {
      WypiszPrzyczyne(odmowa.reason, pane);
    } else {
      pane.detail(odmowa.reason);
    }
  }
  return zapisano ? WynikPrzebiegu::ok : WynikPrzebiegu::blad_zapisu;
}

}  // namespace punktomat::app
