// Throughput of the cryptography library beside OpenSSL on the same machine
// (bytes_per_second in the output): AES-128-CBC, SHA-256 and MD5 over 1 MiB.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <vector>

#include "com/vessik/crypto/hash/MD5.h"
#include "com/vessik/crypto/hash/SHA256.h"
#include "com/vessik/crypto/symmetric/AESKey.h"
#include "com/vessik/crypto/symmetric/IVMode.h"
#include "com/vessik/crypto/symmetric/PKCS5.h"
#include "rt/io/ByteArray.h"

using namespace tw::vessik;

namespace {

constexpr size_t kSize = 1 << 20;

std::vector<uint8_t> data() {
    std::vector<uint8_t> v(kSize);
    for (size_t i = 0; i < kSize; ++i) v[i] = static_cast<uint8_t>(i * 131 + 7);
    return v;
}

const std::vector<uint8_t> kKey = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6, 0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};

void AES128CBC_Vessik(benchmark::State& state) {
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

}  // namespace

BENCHMARK(AES128CBC_Vessik)->Unit(benchmark::kMillisecond);
BENCHMARK(AES128CBC_OpenSSL)->Unit(benchmark::kMillisecond);
BENCHMARK(Hash_Vessik<SHA256>)->Name("SHA256_Vessik")->Unit(benchmark::kMillisecond);
BENCHMARK(SHA256_OpenSSL)->Unit(benchmark::kMillisecond);
BENCHMARK(Hash_Vessik<MD5>)->Name("MD5_Vessik")->Unit(benchmark::kMillisecond);
BENCHMARK(MD5_OpenSSL)->Unit(benchmark::kMillisecond);
