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
int UtworzTymczasowy(const std::string& cel, std::string& tymczasowa) {
  static constexpr char znaki[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  // The name needs to be unlikely to exist, not unpredictable (O_EXCL settles
  // a clash): the clock and the process id are enough, and far cheaper than
  // opening the system's random device for every file.
  std::uint64_t stan = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                       (static_cast<std::uint64_t>(::getpid()) << 40) ^ reinterpret_cast<std::uintptr_t>(&tymczasowa);
  const auto losuj = [&stan] {
    // splitmix64
    std::uint64_t z = (stan += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<std::size_t>((z ^ (z >> 31)) % (sizeof znaki - 1));
  };
  const std::size_t ukosnik = cel.rfind('/');
  const std::string katalog = ukosnik == std::string::npos ? std::string() : cel.substr(0, ukosnik + 1);
  for (int proba = 0; proba < 100; ++proba) {
    // A short name of its own, so a target name near the file-name limit does
    // not make the temporary name too long.
    tymczasowa = katalog;
    tymczasowa += przedrostek_tymczasowego;
    for (int k = 0; k < 8; ++k) {
      tymczasowa.push_back(znaki[losuj()]);
    }
    tymczasowa += przyrostek_tymczasowego;
    // 0666 so a new file gets the usual permissions under the umask.
    const int fd = ::open(tymczasowa.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      return fd;
    }
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

PlikAtomowy::PlikAtomowy(std::string cel) : cel_(std::move(cel)) {}

PlikAtomowy::~PlikAtomowy() { porzuc(); }

void PlikAtomowy::porzuc() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
    ::unlink(tymczasowa_.c_str());
  }
}

int PlikAtomowy::dopisz(std::string_view dane) {
  if (fd_ < 0) {
    etap_ = Etap::tworzenie;
    fd_ = UtworzTymczasowy(cel_, tymczasowa_);
    if (fd_ < 0) {
      return errno;
    }
  }
  etap_ = Etap::zapis;
  const int blad = ZapiszWszystko(fd_, dane);
  if (blad != 0) {
    porzuc();
  }
  return blad;
}

int PlikAtomowy::zatwierdz() {
  if (fd_ < 0) {
    if (const int blad = dopisz({}); blad != 0) {
      return blad;
    }
  }
  etap_ = Etap::zapis;
  int blad = 0;
  // The new file takes the old one's mode; a file the user may not write is
  // not replaced behind their back.
  struct stat st {};
  if (::stat(cel_.c_str(), &st) == 0) {
    // Mode bits for our own files, so a read-only file stays read-only even
    // for root.
    const bool zapisywalny =
        st.st_uid == ::geteuid() ? (st.st_mode & S_IWUSR) != 0 : ::access(cel_.c_str(), W_OK) == 0;
    if (!zapisywalny) {
      blad = EACCES;
    } else if (::fchmod(fd_, st.st_mode & 07777) != 0) {
      blad = errno;
    }
  }
  // Synced before the rename, so a power cut never leaves an empty file where
  // the old one was.
  if (blad == 0 && ::fsync(fd_) != 0) {
    blad = errno;
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && blad == 0) {
    blad = errno;
  }
  if (blad == 0) {
    etap_ = Etap::zamiana;
    if (std::rename(tymczasowa_.c_str(), cel_.c_str()) != 0) {
      blad = errno;
    }
  }
  if (blad != 0) {
    ::unlink(tymczasowa_.c_str());
  }
  return blad;
}

bool NazwaTymczasowego(std::string_view nazwa) {
  constexpr std::size_t dlugosc_losowej = 8;
  if (nazwa.size() != przedrostek_tymczasowego.size() + dlugosc_losowej + przyrostek_tymczasowego.size() ||
      !nazwa.starts_with(przedrostek_tymczasowego) || !nazwa.ends_with(przyrostek_tymczasowego)) {
    return false;
  }
  const std::string_view losowa = nazwa.substr(przedrostek_tymczasowego.size(), dlugosc_losowej);
  return losowa.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") == std::string_view::npos;
}

int UsunPorzuconeTymczasowe(const std::string& katalog, std::chrono::seconds wiek) {
  DIR* d = ::opendir(katalog.c_str());
  if (d == nullptr) {
    return 0;
  }
  const int fd_katalogu = ::dirfd(d);
  const auto granica = std::chrono::system_clock::now() - wiek;
  int usuniete = 0;
  while (const dirent* e = ::readdir(d)) {
    if (!NazwaTymczasowego(e->d_name)) {
      continue;
    }
    // lstat: a link of that name is not ours to follow or remove.
    struct stat st {};
    if (::fstatat(fd_katalogu, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) {
      continue;
    }
    const auto zmieniony = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::seconds(st.st_mtim.tv_sec)));
    if (zmieniony < granica && ::unlinkat(fd_katalogu, e->d_name, 0) == 0) {
      ++usuniete;
    }
  }
  ::closedir(d);
  return usuniete;
}

int ZapiszAtomowo(const std::string& cel, std::string_view dane) {
  PlikAtomowy plik(cel);
  if (const int blad = plik.dopisz(dane); blad != 0) {
    return blad;
  }
  return plik.zatwierdz();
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
    return S_ISDIR(st.st_mode) ? OpisBledu(EISDIR) : "to nie jest zwykły plik";
  }
  return {};
}

std::string OpisBledu(int numer) {
  switch (numer) {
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
      return "błąd systemu nr " + std::to_string(numer);
  }
}

}  // namespace punktomat::text
