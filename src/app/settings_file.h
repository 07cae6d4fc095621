#pragma once

// The settings document (the image of punktomat.ini), start-up and the save at exit.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/settings.h"

namespace punktomat::app {

// Ordered sections of ordered key/value pairs. Keys are matched without
// regard to case and kept in lower case; section names are matched exactly.
// Values are held as they read ("%%" already turned into "%").
class DokumentUstawien {
 public:
  struct Sekcja {
    std::string nazwa;
    std::vector<std::pair<std::string, std::string>> klucze;
  };

  std::optional<std::string> pobierz(std::string_view sekcja, std::string_view klucz) const;
  // Replaces in place, or appends to the section (created at the end if missing).
  void ustaw(std::string_view sekcja, std::string_view klucz, std::string_view wartosc);
  bool ma_sekcje(std::string_view sekcja) const;
  void dodaj_sekcje(std::string_view sekcja);
  const std::vector<Sekcja>& sekcje() const { return sekcje_; }

  // The file's text: "[section]", "key = value" lines, an empty line after each
  // section; each "%" written as "%%".
  std::string tekst() const;

 private:
  std::vector<Sekcja> sekcje_;
};

// The record, its document and what start-up had to say about the file.
struct StanUstawien {
  Ustawienia rekord;
  DokumentUstawien dokument;
  std::filesystem::path plik;  // the punktomat.ini in use
  // One Polish message when the file broke the format or could not be read;
  // empty when all was well.
  std::string problem;
  // Set when the file held something that a save would drop: copy it to
  // punktomat.ini.bak before the first save.
  bool kopia_przed_zapisem = false;
};

// Start-up in `katalog` (the working directory): creates "Tabele" and
// punktomat.ini when missing, reads, repairs, derives the output encoding.
StanUstawien UruchomUstawienia(const std::filesystem::path& katalog);

// Changing a setting: the record field and at once the document.
// Integer and flag keys (any of the 42, "_dla_2"/"_dla_3" included).
void UstawLiczbe(StanUstawien& stan, std::string_view klucz, Int wartosc);
// Text keys: separator_wyniku, oznaczenie_walkowera,
// separator_danych_w_pliku_csv_z_danymi, kodowanie_znakow.
void UstawTekst(StanUstawien& stan, std::string_view klucz, std::string_view wartosc);

// Atomic save to `stan.plik`; an error message in Polish on failure.
std::optional<std::string> ZapiszUstawienia(StanUstawien& stan);

}  // namespace punktomat::app
