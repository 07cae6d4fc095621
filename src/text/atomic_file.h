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
inline constexpr std::string_view kTemporaryPrefix = ".punktomat-";
inline constexpr std::string_view kTemporarySuffix = ".tmp";

class AtomicFile {
 public:
  // Where a failure happened, for the caller's message.
  enum class Stage { creation, save, swap };

  explicit AtomicFile(std::string target);
  ~AtomicFile();  // an unfinished temporary file is removed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Appends bytes, creating the temporary file on first use. errno, 0 on success.
  int append(std::string_view data);
  // Puts the file in place (an empty file when nothing was appended). errno, 0 on success.
  int accept();
  Stage stage() const { return stage_; }

 private:
  void abandon();

  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  Stage stage_ = Stage::creation;
};

// Whether a file name has the temporary files' form: ".punktomat-" + eight
// of a-z0-9 + ".tmp". ".punktomat-ab12cd34.tmp" -> true, ".punktomat-x.tmp" -> false.
bool temporary_name(std::string_view name);

// A killed run leaves its temporary file behind. Removes from `katalog` the
// regular files whose names have the temporary form and that were last
// changed more than `wiek` ago (a run still writing one is younger); nothing
// else is touched. Returns how many were removed.
int remove_abandoned_temporaries(const std::string& directory, std::chrono::seconds age);
inline constexpr std::chrono::seconds kAbandonedAge{5 * 60};

// The whole content at once. errno, 0 on success.
int write_atomically(const std::string& target, std::string_view data);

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
std::string error_description(int number);

}  // namespace punktomat::text
