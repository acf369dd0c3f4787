// AES rounds on the processor's AES instructions, for AESKey where
// cpu::aesNi() holds. The round keys are rounds + 1 blocks of 16 bytes in the
// order they are applied: the expanded key for encryption, the equivalent
// inverse cipher's keys (InvMixColumns applied, last round first) for
// decryption, so both give exactly what the table code gives. Blocks are
// transformed in place; n counts whole blocks.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TW_VESSIK_AESNI 1

namespace tw::vessik::aesni {

void encryptBlocks(const uint8_t* rk, uint32_t rounds, uint8_t* p, size_t n);
void decryptBlocks(const uint8_t* dk, uint32_t rounds, uint8_t* p, size_t n);
// CBC over n blocks from the 16-byte iv.
void cbcEncrypt(const uint8_t* rk, uint32_t rounds, const uint8_t* iv, uint8_t* p, size_t n);
void cbcDecrypt(const uint8_t* dk, uint32_t rounds, const uint8_t* iv, uint8_t* p, size_t n);

}  // namespace tw::vessik::aesni

#endif
