// Throughput of the cryptography library beside OpenSSL on the same machine
// (bytes_per_second in the output): AES-128-CBC, SHA-256 and MD5 over 1 MiB;
// and RSA private-key operations (one raw block, CRT) for 1024- and 2048-bit
// keys that OpenSSL generated and both sides load.
//
// The Vs benchmarks run ours and OpenSSL's turn about in one loop and print
// both figures, their ratio and the goal, so the ratio holds on a busy
// machine. These are the software paths on both sides: `make bench` masks
// OpenSSL's AES and SHA instructions through OPENSSL_ia32cap (the reference
// is OpenSSL's portable code paths), and our AES and SHA-256 rows turn ours
// off (the tables, and the vector SHA-256). bench_crypto_hw compares the
// hardware paths.
#include <benchmark/benchmark.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "com/vessik/crypto/hash/MD5.h"
#include "com/vessik/crypto/hash/SHA256.h"
#include "com/vessik/crypto/rsa/RSAKey.h"
#include "com/vessik/crypto/symmetric/AESKey.h"
#include "com/vessik/crypto/symmetric/IVMode.h"
#include "com/vessik/crypto/symmetric/PKCS5.h"
#include "com/vessik/util/Cpu.h"
#include "crypto_bench.h"
#include "rt/io/ByteArray.h"
#include "rt/io/Md5.h"

using namespace tw::vessik;
using namespace cryptobench;

namespace {

// Our AES and SHA-256 without the AES and SHA instructions while it lives,
// as OpenSSL is masked; the row names the path.
struct SoftwarePath {
    explicit SoftwarePath(benchmark::State& state, const char* (*path)()) {
        cpu::allowAesSha(false);
        if (path) state.SetLabel(std::string("ours: ") + path());
    }
    ~SoftwarePath() { cpu::allowAesSha(true); }
};

void AES128CBC_Vessik(benchmark::State& state) {
    SoftwarePath software(state, &AESKey::path);
    auto plain = data();
    CBCMode mode(std::make_shared<AESKey>(rt::ByteArray(kKey)), std::make_shared<NullPad>());
    mode.setIV(std::make_shared<rt::ByteArray>(std::vector<uint8_t>(16, 1)));
    for (auto _ : state) {
        rt::ByteArray b(plain);
        mode.encrypt(b);
        benchmark::DoNotOptimize(b.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kSize));
}

void AES128CBC_OpenSSL(benchmark::State& state) {
    auto plain = data();
    std::vector<uint8_t> out(kSize + 16), iv(16, 1);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    for (auto _ : state) {
        int n = 0;
        EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, kKey.data(), iv.data());
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        EVP_EncryptUpdate(ctx, out.data(), &n, plain.data(), static_cast<int>(kSize));
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kSize));
}

template <class H>
void Hash_Vessik(benchmark::State& state) {
    SoftwarePath software(state, std::is_same_v<H, SHA256> ? &SHA256::path : nullptr);
    rt::ByteArray b(data());
    H h;
    for (auto _ : state) benchmark::DoNotOptimize(h.hash(b));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kSize));
}

void Hash_OpenSSL(benchmark::State& state, const EVP_MD* md) {
    auto b = data();
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    for (auto _ : state) {
        EVP_Digest(b.data(), b.size(), out, &len, md, nullptr);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kSize));
}

void SHA256_OpenSSL(benchmark::State& state) { Hash_OpenSSL(state, EVP_sha256()); }
void MD5_OpenSSL(benchmark::State& state) { Hash_OpenSSL(state, EVP_md5()); }

struct RsaPair {
    EVP_PKEY* ossl = nullptr;
    std::shared_ptr<RSAKey> ours;
    std::vector<uint8_t> block;  // a raw block below the modulus
};

std::string param(EVP_PKEY* k, const char* name) {
    BIGNUM* bn = nullptr;
    EVP_PKEY_get_bn_param(k, name, &bn);
    char* h = BN_bn2hex(bn);
    std::string s(h);
    OPENSSL_free(h);
    BN_free(bn);
    return s;
}

RsaPair& rsaPair(int bits) {
    static RsaPair pairs[2];
    RsaPair& p = pairs[bits == 2048 ? 1 : 0];
    if (!p.ossl) {
        p.ossl = EVP_RSA_gen(static_cast<unsigned>(bits));
        p.ours = RSAKey::parsePrivateKey(param(p.ossl, OSSL_PKEY_PARAM_RSA_N), param(p.ossl, OSSL_PKEY_PARAM_RSA_E),
                                         param(p.ossl, OSSL_PKEY_PARAM_RSA_D), param(p.ossl, OSSL_PKEY_PARAM_RSA_FACTOR1),
                                         param(p.ossl, OSSL_PKEY_PARAM_RSA_FACTOR2), param(p.ossl, OSSL_PKEY_PARAM_RSA_EXPONENT1),
                                         param(p.ossl, OSSL_PKEY_PARAM_RSA_EXPONENT2), param(p.ossl, OSSL_PKEY_PARAM_RSA_COEFFICIENT1));
        p.block.assign(static_cast<size_t>(bits / 8), 0x5a);
        p.block[0] = 0x01;
    }
    return p;
}

void RSAPrivate_Vessik(benchmark::State& state) {
    RsaPair& p = rsaPair(static_cast<int>(state.range(0)));
    rt::ByteArray b(p.block);
    BigInteger x(b, 0, true);
    for (auto _ : state) benchmark::DoNotOptimize(p.ours->doPrivate2(x));
}

void RSAPrivate_OpenSSL(benchmark::State& state) {
    RsaPair& p = rsaPair(static_cast<int>(state.range(0)));
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(p.ossl, nullptr);
    EVP_PKEY_decrypt_init(ctx);
    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_NO_PADDING);
    std::vector<uint8_t> out(p.block.size());
    for (auto _ : state) {
        size_t len = out.size();
        EVP_PKEY_decrypt(ctx, out.data(), &len, p.block.data(), p.block.size());
        benchmark::DoNotOptimize(out.data());
    }
    EVP_PKEY_CTX_free(ctx);
}

void AES128CBC_VsOpenSSL(benchmark::State& state) {
    SoftwarePath software(state, &AESKey::path);
    aes128CbcEncryptVersus(state, 0.6);
}

// Hashes: at least 0.9 times OpenSSL's speed.
template <class Hash>
void hashVersus(benchmark::State& state, const EVP_MD* md) {
    SoftwarePath software(state, std::is_same_v<Hash, SHA256> ? &SHA256::path : nullptr);
    rt::ByteArray b(data());
    auto raw = data();
    Hash h;
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    versus(
        state, [&] { benchmark::DoNotOptimize(h.hash(b)); },
        [&] {
            EVP_Digest(raw.data(), raw.size(), out, &len, md, nullptr);
            benchmark::DoNotOptimize(out);
        },
        0.9);
}
void SHA256_VsOpenSSL(benchmark::State& state) { hashVersus<SHA256>(state, EVP_sha256()); }
void MD5_VsOpenSSL(benchmark::State& state) { hashVersus<MD5>(state, EVP_md5()); }

// The cloud restore's digests of a 30 MB save: the download's bytes in
// memory, and the file as the next start reads it (read in blocks and
// digested), each beside OpenSSL's MD5 over the same bytes in memory. The
// goal is at most 1.5 times OpenSSL's time: ratio >= 0.67.
struct SaveFile {
    std::string dir, path;
    std::vector<uint8_t> bytes;
    SaveFile() : bytes(30u << 20) {
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 131 + (i >> 12));
        char tmpl[] = "/tmp/tw_bench_md5_XXXXXX";
        dir = mkdtemp(tmpl);
        path = dir + "/os1.m";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    }
    ~SaveFile() { std::filesystem::remove_all(dir); }
};

void saveDigestVersus(benchmark::State& state, bool file) {
    SaveFile f;
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    const std::string_view bytes(reinterpret_cast<const char*>(f.bytes.data()), f.bytes.size());
    versus(
        state, [&] { benchmark::DoNotOptimize(file ? rt::fileMd5Hex(f.path) : rt::md5Hex(bytes)); },
        [&] {
            EVP_Digest(f.bytes.data(), f.bytes.size(), out, &len, EVP_md5(), nullptr);
            benchmark::DoNotOptimize(out);
        },
        0.67);
}
void SaveDownloadMD5_VsOpenSSL(benchmark::State& state) { saveDigestVersus(state, false); }
void SaveFileMD5_VsOpenSSL(benchmark::State& state) { saveDigestVersus(state, true); }

// The goal is at most twice as slow: ratio >= 0.5.
void RSAPrivate_VsOpenSSL(benchmark::State& state) {
    RsaPair& p = rsaPair(static_cast<int>(state.range(0)));
    rt::ByteArray b(p.block);
    BigInteger x(b, 0, true);
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(p.ossl, nullptr);
    EVP_PKEY_decrypt_init(ctx);
    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_NO_PADDING);
    std::vector<uint8_t> out(p.block.size());
    versus(
        state, [&] { benchmark::DoNotOptimize(p.ours->doPrivate2(x)); },
        [&] {
            size_t len = out.size();
            EVP_PKEY_decrypt(ctx, out.data(), &len, p.block.data(), p.block.size());
            benchmark::DoNotOptimize(out.data());
        },
        0.5);
    EVP_PKEY_CTX_free(ctx);
}

}  // namespace

BENCHMARK(AES128CBC_VsOpenSSL)->Unit(benchmark::kMillisecond);
BENCHMARK(SHA256_VsOpenSSL)->Unit(benchmark::kMillisecond);
BENCHMARK(MD5_VsOpenSSL)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveDownloadMD5_VsOpenSSL)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveFileMD5_VsOpenSSL)->Unit(benchmark::kMillisecond);
BENCHMARK(RSAPrivate_VsOpenSSL)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(RSAPrivate_Vessik)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);
BENCHMARK(RSAPrivate_OpenSSL)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);
BENCHMARK(AES128CBC_Vessik)->Unit(benchmark::kMillisecond);
BENCHMARK(AES128CBC_OpenSSL)->Unit(benchmark::kMillisecond);
BENCHMARK(Hash_Vessik<SHA256>)->Name("SHA256_Vessik")->Unit(benchmark::kMillisecond);
BENCHMARK(SHA256_OpenSSL)->Unit(benchmark::kMillisecond);
BENCHMARK(Hash_Vessik<MD5>)->Name("MD5_Vessik")->Unit(benchmark::kMillisecond);
BENCHMARK(MD5_OpenSSL)->Unit(benchmark::kMillisecond);
