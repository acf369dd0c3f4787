// Values from outside (a server's reply, an address answer) read as the
// script language reads them: its int() and Number(), and its
// loose == against a number. The one reader for such values: a reply field
// is never converted any other way. Besides the value, a reading says
// whether it would wrap past 32 bits and whether it lies below zero, so the
// caller can leave out the one field that would do harm where it is stored
// or shown (and nothing else).
#pragma once

#include <cstdint>

#include "rt/core/Value.h"

namespace rt {

// int(v): ToInt32(ToNumber(v)). A fraction is cut off, numeric text read,
// a missing value, null, text that is no number, NaN and ±Infinity read 0.
struct IntReading {
    int32_t value = 0;
    // The whole number before the 32-bit wrap (0 where the value is 0 for
    // having no number: NaN, ±Infinity).
    double whole = 0;
    // The whole number lies outside [-2^31, 2^31 - 1]: int() would wrap it
    // into another number (2^31 reads -2^31, 2^32 + 5 reads 5).
    bool wraps() const { return whole < -2147483648.0 || whole > 2147483647.0; }
    // The whole number is below zero (-0.5 reads 0 and is not).
    bool negative() const { return whole < 0; }
    // Wraps, or lies below zero: what a count, a balance, a clock or an
    // amount the game stores or shows may not be.
    bool harmful() const { return wraps() || negative(); }
    // uint(v): ToUint32, and whether it would wrap (outside [0, 2^32 - 1]:
    // -1 reads 4294967295).
    uint32_t uvalue() const { return static_cast<uint32_t>(value); }
    bool wrapsUnsigned() const { return whole < 0 || whole > 4294967295.0; }
};
IntReading readInt(const Value& v);

// Number(v): ToNumber(v). Missing is NaN, null 0, numeric text its number,
// other text NaN; a number past the double range came in as ±Infinity.
struct NumberReading {
    double value = 0;
    // Where the number is later stored as int: its whole part lies outside
    // 32 bits (NaN and ±Infinity store as 0 and do not wrap).
    bool wraps() const;
    bool negative() const { return value < 0; }
};
NumberReading readNumber(const Value& v);

// v == n, the script language's loose equality against a number: numeric text
// equals its number, true 1 and false 0; a missing value and null equal no
// number.
bool readIs(const Value& v, double n);

}  // namespace rt
