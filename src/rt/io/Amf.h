// AMF 3 (Action Message Format 3), the runtime's object serialisation: what
// ByteArray.writeObject/readObject, serialised-object files and SQL Object
// columns hold. Values map as: undefined, null, Booleans, numbers (whole
// numbers in the 29-bit range as AMF integers, others as doubles), text,
// dense arrays, plain objects (anonymous, dynamic, keys in insertion order),
// dates (rt::Date) and byte arrays (rt::ByteArray). Functions and other
// native objects are written as null.
//
// Reading also accepts what other writers produce: typed objects (read as
// plain objects), associative array parts (read as an object), XML (as
// text), vectors (as arrays) and dictionaries (as objects with text keys).
// Externalizable objects cannot be read. Malformed input raises
// EOFError (truncated) or IOError (anything else); nothing is trusted for an
// allocation beyond what the input can hold, and nesting is limited.
#pragma once

#include "rt/core/Value.h"

namespace rt {

class ByteArray;

namespace amf {

// The AMF 0 marker that announces an AMF 3 value (used by files that start
// with it).
constexpr uint8_t kAvmPlusMarker = 0x11;
constexpr int kMaxDepth = 256;

// Writes one value at the array's position.
void write(ByteArray& out, const Value& v);
// Reads one value from the array's position.
Value read(ByteArray& in);

}  // namespace amf
}  // namespace rt
