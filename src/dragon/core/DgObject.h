// Small helpers for plain key/value objects.
#pragma once

#include "rt/core/Value.h"

namespace tw {

class DgPropertyHost;

class DgObject {
public:
    DgObject() = delete;

    // Memory is freed deterministically here: nothing to ask for.
    static void doClearance() {}
    // Shallow copy of p_from's keys into p_to (nested objects are shared).
    static void copy(const rt::Value& p_from, const rt::Value& p_to);
    static void copy(const rt::Value& p_from, DgPropertyHost& p_to);
    // A deep copy of the object graph (arrays and plain objects; native
    // objects keep their class and are shared, so p_isClass needs nothing).
    static rt::Value cloneObject(const rt::Value& p_obj, bool p_isClass = false);
    // Sets the key to null, then removes it.
    static void unsetKey(const rt::Value& p_obj, const std::string& p_key);
    // Falsy values, the text "0", and plain objects or arrays without keys
    // are empty; numbers, Booleans, other texts and native objects are not.
    static bool empty(const rt::Value& p_data);
};

}  // namespace tw
