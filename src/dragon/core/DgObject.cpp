/*
 * Copies, clones, unsets and tests dynamic values that stand for plain key/value objects, keeping
 * no state of its own.
 */
#include "dragon/core/DgObject.h"

#include "dragon/binding/DgPropertyHost.h"

namespace tw {

void DgObject::copy(const rt::Value& p_from, const rt::Value& p_to) {
    if (!p_from.isObject()) return;
    auto entries = p_from.asObject()->entries();
    for (const auto& [k, v] : entries) p_to.set(k, v);
}

void DgObject::copy(const rt::Value& p_from, DgPropertyHost& p_to) {
    if (!p_from.isObject()) return;
    auto entries = p_from.asObject()->entries();
    for (const auto& [k, v] : entries) p_to.setProperty(k, v);
}

rt::Value DgObject::cloneObject(const rt::Value& p_obj, bool) { return p_obj.deepCopy(); }

void DgObject::unsetKey(const rt::Value& p_obj, const std::string& p_key) {
    if (!p_obj.isObject()) return;
    p_obj.set(p_key, rt::Value(nullptr));
    p_obj.asObject()->remove(p_key);
}

bool DgObject::empty(const rt::Value& p_data) {
    // Null, zero, false and the empty text end here, so the lines below see truthy values only.
    // That is why numbers and Booleans can return false at once, while "0" needs its own test.
    if (!p_data.toBoolean()) return true;
    if (p_data.isString()) return p_data.asString() == "0";
    if (p_data.isNumber() || p_data.isBool()) return false;
    if (p_data.isObject()) return p_data.asObject()->empty();
    if (p_data.isArray()) return p_data.asArray()->empty();
    return false;
}

}  // namespace tw
