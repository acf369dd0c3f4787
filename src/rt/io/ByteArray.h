// ByteArray of the app runtime: a growable byte buffer with a read/write
// position, big-endian by default, zlib compression, and the end-of-file
// error on reads past the end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/Value.h"

namespace rt {

// Endian names of the app runtime (BIG_ENDIAN is a libc macro, hence the k).
constexpr const char* kBigEndian = "bigEndian";
constexpr const char* kLittleEndian = "littleEndian";

class ByteArray : public NativeObject {
public:
    ByteArray() = default;
    explicit ByteArray(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}
    static std::shared_ptr<ByteArray> make() { return std::make_shared<ByteArray>(); }
    static ByteArray fromString(std::string_view bytes);

    std::string className() const override { return "ByteArray"; }

    uint32_t length() const { return static_cast<uint32_t>(data_.size()); }
    // Setting the length truncates or pads with zeros; the position is
    // clamped to the new length.
    void setLength(uint32_t n);
    uint32_t position() const { return pos_; }
    void setPosition(uint32_t p) { pos_ = p; }
    uint32_t bytesAvailable() const { return pos_ < data_.size() ? static_cast<uint32_t>(data_.size() - pos_) : 0; }
    // "bigEndian" / "littleEndian"
    std::string endian() const { return big_ ? kBigEndian : kLittleEndian; }
    void setEndian(std::string_view e);
    bool isBigEndian() const { return big_; }
    void setBigEndian(bool big) { big_ = big; }
    void clear() {
        data_.clear();
        pos_ = 0;
    }

    uint8_t operator[](size_t i) const { return i < data_.size() ? data_[i] : 0; }
    // Writing beyond the end grows the array.
    void setByteAt(size_t i, uint8_t v);
    const std::vector<uint8_t>& bytes() const { return data_; }
    std::vector<uint8_t>& mutableBytes() { return data_; }
    const uint8_t* data() const { return data_.data(); }
    std::string toRawString() const { return std::string(data_.begin(), data_.end()); }
    // toString(): the bytes as UTF-8 text (a UTF-8 byte-order mark is skipped).
    std::string toString() const;

    // Reads. Each throws EOFError when fewer bytes are available.
    bool readBoolean();
    int32_t readByte();
    uint32_t readUnsignedByte();
    int32_t readShort();
    uint32_t readUnsignedShort();
    int32_t readInt();
    uint32_t readUnsignedInt();
    double readFloat();
    double readDouble();
    std::string readUTF();
    std::string readUTFBytes(uint32_t length);
    // Charsets: "utf-8", "us-ascii"/"iso-8859-1", "gb2312"/"gbk"/"gb18030",
    // "utf-16"/"unicode". Unknown names read as UTF-8.
    std::string readMultiByte(uint32_t length, std::string_view charset);
    // Copies `length` bytes (0 = all available) into dest at `offset`,
    // growing dest as needed.
    void readBytes(ByteArray& dest, uint32_t offset = 0, uint32_t length = 0);

    // Writes at the position, growing the array.
    void writeBoolean(bool v);
    void writeByte(int32_t v);
    void writeShort(int32_t v);
    void writeInt(int32_t v);
    void writeUnsignedInt(uint32_t v);
    void writeFloat(double v);
    void writeDouble(double v);
    // Throws RangeError when the UTF-8 form is longer than 65535 bytes.
    void writeUTF(std::string_view s);
    void writeUTFBytes(std::string_view s);
    void writeMultiByte(std::string_view s, std::string_view charset);
    // Writes `length` bytes (0 = to the end) of src from `offset`.
    void writeBytes(const ByteArray& src, uint32_t offset = 0, uint32_t length = 0);
    void writeRaw(const void* p, size_t n);

    // The runtime's object serialisation (AMF 3, see rt/io/Amf.h).
    void writeObject(const Value& v);
    // Raises EOFError/IOError on malformed data; the position is then left
    // where it was.
    Value readObject();

    // compress()/uncompress() with "zlib" (default) or "deflate" (raw).
    // The whole array is replaced and the position moves to its end
    // (compress) or to 0 (uncompress). A damaged input throws IOError and
    // leaves the array unchanged.
    void compress(std::string_view algorithm = "zlib");
    void uncompress(std::string_view algorithm = "zlib");
    // Upper bound on an uncompressed size, guarding against inflation bombs.
    static constexpr size_t kMaxUncompressed = 256u * 1024u * 1024u;

private:
    void need(uint32_t n) const;
    void put(const uint8_t* p, size_t n);
    template <class T>
    T readRaw();
    template <class T>
    void writeRawT(T v);

    std::vector<uint8_t> data_;
    uint32_t pos_ = 0;
    bool big_ = true;
};

using ByteArrayPtr = std::shared_ptr<ByteArray>;

}  // namespace rt
