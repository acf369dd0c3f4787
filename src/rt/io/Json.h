// JSON <-> Value, as the script language's JSON.parse/JSON.stringify (no reviver,
// no replacer, no indentation). Object keys keep their order. Input from
// outside is bounded: at most kMaxDepth nested arrays/objects and
// kMaxBytes of text by default; anything malformed or over a limit raises
// JSONError with a message that says what and where, never crashes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "rt/core/Error.h"
#include "rt/core/Value.h"

namespace rt {

// The script language raises SyntaxError for bad JSON text.
class JSONError : public Error {
public:
    explicit JSONError(const std::string& msg) : Error(msg, 1132) {}
    const char* name() const override { return "SyntaxError"; }
};

namespace json {

constexpr size_t kMaxDepth = 64;
constexpr size_t kMaxBytes = 8u * 1024u * 1024u;

struct Limits {
    size_t maxDepth = kMaxDepth;
    size_t maxBytes = kMaxBytes;
};

// Numbers become doubles (as the script language's Number), text stays UTF-8.
Value parse(std::string_view text, const Limits& limits = {});

// Compact JSON text. Non-finite numbers and functions in arrays give null;
// functions and undefined in objects are left out; undefined or a function
// at the top gives the empty text. Dates give their ISO text, byte arrays
// and other native objects "{}". A cyclic structure, or one nested deeper
// than the depth limit, raises TypeError.
std::string stringify(const Value& v, size_t maxDepth = 256);

}  // namespace json
}  // namespace rt
