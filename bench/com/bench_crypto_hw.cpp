// The cryptography library on the processor's AES and SHA instructions
// beside OpenSSL on its own fastest path, as a user choosing a library
// would compare them: AES-128-CBC encryption and decryption and SHA-256
// over 1 MiB, ours and OpenSSL's turn about in one loop (see
// crypto_bench.h). OpenSSL must run unmasked (`make bench` runs this program
// without OPENSSL_ia32cap); each row names the paths both sides take.
//
// CBC encryption is one chain of blocks on both sides, so it measures the
// latency of the AES instruction; decryption runs blocks side by side.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "com/vessik/crypto/hash/SHA256.h"
#include "com/vessik/crypto/symmetric/AESKey.h"
#include "com/vessik/crypto/symmetric/IVMode.h"
#include "com/vessik/crypto/symmetric/PKCS5.h"
#include "com/vessik/util/Cpu.h"
#include "crypto_bench.h"
#include "rt/io/ByteArray.h"

using namespace tw::vessik;
using namespace cryptobench;

namespace {

// OpenSSL's choice on this processor, by its own dispatch: the AES
// instructions; SHA-256 on the SHA extensions, else AVX2 with BMI, else
// older vector code. (The library's queries answer for the processor here:
// this program never turns them off.)
std::string opensslAesPath() { return cpu::aesNi() ? "AES-NI" : "no AES-NI"; }

std::string opensslSha256Path() {
    if (cpu::shaNi()) return "SHA-NI";
    if (cpu::avx2Bmi2()) return "AVX2, no SHA extensions here";
    return "SSSE3 or AVX, no SHA extensions here";
}

// False (and the row skipped) when OpenSSL is masked: the rows would then
// compare against its software paths, which bench_crypto does.
bool opensslUnmasked(benchmark::State& state) {
    if (const char* mask = std::getenv("OPENSSL_ia32cap")) {
        state.SkipWithError((std::string("OpenSSL is masked (OPENSSL_ia32cap=") + mask + "); run without it").c_str());
        return false;
    }
    return true;
}

// Both sides' speeds in MB/s (10^6 bytes a second), from the times versus()
// measured.
void throughputs(benchmark::State& state) {
    if (state.iterations() == 0) return;
    state.counters["ours_MB_s"] = static_cast<double>(kSize) / state.counters["ours_us"];
    state.counters["openssl_MB_s"] = static_cast<double>(kSize) / state.counters["openssl_us"];
}

// Goal: at least 0.8 of OpenSSL's speed.
void AES128CBC_VsOpenSSLHardware(benchmark::State& state) {
    if (!opensslUnmasked(state)) return;
    state.SetLabel(std::string("ours: ") + AESKey::path() + ", OpenSSL: " + opensslAesPath());
    aes128CbcEncryptVersus(state, 0.8);
    throughputs(state);
}

// CBC decryption of blocks already in memory on both sides (no copies, no
// fresh pages: the mode's own copy and the buffers would hide the cipher),
// where the blocks run side by side. No goal of its own.
void AES128CBCDecryptBlocks_VsOpenSSLHardware(benchmark::State& state) {
    if (!opensslUnmasked(state)) return;
    state.SetLabel(std::string("ours: ") + AESKey::path() + ", OpenSSL: " + opensslAesPath());
    const std::vector<uint8_t> iv(16, 1), cipher = data();
    std::vector<uint8_t> ours = cipher, theirs(kSize + 16);
    const AESKey key{rt::ByteArray(kKey)};
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    versus(
        state,
        [&] {
            // In place, again and again: every pass costs the same.
            key.cbcDecrypt(iv.data(), ours.data(), kSize / 16);
            benchmark::DoNotOptimize(ours.data());
        },
        [&] {
            int n = 0;
            EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, kKey.data(), iv.data());
            EVP_CIPHER_CTX_set_padding(ctx, 0);
            EVP_DecryptUpdate(ctx, theirs.data(), &n, cipher.data(), static_cast<int>(kSize));
            benchmark::DoNotOptimize(theirs.data());
        },
        0);
    EVP_CIPHER_CTX_free(ctx);
    throughputs(state);
}

// Goal: at least 0.8 of OpenSSL's speed.
void SHA256_VsOpenSSLHardware(benchmark::State& state) {
    if (!opensslUnmasked(state)) return;
    state.SetLabel(std::string("ours: ") + SHA256::path() + ", OpenSSL: " + opensslSha256Path());
    rt::ByteArray b(data());
    auto raw = data();
    SHA256 h;
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    versus(
        state, [&] { benchmark::DoNotOptimize(h.hash(b)); },
        [&] {
            EVP_Digest(raw.data(), raw.size(), out, &len, EVP_sha256(), nullptr);
            benchmark::DoNotOptimize(out);
        },
        0.8);
    throughputs(state);
}

}  // namespace

BENCHMARK(AES128CBC_VsOpenSSLHardware)->Unit(benchmark::kMillisecond);
BENCHMARK(AES128CBCDecryptBlocks_VsOpenSSLHardware)->Unit(benchmark::kMillisecond);
BENCHMARK(SHA256_VsOpenSSLHardware)->Unit(benchmark::kMillisecond);
