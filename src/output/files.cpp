#include "output/files.h"


#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "text/encoding.h"
#include "text/atomic_file.h"

namespace punktomat::output {

namespace {

// Decodes one code point starting at s[i]; advances i. Input is our own UTF-8.
char32_t nastepny_znak(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 3 ? (b & 0x07) : extra == 2 ? (b & 0x0F) : extra == 1 ? (b & 0x1F) : b;
  for (int k = 0; k < extra && i < s.size(); ++k) {
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

// Names the first character of the text that the encoding cannot represent,
// so the user learns which team name or head to change. Each distinct
// character is tried once.
std::string pierwszy_niekodowalny(std::string_view tekst, std::string_view kodowanie,
                                  std::size_t wczesniejsze_wiersze) {
  std::set<char32_t> sprawdzone;
  std::size_t linia = wczesniejsze_wiersze + 1;
  std::size_t i = 0;
  while (i < tekst.size()) {
    std::size_t start = i;
    char32_t cp = nastepny_znak(tekst, i);
    if (cp == U'\n') {
      ++linia;
      continue;
    }
    if (cp < 0x80 || !sprawdzone.insert(cp).second) {
      continue;
    }
    std::string_view znak = tekst.substr(start, i - start);
    if (!text::encode(znak, kodowanie)) {
      char kod[16];
      std::snprintf(kod, sizeof kod, "U+%04X", static_cast<unsigned>(cp));
      return "znak \"" + std::string(znak) + "\" (" + kod + ") w wierszu " + std::to_string(linia) +
             " nie ma kodu w kodowaniu " + std::string(kodowanie);
    }
  }
  return "tekstu nie da się zakodować w kodowaniu " + std::string(kodowanie);
}

std::string opis_bledu_pliku(const text::PlikAtomowy& plik, int err) {
  switch (plik.etap()) {
    case text::PlikAtomowy::Etap::tworzenie:
      return "nie można utworzyć pliku tymczasowego: " + text::OpisBledu(err);
    case text::PlikAtomowy::Etap::zapis:
      return "błąd zapisu: " + text::OpisBledu(err);
    case text::PlikAtomowy::Etap::zamiana:
      break;
  }
  return "nie można zastąpić pliku: " + text::OpisBledu(err);
}

}  // namespace

std::string tables_folder_refusal(unsigned mode, unsigned owner, unsigned user) {
  const std::string name(folder_tabel);
  if (S_ISLNK(mode)) {
    return "Katalog " + name + " jest dowiązaniem symbolicznym, więc pliki tabel mogłyby trafić w dowolne miejsce. "
           "Zastąp go zwykłym katalogiem.";
  }
  if (owner != user && owner != 0) {
    return "Katalog " + name + " należy do innego użytkownika, który mógłby podmienić zapisane w nim pliki. "
           "Utwórz własny katalog " + name + ".";
  }
  return {};
}

std::string tables_folder_refusal(const std::string& folder) {
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) {
    return {};
  }
  return tables_folder_refusal(st.st_mode, st.st_uid, ::geteuid());
}

std::string sciezka_pliku(std::string_view liga, std::string_view rodzaj, std::string_view rozszerzenie) {
  std::string s("./");
  s.append(folder_tabel);
  s.push_back('/');
  s.append(liga);
  s.push_back('_');
  s.append(rodzaj);
  s.push_back('.');
  s.append(rozszerzenie);
  return s;
}

PlikWynikowy::PlikWynikowy(std::string sciezka, std::string kodowanie)
    : sciezka_(std::move(sciezka)), kodowanie_(std::move(kodowanie)) {}

PlikWynikowy::~PlikWynikowy() { porzuc(); }

namespace {
// Lines are collected up to this size, then encoded and written out: small
// enough to leave the peak memory to the league itself, large enough that the
// writes and the per-piece encoder set-up cost nothing that shows.
constexpr std::size_t wielkosc_porcji = std::size_t{1} << 16;
}  // namespace

void PlikWynikowy::line(std::string_view utf8) {
  if (zamkniety_ || !blad_.empty()) {
    return;
  }
  // One piece's worth up front, sent before a line would outgrow it, so the
  // buffer never reallocates (only a single longer line enlarges it).
  if (tresc_.capacity() < wielkosc_porcji) {
    tresc_.reserve(wielkosc_porcji);
  }
  if (!tresc_.empty() && tresc_.size() + utf8.size() + 1 > tresc_.capacity() && !wyslij()) {
    return;
  }
  tresc_.append(utf8);
  tresc_.push_back('\n');
}

void PlikWynikowy::porzuc() {
  plik_.reset();
  std::string().swap(tresc_);
}

bool PlikWynikowy::zawiedz(std::string_view opis) {
  blad_ = sciezka_ + ": " + std::string(opis);
  porzuc();
  return false;
}

bool PlikWynikowy::wyslij() {
  if (!text::canonical_encoding(kodowanie_)) {
    return zawiedz("nieznane kodowanie " + kodowanie_);
  }
  // UTF-8 output is the collected text itself; other encodings convert it.
  const std::optional<std::string_view> poczatek_utf8 = text::utf8_file_start(kodowanie_);
  std::optional<std::string> bajty;
  if (poczatek_utf8 ? !text::valid_utf8(tresc_) : !(bajty = text::encode(tresc_, kodowanie_))) {
    return zawiedz(pierwszy_niekodowalny(tresc_, kodowanie_, wyslane_wiersze_));
  }
  std::string_view dane = bajty ? std::string_view(*bajty) : std::string_view(tresc_);
  int err = 0;
  if (!plik_) {
    plik_.emplace(sciezka_);
    if (poczatek_utf8) {
      err = plik_->dopisz(*poczatek_utf8);
    }
  } else if (!poczatek_utf8) {
    // The encoder starts every piece with the byte-order mark; only the file's start keeps it.
    if (const std::optional<std::string> bom = text::encode("", kodowanie_);
        bom && !bom->empty() && dane.starts_with(*bom)) {
      dane.remove_prefix(bom->size());
    }
  }
  if (err == 0) {
    err = plik_->dopisz(dane);
  }
  if (err != 0) {
    return zawiedz(opis_bledu_pliku(*plik_, err));
  }
  wyslane_wiersze_ += static_cast<std::size_t>(std::count(tresc_.begin(), tresc_.end(), '\n'));
  tresc_.clear();
  return true;
}

bool PlikWynikowy::zamknij() {
  if (zamkniety_) {
    return blad_.empty();
  }
  zamkniety_ = true;
  if (!blad_.empty() || !wyslij()) {
    return false;
  }
  std::string().swap(tresc_);
  if (const int err = plik_->zatwierdz(); err != 0) {
    blad_ = sciezka_ + ": " + opis_bledu_pliku(*plik_, err);
    plik_.reset();
    return false;
  }
  plik_.reset();
  return true;
}

bool zamknij_pliki(std::vector<PlikWynikowy*> pliki, Sink& pane) {
  bool ok = true;
  for (PlikWynikowy* plik : pliki) {
    if (plik == nullptr || plik->zamknij()) {
      continue;
    }
    ok = false;
    pane.line("Nie można zapisać pliku " + plik->sciezka() + ".");
    pane.detail(plik->blad());
  }
  return ok;
}

bool write_whole_file(const std::string& path, std::string_view text, Sink& pane) {
  PlikWynikowy plik(path, "utf-8");
  // The file takes lines; the text ends with a line break, so none is added.
  while (!text.empty()) {
    const auto koniec = text.find('\n');
    plik.line(text.substr(0, koniec));
    text.remove_prefix(koniec == std::string_view::npos ? text.size() : koniec + 1);
  }
  return zamknij_pliki({&plik}, pane);
}

WyjscieTabeli::WyjscieTabeli(const Ustawienia& u, std::string_view liga, std::string_view rodzaj, Sink& pane)
    : pane_(pane) {
  if (wlaczone(u.zapis_wyniku_do_pliku_txt)) {
    txt_.emplace(sciezka_pliku(liga, rodzaj, "txt"), KodowanieWynikowe(u));
  }
  if (wlaczone(u.zapis_wyniku_do_pliku_csv)) {
    csv_.emplace(sciezka_pliku(liga, rodzaj, "csv"), KodowanieWynikowe(u));
  }
}

void WyjscieTabeli::tekst(std::string_view linia) {
  pane_.line(linia);
  if (txt_) {
    txt_->line(linia);
  }
}

void WyjscieTabeli::csv(std::string_view rekord) {
  if (csv_) {
    csv_->line(rekord);
  }
}

bool WyjscieTabeli::zamknij() { return zamknij_pliki({txt_ ? &*txt_ : nullptr, csv_ ? &*csv_ : nullptr}, pane_); }

}  // namespace punktomat::output
