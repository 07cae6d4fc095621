#pragma once

// Large buffers backed by huge pages where the system allows it.

#include <cstddef>

namespace punktomat::text {

// Asks the kernel to back the whole 2 MiB pages inside [poczatek, +bajty) with
// huge pages when they are first touched. Call it on a buffer before filling
// it: a fresh 4 KiB page costs a fault on first touch, and on some virtual
// machines each fault costs tens of microseconds, which for the buffers of a
// large league (tens of MiB) outweighs the work done in them. Only a hint:
// small buffers, other systems and refusals change nothing.
void large_pages(const void* start, std::size_t bytes);

// The same for the reserved storage of a vector or string (its capacity).
template <class Container>
void large_pages(const Container& k) {
  large_pages(k.data(), k.capacity() * sizeof(*k.data()));
}

}  // namespace punktomat::text
