// Properties by name. Layout builders, tweens and data sources assign the
// public properties of an object by name, with the script language's
// conversion of the value to the property's type ("0xff" to a Number gives
// 255, any non-empty text to a Boolean gives true). Each class has one table
// (name -> type, getter, setter) chained to its base class's table, so a
// subclass adds its own properties and can replace inherited ones.
//
//   const rt::PropertyTable& Label::propertyTable() const {
//       static const rt::PropertyTable t = rt::PropertyTable(&Component::classProperties())
//           .add("text", &Label::text, &Label::setText)
//           .add("color", &Label::color, &Label::setColor);
//       return t;
//   }
//
// Getters and setters go through virtual functions of the class, so an
// override in a subclass is what a by-name assignment reaches.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "rt/core/Handler.h"
#include "rt/core/Value.h"

namespace rt {

enum class PropertyType { Number, Int, Uint, Boolean, String, Any, Method };

class PropertyHost;

struct PropertyDef {
    PropertyType type = PropertyType::Any;
    std::function<Value(const PropertyHost&)> get;
    // Empty for read-only properties and operations.
    std::function<void(PropertyHost&, const Value&)> set;
    bool writable() const { return static_cast<bool>(set); }
};

// The assignment conversion to a property type: Number by ToNumber, Int by
// ToInt32, Uint by ToUint32, Boolean by truthiness, String by ToString
// (null and undefined stay null/undefined), Any unchanged.
Value coerceToProperty(PropertyType t, const Value& v);

template <class T>
struct PropertyTypeOf {
    static constexpr PropertyType value = PropertyType::Any;
};
template <>
struct PropertyTypeOf<double> {
    static constexpr PropertyType value = PropertyType::Number;
};
template <>
struct PropertyTypeOf<float> {
    static constexpr PropertyType value = PropertyType::Number;
};
template <>
struct PropertyTypeOf<int> {
    static constexpr PropertyType value = PropertyType::Int;
};
template <>
struct PropertyTypeOf<unsigned> {
    static constexpr PropertyType value = PropertyType::Uint;
};
template <>
struct PropertyTypeOf<bool> {
    static constexpr PropertyType value = PropertyType::Boolean;
};
template <>
struct PropertyTypeOf<std::string> {
    static constexpr PropertyType value = PropertyType::String;
};

class PropertyTable {
public:
    explicit PropertyTable(const PropertyTable* base = nullptr) : base_(base) {}

    // Own entries first, then the base chain.
    const PropertyDef* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    // Every name reachable from this table (own and inherited), sorted.
    std::vector<std::string> names() const;
    const PropertyTable* base() const { return base_; }

    PropertyTable& add(const std::string& name, PropertyDef def);

    // A property read and written through a getter and a setter of T.
    template <class T, class R, class A>
    PropertyTable& add(const std::string& name, R (T::*get)() const, void (T::*set)(A)) {
        using Arg = std::decay_t<A>;
        PropertyDef d;
        d.type = PropertyTypeOf<Arg>::value;
        d.get = [get](const PropertyHost& h) -> Value { return Value((static_cast<const T&>(h).*get)()); };
        d.set = [set](PropertyHost& h, const Value& v) {
            (static_cast<T&>(h).*set)(ValueCast<Arg>::get(coerceToProperty(PropertyTypeOf<Arg>::value, v)));
        };
        return add(name, std::move(d));
    }
    // A read-only property (assigning it is an error).
    template <class T, class R>
    PropertyTable& addReadOnly(const std::string& name, R (T::*get)() const) {
        PropertyDef d;
        d.type = PropertyTypeOf<std::decay_t<R>>::value;
        d.get = [get](const PropertyHost& h) -> Value { return Value((static_cast<const T&>(h).*get)()); };
        return add(name, std::move(d));
    }
    // A public data member read and written directly.
    template <class T, class V>
    PropertyTable& addField(const std::string& name, V T::*field) {
        PropertyDef d;
        d.type = PropertyTypeOf<V>::value;
        d.get = [field](const PropertyHost& h) -> Value { return Value(static_cast<const T&>(h).*field); };
        d.set = [field](PropertyHost& h, const Value& v) {
            static_cast<T&>(h).*field = ValueCast<V>::get(coerceToProperty(PropertyTypeOf<V>::value, v));
        };
        return add(name, std::move(d));
    }
    // A public operation: the name exists, reading it gives undefined and
    // assigning it is an error.
    PropertyTable& addMethod(const std::string& name);

private:
    const PropertyTable* base_;
    std::unordered_map<std::string, PropertyDef> own_;
};

// Base of objects whose properties can be set by name.
class PropertyHost {
public:
    virtual ~PropertyHost() = default;
    virtual const PropertyTable& propertyTable() const = 0;

    bool hasProperty(std::string_view name) const { return propertyTable().has(name); }
    // Undefined when there is no such property.
    Value getProperty(std::string_view name) const;
    // Converts the value to the property's type and assigns it. Returns
    // false (and does nothing) when no property has the name; throws
    // rt::Error 1074 for a read-only property and 1037 for an operation.
    bool setProperty(std::string_view name, const Value& v);
};

}  // namespace rt
