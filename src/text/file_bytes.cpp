#include "text/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "text/huge_pages.h"

namespace punktomat::text {

FileBytes read_file_bytes(const std::string& path, std::size_t limit) {
  FileBytes result;
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer forever.
  // It changes nothing for a regular file, the only kind read further.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.error = errno;
    return result;
  }
  result.open = true;
  // The descriptor is checked, not the path: what was opened is what is read.
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    result.error = errno;
    ::close(fd);
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    result.error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    result.not_regular_file = true;
    ::close(fd);
    return result;
  }
  constexpr std::size_t block = std::size_t{1} << 16;
  // One byte more than the file's size, so its end is seen without growing.
  const std::size_t expected = static_cast<std::size_t>(
      std::min<std::uintmax_t>(static_cast<std::uintmax_t>(st.st_size) + 1, static_cast<std::uintmax_t>(limit)));
  std::string& bytes = result.bytes;
  bytes.reserve(std::min(expected, limit));
  large_pages(bytes);
  bytes.resize(std::min(expected, limit));
  std::size_t have = 0;
  while (have < limit) {
    // A file that grows while it is read gets further blocks.
    if (have == bytes.size()) {
      bytes.resize(have + std::min(block, limit - have));
    }
    const ssize_t k = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (k < 0 && errno == EINTR) {
      continue;
    }
    if (k < 0) {
      result.error = errno;
      break;
    }
    if (k == 0) {
      break;
    }
    have += static_cast<std::size_t>(k);
  }
  ::close(fd);
  bytes.resize(result.error == 0 ? have : 0);
  return result;
}

int write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t k = ::write(fd, data.data(), data.size());
    if (k < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    data.remove_prefix(static_cast<std::size_t>(k));
  }
  return 0;
}

}  // namespace punktomat::text
