/*
 * Reads the process's resident size from Linux's /proc and overwrites secret bytes before their
 * buffer is let go.
 */
#include "com/vessik/util/Memory.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "rt/io/ByteArray.h"

namespace tw::vessik {

uint32_t Memory::used() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long size = 0, resident = 0;
    int got = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    if (got != 2) return 0;
    // statm counts pages: 2560 resident pages of 4096 bytes give 10485760.
    unsigned long long bytes = static_cast<unsigned long long>(resident) * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
    return static_cast<uint32_t>(bytes);
}

void Memory::wipe(void* p, size_t n) noexcept {
    if (n == 0 || !p) return;
    explicit_bzero(p, n);
}

void Memory::wipe(rt::ByteArray& b) noexcept {
    auto& v = b.mutableBytes();
    // Must come before setLength(0), which would leave a size of 0 and nothing to overwrite.
    wipe(v.data(), v.size());
    b.setLength(0);
}

}  // namespace tw::vessik
