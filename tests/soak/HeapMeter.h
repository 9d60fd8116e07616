#pragma once

#include <cstddef>

namespace fjordpost::soak {

// How much memory the process holds now. Under AddressSanitizer the heap
// figure is the sanitizer allocator's count of bytes handed out and not yet
// freed; otherwise the C library's count of bytes in use. Both count what the
// program allocated, not what the allocator keeps in reserve.
class HeapMeter {
 public:
  static std::size_t liveHeapBytes();
  // The resident set, in bytes; 0 where it cannot be read.
  static std::size_t residentBytes();
};

}  // namespace fjordpost::soak
