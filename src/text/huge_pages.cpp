#include "text/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace punktomat::text {

void large_pages(const void* start, std::size_t bytes) {
// WebAssembly has one flat memory and no pages to ask for.
#if defined(MADV_HUGEPAGE) && !defined(__EMSCRIPTEN__)
  constexpr std::uintptr_t page = std::uintptr_t{2} << 20;
  const auto p = reinterpret_cast<std::uintptr_t>(start);
  // Only whole huge pages inside the buffer, so that no memory outside it
  // becomes resident with them.
  const std::uintptr_t from = (p + page - 1) & ~(page - 1);
  const std::uintptr_t to = (p + bytes) & ~(page - 1);
  if (bytes >= page && to > from) {
    // A refusal (no transparent huge pages here) leaves ordinary pages.
    static_cast<void>(::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE));
  }
#else
  static_cast<void>(start);
  static_cast<void>(bytes);
#endif
}

}  // namespace punktomat::text
