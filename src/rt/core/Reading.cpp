/*
 * Turns a script value into a number and keeps the whole part from before the 32-bit cut, so a
 * caller can still tell afterwards whether storing it would change it.
 */
#include "rt/core/Reading.h"

#include <cmath>

#include "rt/core/Int32.h"

namespace rt {

IntReading readInt(const Value& v) {
    IntReading r;
    const double d = v.toNumber();
    if (!std::isfinite(d)) return r;
    r.whole = std::trunc(d) + 0.0;  // -0 reads 0
    r.value = toInt32(r.whole);
    return r;
}

bool NumberReading::wraps() const {
    if (!std::isfinite(value)) return false;
    // Cut before comparing: 2147483647.9 becomes 2147483647 and does not wrap.
    const double whole = std::trunc(value);
    return whole < -2147483648.0 || whole > 2147483647.0;
}

NumberReading readNumber(const Value& v) {
    NumberReading r;
    r.value = v.toNumber();
    return r;
}

bool readIs(const Value& v, double n) { return v.looseEquals(Value(n)); }

}  // namespace rt
