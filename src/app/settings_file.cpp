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



constexpr std::string_view kNowyPlik = "[System punktacji]\n[Kryteria]\n[Tabele]\n[Oznaczenia]\n";

// "%%" is one "%"; any other "%" makes the value unreadable.
std::optional<std::string> odczytaj_procenty(std::string_view t) {
  std::string wynik;
  wynik.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '%') {
      if (i + 1 < t.size() && t[i + 1] == '%') {
        ++i;
      } else {
        return std::nullopt;
      }
    }
    wynik.push_back(t[i]);
  }
  return wynik;
}

std::string zapisz_procenty(std::string_view t) {
  std::string wynik;
  wynik.reserve(t.size());
  for (const char c : t) {
    wynik.push_back(c);
    if (c == '%') {
      wynik.push_back('%');
    }
  }
  return wynik;
}

bool ma_podzial_wiersza(std::string_view t) { return t.find_first_of("\r\n") != std::string_view::npos; }

std::string lista_wierszy(const std::vector<int>& wiersze) {
  constexpr std::size_t kNajwyzej = 10;
  std::string wynik;
  for (std::size_t i = 0; i < wiersze.size() && i < kNajwyzej; ++i) {
    if (i > 0) {
      wynik += ", ";
    }
    wynik += std::to_string(wiersze[i]);
  }
  if (wiersze.size() > kNajwyzej) {
    wynik += " i innych";
  }
  return wynik;
}

// The settings file's bytes: a regular file of at most `najwiekszy_plik_ustawien`
// bytes, or EFBIG for a larger one.
text::BajtyPliku CzytajPlikUstawien(const std::filesystem::path& plik) {
  text::BajtyPliku z = text::CzytajPlik(plik.string(), najwiekszy_plik_ustawien + 1);
  if (z.blad == 0 && z.bajty.size() > najwiekszy_plik_ustawien) {
    z.blad = EFBIG;
    std::string().swap(z.bajty);
  }
  return z;
}

// Why the settings file could not be read, in the user's words.
std::string PowodNieodczytania(const text::BajtyPliku& z, const std::filesystem::path& plik) {
  std::error_code ec;
  if (z.blad == ENOENT && std::filesystem::is_symlink(std::filesystem::symlink_status(plik, ec))) {
    return "to dowiązanie symboliczne do pliku, którego nie ma";
  }
  if (z.blad == EFBIG) {
    return "plik jest większy niż " + std::to_string(najwiekszy_plik_ustawien / (1024 * 1024)) + " MiB";
  }
  if (z.nie_zwykly_plik && z.blad != EISDIR) {
    return "to nie jest zwykły plik";
  }
  return text::OpisBledu(z.blad);
}

void dopisz_problem(std::string& problem, const std::string& zdanie) {
  if (!problem.empty()) {
    problem += ' ';
  }
  problem += zdanie;
}

}  // namespace

// ---- The document ----

const DokumentUstawien::Sekcja* DokumentUstawien::znajdz_sekcje(std::string_view sekcja) const {
  const auto it = numery_sekcji_.find(std::string(sekcja));
  return it == numery_sekcji_.end() ? nullptr : &sekcje_[it->second];
}

const std::string* DokumentUstawien::znajdz_klucz(const Sekcja& s, const std::string& k) const {
  const auto& numery = numery_kluczy_[static_cast<std::size_t>(&s - sekcje_.data())];
  const auto it = numery.find(k);
  return it == numery.end() ? nullptr : &s.klucze[it->second].second;
}

std::optional<std::string> DokumentUstawien::pobierz(std::string_view sekcja, std::string_view klucz) const {
  const Sekcja* s = znajdz_sekcje(sekcja);
  if (s == nullptr) {
    return std::nullopt;
  }
  const std::string k = KluczUstawienia(klucz);
  const std::string* wartosc = znajdz_klucz(*s, k);
  if (wartosc == nullptr || surowe_.contains({s->nazwa, k})) {
    return std::nullopt;
  }
  return *wartosc;
}

bool DokumentUstawien::ma_klucz(std::string_view sekcja, std::string_view klucz) const {
  const Sekcja* s = znajdz_sekcje(sekcja);
  return s != nullptr && znajdz_klucz(*s, KluczUstawienia(klucz)) != nullptr;
}

void DokumentUstawien::ustaw(std::string_view sekcja, std::string_view klucz, std::string_view wartosc) {
  dodaj_sekcje(sekcja);
  const std::size_t nr = numery_sekcji_.find(std::string(sekcja))->second;
  Sekcja& s = sekcje_[nr];
  std::string k = KluczUstawienia(klucz);
  surowe_.erase({s.nazwa, k});
  const auto [it, nowy] = numery_kluczy_[nr].try_emplace(k, s.klucze.size());
  if (!nowy) {
    s.klucze[it->second].second = std::string(wartosc);
    return;
  }
  s.klucze.emplace_back(std::move(k), std::string(wartosc));
}

void DokumentUstawien::ustaw_surowe(std::string_view sekcja, std::string_view klucz, std::string_view tekst_z_pliku) {
  ustaw(sekcja, klucz, tekst_z_pliku);
  surowe_.insert({std::string(sekcja), KluczUstawienia(klucz)});
}

bool DokumentUstawien::ma_sekcje(std::string_view sekcja) const { return znajdz_sekcje(sekcja) != nullptr; }

void DokumentUstawien::dodaj_sekcje(std::string_view sekcja) {
  if (numery_sekcji_.try_emplace(std::string(sekcja), sekcje_.size()).second) {
    sekcje_.push_back(Sekcja{std::string(sekcja), {}});
    numery_kluczy_.emplace_back();
  }
}

std::string DokumentUstawien::tekst() const {
  std::string wynik;
  for (const Sekcja& s : sekcje_) {
    wynik += '[';
    wynik += s.nazwa;
    wynik += "]\n";
    for (const auto& [nazwa, wartosc] : s.klucze) {
      wynik += nazwa;
      wynik += " = ";
      wynik += surowe_.contains({s.nazwa, nazwa}) ? wartosc : zapisz_procenty(wartosc);
      wynik += '\n';
    }
    wynik += '\n';
  }
  return wynik;
}

// ---- Reading ----

OdczytanyDokument CzytajDokument(std::string_view tekst) {
  OdczytanyDokument wynik;
  // Editors on Windows like to start UTF-8 files with a byte-order mark.
  if (tekst.starts_with("\xEF\xBB\xBF")) {
    tekst.remove_prefix(3);
  }
  std::optional<std::string> sekcja;  // none before the first section line
  int numer = 0;
  std::size_t poczatek = 0;
  while (poczatek < tekst.size()) {
    // Line ends: LF, CR LF or CR.
    std::size_t koniec = tekst.find_first_of("\r\n", poczatek);
    std::size_t nastepny = tekst.size();
    if (koniec == std::string_view::npos) {
      koniec = tekst.size();
    } else {
      nastepny = koniec + 1;
      if (tekst[koniec] == '\r' && nastepny < tekst.size() && tekst[nastepny] == '\n') {
        ++nastepny;
      }
    }
    const std::string_view wiersz = tekst.substr(poczatek, koniec - poczatek);
    poczatek = nastepny;
    ++numer;
    const auto blad = [&] { wynik.bledne_wiersze.push_back(numer); };

    if (!text::valid_utf8(wiersz)) {
      blad();
      continue;
    }
    const std::string_view w = text::Przytnij(wiersz);
    if (w.empty() || w.front() == '#' || w.front() == ';') {
      continue;
    }
    if (w.front() == '[') {
      if (w.size() > 2 && w.back() == ']') {
        std::string nazwa(w.substr(1, w.size() - 2));
        if (wynik.dokument.ma_sekcje(nazwa)) {
          blad();  // merged into the first one
        } else {
          wynik.dokument.dodaj_sekcje(nazwa);
        }
        sekcja = std::move(nazwa);
      } else {
        // A broken section line: its keys must not slip into the section above.
        blad();
        sekcja.reset();
      }
      continue;
    }
    const std::size_t znak = w.find_first_of("=:");
    if (znak == std::string_view::npos || !sekcja) {
      blad();
      continue;
    }
    const std::string_view klucz = text::Przytnij(w.substr(0, znak));
    const std::string_view wartosc = text::Przytnij(w.substr(znak + 1));
    if (klucz.empty()) {
      blad();
      continue;
    }
    if (wynik.dokument.ma_klucz(*sekcja, klucz)) {
      blad();  // the later value wins
    }
    if (auto odczytana = odczytaj_procenty(wartosc)) {
      wynik.dokument.ustaw(*sekcja, klucz, *odczytana);
    } else {
      wynik.dokument.ustaw_surowe(*sekcja, klucz, wartosc);
    }
  }
  return wynik;
}

// ---- Start-up ----

StanUstawien UruchomUstawienia(const std::filesystem::path& katalog, ZapisUstawien zapis) {
  StanUstawien stan;
  stan.plik = katalog / nazwa_pliku_ustawien;

  std::error_code ec;
  const std::filesystem::path tabele = katalog / output::folder_tabel;
  if (!std::filesystem::exists(std::filesystem::symlink_status(tabele, ec))) {
    std::filesystem::create_directories(tabele, ec);
    if (ec) {
      dopisz_problem(stan.problem, "Nie udało się utworzyć katalogu Tabele (" + text::OpisBledu(ec.value()) +
                                       "); tabel nie będzie można zapisać do plików.");
    }
  }

  // symlink_status: a dangling link is something that exists, not a file to create through it.
  bool nie_utworzono = false;
  if (!std::filesystem::exists(std::filesystem::symlink_status(stan.plik, ec))) {
    const int fd = ::open(stan.plik.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    int numer = fd >= 0 ? text::ZapiszWszystko(fd, kNowyPlik) : errno;
    bool ok = numer == 0;
    if (fd >= 0 && ::close(fd) != 0 && ok) {
      ok = false;
      numer = errno;
    }
    if (!ok) {
      if (fd >= 0) {
        ::unlink(stan.plik.c_str());
      }
      dopisz_problem(stan.problem, "Nie udało się utworzyć pliku punktomat.ini (" + text::OpisBledu(numer) +
                                       "); przyjęto ustawienia domyślne.");
      nie_utworzono = true;
    }
  }

  const text::BajtyPliku z = CzytajPlikUstawien(stan.plik);
  if (z.blad != 0) {
    // A failed creation was reported above; nothing is there to protect.
    if (!nie_utworzono) {
      dopisz_problem(stan.problem, "Nie można odczytać pliku punktomat.ini (" + PowodNieodczytania(z, stan.plik) +
                                       "); przyjęto ustawienia domyślne.");
      // Whatever is there must not be replaced unseen.
      stan.kopia_przed_zapisem = true;
    }
  } else {
    OdczytanyDokument odczyt = CzytajDokument(z.bajty);
    stan.dokument = std::move(odczyt.dokument);
    if (!odczyt.bledne_wiersze.empty()) {
      const bool jeden = odczyt.bledne_wiersze.size() == 1;
      dopisz_problem(stan.problem, std::string("Plik punktomat.ini ma błędy w ") + (jeden ? "wierszu " : "wierszach ") +
                                       lista_wierszy(odczyt.bledne_wiersze) +
                                       ": nieczytelne wiersze pominięto, powtórzenia połączono, a brakujące ustawienia "
                                       "przyjęły wartości domyślne." +
                                       (zapis == ZapisUstawien::mozliwy
                                            ? " Przed zapisem ustawień dotychczasowy plik zostanie skopiowany do "
                                              "punktomat.ini.bak."
                                            : " Plik pozostaje bez zmian."));
      stan.kopia_przed_zapisem = true;
    }
  }

  for (const std::string_view s : sekcje_ustawien) {
    stan.dokument.dodaj_sekcje(s);
  }

  // The record starts at the defaults; a value that cannot be read leaves the
  // default in place and the document takes it too.
  for (const OpisUstawienia& o : TabelaUstawien()) {
    const std::optional<std::string> tekst = stan.dokument.pobierz(o.sekcja, o.klucz);
    if (o.liczba != nullptr) {
      if (const std::optional<Int> liczba = tekst ? text::parse_integer_text(*tekst) : std::nullopt) {
        o.liczba(stan.rekord) = *liczba;
        continue;
      }
    } else if (tekst && (o.czytelna == nullptr || o.czytelna(*tekst))) {
      o.set_text(stan.rekord, *tekst);
      continue;
    } else if (tekst) {
      dopisz_problem(stan.problem, "Plik punktomat.ini ma nieczytelną wartość " + std::string(o.klucz) +
                                       ": przyjęto wartość domyślną. Przed zapisem ustawień dotychczasowy plik "
                                       "zostanie skopiowany do punktomat.ini.bak.");
      stan.kopia_przed_zapisem = true;
    }
    stan.dokument.ustaw(o.sekcja, o.klucz, o.domyslna);
  }

  return stan;
}

// ---- Changing and saving ----

void UstawLiczbe(StanUstawien& stan, std::string_view klucz, Int wartosc) {
  const OpisUstawienia* o = ZnajdzUstawienie(klucz);
  if (o == nullptr || o->liczba == nullptr) {
    return;
  }
  o->liczba(stan.rekord) = wartosc;
  stan.dokument.ustaw(o->sekcja, o->klucz, std::to_string(wartosc));
}

void UstawTekst(StanUstawien& stan, std::string_view klucz, std::string_view wartosc) {
  const OpisUstawienia* o = ZnajdzUstawienie(klucz);
  if (o == nullptr || o->tekst == nullptr) {
    return;
  }
  o->set_text(stan.rekord, wartosc);
  stan.dokument.ustaw(o->sekcja, o->klucz, wartosc);
}

std::optional<std::string> ZapiszUstawienia(StanUstawien& stan) {
  const std::string nie_zapisano = "Nie zapisano ustawień do pliku " + stan.plik.string() + ": ";
  const std::string bez_zmian = "; poprzedni plik pozostał bez zmian.";

  // A value that the file cannot hold would come back as a broken line.
  for (const auto& s : stan.dokument.sekcje()) {
    if (ma_podzial_wiersza(s.nazwa) || !text::valid_utf8(s.nazwa)) {
      return nie_zapisano + "nazwa sekcji nie mieści się w jednym wierszu tekstu UTF-8" + bez_zmian;
    }
    for (const auto& [klucz, wartosc] : s.klucze) {
      if (ma_podzial_wiersza(klucz) || ma_podzial_wiersza(wartosc) || !text::valid_utf8(klucz) ||
          !text::valid_utf8(wartosc)) {
        return nie_zapisano + "wartość „" + klucz + "” nie mieści się w jednym wierszu tekstu UTF-8" + bez_zmian;
      }
    }
  }

  // Write through a symbolic link rather than replace the link itself.
  std::error_code ec;
  std::filesystem::path cel = stan.plik;
  if (std::filesystem::is_symlink(cel, ec)) {
    // A link to nothing (a folder not mounted, a file moved) is the user's to
    // mend; replacing the link would lose where it pointed.
    if (!std::filesystem::exists(std::filesystem::status(cel, ec))) {
      return nie_zapisano + "to dowiązanie symboliczne do pliku, którego nie ma" + bez_zmian;
    }
    const std::filesystem::path wskazany = std::filesystem::weakly_canonical(cel, ec);
    if (!ec) {
      cel = wskazany;
    }
  }
  const auto status = std::filesystem::status(cel, ec);
  if (std::filesystem::is_directory(status)) {
    return nie_zapisano + "w tym miejscu jest katalog" + bez_zmian;
  }

  if (stan.kopia_przed_zapisem && std::filesystem::exists(status)) {
    // A file that is not a settings file (a device, a pipe, a huge file) is
    // never copied nor replaced.
    const text::BajtyPliku stary = CzytajPlikUstawien(cel);
    if (stary.blad != 0) {
      return nie_zapisano + "nie udało się odczytać go, by zrobić kopię punktomat.ini.bak (" +
             PowodNieodczytania(stary, cel) + ")" + bez_zmian;
    }
    std::filesystem::path kopia = cel;
    kopia += ".bak";
    if (const int blad = text::ZapiszAtomowo(kopia.string(), stary.bajty); blad != 0) {
      return nie_zapisano + "nie udało się zrobić kopii punktomat.ini.bak (" + text::OpisBledu(blad) + ")" + bez_zmian;
    }
  }
  // The copy is of the file the user wrote; later saves must not overwrite it.
  stan.kopia_przed_zapisem = false;

  if (const int blad = text::ZapiszAtomowo(cel.string(), stan.dokument.tekst()); blad != 0) {
    return nie_zapisano + text::OpisBledu(blad) + bez_zmian;
  }
  return std::nullopt;
}

}  // namespace punktomat::app
