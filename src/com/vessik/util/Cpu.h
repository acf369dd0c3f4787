// Optional instruction sets behind the library's fast paths, looked up once.
// Every fast path has a portable twin that gives the same results; tests run
// both by turning the extensions off.
#pragma once

namespace tw::vessik::cpu {

// AVX2 and BMI2 (the hashes' wide message schedules and rotations).
bool avx2Bmi2();
// The above and AVX-512 with 256-bit vectors (rotations, three-way logic).
bool avx512vl();
// AVX-512 IFMA with 256-bit vectors (the modular powers of large moduli).
bool ifma();
// The AES instructions with SSE4.1 (AES rounds).
bool aesNi();
// The SHA extensions with SSE4.1 (SHA-256's rounds and message schedule).
bool shaNi();
// false: every query above answers false, so the portable paths run.
void allowExtensions(bool allowed);
// false: the AVX-512 queries answer false (the AVX2 paths run).
void allowAvx512(bool allowed);
// false: aesNi() and shaNi() answer false (AES on tables, SHA-256 on the
// vector paths), the other extensions stay as they are.
void allowAesSha(bool allowed);

}  // namespace tw::vessik::cpu
