// Dynamic value of the script language, used only where data really is
// untyped: option bags, JSON answers, event data, layout attributes, bound
// arguments of callbacks. Arrays and objects are reference types (shared), as
// in the script language; copying a Value copies the reference.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace rt {

class Value;
class Handler;

// Base of every native object a Value may refer to (display objects,
// byte arrays, records exposed to dynamic code).
class NativeObject : public std::enable_shared_from_this<NativeObject> {
public:
    virtual ~NativeObject();
    // Used by toString: "[object " + className() + "]".
    virtual std::string className() const { return "Object"; }
};

struct Undefined {};
struct Null {};

using ValueArray = std::vector<Value>;
using Args = std::vector<Value>;

// Plain object: properties enumerate in insertion order.
class ObjectData {
public:
    bool has(std::string_view key) const;
    // Missing keys read as undefined.
    const Value& get(std::string_view key) const;
    Value* find(std::string_view key);
    const Value* find(std::string_view key) const;
    void set(std::string_view key, Value v);
    bool remove(std::string_view key);
    // Defined below Value: their pair type needs Value complete (clang
    // instantiates them where they are written).
    size_t size() const;
    bool empty() const;
    const std::vector<std::pair<std::string, Value>>& entries() const { return entries_; }
    std::vector<std::string> keys() const;
    void clear();

private:
    std::vector<std::pair<std::string, Value>> entries_;
    std::unordered_map<std::string, size_t> index_;
};

class Value {
public:
    enum class Type { Undefined, Null, Bool, Number, String, Array, Object, Function, Native };

    Value() : v_(Undefined{}) {}
    Value(Undefined) : v_(Undefined{}) {}
    Value(Null) : v_(Null{}) {}
    Value(std::nullptr_t) : v_(Null{}) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(static_cast<double>(i)) {}
    Value(unsigned u) : v_(static_cast<double>(u)) {}
    Value(long l) : v_(static_cast<double>(l)) {}
    Value(long long l) : v_(static_cast<double>(l)) {}
    Value(unsigned long l) : v_(static_cast<double>(l)) {}
    Value(unsigned long long l) : v_(static_cast<double>(l)) {}
    Value(double d) : v_(d) {}
    Value(float f) : v_(static_cast<double>(f)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(std::shared_ptr<ValueArray> a);
    Value(std::shared_ptr<ObjectData> o);
    Value(std::shared_ptr<Handler> f);
    Value(const Handler& f);
    Value(std::shared_ptr<NativeObject> n);
    template <class T, class = std::enable_if_t<std::is_base_of_v<NativeObject, T>>>
    Value(std::shared_ptr<T> n) : Value(std::static_pointer_cast<NativeObject>(std::move(n))) {}

    // Fresh containers.
    static Value array(std::initializer_list<Value> items = {});
    static Value array(ValueArray items);
    static Value object();
    static Value object(std::initializer_list<std::pair<std::string, Value>> props);

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isUndefined() const { return type() == Type::Undefined; }
    bool isNull() const { return type() == Type::Null; }
    bool isNullish() const { return isUndefined() || isNull(); }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }
    bool isFunction() const { return type() == Type::Function; }
    bool isNative() const { return type() == Type::Native; }

    // ECMAScript conversions.
    bool toBoolean() const;
    double toNumber() const;
    int32_t toInt32() const;
    uint32_t toUint32() const;
    std::string toString() const;
    // typeof
    std::string typeOf() const;

    // Direct access; the caller checks the type first.
    bool asBool() const { return std::get<bool>(v_); }
    double asNumber() const { return std::get<double>(v_); }
    const std::string& asString() const { return std::get<std::string>(v_); }
    const std::shared_ptr<ValueArray>& asArray() const { return std::get<std::shared_ptr<ValueArray>>(v_); }
    const std::shared_ptr<ObjectData>& asObject() const { return std::get<std::shared_ptr<ObjectData>>(v_); }
    const std::shared_ptr<Handler>& asFunction() const { return std::get<std::shared_ptr<Handler>>(v_); }
    const std::shared_ptr<NativeObject>& asNative() const { return std::get<std::shared_ptr<NativeObject>>(v_); }
    template <class T>
    std::shared_ptr<T> native() const {
        return isNative() ? std::dynamic_pointer_cast<T>(asNative()) : nullptr;
    }

    // Property access on objects (and "length"/index on arrays); reads of
    // anything else give undefined.
    const Value& operator[](std::string_view key) const;
    const Value& operator[](size_t index) const;
    const Value& operator[](int index) const { return (*this)[static_cast<size_t>(index < 0 ? SIZE_MAX : index)]; }
    const Value& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    bool has(std::string_view key) const;
    // Sets a property of an object or an element of an array (grows it).
    void set(std::string_view key, Value v) const;
    void set(size_t index, Value v) const;
    void push(Value v) const;
    size_t length() const;  // array length, 0 otherwise

    // Calls a function value; calling anything else throws TypeError.
    Value call(const Args& args = {}) const;

    // === (strict) and == (loose) equality.
    bool strictEquals(const Value& o) const;
    bool looseEquals(const Value& o) const;
    // Same reference or same primitive (Dictionary key semantics).
    bool sameAs(const Value& o) const { return strictEquals(o); }

    // Structural copy of arrays and plain objects (functions and natives are
    // shared), standing in for the runtime's serialise/deserialise copy.
    Value deepCopy() const;

private:
    std::variant<Undefined, Null, bool, double, std::string, std::shared_ptr<ValueArray>,
                 std::shared_ptr<ObjectData>, std::shared_ptr<Handler>, std::shared_ptr<NativeObject>>
        v_;
};

const Value& undefinedValue();

inline size_t ObjectData::size() const { return entries_.size(); }
inline bool ObjectData::empty() const { return entries_.empty(); }

}  // namespace rt
