// read_file PLIK: only reads, decodes and splits a cross table (default
// settings), so that a process doing just that can be timed beside the whole
// command-line run.

#include <cstdio>
#include <string>
#include <utility>

#include "league/settings.h"
#include "text/csv.h"
#include "text/encoding.h"
#include "text/file_bytes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("Użycie: read_file PLIK\n", stderr);
    return 1;
  }
  const punktomat::Settings u;
  // The same read and decoding as the program's reader.
  punktomat::text::FileBytes file = punktomat::text::read_file_bytes(argv[1]);
  if (file.error != 0) {
    return 2;
  }
  auto text = punktomat::text::decode(std::move(file.bytes), u.character_encoding);
  if (!text) {
    return 2;
  }
  const punktomat::text::CsvSplit split(std::move(*text), u.input_csv_separator);
  std::printf("%zu\n", split.records());
  return 0;
}
