#include "text/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "text/file_bytes.h"

namespace punktomat::text {

namespace {

// Creates a fresh temporary file beside `cel`; -1 with errno set on failure.
int create_temporary(const std::string& target, std::string& temporary) {
  static constexpr char kCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  // The name needs to be unlikely to exist, not unpredictable (O_EXCL settles
  // a clash): the clock and the process id are enough, and far cheaper than
  // opening the system's random device for every file.
  std::uint64_t state = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                       (static_cast<std::uint64_t>(::getpid()) << 40) ^ reinterpret_cast<std::uintptr_t>(&temporary);
  const auto draw = [&state] {
    // splitmix64
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<std::size_t>((z ^ (z >> 31)) % (sizeof kCharacters - 1));
  };
  const std::size_t slash = target.rfind('/');
  const std::string directory = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    // A short name of its own, so a target name near the file-name limit does
    // not make the temporary name too long.
    temporary = directory;
    temporary += kTemporaryPrefix;
    for (int k = 0; k < 8; ++k) {
      temporary.push_back(kCharacters[draw()]);
    }
    temporary += kTemporarySuffix;
    // 0666 so a new file gets the usual permissions under the umask.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      return fd;
    }
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() { abandon(); }

void AtomicFile::abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
    ::unlink(temporary_.c_str());
  }
}

int AtomicFile::append(std::string_view data) {
  if (fd_ < 0) {
    stage_ = Stage::creation;
    fd_ = create_temporary(target_, temporary_);
    if (fd_ < 0) {
      return errno;
    }
  }
  stage_ = Stage::save;
  const int error = write_all(fd_, data);
  if (error != 0) {
    abandon();
  }
  return error;
}

int AtomicFile::accept() {
  if (fd_ < 0) {
    if (const int error = append({}); error != 0) {
      return error;
    }
  }
  stage_ = Stage::save;
  int error = 0;
  // The new file takes the old one's mode; a file the user may not write is
  // not replaced behind their back.
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0) {
    // Mode bits for our own files, so a read-only file stays read-only even
    // for root.
    const bool writable =
        st.st_uid == ::geteuid() ? (st.st_mode & S_IWUSR) != 0 : ::access(target_.c_str(), W_OK) == 0;
    if (!writable) {
      error = EACCES;
    } else if (::fchmod(fd_, st.st_mode & 07777) != 0) {
      error = errno;
    }
  }
  // Synced before the rename, so a power cut never leaves an empty file where
  // the old one was.
  if (error == 0 && ::fsync(fd_) != 0) {
    error = errno;
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && error == 0) {
    error = errno;
  }
  if (error == 0) {
    stage_ = Stage::swap;
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
      error = errno;
    }
  }
  if (error != 0) {
    ::unlink(temporary_.c_str());
  }
  return error;
}

bool temporary_name(std::string_view name) {
  constexpr std::size_t draw_length = 8;
  if (name.size() != kTemporaryPrefix.size() + draw_length + kTemporarySuffix.size() ||
      !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) {
    return false;
  }
  const std::string_view random_value = name.substr(kTemporaryPrefix.size(), draw_length);
  return random_value.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") == std::string_view::npos;
}

int remove_abandoned_temporaries(const std::string& directory, std::chrono::seconds age) {
  DIR* d = ::opendir(directory.c_str());
  if (d == nullptr) {
    return 0;
  }
  const int directory_fd = ::dirfd(d);
  const auto limit = std::chrono::system_clock::now() - age;
  int removed = 0;
  while (const dirent* e = ::readdir(d)) {
    if (!temporary_name(e->d_name)) {
      continue;
    }
    // lstat: a link of that name is not ours to follow or remove.
    struct stat st {};
    if (::fstatat(directory_fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) {
      continue;
    }
    const auto changed = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::seconds(st.st_mtim.tv_sec)));
    if (changed < limit && ::unlinkat(directory_fd, e->d_name, 0) == 0) {
      ++removed;
    }
  }
  ::closedir(d);
  return removed;
}

int write_atomically(const std::string& target, std::string_view data) {
  AtomicFile file(target);
  if (const int error = file.append(data); error != 0) {
    return error;
  }
  return file.accept();
}

std::string export_target_refusal(const std::string& target) {
  if (target == "-") {
    return "nazwa \"-\" nie oznacza tu standardowego wyjścia; plik o tej nazwie to \"./-\"";
  }
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) {
    return {};  // absent, or a folder that cannot be reached: the write says why
  }
  if (S_ISLNK(st.st_mode)) {
    return "to dowiązanie symboliczne; plik nie zostanie zapisany przez dowiązanie, podaj ścieżkę, na którą ono "
           "wskazuje";
  }
  if (!S_ISREG(st.st_mode)) {
    return S_ISDIR(st.st_mode) ? error_description(EISDIR) : "to nie jest zwykły plik";
  }
  return {};
}

std::string error_description(int number) {
  switch (number) {
    case EACCES:
    case EPERM:
      return "brak uprawnień";
    case EROFS:
      return "system plików jest tylko do odczytu";
    case ENOSPC:
    case EDQUOT:
      return "brak miejsca na dysku";
    case EISDIR:
      return "w tym miejscu jest katalog";
    case ENOENT:
    case ENOTDIR:
      return "brak katalogu";
    case ENAMETOOLONG:
      return "za długa nazwa pliku";
    case EIO:
      return "błąd wejścia-wyjścia";
    case EPIPE:
      return "odbiorca danych zakończył odczyt";
    case ELOOP:
      return "zbyt wiele dowiązań symbolicznych";
    default:
      return "błąd systemu nr " + std::to_string(number);
  }
}

}  // namespace punktomat::text
