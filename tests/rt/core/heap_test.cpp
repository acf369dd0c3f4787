// The heap made present ahead of a burst of allocations (Heap.h): blocks
// taken after the reserve, small and large, and taken again after being
// freed, touch no page the system has still to give.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "rt/core/Heap.h"

#if defined(__SANITIZE_ADDRESS__)
#define TW_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_ASAN 1
#endif
#endif

namespace {

long minorFaults() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt;
}

// Takes `total` bytes in blocks of `block`, writes every byte, frees them;
// the page traps it cost.
long faultsTaking(size_t total, size_t block) {
    std::vector<void*> taken;
    const long before = minorFaults();
    for (size_t done = 0; done < total; done += block) {
        void* p = std::malloc(block);
        if (!p) break;
        std::memset(p, 0x5A, block);
        taken.push_back(p);
    }
    const long faults = minorFaults() - before;
    for (void* p : taken) std::free(p);
    return faults;
}

TEST(Heap, BlocksTakenAfterTheReserveFindTheirPagesPresent) {
#ifndef __GLIBC__
    GTEST_SKIP() << "no control of the C library's heap here";
#endif
#ifdef TW_ASAN
    GTEST_SKIP() << "AddressSanitizer replaces the C library's heap (malloc and its page faults are "
                    "its own): the reserve is measured only in a build without it";
#endif
    // Without the reserve, new heap memory traps about once a page (a fresh
    // process: the heap has no free pages of that size yet).
    const long cold = faultsTaking(512 * 1024, 32 * 1024);
    EXPECT_GT(cold, 64);

    rt::reserveHeap(2 * 1024 * 1024);
    EXPECT_GE(rt::heapFreeBytes(), 2u * 1024 * 1024);
    // Small blocks, a block as large as a fading text's scratch picture (it
    // used to be a mapping of its own), then the same again after the frees:
    // what is freed at the heap's top stays there.
    EXPECT_LE(faultsTaking(512 * 1024, 32 * 1024), 4);
    EXPECT_LE(faultsTaking(640 * 1024, 320 * 1024), 4);
    EXPECT_LE(faultsTaking(1024 * 1024, 48 * 1024), 4);
    EXPECT_LE(faultsTaking(640 * 1024, 320 * 1024), 4);
    EXPECT_GE(rt::heapFreeBytes(), 2u * 1024 * 1024);

    // Nothing asked, nothing done.
    rt::reserveHeap(0);
}

}  // namespace
