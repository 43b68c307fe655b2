#include "engine/core/memory.hpp"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::memory {

void return_large_blocks_at_once() {
#if defined(__GLIBC__)
  // A fixed threshold: glibc otherwise raises it to the size of each large block freed, after
  // which blocks of that size come from the heap and stay with the process.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void return_free_pages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace engine::memory
