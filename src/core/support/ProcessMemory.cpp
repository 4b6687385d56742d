#include "core/support/ProcessMemory.h"

#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tarvelin {

namespace {

#if defined(__GLIBC__)
constexpr std::size_t kMiB = 1024 * 1024;
/** Heap room reserved at start for huge pages: above a 500,000-call day's arrays, and below
    the trim threshold, so freeing never hands it back. */
constexpr std::size_t kHugeRoom = 192 * kMiB;
constexpr std::uintptr_t kHugePage = 2 * kMiB;
#endif

}  // namespace

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Blocks up to the library's largest mapping threshold come from the heap, and up to
    // 256 MB of freed heap stays with the process for the next block.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    // One heap for every thread: what a reading thread frees (its half of a day's rows) is
    // then there for the next block of any other, instead of staying in an arena of its own.
    // The threads allocate in blocks of a megabyte or more, so they seldom meet at its lock.
    mallopt(M_ARENA_MAX, 1);

    // The heap grows once by a large step, and that room asks for transparent huge pages: a
    // day's arrays then fault in 2 MB at a time rather than 4 KB. On a virtual machine each
    // fault is dear, and this cut a 500,000-call run by a third. Room never touched costs no
    // memory; where huge pages are off, nothing changes.
    auto* const before = static_cast<char*>(sbrk(0));
    mallopt(M_TOP_PAD, static_cast<int>(kHugeRoom));
    // Through a volatile pointer, or the compiler drops the pair as having no effect.
    void* volatile block = std::malloc(kHugePage);
    std::free(block);
    mallopt(M_TOP_PAD, 128 * 1024);  // the library's default
    auto* const after = static_cast<char*>(sbrk(0));
    if (before == reinterpret_cast<char*>(-1) || after <= before) {
        return;
    }
    const std::uintptr_t first =
        (reinterpret_cast<std::uintptr_t>(before) + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(after) & ~(kHugePage - 1);
    if (last > first) {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
#endif
}

void returnUnusedPages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace tarvelin
