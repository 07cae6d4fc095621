#pragma once

// Whole-file reads and complete writes on plain descriptors, with the errno of
// a failure for the caller's own message: the league file, the settings file
// and the table files all go through these.

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace punktomat::text {

struct FileBytes {
  std::string bytes;     // empty after a failure
  int error = 0;          // errno of the failure, 0 when all was read
  bool open = false;  // false when the failure was opening the file
  // Set (with `blad` EINVAL, or EISDIR for a folder) when the path opened to
  // something other than a regular file: a device, a pipe, a socket.
  bool not_regular_file = false;
};

// The bytes of the regular file at `sciezka`, at most `limit` of them (the
// rest stays unread, so an oversized file costs no more than the limit). The
// path is opened without blocking and the open descriptor checked, so a pipe
// or a device swapped in at any moment is refused, never waited on or read
// without end. Read straight into one string sized from the file: no stream
// buffer, no string grown to twice the file.
FileBytes read_file_bytes(const std::string& path, std::size_t limit = std::numeric_limits<std::size_t>::max());

// Writes all of `dane`, resuming after interrupted or short writes. Returns
// errno, 0 on success.
int write_all(int fd, std::string_view data);

}  // namespace punktomat::text
