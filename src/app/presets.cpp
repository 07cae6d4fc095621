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

bool SekcjaRegulaminu(std::string_view sekcja) { return sekcja == sekcje_ustawien[0] || sekcja == sekcje_ustawien[1]; }

bool MaRegulaminy(const std::filesystem::path& katalog) {
  std::error_code ec;
  return std::filesystem::is_directory(katalog, ec);
}

// The value the preset gives a setting, as the file writes it; nullopt when
// it gives one that cannot be read.
std::optional<std::string> WartoscZRegulaminu(const Regulamin& r, const OpisUstawienia& o) {
  const std::optional<std::string> tekst = r.dokument.pobierz(o.sekcja, o.klucz);
  if (!tekst) {
    return std::string(o.domyslna);
  }
  if (o.liczba != nullptr) {
    return text::parse_integer_text(*tekst) ? tekst : std::nullopt;
  }
  return o.czytelna == nullptr || o.czytelna(*tekst) ? tekst : std::nullopt;
}

}  // namespace

std::filesystem::path KatalogRegulaminow() {
  std::error_code ec;
  const std::filesystem::path ja = std::filesystem::read_symlink("/proc/self/exe", ec);
  const auto [koniec, _] = std::mismatch(build_folder.begin(), build_folder.end(), ja.native().begin(), ja.native().end());
  const bool w_budowie = !ec && koniec == build_folder.end() && ja.native().size() > build_folder.size() &&
                         ja.native()[build_folder.size()] == '/';
  if (!ec && !w_budowie) {
    for (const std::string_view wzgledna : {regulaminy_obok_programu, regulaminy_obok_okna}) {
      const std::filesystem::path katalog = (ja.parent_path() / wzgledna).lexically_normal();
      if (MaRegulaminy(katalog)) {
        return katalog;
      }
    }
  }
  return std::filesystem::path(regulaminy_zrodlowe);
}

bool trusted_preset_entry(unsigned mode, unsigned owner, unsigned user) {
  return (owner == user || owner == 0) && (mode & (S_IWGRP | S_IWOTH)) == 0;
}

PresetsRead ReadPresets(const std::filesystem::path& katalog) {
  PresetsRead wynik;
  const auto shown = [](const std::filesystem::path& p) { return text::NazwaDoPokazania(p.string()); };
  const auto trusted = [](const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && trusted_preset_entry(st.st_mode, st.st_uid, ::geteuid());
  };
  if (MaRegulaminy(katalog) && !trusted(katalog)) {
    wynik.problems.push_back("Pominięto katalog regulaminów " + shown(katalog) +
                             ": mogą go zmieniać inni użytkownicy.");
    return wynik;
  }
  std::error_code ec;
  std::vector<std::filesystem::path> pliki;
  for (std::filesystem::directory_iterator it(katalog, ec), koniec; !ec && it != koniec; it.increment(ec)) {
    if (it->path().extension() == ".ini") {
      pliki.push_back(it->path());
    }
  }
  std::sort(pliki.begin(), pliki.end());
  std::vector<Regulamin> wszystkie;
  for (const std::filesystem::path& plik : pliki) {
    if (!trusted(plik)) {
      wynik.problems.push_back("Pominięto regulamin " + shown(plik) + ": mogą go zmieniać inni użytkownicy.");
      continue;
    }
    const text::BajtyPliku z = text::CzytajPlik(plik, kLargestPresetFile + 1);
    if (z.blad != 0) {
      wynik.problems.push_back("Pominięto regulamin " + shown(plik) + ": nie można go odczytać (" +
                               text::OpisBledu(z.blad) + ").");
      continue;
    }
    if (z.bajty.size() > kLargestPresetFile) {
      wynik.problems.push_back("Pominięto regulamin " + shown(plik) + ": plik jest zbyt duży (regulamin ma do " +
                               std::to_string(kLargestPresetFile / 1024) + " KiB).");
      continue;
    }
    Regulamin r;
    r.dokument = CzytajDokument(z.bajty).dokument;
    r.plik = plik;
    const auto pole = [&](std::string_view klucz) {
      return r.dokument.pobierz(sekcja_regulaminu, klucz).value_or(std::string());
    };
    r.id = pole("id");
    r.nazwa = pole("nazwa");
    r.obowiazuje = pole("obowiazuje");
    r.zrodlo = pole("zrodlo");
    r.uwagi = pole("uwagi");
    if (r.id.empty()) {
      wynik.problems.push_back("Pominięto regulamin " + shown(plik) + ": nie ma id w sekcji [" +
                               std::string(sekcja_regulaminu) + "].");
      continue;
    }
    wszystkie.push_back(std::move(r));
  }
  std::stable_sort(wszystkie.begin(), wszystkie.end(), [](const Regulamin& a, const Regulamin& b) { return a.id < b.id; });
  // An id that two files give names neither: which one is meant cannot be told.
  for (std::size_t i = 0; i < wszystkie.size();) {
    std::size_t j = i + 1;
    while (j < wszystkie.size() && wszystkie[j].id == wszystkie[i].id) {
      ++j;
    }
    if (j - i == 1) {
      wynik.presets.push_back(std::move(wszystkie[i]));
    } else {
      std::string nazwy;
      for (std::size_t k = i; k < j; ++k) {
        nazwy += (k == i ? "" : ", ") + shown(wszystkie[k].plik);
      }
      wynik.problems.push_back("Pominięto regulamin " + text::NazwaDoPokazania(wszystkie[i].id) +
                               ": to samo id mają pliki " + nazwy + ".");
    }
    i = j;
  }
  return wynik;
}

std::vector<Regulamin> WczytajRegulaminy(const std::filesystem::path& katalog) {
  return ReadPresets(katalog).presets;
}

const Regulamin* ZnajdzRegulamin(const std::vector<Regulamin>& regulaminy, std::string_view id) {
  const auto it =
      std::find_if(regulaminy.begin(), regulaminy.end(), [&](const Regulamin& r) { return r.id == id; });
  return it == regulaminy.end() ? nullptr : &*it;
}

std::vector<std::string> ZastosujRegulamin(const Regulamin& r, Ustawienia& u) {
  std::vector<std::string> nieczytelne;
  for (const OpisUstawienia& o : TabelaUstawien()) {
    if (!SekcjaRegulaminu(o.sekcja) || o.klucz == "regulamin") {
      continue;
    }
    std::optional<std::string> wartosc = WartoscZRegulaminu(r, o);
    if (!wartosc) {
      nieczytelne.emplace_back(o.klucz);
      wartosc = std::string(o.domyslna);
    }
    if (o.liczba != nullptr) {
      o.liczba(u) = *text::parse_integer_text(*wartosc);
    } else {
      o.set_text(u, *wartosc);
    }
  }
  u.regulamin = r.id;
  return nieczytelne;
}

bool ZgodnyZRegulaminem(const Regulamin& r, const Ustawienia& u) {
  Ustawienia wzor = u;
  ZastosujRegulamin(r, wzor);
  Ustawienia kopia = u;
  for (const OpisUstawienia& o : TabelaUstawien()) {
    if (!SekcjaRegulaminu(o.sekcja) || o.klucz == "regulamin") {
      continue;
    }
    if (o.klucz == "kolejnosc_kryteriow") {
      // Two lists that give the same order are the same choice.
      if (wzor.kolejnosc_kryteriow.full() != kopia.kolejnosc_kryteriow.full()) {
        return false;
      }
      continue;
    }
    if (o.klucz == "kolejnosc_minitabeli") {
      if (wzor.head_to_head_order.full() != kopia.head_to_head_order.full()) {
        return false;
      }
      continue;
    }
    if (o.liczba != nullptr ? o.liczba(wzor) != o.liczba(kopia) : o.tekst(wzor) != o.tekst(kopia)) {
      return false;
    }
  }
  return true;
}

}  // namespace punktomat::app
