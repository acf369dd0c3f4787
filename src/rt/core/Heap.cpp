#include "rt/core/Heap.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace rt {

void reserveHeap(size_t bytes) {
#ifdef __GLIBC__
    static const bool tuned = [] {
        // Blocks below 4 MiB (a fading text's scratch picture, a toast's
        // panel) come from the heap instead of a mapping of their own, which
        // is given back when freed and traps page by page when taken again;
        // up to 8 MiB freed at the heap's top stays with it.
        mallopt(M_MMAP_THRESHOLD, 4 << 20);
        mallopt(M_TRIM_THRESHOLD, 8 << 20);
        return true;
    }();
    (void)tuned;
    if (bytes == 0) return;
    auto* block = static_cast<unsigned char*>(std::malloc(bytes));
    if (!block) return;
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t from = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(page - 1);
    bool populated = false;
#ifdef MADV_POPULATE_WRITE
    // All pages in one call instead of a trap each.
    populated = to <= from || madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0;
#endif
    // An older kernel says no: one write a page.
    if (!populated)
        for (uintptr_t p = from; p < to; p += page) *reinterpret_cast<volatile unsigned char*>(p) = 0;
    std::free(block);
#else
    (void)bytes;
#endif
}

size_t heapFreeBytes() {
#ifdef __GLIBC__
    return mallinfo2().fordblks;
#else
    return 0;
#endif
}

}  // namespace rt
