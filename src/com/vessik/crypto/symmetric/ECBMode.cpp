#include "com/vessik/crypto/symmetric/ECBMode.h"

#include "com/vessik/crypto/symmetric/AESKey.h"
#include "com/vessik/crypto/symmetric/PKCS5.h"
#include "com/vessik/util/Errors.h"
#include "com/vessik/util/Memory.h"
#include "rt/io/ByteArray.h"

namespace tw::vessik {

ECBMode::ECBMode(ISymmetricKeyPtr key, IPadPtr padding) : key_(std::move(need(key))) {
    uint32_t bs = key_->getBlockSize();
    if (!padding) {
        padding_ = std::make_shared<PKCS5>(bs);
    } else {
        padding->setBlockSize(bs);
        padding_ = std::move(padding);
    }
}

uint32_t ECBMode::getBlockSize() { return need(key_)->getBlockSize(); }

namespace {

// Runs the key over every whole block of w: an AES key over the whole
// buffer at once, any other one block at a time in a buffer of its own.
void eachBlock(ISymmetricKey& key, rt::ByteArray& work, uint32_t bs, bool encrypting) {
    if (auto* aes = dynamic_cast<AESKey*>(&key); aes && !aes->disposed()) {
        auto& w = work.mutableBytes();
        if (encrypting) aes->encryptBlocks(w.data(), w.size() / 16);
        else aes->decryptBlocks(w.data(), w.size() / 16);
        return;
    }
    rt::ByteArray block;
    block.setLength(bs);
    auto& w = work.mutableBytes();
    auto& b = block.mutableBytes();
    for (size_t i = 0; i < w.size(); i += bs) {
        std::copy(w.begin() + static_cast<long>(i), w.begin() + static_cast<long>(i + bs), b.begin());
        block.setLength(bs);
        if (encrypting) key.encrypt(block, 0);
        else key.decrypt(block, 0);
        std::copy(b.begin(), b.begin() + bs, w.begin() + static_cast<long>(i));
    }
    Memory::wipe(block);
}

}  // namespace

void ECBMode::encrypt(rt::ByteArray& src) {
    need(key_);
    rt::ByteArray work = src;
    need(padding_)->pad(work);
    uint32_t bs = key_->getBlockSize();
    // The last block must be whole; a padding that leaves it short is the
    // end-of-data error, with src unchanged.
    if (bs == 0 || work.length() % bs != 0) throwEndOfFile();
    eachBlock(*key_, work, bs, true);
    src.mutableBytes().swap(work.mutableBytes());
    src.setPosition(src.length());
    Memory::wipe(work);
}

void ECBMode::decrypt(rt::ByteArray& src) {
    need(key_);
    uint32_t bs = key_->getBlockSize();
    if (bs == 0 || src.length() % bs != 0)
        throwError("ECB mode cipher length must be a multiple of blocksize " + std::to_string(bs));
    rt::ByteArray out = src;
    eachBlock(*key_, out, bs, false);
    out.setPosition(out.length());
    unpadAndCommit(*need(padding_), out, src);
    src.setPosition(src.length());
}

void ECBMode::dispose() {
    need(key_)->dispose();
    key_.reset();
    padding_.reset();
    Memory::gc();
}

std::string ECBMode::toString() { return need(key_)->toString() + "-ecb"; }

}  // namespace tw::vessik
