/*
 * Keeps one byte vector and one position, and builds number, text, block and object input and
 * output on them. The byte and text reads check the remaining length with need() before they move
 * the position; the stream-style writes go through put(), which grows the vector and leaves the
 * position after the last byte written. Numbers pass through readRaw and writeRawT, which order
 * bytes by the current endian setting, so writer and reader must use the same one. compress and
 * uncompress build their result in a separate buffer and swap it in on success.
 */
#include "rt/io/ByteArray.h"

#include <iconv.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>

#include "rt/core/Error.h"
#include "rt/core/Str.h"
#include "rt/io/Amf.h"

namespace rt {

ByteArray ByteArray::fromString(std::string_view bytes) {
    return ByteArray(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void ByteArray::setLength(uint32_t n) {
    data_.resize(n, 0);
    if (pos_ > n) pos_ = n;
}

void ByteArray::setEndian(std::string_view e) {
    // Names are compared by content, and case counts. On an unknown name the throw leaves the
    // current order as it was.
    if (e == kBigEndian) big_ = true;
    else if (e == kLittleEndian) big_ = false;
    else throw ArgumentError("Error #2008: Parameter endian must be one of the accepted values.", 2008);
}

// Works by index and leaves the position alone. A gap is filled with zeros: index 5 in a 2-byte
// array makes it 6 bytes long, with bytes 2 to 4 zero.
void ByteArray::setByteAt(size_t i, uint8_t v) {
    if (i >= data_.size()) data_.resize(i + 1, 0);
    data_[i] = v;
}

std::string ByteArray::toString() const {
    size_t start = 0;
    // Unlike readUTFBytes, this keeps NUL bytes in the text; a leading byte-order mark is the one
    // thing dropped.
    if (data_.size() >= 3 && data_[0] == 0xEF && data_[1] == 0xBB && data_[2] == 0xBF) start = 3;
    return std::string(data_.begin() + static_cast<long>(start), data_.end());
}

// Must run before the position moves, so that a failed check consumes nothing. A position past the
// end counts as zero bytes available.
void ByteArray::need(uint32_t n) const {
    if (bytesAvailable() < n) throw EOFError("Error #2030: End of file was encountered.", 2030);
}

// If the position was set past the end, the gap becomes zeros: position 4 in an empty array and 2
// bytes to write give 6 bytes. With n zero, p may be null, and the array is still padded up to the
// position.
void ByteArray::put(const uint8_t* p, size_t n) {
    size_t end = static_cast<size_t>(pos_) + n;
    if (end > data_.size()) data_.resize(end, 0);
    if (n) std::memcpy(data_.data() + pos_, p, n);
    pos_ = static_cast<uint32_t>(end);
}

void ByteArray::writeRaw(const void* p, size_t n) { put(static_cast<const uint8_t*>(p), n); }

// Goes through a byte array because the position may not be aligned for T. The host is taken as
// little-endian, so big-endian data is reversed: 01 02 becomes 02 01 in memory and reads as 258.
// For one-byte types the loop runs zero times.
template <class T>
T ByteArray::readRaw() {
    need(sizeof(T));
    uint8_t b[sizeof(T)];
    std::memcpy(b, data_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    bool hostLittle = true;
    if (big_ == hostLittle) {
        for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(b[i], b[sizeof(T) - 1 - i]);
    }
    T v;
    std::memcpy(&v, b, sizeof(T));
    return v;
}

// The inverse of readRaw. sizeof(T) decides how many bytes are stored, which is why callers name
// the type instead of letting it follow from the argument.
template <class T>
void ByteArray::writeRawT(T v) {
    uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    bool hostLittle = true;
    if (big_ == hostLittle) {
        for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(b[i], b[sizeof(T) - 1 - i]);
    }
    put(b, sizeof(T));
}

bool ByteArray::readBoolean() { return readRaw<uint8_t>() != 0; }
// The step through int8_t extends the sign: byte 0xFF gives -1 here and 255 from readUnsignedByte.
int32_t ByteArray::readByte() { return static_cast<int8_t>(readRaw<uint8_t>()); }
uint32_t ByteArray::readUnsignedByte() { return readRaw<uint8_t>(); }
int32_t ByteArray::readShort() { return readRaw<int16_t>(); }
uint32_t ByteArray::readUnsignedShort() { return readRaw<uint16_t>(); }
int32_t ByteArray::readInt() { return readRaw<int32_t>(); }
uint32_t ByteArray::readUnsignedInt() { return readRaw<uint32_t>(); }
double ByteArray::readFloat() { return static_cast<double>(readRaw<float>()); }
double ByteArray::readDouble() { return readRaw<double>(); }

// The length prefix follows the endian setting. It is consumed before the text is checked, so when
// the text is cut short the position stays two bytes further on.
std::string ByteArray::readUTF() {
    uint32_t n = readUnsignedShort();
    return readUTFBytes(n);
}

std::string ByteArray::readUTFBytes(uint32_t length) {
    need(length);
    const uint8_t* p = data_.data() + pos_;
    // Moves by the full length even when the text stops early: 41 42 00 43 with length 4 gives
    // "AB" and skips four bytes.
    pos_ += length;
    size_t start = 0;
    if (length >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) start = 3;
    // The text ends at the first NUL, as in the app runtime.
    size_t end = start;
    while (end < length && p[end] != 0) ++end;
    return std::string(reinterpret_cast<const char*>(p) + start, end - start);
}

namespace {

// The UTF-8 result must be spelled exactly as the literal in readMultiByte and writeMultiByte,
// since convertCharset compares the two names to skip the conversion. Plain "utf-16" is taken as
// little-endian.
std::string normaliseCharset(std::string_view cs) {
    std::string c = toLowerAscii(cs);
    if (c == "utf-8" || c == "utf8") return "UTF-8";
    if (c == "gb2312" || c == "gbk" || c == "cn-gb" || c == "x-gbk") return "GBK";
    if (c == "gb18030") return "GB18030";
    if (c == "us-ascii" || c == "ascii") return "ASCII";
    if (c == "iso-8859-1" || c == "latin1") return "ISO-8859-1";
    if (c == "utf-16" || c == "unicode") return "UTF-16LE";
    if (c == "unicodefffe" || c == "utf-16be") return "UTF-16BE";
    return "UTF-8";
}

std::string convertCharset(const char* from, const char* to, const uint8_t* p, size_t n) {
    if (std::strcmp(from, to) == 0) return std::string(reinterpret_cast<const char*>(p), n);
    iconv_t cd = iconv_open(to, from);
    // A pair of charsets that iconv does not offer passes the bytes through unconverted instead of
    // failing.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(reinterpret_cast<const char*>(p), n);
    std::string out;
    // iconv takes a pointer to non-const input, hence the copy.
    std::vector<char> in(p, p + n);
    char* inp = in.data();
    size_t inleft = n;
    char buf[1024];
    while (inleft > 0) {
        char* outp = buf;
        size_t outleft = sizeof buf;
        size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
        out.append(buf, sizeof buf - outleft);
        if (r == static_cast<size_t>(-1)) {
            // The output buffer was full. Its bytes are already appended and inp points at the
            // rest, so the next round goes on with an empty buffer.
            if (errno == E2BIG) continue;
            // Skip an undecodable byte and go on, as a lenient reader would.
            ++inp;
            --inleft;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string ByteArray::readMultiByte(uint32_t length, std::string_view charset) {
    need(length);
    const uint8_t* p = data_.data() + pos_;
    pos_ += length;
    std::string cs = normaliseCharset(charset);
    std::string s = convertCharset(cs.c_str(), "UTF-8", p, length);
    // The cut comes after the conversion because UTF-16 holds zero bytes inside ordinary
    // characters: "A" is 41 00.
    auto z = s.find('\0');
    if (z != std::string::npos) s.resize(z);
    return s;
}

void ByteArray::readBytes(ByteArray& dest, uint32_t offset, uint32_t length) {
    if (length == 0) length = bytesAvailable();
    need(length);
    size_t end = static_cast<size_t>(offset) + length;
    if (dest.data_.size() < end) dest.data_.resize(end, 0);
    // dest may be this array, so the ranges can overlap, and the pointers are taken after the
    // resize that may have moved the bytes. The position of dest is not changed.
    if (length) std::memmove(dest.data_.data() + offset, data_.data() + pos_, length);
    pos_ += length;
}

void ByteArray::writeBoolean(bool v) { writeRawT<uint8_t>(v ? 1 : 0); }
// Keeps the low 8 bits: 300 is stored as 44 and -1 as 255. writeShort does the same with 16 bits.
void ByteArray::writeByte(int32_t v) { writeRawT<uint8_t>(static_cast<uint8_t>(v & 0xFF)); }
void ByteArray::writeShort(int32_t v) { writeRawT<uint16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
void ByteArray::writeInt(int32_t v) { writeRawT<int32_t>(v); }
void ByteArray::writeUnsignedInt(uint32_t v) { writeRawT<uint32_t>(v); }
void ByteArray::writeFloat(double v) { writeRawT<float>(static_cast<float>(v)); }
void ByteArray::writeDouble(double v) { writeRawT<double>(v); }

void ByteArray::writeUTF(std::string_view s) {
    // The prefix has 16 bits. Checking first means that nothing is written when the text is too
    // long.
    if (s.size() > 65535) throw RangeError("Error #2006: The supplied index is out of bounds.", 2006);
    writeShort(static_cast<int32_t>(s.size()));
    put(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

void ByteArray::writeUTFBytes(std::string_view s) { put(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }

void ByteArray::writeMultiByte(std::string_view s, std::string_view charset) {
    std::string cs = normaliseCharset(charset);
    std::string out = convertCharset("UTF-8", cs.c_str(), reinterpret_cast<const uint8_t*>(s.data()), s.size());
    put(reinterpret_cast<const uint8_t*>(out.data()), out.size());
}

void ByteArray::writeBytes(const ByteArray& src, uint32_t offset, uint32_t length) {
    if (offset > src.length()) throw RangeError("Error #2006: The supplied index is out of bounds.", 2006);
    if (length == 0) length = src.length() - offset;
    // Added in size_t because a 32-bit sum could wrap: offset 10 with length 4294967290 would come
    // out as 4 and pass.
    if (static_cast<size_t>(offset) + length > src.length())
        throw RangeError("Error #2006: The supplied index is out of bounds.", 2006);
    // Copy first: src may be this array.
    std::vector<uint8_t> tmp(src.data_.begin() + offset, src.data_.begin() + offset + length);
    put(tmp.data(), tmp.size());
}

void ByteArray::writeObject(const Value& v) { amf::write(*this, v); }

Value ByteArray::readObject() { return amf::read(*this); }

void ByteArray::compress(std::string_view algorithm) {
    // zlib takes negative window bits as a raw stream without header and checksum, so both
    // directions must be given the same algorithm.
    bool raw = algorithm == "deflate";
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, raw ? -15 : 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw IOError("Error #2058: There was an error decompressing the data.", 2058);
    // deflateBound gives the worst-case size, which lets a single deflate call with Z_FINISH
    // complete the stream.
    std::vector<uint8_t> out(deflateBound(&zs, data_.size()));
    zs.next_in = data_.data();
    zs.avail_in = static_cast<uInt>(data_.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    int r = deflate(&zs, Z_FINISH);
    size_t n = zs.total_out;
    deflateEnd(&zs);
    if (r != Z_STREAM_END) throw IOError("Error #2058: There was an error decompressing the data.", 2058);
    out.resize(n);
    data_ = std::move(out);
    pos_ = static_cast<uint32_t>(data_.size());
}

void ByteArray::uncompress(std::string_view algorithm) {
    bool raw = algorithm == "deflate";
    z_stream zs{};
    if (inflateInit2(&zs, raw ? -15 : 15) != Z_OK)
        throw IOError("Error #2058: There was an error decompressing the data.", 2058);
    std::vector<uint8_t> out;
    uint8_t buf[16384];
    zs.next_in = data_.data();
    zs.avail_in = static_cast<uInt>(data_.size());
    int r = Z_OK;
    while (r != Z_STREAM_END) {
        zs.next_out = buf;
        zs.avail_out = sizeof buf;
        r = inflate(&zs, Z_NO_FLUSH);
        if (r != Z_OK && r != Z_STREAM_END) break;
        out.insert(out.end(), buf, buf + (sizeof buf - zs.avail_out));
        // Checked after each chunk of up to 16 KiB, so memory use stays close to the limit. A
        // result of exactly the limit is accepted.
        if (out.size() > kMaxUncompressed) {
            r = Z_MEM_ERROR;
            break;
        }
        // Input used up with output room left means inflate has nothing more to give, yet the
        // stream's end was not reached. A full output buffer may still have data pending, so that
        // case goes round again.
        if (r == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            r = Z_DATA_ERROR;  // truncated stream
            break;
        }
    }
    inflateEnd(&zs);
    if (r != Z_STREAM_END) throw IOError("Error #2058: There was an error decompressing the data.", 2058);
    data_ = std::move(out);
    pos_ = 0;
}

}  // namespace rt
