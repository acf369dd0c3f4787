// ECMAScript integer semantics: ToInt32/ToUint32 and wrapping arithmetic.
// Every double -> int conversion in game code goes through toInt32; a bare
// static_cast is undefined behaviour for out-of-range values.
#pragma once

#include <cmath>
#include <cstdint>

namespace rt {

// The values outside the int range (NaN/Inf -> 0, the rest wrapped): kept
// out of line so the common in-range case inlines into fight loops.
[[gnu::noinline]] inline int32_t toInt32Wide(double d) {
    if (!std::isfinite(d)) return 0;
    double t = std::trunc(d);
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) m += 4294967296.0;
    auto u = static_cast<uint32_t>(m);
    return static_cast<int32_t>(u);
}

// ToInt32: truncate, NaN/Inf -> 0, wrap modulo 2^32. NaN fails the range
// test and goes the wide way.
[[gnu::always_inline]] inline int32_t toInt32(double d) {
    if (d >= -2147483648.0 && d < 2147483648.0) return static_cast<int32_t>(d);
    return toInt32Wide(d);
}

inline uint32_t toUint32(double d) { return static_cast<uint32_t>(toInt32(d)); }

// int + int, int - int, int * int as the app runtime stores them back
// into an int: the exact result taken modulo 2^32.
inline int32_t add32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t sub32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
// Math.imul: exact low 32 bits of the product.
inline int32_t imul32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// int * int evaluated as Number and stored into an int (the usual compiled
// form): precision is lost above 2^53 before the wrap, exactly as in the app runtime.
inline int32_t mul32(int32_t a, int32_t b) {
    return toInt32(static_cast<double>(a) * static_cast<double>(b));
}
inline int32_t neg32(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }

// Shifts: counts modulo 32; >> arithmetic, >>> logical.
inline int32_t shl32(int32_t a, int32_t n) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) << (static_cast<uint32_t>(n) & 31u));
}
inline int32_t sar32(int32_t a, int32_t n) { return a >> (static_cast<uint32_t>(n) & 31u); }
inline uint32_t shr32(int32_t a, int32_t n) {
    return static_cast<uint32_t>(a) >> (static_cast<uint32_t>(n) & 31u);
}

// int / int in the script language gives a Number.
inline double div(double a, double b) { return a / b; }

// % on ints keeps the dividend's sign; x % 0 is NaN in the script language, which
// becomes 0 when stored to an int.
inline int32_t mod32(int32_t a, int32_t b) {
    if (b == 0) return 0;
    if (b == -1) return 0;
    return a % b;
}
// % on Numbers.
inline double fmodJs(double a, double b) { return std::fmod(a, b); }

}  // namespace rt
