/*
 * Computes keyed digests by running a hash twice, first over key material and data, then over key
 * material and the first digest. HMAC keeps its working buffers local to compute, while MAC holds
 * them as members that last between calls. Both end in truncate, where a bit count of 0 keeps the
 * full digest.
 */
#include "com/vessik/crypto/hash/HMAC.h"

#include "com/vessik/util/Errors.h"
#include "com/vessik/util/Memory.h"

namespace tw::vessik {

namespace {

// 96 bits keep 12 bytes of a 20-byte digest; a count at or above the digest's own size leaves it
// whole.
void truncate(rt::ByteArray& r, uint32_t bits) {
    if (bits != 0 && bits < 8u * r.length()) r.setLength(bits / 8);
}

// Copies the whole content whatever from's position. The two must be different objects, because a
// vector cannot insert a range of itself.
void append(rt::ByteArray& to, const rt::ByteArray& from) {
    auto& v = to.mutableBytes();
    v.insert(v.end(), from.bytes().begin(), from.bytes().end());
}

}  // namespace

uint32_t HMAC::getHashSize() {
    if (bits_ != 0) return bits_ / 8;
    return need(hash_)->getHashSize();
}

std::shared_ptr<rt::ByteArray> HMAC::compute(rt::ByteArray& key, rt::ByteArray& data) {
    IHash& h = *need(hash_);
    const uint32_t B = h.getInputSize();
    rt::ByteArray K0;
    // A key longer than the hash's block is replaced by its digest; the step after brings a short
    // one up to the block size.
    if (key.length() > B) K0.mutableBytes() = h.hash(key)->bytes();
    else K0.mutableBytes() = key.bytes();
    if (K0.length() < B) K0.setLength(B);
    rt::ByteArray inner, outer;
    inner.setLength(K0.length());
    outer.setLength(K0.length());
    for (uint32_t i = 0; i < K0.length(); ++i) {
        // A key byte 0x0b becomes 0x3d in the inner block and 0x57 in the outer one.
        inner.mutableBytes()[i] = static_cast<uint8_t>(K0[i] ^ 0x36);
        outer.mutableBytes()[i] = static_cast<uint8_t>(K0[i] ^ 0x5c);
    }
    Memory::wipe(K0);
    append(inner, data);
    auto I = h.hash(inner);
    append(outer, *I);
    auto R = h.hash(outer);
    Memory::wipe(inner);
    Memory::wipe(outer);
    truncate(*R, bits_);
    return R;
}

void HMAC::dispose() {
    hash_.reset();
    bits_ = 0;
}

std::string HMAC::toString() {
    std::string s = "hmac-";
    if (bits_ != 0) s += std::to_string(bits_) + "-";
    return s + need(hash_)->toString();
}

MAC::MAC(IHashPtr hash, uint32_t bits) : hash_(std::move(hash)), bits_(bits) {
    innerHash_ = std::make_shared<rt::ByteArray>();
    outerHash_ = std::make_shared<rt::ByteArray>();
    if (hash_) makePads();
}

MAC::~MAC() {
    // compute leaves the key in these buffers when it returns, so they are wiped here even if
    // dispose was not called.
    Memory::wipe(innerKey_);
    Memory::wipe(outerKey_);
}

void MAC::makePads() {
    // A negative pad size counts as 0; MD5's 48 gives two pads of 48 bytes.
    uint32_t n = static_cast<uint32_t>(std::max<int32_t>(0, need(hash_)->getPadSize()));
    pad_1_ = std::make_shared<rt::ByteArray>(std::vector<uint8_t>(n, 0x36));
    pad_2_ = std::make_shared<rt::ByteArray>(std::vector<uint8_t>(n, 0x5c));
}

uint32_t MAC::getHashSize() {
    if (bits_ != 0) return bits_ / 8;
    return need(hash_)->getHashSize();
}

std::shared_ptr<rt::ByteArray> MAC::compute(rt::ByteArray& key, rt::ByteArray& data) {
    if (!pad_1_) makePads();
    IHash& h = *need(hash_);
    // The appends below add to whatever is there, so both buffers have to be empty before a new
    // key goes in.
    Memory::wipe(innerKey_);
    Memory::wipe(outerKey_);
    append(innerKey_, key);
    append(innerKey_, *pad_1_);
    append(innerKey_, data);
    innerHash_ = h.hash(innerKey_);
    append(outerKey_, key);
    append(outerKey_, *pad_2_);
    append(outerKey_, *innerHash_);
    outerHash_ = h.hash(outerKey_);
    truncate(*outerHash_, bits_);
    return outerHash_;
}

void MAC::dispose() {
    hash_.reset();
    bits_ = 0;
    Memory::wipe(innerKey_);
    Memory::wipe(outerKey_);
    // outerHash_ is left alone because compute gave that same buffer to its caller, and wiping it
    // would destroy their result.
    if (innerHash_) Memory::wipe(*innerHash_);
}

std::string MAC::toString() {
    std::string s = "mac-";
    if (bits_ != 0) s += std::to_string(bits_) + "-";
    return s + need(hash_)->toString();
}

}  // namespace tw::vessik
