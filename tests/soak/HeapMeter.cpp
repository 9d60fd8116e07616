#include "tests/soak/HeapMeter.h"

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
#define FJORDPOST_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FJORDPOST_SOAK_ASAN 1
#endif
#endif

#if defined(FJORDPOST_SOAK_ASAN)
// The sanitizer runtime's own count; declared here because not every
// compiler installs the sanitizer headers.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace fjordpost::soak {

std::size_t HeapMeter::liveHeapBytes() {
#if defined(FJORDPOST_SOAK_ASAN)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

std::size_t HeapMeter::residentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  std::size_t resident = 0;
  if (!(statm >> pages >> resident)) {
    return 0;
  }
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace fjordpost::soak
