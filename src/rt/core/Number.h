// Number <-> text exactly as the script language does it: this module is
// the only place that formats or parses Numbers.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// Number.prototype.toString(): shortest round-trip digits, exponent form
// from 1e21 and below 1e-6, "NaN", "Infinity", "-Infinity", and "0" for -0.
std::string numberToString(double d);
// Number.prototype.toString(radix) for radix 2..36.
std::string numberToString(double d, int radix);
// Number.prototype.toFixed(digits), digits 0..100: exact ties round up
// (1.25 -> "1.3"); magnitudes from 1e21 use numberToString.
std::string toFixed(double d, int digits);
// Number.prototype.toPrecision(p), p 1..100.
std::string toPrecision(double d, int precision);

// Number(text): whitespace-trimmed decimal literal, 0x hex, "Infinity";
// "" -> 0; anything else NaN.
double stringToNumber(std::string_view s);
// parseInt(text, radix): radix 0 means "from the prefix" (10, or 16 for 0x).
double parseInt(std::string_view s, int radix = 0);
// parseFloat(text): longest decimal prefix, NaN when there is none.
double parseFloat(std::string_view s);

bool isWhiteSpaceOrLineTerminator(char32_t c);

}  // namespace rt
