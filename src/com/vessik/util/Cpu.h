// Optional instruction sets behind the library's fast paths, looked up once.
// Every fast path has a portable twin that gives the same results; tests run
// both by turning the extensions off.
#pragma once

namespace tw::vessik::cpu {

// AVX2 and BMI2 (the hashes' wide message schedules and rotations).
bool avx2Bmi2();
// AVX-512 IFMA with 256-bit vectors (the modular powers of large moduli).
bool ifma();
// false: every query above answers false, so the portable paths run.
void allowExtensions(bool allowed);

}  // namespace tw::vessik::cpu
