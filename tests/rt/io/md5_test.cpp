// The runtime's MD5 (the cloud restore's digest of a download and of a save
// file) held to OpenSSL's on the same bytes: lengths around the 64-byte
// block and its 56-byte padding edge, pieces that split blocks anywhere,
// and files read in blocks larger and smaller than the file.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "rt/io/Md5.h"

namespace {

std::string md5ByOpenssl(const std::string& bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), out, &len, EVP_md5(), nullptr);
    static const char* d = "0123456789abcdef";
    std::string hex;
    for (unsigned i = 0; i < len; ++i) {
        hex += d[out[i] >> 4];
        hex += d[out[i] & 15];
    }
    return hex;
}

std::string md5Bytes(size_t n, uint32_t seed) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    return s;
}

TEST(Md5, AgreesWithOpensslWhateverTheLengthAndThePieces) {
    const size_t lengths[] = {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000, (1u << 20) + 3};
    // Piece sizes the bytes are given in (cycled): whole, byte by byte,
    // pieces that end inside a block and whole blocks after a partial one.
    const std::vector<std::vector<size_t>> pieces = {{SIZE_MAX}, {1}, {7, 64, 3}, {63, 65}, {200, 1, 4096}};
    for (size_t n : lengths) {
        const std::string bytes = md5Bytes(n, static_cast<uint32_t>(n) + 1);
        const std::string expected = md5ByOpenssl(bytes);
        EXPECT_EQ(rt::md5Hex(bytes), expected) << n;
        for (const auto& cut : pieces) {
            if (n > 5000 && cut[0] == 1) continue;  // a mebibyte byte by byte adds nothing
            rt::Md5 m;
            size_t at = 0;
            for (size_t i = 0; at < n; ++i) {
                const size_t take = std::min(cut[i % cut.size()], n - at);
                m.update(bytes.data() + at, take);
                at += take;
            }
            EXPECT_EQ(rt::Md5::hex(m.finish()), expected) << n << " in pieces of " << cut[0];
        }
    }
    // A finished digest starts again.
    rt::Md5 m;
    m.update("abc");
    EXPECT_EQ(rt::Md5::hex(m.finish()), "900150983cd24fb0d6963f7d28e17f72");
    m.update("abc");
    EXPECT_EQ(rt::Md5::hex(m.finish()), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5, AFileIsDigestedAsItsBytes) {
    tw::peers::TempDir dir;
    // Smaller than one read, one read exactly, and several reads with a tail.
    for (size_t n : {size_t{0}, size_t{3000}, size_t{1} << 20, (size_t{3} << 20) + 77}) {
        const std::string bytes = md5Bytes(n, 99);
        const std::string path = dir.file("f" + std::to_string(n));
        std::ofstream(path, std::ios::binary) << bytes;
        EXPECT_EQ(rt::fileMd5Hex(path), md5ByOpenssl(bytes)) << n;
    }
    EXPECT_EQ(rt::fileMd5Hex(dir.file("missing")), "");
    EXPECT_EQ(rt::fileMd5Hex(dir.path()), "") << "a folder has no bytes to digest";
}

}  // namespace
