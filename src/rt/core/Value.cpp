/*
 * Implements the dynamic value and the insertion-ordered property map behind its plain objects.
 * Operations pick their branch by type(), which is the index of the active variant member, so the
 * order of that variant and of the Type enum must match. The constructors turn null pointers into
 * Null, which lets later code dereference a container, function or native without another check.
 * Containers are held by shared pointer, so a write through one Value shows in the others that
 * refer to the same container. Property and element reads on the wrong type give undefined, while
 * writes and calls throw TypeError.
 */
#include "rt/core/Value.h"

#include <cmath>
#include <limits>

#include "rt/core/Error.h"
#include "rt/core/Handler.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace rt {

NativeObject::~NativeObject() = default;

// One static instance serves every failed lookup, so functions that find nothing can still return
// a reference.
const Value& undefinedValue() {
    static const Value u;
    return u;
}

// ---- ObjectData

bool ObjectData::has(std::string_view key) const { return index_.count(std::string(key)) != 0; }

// The result may point into entries_. Setting a new key can reallocate that vector and remove
// shifts its elements, so copy the value before changing the object.
const Value& ObjectData::get(std::string_view key) const {
    auto it = index_.find(std::string(key));
    return it == index_.end() ? undefinedValue() : entries_[it->second].second;
}

// Null means the key is absent, which get cannot tell apart from a stored undefined. The pointer
// lasts only until a key is added or removed.
Value* ObjectData::find(std::string_view key) {
    auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

const Value* ObjectData::find(std::string_view key) const {
    auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

// Overwriting keeps the key at its old place in the enumeration order; a new key goes to the end.
void ObjectData::set(std::string_view key, Value v) {
    std::string k(key);
    auto it = index_.find(k);
    if (it != index_.end()) {
        entries_[it->second].second = std::move(v);
        return;
    }
    // The size before the append is the position the new entry is about to take, so the index is
    // filled first. k is copied here because the next line moves it away.
    index_.emplace(k, entries_.size());
    entries_.emplace_back(std::move(k), std::move(v));
}

bool ObjectData::remove(std::string_view key) {
    auto it = index_.find(std::string(key));
    if (it == index_.end()) return false;
    size_t pos = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<long>(pos));
    // Entries behind the gap have moved down by one, so their stored positions must follow.
    // Removing a from a, b, c (0, 1, 2) leaves b at 0 and c at 1. The walk makes remove linear in
    // the number of keys.
    for (auto& kv : index_)
        if (kv.second > pos) --kv.second;
    return true;
}

std::vector<std::string> ObjectData::keys() const {
    std::vector<std::string> k;
    k.reserve(entries_.size());
    for (auto& e : entries_) k.push_back(e.first);
    return k;
}

void ObjectData::clear() {
    entries_.clear();
    index_.clear();
}

// ---- Value

Value::Value(std::shared_ptr<ValueArray> a) {
    if (a) v_ = std::move(a);
    else v_ = Null{};
}
Value::Value(std::shared_ptr<ObjectData> o) {
    if (o) v_ = std::move(o);
    else v_ = Null{};
}
Value::Value(std::shared_ptr<Handler> f) {
    // An empty Handler becomes Null too, so a Value of type Function can be called without a
    // further test.
    if (f && *f) v_ = std::move(f);
    else v_ = Null{};
}
Value::Value(const Handler& f) {
    if (f) v_ = std::make_shared<Handler>(f);
    else v_ = Null{};
}
Value::Value(std::shared_ptr<NativeObject> n) {
    if (n) v_ = std::move(n);
    else v_ = Null{};
}

Value Value::array(std::initializer_list<Value> items) { return Value(std::make_shared<ValueArray>(items)); }
Value Value::array(ValueArray items) { return Value(std::make_shared<ValueArray>(std::move(items))); }
Value Value::object() { return Value(std::make_shared<ObjectData>()); }
// A key listed twice keeps its first position and takes its last value.
Value Value::object(std::initializer_list<std::pair<std::string, Value>> props) {
    auto o = std::make_shared<ObjectData>();
    for (auto& p : props) o->set(p.first, p.second);
    return Value(std::move(o));
}

// Containers, functions and natives are true even when they hold nothing.
bool Value::toBoolean() const {
    switch (type()) {
        case Type::Undefined:
        case Type::Null: return false;
        case Type::Bool: return asBool();
        case Type::Number: {
            double d = asNumber();
            // The comparison with 0 also catches -0; NaN needs its own test because it equals
            // nothing.
            return !(d == 0 || std::isnan(d));
        }
        case Type::String: return !asString().empty();
        default: return true;
    }
}

double Value::toNumber() const {
    switch (type()) {
        case Type::Undefined: return std::numeric_limits<double>::quiet_NaN();
        case Type::Null: return 0;
        case Type::Bool: return asBool() ? 1 : 0;
        case Type::Number: return asNumber();
        case Type::String: return stringToNumber(asString());
        // Containers are converted through their text: the array [5] becomes "5" and then 5.
        default: return stringToNumber(toString());
    }
}

int32_t Value::toInt32() const {
    // The rt:: prefix is needed because the member of the same name hides the free function.
    if (isNumber()) return rt::toInt32(asNumber());
    return rt::toInt32(toNumber());
}

// The cast keeps the 32 bits as they are, so -1 gives 4294967295.
uint32_t Value::toUint32() const { return static_cast<uint32_t>(toInt32()); }

std::string Value::toString() const {
    switch (type()) {
        case Type::Undefined: return "undefined";
        case Type::Null: return "null";
        case Type::Bool: return asBool() ? "true" : "false";
        case Type::Number: return numberToString(asNumber());
        case Type::String: return asString();
        case Type::Array: {
            // An array that contains itself joins as empty text where it
            // recurs (as the script language's join does), instead of recursing
            // without end.
            thread_local std::vector<const ValueArray*> joining;
            const ValueArray* self = asArray().get();
            for (const ValueArray* p : joining)
                if (p == self) return {};
            joining.push_back(self);
            // The destructor takes self off the list on the way out, also when an element's
            // toString throws. An array that merely occurs twice side by side is therefore written
            // out both times.
            struct Leave {
                ~Leave() { joining.pop_back(); }
            } leave;
            std::string out;
            const auto& a = *self;
            for (size_t i = 0; i < a.size(); ++i) {
                if (i) out += ",";
                // Null and undefined elements leave an empty place: [1, null, [2, 3]] gives
                // "1,,2,3".
                if (!a[i].isNullish()) out += a[i].toString();
            }
            return out;
        }
        case Type::Object: return "[object Object]";
        case Type::Function: return "function Function() {}";
        case Type::Native: return "[object " + asNative()->className() + "]";
    }
    return {};
}

std::string Value::typeOf() const {
    switch (type()) {
        case Type::Undefined: return "undefined";
        case Type::Bool: return "boolean";
        case Type::Number: return "number";
        case Type::String: return "string";
        case Type::Function: return "function";
        default: return "object";
    }
}

const Value& Value::operator[](std::string_view key) const {
    if (isObject()) return asObject()->get(key);
    return undefinedValue();
}

// A negative int index arrives here as SIZE_MAX through the header's overload and so falls past
// the end.
const Value& Value::operator[](size_t index) const {
    if (isArray()) {
        const auto& a = *asArray();
        return index < a.size() ? a[index] : undefinedValue();
    }
    return undefinedValue();
}

bool Value::has(std::string_view key) const { return isObject() && asObject()->has(key); }

// Const because the shared container changes, not the reference held in this Value.
void Value::set(std::string_view key, Value v) const {
    if (isObject()) {
        asObject()->set(key, std::move(v));
        return;
    }
    throw TypeError("Error #1009: Cannot set property " + std::string(key) + " of a non-object.");
}

void Value::set(size_t index, Value v) const {
    if (!isArray()) throw TypeError("Error #1009: Cannot set an element of a non-array.");
    auto& a = *asArray();
    // Growing fills the gap with undefined: setting index 4 of a two-element array makes the
    // length 5, with 2 and 3 undefined. v is a separate copy, so it survives the reallocation even
    // if the caller passed an element of this array.
    if (index >= a.size()) a.resize(index + 1);
    a[index] = std::move(v);
}

void Value::push(Value v) const {
    if (!isArray()) throw TypeError("Error #1009: Cannot push onto a non-array.");
    asArray()->push_back(std::move(v));
}

size_t Value::length() const { return isArray() ? asArray()->size() : 0; }

Value Value::call(const Args& args) const {
    if (!isFunction()) throw TypeError("Error #1006: value is not a function.");
    return asFunction()->call(args);
}

// Containers and natives are equal only when they are the same instance. Functions are compared
// through Handler's own ==, so two separately allocated Handlers can match.
bool Value::strictEquals(const Value& o) const {
    if (type() != o.type()) return false;
    switch (type()) {
        case Type::Undefined:
        case Type::Null: return true;
        case Type::Bool: return asBool() == o.asBool();
        // Plain double comparison: NaN differs from itself, and 0 equals -0.
        case Type::Number: return asNumber() == o.asNumber();
        case Type::String: return asString() == o.asString();
        case Type::Array: return asArray() == o.asArray();
        case Type::Object: return asObject() == o.asObject();
        case Type::Function: return *asFunction() == *o.asFunction();
        case Type::Native: return asNative() == o.asNative();
    }
    return false;
}

bool Value::looseEquals(const Value& o) const {
    if (type() == o.type()) return strictEquals(o);
    if (isNullish() && o.isNullish()) return true;
    // Null and undefined equal each other and nothing else, so null against 0 or false is false.
    if (isNullish() || o.isNullish()) return false;
    if (isNumber() && o.isString()) return asNumber() == o.toNumber();
    if (isString() && o.isNumber()) return toNumber() == o.asNumber();
    // A bool becomes a number and the comparison starts again: true against "1" turns into 1
    // against "1", then 1 against 1. Each restart replaces a bool or a reference value by a number
    // or text, so the recursion ends.
    if (isBool()) return Value(toNumber()).looseEquals(o);
    if (o.isBool()) return looseEquals(Value(o.toNumber()));
    bool prim = isNumber() || isString();
    bool oprim = o.isNumber() || o.isString();
    if (prim && !oprim) return looseEquals(Value(o.toString()));
    if (!prim && oprim) return Value(toString()).looseEquals(o);
    return false;
}

namespace {

// A container that contains itself is copied once: where it recurs inside
// its own copy, the copy holds null (a copy that referred to itself would
// never be freed).
Value valueDeepCopy(const Value& v, std::vector<const void*>& copying) {
    const void* self = v.isArray() ? static_cast<const void*>(v.asArray().get())
                       : v.isObject() ? static_cast<const void*>(v.asObject().get())
                                      : nullptr;
    if (!self) return v;
    for (const void* p : copying)
        if (p == self) return Value(nullptr);
    // The list holds just the containers on the current path, not those already finished. An array
    // referred to from two places in the tree is therefore copied twice, and the two copies are
    // independent.
    copying.push_back(self);
    Value result;
    if (v.isArray()) {
        auto out = std::make_shared<ValueArray>();
        out->reserve(v.asArray()->size());
        for (const auto& e : *v.asArray()) out->push_back(valueDeepCopy(e, copying));
        result = Value(std::move(out));
    } else {
        auto out = std::make_shared<ObjectData>();
        for (const auto& e : v.asObject()->entries()) out->set(e.first, valueDeepCopy(e.second, copying));
        result = Value(std::move(out));
    }
    copying.pop_back();
    return result;
}

}  // namespace

Value Value::deepCopy() const {
    std::vector<const void*> copying;
    return valueDeepCopy(*this, copying);
}

}  // namespace rt
