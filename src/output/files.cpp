#include "output/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "league/encoding.h"
#include "league/file_bytes.h"

namespace punktomat::output {

namespace {

std::string opis_bledu(int err) { return std::strerror(err); }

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
    if (!league::encode(znak, kodowanie)) {
      char kod[16];
      std::snprintf(kod, sizeof kod, "U+%04X", static_cast<unsigned>(cp));
      return "znak \"" + std::string(znak) + "\" (" + kod + ") w wierszu " + std::to_string(linia) +
             " nie ma kodu w kodowaniu " + std::string(kodowanie);
    }
  }
  return "tekstu nie da się zakodować w kodowaniu " + std::string(kodowanie);
}

// Creates a fresh temporary file beside the target; -1 with err set on failure.
int utworz_tymczasowy(const std::string& sciezka, std::string& tymczasowa, int& err) {
  static constexpr char znaki[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  // The name needs to be unlikely to exist, not unpredictable (O_EXCL settles
  // a clash): the clock and the process id are enough, and far cheaper than
  // opening the system's random device for every file.
  std::uint64_t stan = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                       (static_cast<std::uint64_t>(::getpid()) << 40) ^ reinterpret_cast<std::uintptr_t>(&tymczasowa);
  const auto dist = [&stan] {
    // splitmix64
    std::uint64_t z = (stan += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<std::size_t>((z ^ (z >> 31)) % (sizeof znaki - 1));
  };
  const std::size_t ukosnik = sciezka.rfind('/');
  const std::string katalog = ukosnik == std::string::npos ? std::string() : sciezka.substr(0, ukosnik + 1);
  for (int proba = 0; proba < 100; ++proba) {
    // A short name of its own, so a league name near the file-name limit does
    // not make the temporary name too long.
    tymczasowa = katalog + ".punktomat-";
    for (int k = 0; k < 8; ++k) {
      tymczasowa.push_back(znaki[dist()]);
    }
    tymczasowa += ".tmp";
    // 0666 so the finished file gets the usual permissions under the umask.
    int fd = ::open(tymczasowa.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      return fd;
    }
    if (errno != EEXIST) {
      err = errno;
      return -1;
    }
  }
  err = EEXIST;
  return -1;
}

}  // namespace

std::string sciezka_pliku(std::string_view liga, std::string_view rodzaj, std::string_view rozszerzenie) {
  std::string s(folder_dla_zapisu_wyniku);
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
constexpr std::size_t wielkosc_porcji = std::size_t{1} << 13;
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
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
    ::unlink(tymczasowa_.c_str());
  }
  std::string().swap(tresc_);
}

bool PlikWynikowy::zawiedz(std::string_view opis) {
  blad_ = sciezka_ + ": " + std::string(opis);
  porzuc();
  return false;
}

bool PlikWynikowy::wyslij() {
  if (!league::canonical_encoding(kodowanie_)) {
    return zawiedz("nieznane kodowanie " + kodowanie_);
  }
  // UTF-8 output is the collected text itself; other encodings convert it.
  const std::optional<std::string_view> poczatek_utf8 = league::utf8_file_start(kodowanie_);
  std::optional<std::string> bajty;
  if (poczatek_utf8 ? !league::valid_utf8(tresc_) : !(bajty = league::encode(tresc_, kodowanie_))) {
    return zawiedz(pierwszy_niekodowalny(tresc_, kodowanie_, wyslane_wiersze_));
  }
  std::string_view dane = bajty ? std::string_view(*bajty) : std::string_view(tresc_);
  int err = 0;
  const bool pierwsza = fd_ < 0;
  if (pierwsza) {
    fd_ = utworz_tymczasowy(sciezka_, tymczasowa_, err);
    if (fd_ < 0) {
      return zawiedz("nie można utworzyć pliku tymczasowego: " + opis_bledu(err));
    }
    if (poczatek_utf8) {
      err = league::ZapiszWszystko(fd_, *poczatek_utf8);
    }
  } else if (!poczatek_utf8) {
    // The encoder starts every piece with the byte-order mark; only the file's start keeps it.
    if (const std::optional<std::string> bom = league::encode("", kodowanie_);
        bom && !bom->empty() && dane.starts_with(*bom)) {
      dane.remove_prefix(bom->size());
    }
  }
  if (err == 0) {
    err = league::ZapiszWszystko(fd_, dane);
  }
  if (err != 0) {
    return zawiedz("błąd zapisu: " + opis_bledu(err));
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

  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tymczasowa_.c_str());
    blad_ = sciezka_ + ": błąd zapisu: " + opis_bledu(err);
    return false;
  }
  if (std::rename(tymczasowa_.c_str(), sciezka_.c_str()) != 0) {
    const int err = errno;
    ::unlink(tymczasowa_.c_str());
    blad_ = sciezka_ + ": nie można zastąpić pliku: " + opis_bledu(err);
    return false;
  }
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

WyjscieTabeli::WyjscieTabeli(const Ustawienia& u, std::string_view rodzaj, Sink& pane) : pane_(pane) {
  if (wlaczone(u.zapis_wyniku_do_pliku_txt)) {
    txt_.emplace(sciezka_pliku(u.liga, rodzaj, "txt"), u.kodowanie_znakow_wynikowe);
  }
  if (wlaczone(u.zapis_wyniku_do_pliku_csv)) {
    csv_.emplace(sciezka_pliku(u.liga, rodzaj, "csv"), u.kodowanie_znakow_wynikowe);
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
