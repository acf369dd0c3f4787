/*
 * Answers whether a fast path may run by combining what the processor has with three process-wide
 * switches. Each query looks the processor up on its first call and keeps that answer in a local
 * static, while the switches are read on later calls too. A switch can only withhold an extension,
 * never grant one the processor lacks.
 */
#include "com/vessik/util/Cpu.h"

#include <atomic>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#endif

namespace tw::vessik::cpu {

namespace {

// Relaxed order is enough because no other data is published through these flags.
std::atomic<bool> g_allowed{true};
std::atomic<bool> g_avx512{true};
std::atomic<bool> g_aesSha{true};

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
bool detectAvx2Bmi2() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2"); }
bool detectAvx512vl() { return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl"); }
bool detectIfma() { return __builtin_cpu_supports("avx512ifma") && __builtin_cpu_supports("avx512vl"); }
bool detectAesNi() { return __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse4.1"); }
// CPUID.(EAX=7, ECX=0):EBX bit 29 (not every compiler's
// __builtin_cpu_supports knows "sha").
bool detectShaNi() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    // __get_cpuid_count returns 0 where leaf 7 does not exist, and b is then not consulted.
    return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & (1u << 29)) != 0 && __builtin_cpu_supports("sse4.1");
}
#else
bool detectAvx512vl() { return false; }
bool detectAvx2Bmi2() { return false; }
bool detectIfma() { return false; }
bool detectAesNi() { return false; }
bool detectShaNi() { return false; }
#endif

bool aesShaAllowed() { return g_allowed.load(std::memory_order_relaxed) && g_aesSha.load(std::memory_order_relaxed); }

}  // namespace

bool avx2Bmi2() {
    static const bool has = detectAvx2Bmi2();
    // The switch stays outside the static, so a change made after the first call still takes
    // effect.
    return has && g_allowed.load(std::memory_order_relaxed);
}

bool avx512vl() {
    static const bool has = detectAvx2Bmi2() && detectAvx512vl();
    return has && g_allowed.load(std::memory_order_relaxed) && g_avx512.load(std::memory_order_relaxed);
}

bool ifma() {
    static const bool has = detectIfma();
    return has && g_allowed.load(std::memory_order_relaxed) && g_avx512.load(std::memory_order_relaxed);
}

bool aesNi() {
    static const bool has = detectAesNi();
    return has && aesShaAllowed();
}

bool shaNi() {
    static const bool has = detectShaNi();
    return has && aesShaAllowed();
}

// The switches are independent: after allowAvx512(false), allowExtensions(true) still leaves
// avx512vl() and ifma() false.
void allowExtensions(bool allowed) { g_allowed.store(allowed, std::memory_order_relaxed); }

void allowAvx512(bool allowed) { g_avx512.store(allowed, std::memory_order_relaxed); }

void allowAesSha(bool allowed) { g_aesSha.store(allowed, std::memory_order_relaxed); }

}  // namespace tw::vessik::cpu
