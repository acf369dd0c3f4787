// MD5 (RFC 1321) over bytes that come in pieces, and over a file read in
// large blocks: the digest the cloud restore records of a download and
// checks at the next start, and the one core the crypto library's MD5 runs
// on. Not for secrets: MD5 only tells bytes that were cut or changed by
// accident from those that were not.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

class Md5 {
public:
    using Digest = std::array<uint8_t, 16>;

    void update(const void* bytes, size_t n);
    void update(std::string_view bytes) { update(bytes.data(), bytes.size()); }
    // The digest of everything given; the object starts again afterwards.
    Digest finish();

    static std::string hex(const Digest& d);

private:
    uint32_t state_[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
    uint64_t length_ = 0;
    uint8_t pending_[64] = {};
    size_t pendingBytes_ = 0;
};

// The digest of the bytes as 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);
// The digest of the file's bytes, read in blocks of a mebibyte; empty when
// it cannot be read.
std::string fileMd5Hex(const std::string& path);

}  // namespace rt
