/*
 * Turns values into AMF 3 bytes and back. Writer and Reader each serve one top-level value and
 * recurse through their own value(), which picks a routine by type or marker. Both number
 * non-empty strings, objects and traits in the order they first appear, and an index can stand for
 * a repeat, so the two sides must enter the same things at the same moment. Reader also keeps the
 * size and height of each finished object and charges them against fixed limits when a reference
 * reuses it. Doubles are big-endian in the stream whatever byte order the ByteArray is set to.
 */
#include "rt/io/Amf.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "rt/core/Error.h"
#include "rt/io/ByteArray.h"
#include "rt/io/Date.h"

namespace rt::amf {

namespace {

enum Marker : uint8_t {
    kUndefined = 0x00,
    kNull = 0x01,
    kFalse = 0x02,
    kTrue = 0x03,
    kInteger = 0x04,
    kDouble = 0x05,
    kString = 0x06,
    kXmlDoc = 0x07,
    kDate = 0x08,
    kArray = 0x09,
    kObject = 0x0A,
    kXml = 0x0B,
    kByteArray = 0x0C,
    kVectorInt = 0x0D,
    kVectorUint = 0x0E,
    kVectorDouble = 0x0F,
    kVectorObject = 0x10,
    kDictionary = 0x11,
};

// With kIntMax this is the range of a signed 29-bit integer, -268435456 to 268435455. Writer sends
// whole numbers outside it as doubles.
constexpr int32_t kIntMin = -(1 << 28);
// What one read may expand to through references: values (a reference to a
// container counts every value inside it again) and text bytes copied by
// string references. Shared references nest, so a few bytes could otherwise
// stand for 2^40 values that every later walk of the data would visit.
constexpr uint64_t kMaxExpandedValues = uint64_t{1} << 22;
constexpr uint64_t kMaxExpandedTextBytes = uint64_t{64} << 20;
constexpr int32_t kIntMax = (1 << 28) - 1;

[[noreturn]] void bad(const std::string& what) { throw IOError("AMF 3: " + what, 2173); }

class Writer {
public:
    explicit Writer(ByteArray& out) : out_(out) {}

    // A function becomes null at the top level or in an array, where its place must be filled;
    // object() leaves out such members altogether.
    void value(const Value& v) {
        switch (v.type()) {
            case Value::Type::Undefined: out_.writeByte(kUndefined); break;
            case Value::Type::Null:
            case Value::Type::Function: out_.writeByte(kNull); break;
            case Value::Type::Bool: out_.writeByte(v.asBool() ? kTrue : kFalse); break;
            case Value::Type::Number: number(v.asNumber()); break;
            case Value::Type::String:
                out_.writeByte(kString);
                string(v.asString());
                break;
            case Value::Type::Array: array(v); break;
            case Value::Type::Object: object(v); break;
            case Value::Type::Native: native(v); break;
        }
    }

private:
    void u29(uint32_t n) {
        // Seven bits go in each byte, with the high bit meaning more follows; a fourth byte holds
        // eight, 29 in all. 300 goes out as 0x82 0x2C. The mask lets a negative integer through as
        // 29-bit two's complement, so -1 becomes four 0xFF bytes.
        n &= 0x1FFFFFFF;
        if (n < 0x80) {
            out_.writeByte(static_cast<int32_t>(n));
        } else if (n < 0x4000) {
            out_.writeByte(static_cast<int32_t>(((n >> 7) & 0x7F) | 0x80));
            out_.writeByte(static_cast<int32_t>(n & 0x7F));
        } else if (n < 0x200000) {
            out_.writeByte(static_cast<int32_t>(((n >> 14) & 0x7F) | 0x80));
            out_.writeByte(static_cast<int32_t>(((n >> 7) & 0x7F) | 0x80));
            out_.writeByte(static_cast<int32_t>(n & 0x7F));
        } else {
            out_.writeByte(static_cast<int32_t>(((n >> 22) & 0x7F) | 0x80));
            out_.writeByte(static_cast<int32_t>(((n >> 15) & 0x7F) | 0x80));
            out_.writeByte(static_cast<int32_t>(((n >> 8) & 0x7F) | 0x80));
            out_.writeByte(static_cast<int32_t>(n & 0xFF));
        }
    }

    void number(double d) {
        // Negative zero goes out as a double because the integer form would lose its sign; NaN and
        // the infinities do too.
        if (std::isfinite(d) && d == std::trunc(d) && d >= kIntMin && d <= kIntMax && !(d == 0 && std::signbit(d))) {
            out_.writeByte(kInteger);
            u29(static_cast<uint32_t>(static_cast<int32_t>(d)));
        } else {
            out_.writeByte(kDouble);
            bool big = out_.isBigEndian();
            out_.setBigEndian(true);
            out_.writeDouble(d);
            out_.setBigEndian(big);
        }
    }

    // A string without its marker (also used for keys and class names).
    void string(const std::string& s) {
        // The empty string is never entered in the table, and Reader's string() leaves it out as
        // well. If one side stored it, later indexes would no longer match.
        if (s.empty()) {
            u29(1);
            return;
        }
        auto it = strings_.find(s);
        if (it != strings_.end()) {
            // A low bit of 0 marks an index and 1 marks inline content: index 3 goes out as 6,
            // while an inline string of three bytes has the header 7.
            u29(it->second << 1);
            return;
        }
        // One of the 29 bits is the inline flag, which leaves 28 for the length.
        if (s.size() > 0x0FFFFFFF) throw RangeError("AMF 3: text too long to serialise");
        strings_.emplace(s, static_cast<uint32_t>(strings_.size()));
        u29(static_cast<uint32_t>(s.size() << 1) | 1);
        out_.writeUTFBytes(s);
    }

    // True when the object was written before (a reference went out).
    bool reference(const void* p) {
        // Identity is the address, not equal content, and arrays, objects, byte arrays and dates
        // share one numbering. The entry is made before the contents are written, so a container
        // that holds itself ends in a reference instead of endless recursion.
        auto it = objects_.find(p);
        if (it != objects_.end()) {
            u29(it->second << 1);
            return true;
        }
        objects_.emplace(p, static_cast<uint32_t>(objects_.size()));
        return false;
    }

    void array(const Value& v) {
        out_.writeByte(kArray);
        const auto& a = v.asArray();
        if (reference(a.get())) return;
        u29(static_cast<uint32_t>(a->size() << 1) | 1);
        u29(1);  // no associative part
        for (const auto& e : *a) value(e);
    }

    void object(const Value& v) {
        out_.writeByte(kObject);
        const auto& o = v.asObject();
        if (reference(o.get())) return;
        // Traits: inline object, inline traits, dynamic, no sealed members,
        // anonymous class.
        if (anonymousTraits_ >= 0) {
            // Low bits 01 mean an inline object with traits by index, so index 0 gives the header
            // 1.
            u29((static_cast<uint32_t>(anonymousTraits_) << 2) | 1);
        } else {
            anonymousTraits_ = traitsCount_++;
            // 0x0B is binary 1011: inline object, inline traits, not externalizable, dynamic, and
            // a sealed count of 0 in the bits above.
            u29(0x0B);
            string("");
        }
        for (const auto& [k, val] : o->entries()) {
            // Reader takes an empty key as the end of the members, so writing one would cut the
            // object short.
            if (k.empty() || val.isFunction()) continue;  // not representable / not serialised
            string(k);
            value(val);
        }
        u29(1);
    }

    void native(const Value& v) {
        if (auto b = v.native<ByteArray>()) {
            out_.writeByte(kByteArray);
            if (reference(b.get())) return;
            u29((b->length() << 1) | 1);
            out_.writeRaw(b->data(), b->length());
        } else if (auto d = v.native<Date>()) {
            out_.writeByte(kDate);
            if (reference(d.get())) return;
            u29(1);
            bool big = out_.isBigEndian();
            out_.setBigEndian(true);
            out_.writeDouble(d->time);
            out_.setBigEndian(big);
        } else {
            out_.writeByte(kNull);
        }
    }

    ByteArray& out_;
    std::unordered_map<std::string, uint32_t> strings_;
    std::unordered_map<const void*, uint32_t> objects_;
    int anonymousTraits_ = -1;
    int traitsCount_ = 0;
};

// Shape that several objects can share: sealed values follow in the order of these names, without
// keys, and dynamic adds key and value pairs up to an empty key.
struct Traits {
    std::string className;
    bool externalizable = false;
    bool dynamic = false;
    std::vector<std::string> sealed;
};

class Reader {
public:
    explicit Reader(ByteArray& in) : in_(in) {}

    Value value(int depth = 0) {
        // Contents are read with depth + 1, so this bounds the recursion. expand() then counts the
        // value before its marker is read.
        if (depth > kMaxDepth) bad("nesting too deep");
        expand(1, depth);
        uint32_t marker = in_.readUnsignedByte();
        switch (marker) {
            case kUndefined: return Value();
            case kNull: return Value(nullptr);
            case kFalse: return Value(false);
            case kTrue: return Value(true);
            case kInteger: {
                // Bit 28 is the sign: 0x1FFFFFFF becomes 0xFFFFFFFF, which is -1, while 0x0FFFFFFF
                // stays 268435455.
                uint32_t n = u29();
                // Sign-extend the 29-bit value.
                int32_t i = (n & 0x10000000) ? static_cast<int32_t>(n | 0xE0000000u) : static_cast<int32_t>(n);
                return Value(i);
            }
            case kDouble: return Value(readDouble());
            case kString: return Value(string());
            case kXmlDoc:
            case kXml: return xml(depth);
            case kDate: return date(depth);
            case kArray: return array(depth);
            case kObject: return object(depth);
            case kByteArray: return byteArray(depth);
            case kVectorInt:
            case kVectorUint:
            case kVectorDouble:
            case kVectorObject: return vector(marker, depth);
            case kDictionary: return dictionary(depth);
            default: bad("unknown type marker " + std::to_string(marker));
        }
    }

private:
    // What a finished value read once stands for when referenced again.
    struct Span {
        uint64_t values = 1;
        // Levels below the value: 0 for a leaf, 1 for an array of numbers.
        int height = 0;
        bool open = true;  // still being read: a reference to it is a cycle
    };

    void expand(uint64_t values, int deepest) {
        expanded_ += values;
        if (expanded_ > kMaxExpandedValues) bad("references expand to too many values");
        if (deepest > kMaxDepth) bad("nesting too deep");
        if (deepest > deepest_) deepest_ = deepest;
    }

    // Registers a referencable value; its span is filled by finish().
    size_t begin(Value v, int depth, uint64_t& start, int& outerDeepest) {
        // Entered before the contents, so the index matches Writer's order and a reference from
        // inside meets an open span. deepest_ restarts at this depth to measure this subtree
        // alone; finish() needs the old maximum back from the caller.
        objects_.push_back(std::move(v));
        spans_.emplace_back();
        start = expanded_;
        outerDeepest = deepest_;
        deepest_ = depth;
        return objects_.size() - 1;
    }
    // Must follow the last element. An array of two integers at depth 0 starts with expanded_ at 1
    // and ends at 3, giving 3 - 1 + 1 = 3 values and height 1. A throw skips this call, but then
    // the whole Reader is dropped.
    void finish(size_t idx, int depth, uint64_t start, int outerDeepest) {
        // The value itself was counted by value(); its span includes it.
        spans_[idx] = Span{expanded_ - start + 1, deepest_ - depth, false};
        // The parent needs the greater of both depths, or its own height would come out too small.
        if (outerDeepest > deepest_) deepest_ = outerDeepest;
    }

    uint32_t u29() {
        uint32_t n = 0;
        for (int i = 0; i < 3; ++i) {
            uint32_t b = in_.readUnsignedByte();
            if (!(b & 0x80)) return (n << 7) | b;
            n = (n << 7) | (b & 0x7F);
        }
        return (n << 8) | in_.readUnsignedByte();
    }

    double readDouble() {
        // The byte order belongs to the caller's stream and read() restores only the position, so
        // a failed read has to put it back here.
        bool big = in_.isBigEndian();
        in_.setBigEndian(true);
        double d;
        try {
            d = in_.readDouble();
        } catch (...) {
            in_.setBigEndian(big);
            throw;
        }
        in_.setBigEndian(big);
        return d;
    }

    // Checks that a count of items of at least `unit` bytes each can be
    // present before anything is allocated for it.
    void plausible(uint64_t count, uint64_t unit) {
        // A count of 1000 one-byte items with ten bytes left fails at once. The product is 64-bit,
        // so a 28-bit count times 8 cannot wrap.
        if (count * unit > in_.bytesAvailable()) throw EOFError("Error #2030: End of file was encountered.", 2030);
    }

    // len bytes of the input, checked against what is there first.
    std::string rawBytes(uint32_t len) {
        plausible(len, 1);
        std::string s(len, '\0');
        for (uint32_t i = 0; i < len; ++i) s[i] = static_cast<char>(in_.readUnsignedByte());
        return s;
    }

    std::string string() {
        uint32_t h = u29();
        if (!(h & 1)) {
            uint32_t idx = h >> 1;
            if (idx >= strings_.size()) bad("bad string reference");
            expandedText_ += strings_[idx].size();
            if (expandedText_ > kMaxExpandedTextBytes) bad("string references expand to too much text");
            return strings_[idx];
        }
        std::string s = rawBytes(h >> 1);
        if (!s.empty()) strings_.push_back(s);
        return s;
    }

    // Returns true with `out` set when the header is an object reference.
    // A reference to a container still being read would make the value
    // contain itself (a cycle no conversion could walk and that would never
    // be freed): it is a read error. A reference to a finished value counts
    // everything inside it again.
    bool objectRef(uint32_t h, Value& out, int depth) {
        if (h & 1) return false;
        uint32_t idx = h >> 1;
        if (idx >= objects_.size()) bad("bad object reference");
        const Span& sp = spans_[idx];
        if (sp.open) bad("a value refers to itself");
        // Referring to a span of 3 values adds 2. The height is added to the depth of the
        // reference, since a shallow value may be reused deep down.
        expand(sp.values - 1, depth + sp.height);  // the reference itself was counted
        out = objects_[idx];
        return true;
    }

    // A value that holds nothing inside (text of XML, dates, byte arrays).
    Value leaf(Value v) {
        objects_.push_back(v);
        spans_.push_back(Span{1, 0, false});
        return v;
    }

    Value xml(int depth) {
        uint32_t h = u29();
        Value ref;
        if (objectRef(h, ref, depth)) return ref;
        uint32_t len = h >> 1;
        return leaf(Value(rawBytes(len)));
    }

    Value date(int depth) {
        uint32_t h = u29();
        Value ref;
        if (objectRef(h, ref, depth)) return ref;
        return leaf(Value(Date::make(readDouble())));
    }

    Value byteArray(int depth) {
        uint32_t h = u29();
        Value ref;
        if (objectRef(h, ref, depth)) return ref;
        std::string bytes = rawBytes(h >> 1);
        auto b = ByteArray::make();
        b->mutableBytes().assign(bytes.begin(), bytes.end());
        return leaf(Value(b));
    }

    Value array(int depth) {
        uint32_t h = u29();
        Value ref;
        if (objectRef(h, ref, depth)) return ref;
        uint32_t count = h >> 1;
        // Each element takes at least a marker byte, so more elements than bytes left cannot be
        // there; this guards the reserve below.
        plausible(count, 1);
        std::string key = string();
        uint64_t start;
        int outer;
        if (key.empty()) {
            Value a = Value::array();
            size_t idx = begin(a, depth, start, outer);
            a.asArray()->reserve(count);
            for (uint32_t i = 0; i < count; ++i) a.push(value(depth + 1));
            finish(idx, depth, start, outer);
            return a;
        }
        // An associative part: the whole array reads as an object whose
        // dense elements have their indexes as keys.
        Value o = Value::object();
        size_t idx = begin(o, depth, start, outer);
        while (!key.empty()) {
            o.set(key, value(depth + 1));
            key = string();
        }
        for (uint32_t i = 0; i < count; ++i) o.set(std::to_string(i), value(depth + 1));
        finish(idx, depth, start, outer);
        return o;
    }

    Value object(int depth) {
        uint32_t h = u29();
        Value ref;
        if (objectRef(h, ref, depth)) return ref;
        Traits t;
        if (!(h & 2)) {
            uint32_t idx = h >> 2;
            if (idx >= traits_.size()) bad("bad traits reference");
            // A copy is needed: members read below can add traits and move the vector's storage.
            t = traits_[idx];
        } else {
            t.externalizable = (h & 4) != 0;
            t.dynamic = (h & 8) != 0;
            uint32_t sealedCount = h >> 4;
            t.className = string();
            plausible(sealedCount, 1);
            for (uint32_t i = 0; i < sealedCount; ++i) t.sealed.push_back(string());
            // Stored before the members are read, because a nested object may already refer to
            // these traits.
            traits_.push_back(t);
        }
        // The layout of such a body is up to its class and no length is given, so it cannot be
        // skipped.
        if (t.externalizable) bad("externalizable class \"" + t.className + "\" cannot be read");
        Value o = Value::object();
        uint64_t start;
        int outer;
        size_t idx = begin(o, depth, start, outer);
        for (const auto& name : t.sealed) o.set(name, value(depth + 1));
        if (t.dynamic) {
            for (std::string key = string(); !key.empty(); key = string()) o.set(key, value(depth + 1));
        }
        finish(idx, depth, start, outer);
        return o;
    }

    Value vector(uint32_t marker, int depth) {
        uint32_t h = u29();
        Value ref;
        if (objectRef(h, ref, depth)) return ref;
        uint32_t count = h >> 1;
        in_.readUnsignedByte();  // fixed-length flag
        Value a = Value::array();
        uint64_t start;
        int outer;
        size_t idx = begin(a, depth, start, outer);
        bool big = in_.isBigEndian();
        in_.setBigEndian(true);
        try {
            // Primitive elements do not pass through value(), so they are counted here in one
            // step; object elements count themselves.
            if (marker != kVectorObject) expand(count, depth + 1);
            if (marker == kVectorInt) {
                plausible(count, 4);
                for (uint32_t i = 0; i < count; ++i) a.push(in_.readInt());
            } else if (marker == kVectorUint) {
                plausible(count, 4);
                for (uint32_t i = 0; i < count; ++i) a.push(in_.readUnsignedInt());
            } else if (marker == kVectorDouble) {
                plausible(count, 8);
                for (uint32_t i = 0; i < count; ++i) a.push(in_.readDouble());
            } else {
                in_.setBigEndian(big);
                // The name is dropped but must go through string(), which enters it in the table
                // that later references index.
                string();  // element type name
                plausible(count, 1);
                for (uint32_t i = 0; i < count; ++i) a.push(value(depth + 1));
            }
        } catch (...) {
            in_.setBigEndian(big);
            throw;
        }
        in_.setBigEndian(big);
        finish(idx, depth, start, outer);
        return a;
    }

    Value dictionary(int depth) {
        uint32_t h = u29();
        Value ref;
        if (objectRef(h, ref, depth)) return ref;
        uint32_t count = h >> 1;
        in_.readUnsignedByte();  // weak-keys flag
        // An entry takes two bytes or more, one marker each for key and value.
        plausible(count, 2);
        Value o = Value::object();
        uint64_t start;
        int outer;
        size_t idx = begin(o, depth, start, outer);
        for (uint32_t i = 0; i < count; ++i) {
            // The key gets its own statement because the order in which arguments are evaluated is
            // not fixed, and the stream holds the key before the value.
            Value k = value(depth + 1);
            o.set(k.toString(), value(depth + 1));
        }
        finish(idx, depth, start, outer);
        return o;
    }

    ByteArray& in_;
    std::vector<std::string> strings_;
    std::vector<Value> objects_;
    std::vector<Span> spans_;  // one per entry of objects_
    std::vector<Traits> traits_;
    uint64_t expanded_ = 0;
    uint64_t expandedText_ = 0;
    int deepest_ = 0;
};

}  // namespace

// Each call starts with empty tables, so values written one after another can be read one at a
// time.
void write(ByteArray& out, const Value& v) { Writer(out).value(v); }

Value read(ByteArray& in) {
    uint32_t start = in.position();
    try {
        return Reader(in).value();
    } catch (...) {
        // The caller finds the stream where it was and can try again, for instance once more bytes
        // have arrived.
        in.setPosition(start);
        throw;
    }
}

}  // namespace rt::amf
