// The kept tables read back from bytes the window program was handed: never
// a crash, whatever the bytes; what is accepted is written back the same way
// again and can be published.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "common.h"
#include "output/html_page.h"
#include "output/table_set_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The magic line leads every input, so the fuzzer spends its time past it.
  std::string bytes = "punktomat-tabele 2\n";
  bytes.append(reinterpret_cast<const char*>(data), size);
  const std::optional<punktomat::output::TableSet> set = punktomat::output::table_set_from_bytes(bytes);
  if (!set) {
    return 0;
  }
  const std::string again = punktomat::output::table_set_bytes(*set);
  const std::optional<punktomat::output::TableSet> second = punktomat::output::table_set_from_bytes(again);
  PUNKTOMAT_CHECK(second.has_value());
  PUNKTOMAT_CHECK(punktomat::output::table_set_bytes(*second) == again);
  PUNKTOMAT_CHECK(punktomat::output::html_page(*second, punktomat::output::PageTables::all, true) ==
                  punktomat::output::html_page(*set, punktomat::output::PageTables::all, true));
  return 0;
}
