// Text helpers. Strings are UTF-8; where the game counts, indexes or cuts
// "characters" it means UTF-16 code units, as the script language does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Decodes one code point at `pos`; `adv` receives its byte length. Invalid
// bytes decode as U+FFFD with length 1.
char32_t utf8Decode(std::string_view s, size_t pos, size_t& adv);
void utf8Append(std::string& out, char32_t cp);

std::u16string toUtf16(std::string_view s);
// Lone surrogates become U+FFFD.
std::string fromUtf16(std::u16string_view s);

// String.length
size_t utf16Length(std::string_view s);
// String.charCodeAt(i): the UTF-16 unit, or -1 when out of range (NaN).
int charCodeAt(std::string_view s, size_t i);
// String.charAt(i)
std::string charAt(std::string_view s, size_t i);
// String.fromCharCode(units...)
std::string fromCharCode(const std::vector<uint16_t>& units);
std::string fromCharCode(uint16_t unit);

// String.substr(start, length) with ECMAScript clamping (negative start
// counts from the end). length < 0 means "to the end" only when omitted, so
// pass npos for that.
constexpr long long kToEnd = -0x7fffffffffffffffLL;
std::string substr(std::string_view s, long long start, long long length = kToEnd);
// String.substring(a, b) (swaps, clamps at 0)
std::string substring(std::string_view s, long long a, long long b = kToEnd);
// String.slice(a, b)
std::string slice(std::string_view s, long long a, long long b = kToEnd);
// String.indexOf / lastIndexOf in UTF-16 units, -1 when absent.
long long indexOf(std::string_view s, std::string_view needle, long long from = 0);
long long lastIndexOf(std::string_view s, std::string_view needle);

// String.split(sep) (empty separator splits into UTF-16 units).
std::vector<std::string> split(std::string_view s, std::string_view sep);
std::string join(const std::vector<std::string>& parts, std::string_view sep);
// String.replace with a plain-text pattern: first occurrence only.
std::string replaceFirst(std::string_view s, std::string_view from, std::string_view to);
std::string replaceAll(std::string_view s, std::string_view from, std::string_view to);

// toLowerCase/toUpperCase for ASCII letters (the game only cases ASCII).
std::string toLowerAscii(std::string_view s);
std::string toUpperAscii(std::string_view s);

// Default sort comparison of the script language's Array.sort: compare as UTF-16.
int compareUtf16(std::string_view a, std::string_view b);

// Escapes & < > " ' for text that enters markup.
std::string escapeMarkup(std::string_view s);

// Outside text quoted in a one-line message: as it stands when it has at
// most maxBytes bytes, else its first whole characters within maxBytes
// followed by "... (N bytes)", so a huge line is never echoed whole.
std::string clipForMessage(std::string_view s, size_t maxBytes = 100);

}  // namespace rt
