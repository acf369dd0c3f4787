/*
 * Looks up properties by name along a chain of tables and reads or assigns them through the stored
 * functions. setProperty hands the value on unconverted; the setters built by the table's
 * templates call coerceToProperty before they reach the object.
 */
#include "rt/display/Property.h"

#include <algorithm>
#include <set>

#include "rt/core/Error.h"

namespace rt {

Value coerceToProperty(PropertyType t, const Value& v) {
    switch (t) {
        case PropertyType::Number: return Value(v.toNumber());
        case PropertyType::Int: return Value(v.toInt32());
        case PropertyType::Uint: return Value(v.toUint32());
        case PropertyType::Boolean: return Value(v.toBoolean());
        case PropertyType::String: return v.isNullish() ? v : Value(v.toString());
        default: return v;
    }
}

const PropertyDef* PropertyTable::find(std::string_view name) const {
    // The nearest table wins, so a subclass entry hides an inherited one of the same name.
    for (const PropertyTable* t = this; t; t = t->base_) {
        auto it = t->own_.find(std::string(name));
        if (it != t->own_.end()) return &it->second;
    }
    return nullptr;
}

std::vector<std::string> PropertyTable::names() const {
    // The set sorts the names and merges those that a subclass defines again.
    std::set<std::string> all;
    for (const PropertyTable* t = this; t; t = t->base_)
        for (auto& kv : t->own_) all.insert(kv.first);
    return {all.begin(), all.end()};
}

PropertyTable& PropertyTable::add(const std::string& name, PropertyDef def) {
    own_[name] = std::move(def);
    return *this;
}

// No setter is stored, so writable() is false for an operation.
PropertyTable& PropertyTable::addMethod(const std::string& name) {
    PropertyDef d;
    d.type = PropertyType::Method;
    d.get = [](const PropertyHost&) { return Value(); };
    return add(name, std::move(d));
}

Value PropertyHost::getProperty(std::string_view name) const {
    const PropertyDef* d = propertyTable().find(name);
    return d && d->get ? d->get(*this) : Value();
}

bool PropertyHost::setProperty(std::string_view name, const Value& v) {
    const PropertyDef* d = propertyTable().find(name);
    if (!d) return false;
    // Tested before the missing setter, which operations lack too; otherwise they would report
    // 1074 instead of 1037.
    if (d->type == PropertyType::Method)
        throw Error("ReferenceError: Error #1037: Cannot assign to a method " + std::string(name) + ".", 1037);
    if (!d->set)
        throw Error("ReferenceError: Error #1074: Illegal write to read-only property " + std::string(name) + ".",
                    1074);
    d->set(*this, v);
    return true;
}

}  // namespace rt
