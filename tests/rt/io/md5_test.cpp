// The runtime's MD5 (the cloud restore's digest of a download and of a save
// file) held to OpenSSL's on the same bytes: lengths around the 64-byte
// block and its 56-byte padding edge, pieces that split blocks anywhere,
// files that end on every kind of last read, and reads cut short.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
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

// The file is read a mebibyte at a time: sizes whose last read is of every
// kind (none, one byte, just under, at and over a 4 KiB page, just under,
// at and over a whole read), after no whole read and after one and two.
TEST(Md5, AFileIsDigestedAsItsBytesWhateverItsLastRead) {
    tw::peers::TempDir dir;
    constexpr size_t kRead = size_t{1} << 20;
    const size_t tails[] = {0, 1, 3000, 4095, 4096, 4097, kRead - 4097, kRead - 1};
    std::vector<size_t> sizes;
    for (size_t whole : {0, 1, 2})
        for (size_t tail : tails) sizes.push_back(whole * kRead + tail);
    sizes.push_back(3 * kRead + 77);
    const std::string longest = md5Bytes(3 * kRead + 77, 99);
    for (size_t n : sizes) {
        const std::string bytes = longest.substr(0, n);
        const std::string path = dir.file("f" + std::to_string(n));
        std::ofstream(path, std::ios::binary) << bytes;
        EXPECT_EQ(rt::fileMd5Hex(path), md5ByOpenssl(bytes)) << n << " bytes";
    }
    EXPECT_EQ(rt::fileMd5Hex(dir.file("missing")), "");
    EXPECT_EQ(rt::fileMd5Hex(dir.path()), "") << "a folder has no bytes to digest";
}

// Reads shorter than asked for that are not the last (a pipe gives what its
// writer has written so far): every byte is digested once, up to the end.
TEST(Md5, ShortReadsBeforeTheEndAreDigestedAsTheyCame) {
    tw::peers::TempDir dir;
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string bytes = md5Bytes(300000, 7);
    std::thread writer([&] {
        // A reader that went away fails the write instead of ending the test.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        // Without a reader the open fails at once: tried until the digest
        // opens its end, for a minute at most.
        int fd = -1;
        for (int i = 0; i < 6000 && fd < 0; ++i) {
            fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (fd < 0) return;
        ::fcntl(fd, F_SETFL, 0);
        // Pieces of every kind of length, each written whole before the next.
        const size_t pieces[] = {1, 4095, 4097, 65536, 3000};
        for (size_t at = 0, i = 0; at < bytes.size(); ++i) {
            const size_t take = std::min(pieces[i % 5], bytes.size() - at);
            if (::write(fd, bytes.data() + at, take) != static_cast<ssize_t>(take)) break;
            at += take;
        }
        ::close(fd);
    });
    const std::string digest = rt::fileMd5Hex(fifo);
    writer.join();
    EXPECT_EQ(digest, md5ByOpenssl(bytes));
}

}  // namespace
