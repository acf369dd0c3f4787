// Helpers shared by the cryptography tests: hex in and out, seeded test
// data, a fixed seed source for Random, and OpenSSL as the reference.
#pragma once

#ifndef OPENSSL_SUPPRESS_DEPRECATED
#define OPENSSL_SUPPRESS_DEPRECATED
#endif
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "com/vessik/crypto/hash/SHA256.h"
#include "com/vessik/crypto/prng/Random.h"
#include "com/vessik/crypto/symmetric/AESKey.h"
#include "com/vessik/util/Cpu.h"
#include "rt/core/Clock.h"
#include "rt/io/ByteArray.h"

namespace cryptotest {

using Bytes = std::vector<uint8_t>;

inline Bytes unhex(std::string_view h) {
    Bytes out;
    auto val = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    int hi = -1;
    for (char c : h) {
        int v = val(c);
        if (v < 0) continue;
        if (hi < 0) hi = v;
        else {
            out.push_back(static_cast<uint8_t>(hi * 16 + v));
            hi = -1;
        }
    }
    return out;
}

inline std::string hex(const Bytes& b) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (uint8_t x : b) {
        s.push_back(d[x >> 4]);
        s.push_back(d[x & 15]);
    }
    return s;
}

inline std::string hex(const rt::ByteArray& b) { return hex(b.bytes()); }

inline rt::ByteArray ba(const Bytes& b) { return rt::ByteArray(b); }
inline rt::ByteArray bah(std::string_view h) { return rt::ByteArray(unhex(h)); }
inline rt::ByteArrayPtr pah(std::string_view h) { return std::make_shared<rt::ByteArray>(unhex(h)); }
inline rt::ByteArrayPtr pa(const Bytes& b) { return std::make_shared<rt::ByteArray>(b); }
inline rt::ByteArray text(std::string_view s) { return rt::ByteArray::fromString(s); }

inline Bytes randomBytes(std::mt19937& g, size_t n) {
    Bytes b(n);
    for (auto& x : b) x = static_cast<uint8_t>(g() & 0xFF);
    return b;
}

// Random draws its seed pool from a fixed counter and the clock is a
// ManualClock while this lives, so everything Random gives is repeatable.
class FixedSeed {
public:
    explicit FixedSeed(uint8_t start = 1) : counter_(std::make_shared<uint8_t>(start)) {
        auto c = counter_;
        tw::vessik::Random::setSeedSource([c](uint8_t* out, size_t n) {
            for (size_t i = 0; i < n; ++i) out[i] = (*c)++;
        });
        old_ = rt::clockPtr();
        rt::setClock(std::make_shared<rt::ManualClock>(1000, 1700000000123.0));
    }
    ~FixedSeed() {
        tw::vessik::Random::setSeedSource(nullptr);
        rt::setClock(old_);
    }
    void reset(uint8_t start) { *counter_ = start; }

private:
    std::shared_ptr<uint8_t> counter_;
    std::shared_ptr<rt::Clock> old_;
};

// Loads OpenSSL's default and legacy providers once (DES and Blowfish live
// in the legacy one) and unloads them at exit, so a leak checker finds
// nothing of them left.
inline void loadProviders() {
    struct Providers {
        OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER* standard = OSSL_PROVIDER_load(nullptr, "default");
        ~Providers() {
            if (standard) OSSL_PROVIDER_unload(standard);
            if (legacy) OSSL_PROVIDER_unload(legacy);
        }
    };
    static Providers providers;
    (void)providers;
}

// One-shot EVP encryption or decryption.
inline Bytes evpCrypt(const char* cipher, const Bytes& key, const Bytes& iv, const Bytes& data, bool encrypt, bool pad) {
    loadProviders();
    EVP_CIPHER* c = EVP_CIPHER_fetch(nullptr, cipher, nullptr);
    if (!c) throw std::runtime_error(std::string("no cipher ") + cipher);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex2(ctx, c, nullptr, nullptr, encrypt ? 1 : 0, nullptr);
    if (EVP_CIPHER_CTX_get_key_length(ctx) != static_cast<int>(key.size())) EVP_CIPHER_CTX_set_key_length(ctx, static_cast<int>(key.size()));
    EVP_CipherInit_ex2(ctx, nullptr, key.data(), iv.empty() ? nullptr : iv.data(), encrypt ? 1 : 0, nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, pad ? 1 : 0);
    Bytes out(data.size() + 64);
    int n1 = 0, n2 = 0;
    if (EVP_CipherUpdate(ctx, out.data(), &n1, data.data(), static_cast<int>(data.size())) != 1 ||
        EVP_CipherFinal_ex(ctx, out.data() + n1, &n2) != 1) {
        EVP_CIPHER_CTX_free(ctx);
        EVP_CIPHER_free(c);
        throw std::runtime_error(std::string("EVP failed for ") + cipher);
    }
    out.resize(static_cast<size_t>(n1 + n2));
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(c);
    return out;
}

inline Bytes evpDigest(const char* name, const uint8_t* p, size_t n) {
    EVP_MD* md = EVP_MD_fetch(nullptr, name, nullptr);
    if (!md) throw std::runtime_error(std::string("no digest ") + name);
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned len = 0;
    EVP_Digest(p, n, out.data(), &len, md, nullptr);
    EVP_MD_free(md);
    out.resize(len);
    return out;
}

inline Bytes evpDigest(const char* name, const Bytes& b) { return evpDigest(name, b.data(), b.size()); }

// ---- Instruction paths

// One set of instructions a test runs over, chosen by the library's
// switches (all on again when the run ends).
struct CpuPath {
    const char* name;  // what the library reports while it runs
    bool present;      // the processor has it
    bool extensions, avx512, aesSha;
};

// AES: the AES instructions, the tables.
inline std::vector<CpuPath> aesPaths() {
    return {{"AES-NI", tw::vessik::cpu::aesNi(), true, true, true}, {"tables", true, true, true, false}};
}

// SHA-256 (and the other hashes' paths with them): the SHA extensions, the
// eight-block AVX-512 and AVX2 paths, the four-block SSE2 one.
inline std::vector<CpuPath> sha256Paths() {
    namespace cpu = tw::vessik::cpu;
#if defined(__SSE2__)
    const char* portable = "SSE2";
#else
    const char* portable = "portable";
#endif
    return {{"SHA-NI", cpu::shaNi(), true, true, true},
            {"AVX-512VL", cpu::avx512vl(), true, true, false},
            {"AVX2", cpu::avx2Bmi2(), true, false, false},
            {portable, true, false, false, false}};
}

// Runs body() once on each path the processor has (failures name the path),
// checking that the library runs on it (current() names the path in use).
// The test records
// which paths ran ("paths") and which were skipped ("skipped_paths") and
// prints both, so a run on a processor without some instructions says so.
template <class Body>
void onEachPath(const std::vector<CpuPath>& paths, const char* (*current)(), Body&& body) {
    namespace cpu = tw::vessik::cpu;
    struct Restore {
        ~Restore() {
            cpu::allowExtensions(true);
            cpu::allowAvx512(true);
            cpu::allowAesSha(true);
        }
    } restore;
    std::string ran, skipped;
    for (const CpuPath& p : paths) {
        if (!p.present) {
            skipped += (skipped.empty() ? "" : ", ") + std::string(p.name);
            continue;
        }
        cpu::allowExtensions(p.extensions);
        cpu::allowAvx512(p.avx512);
        cpu::allowAesSha(p.aesSha);
        SCOPED_TRACE(std::string("on ") + p.name);
        EXPECT_STREQ(current(), p.name);
        body();
        ran += (ran.empty() ? "" : ", ") + std::string(p.name);
    }
    ::testing::Test::RecordProperty("paths", ran);
    if (!skipped.empty()) ::testing::Test::RecordProperty("skipped_paths", skipped);
    std::printf("[   PATHS  ] ran on: %s%s%s\n", ran.c_str(),
                skipped.empty() ? "" : "; skipped, not on this processor: ", skipped.c_str());
}

inline void onEachAesPath(const std::function<void()>& body) {
    onEachPath(aesPaths(), &tw::vessik::AESKey::path, body);
}

inline void onEachSha256Path(const std::function<void()>& body) {
    onEachPath(sha256Paths(), &tw::vessik::SHA256::path, body);
}

}  // namespace cryptotest
