// Hexadecimal and Base64 (RFC 4648, section 4) codecs between byte buffers
// and text; texts travel as UTF-8. Nothing here throws for bad input:
// characters outside an encoding are skipped or read leniently as stated.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class ByteArray;
}

namespace tw::vessik {

class Hex {
public:
    // White space and colons are removed; an odd count gets a leading "0";
    // each pair is read as an optionally signed base-16 number up to its
    // first non-digit, modulo 256 (no digit gives 0). Counting and pairing
    // are by UTF-16 unit, so a character outside ASCII is one unit (two for
    // a surrogate pair) and never a digit.
    static std::shared_ptr<rt::ByteArray> toArray(std::string_view hex);
    // Two lower-case digits per byte, with ":" between bytes when asked.
    static std::string fromArray(const rt::ByteArray& array, bool colons = false);
    static std::string toString(std::string_view hex);
    static std::string fromString(std::string_view str, bool colons = false);
};

class Base64 {
public:
    static std::string encodeByteArray(const rt::ByteArray& data);
    // Characters outside the alphabet are skipped; an "=" in the third or
    // fourth place of a group ends the decoding.
    static std::shared_ptr<rt::ByteArray> decodeToByteArray(std::string_view str);
    static std::string encode(std::string_view data);
    static std::string decode(std::string_view data);
};

}  // namespace tw::vessik
