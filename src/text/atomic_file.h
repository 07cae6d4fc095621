#pragma once

// The one way files are replaced: bytes go to a temporary file beside the
// target, which is synced and renamed over the target at the end, so the
// target is always either the old file or the complete new one (kills, full
// disks and two runs at once included). The new file keeps the old one's mode;
// a new name gets the usual mode under the umask.

#include <chrono>
#include <string>
#include <string_view>

namespace punktomat::text {

// Temporary files are ".punktomat-XXXXXXXX.tmp" in the target's folder; only
// names of this form are ever cleaned up.
inline constexpr std::string_view przedrostek_tymczasowego = ".punktomat-";
inline constexpr std::string_view przyrostek_tymczasowego = ".tmp";

class PlikAtomowy {
 public:
  // Where a failure happened, for the caller's message.
  enum class Etap { tworzenie, zapis, zamiana };

  explicit PlikAtomowy(std::string cel);
  ~PlikAtomowy();  // an unfinished temporary file is removed
  PlikAtomowy(const PlikAtomowy&) = delete;
  PlikAtomowy& operator=(const PlikAtomowy&) = delete;

  // Appends bytes, creating the temporary file on first use. errno, 0 on success.
  int dopisz(std::string_view dane);
  // Puts the file in place (an empty file when nothing was appended). errno, 0 on success.
  int zatwierdz();
  Etap etap() const { return etap_; }

 private:
  void porzuc();

  std::string cel_;
  std::string tymczasowa_;
  int fd_ = -1;
  Etap etap_ = Etap::tworzenie;
};

// Whether a file name has the temporary files' form: ".punktomat-" + eight
// of a-z0-9 + ".tmp". ".punktomat-ab12cd34.tmp" -> true, ".punktomat-x.tmp" -> false.
bool NazwaTymczasowego(std::string_view nazwa);

// A killed run leaves its temporary file behind. Removes from `katalog` the
// regular files whose names have the temporary form and that were last
// changed more than `wiek` ago (a run still writing one is younger); nothing
// else is touched. Returns how many were removed.
int UsunPorzuconeTymczasowe(const std::string& katalog, std::chrono::seconds wiek);
inline constexpr std::chrono::seconds wiek_porzuconego{5 * 60};

// The whole content at once. errno, 0 on success.
int ZapiszAtomowo(const std::string& cel, std::string_view dane);

// Why a file the user named for an export (the PDF, the image) may not be
// written at `target`, "" when it may: it is absent or a regular file. The
// file is then replaced like the table files, never written through: a
// device, a pipe or a folder is refused, and so is a symbolic link at the
// last component, in any folder (one planted in a shared folder would send
// the file over whatever it points to; writing to the link's target is one
// path away for a user who means it). "-" is refused as a name: it is not
// standard output here. "/dev/full" -> "to nie jest zwykły plik".
std::string export_target_refusal(const std::string& target);

// A system error in the user's words: EACCES -> "brak uprawnień".
std::string OpisBledu(int numer);

}  // namespace punktomat::text
