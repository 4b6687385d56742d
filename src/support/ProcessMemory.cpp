#include "support/ProcessMemory.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tarvelin {

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Blocks up to the library's largest mapping threshold come from the heap, and up to
    // 256 MB of freed heap stays with the process for the next block.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

}  // namespace tarvelin
