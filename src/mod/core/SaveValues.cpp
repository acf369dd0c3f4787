/*
 * Keeps one process-wide map from id to value; reads and writes go straight to it.
 */
#include "mod/core/SaveValues.h"

#include <map>

#include "utl/DBValueHelp.h"

namespace tw {

namespace {
// Built on first use and never deleted, so the map outlives every static destructor.
std::map<int32_t, rt::Value>& table() {
    static auto* t = new std::map<int32_t, rt::Value>();
    return *t;
}
}  // namespace

rt::Value SaveValues::get(int32_t id) {
    auto it = table().find(id);
    // Copies the value out.
    return it == table().end() ? rt::Value(nullptr) : it->second;
}

void SaveValues::put(int32_t id, const rt::Value& value) { table()[id] = value; }

int32_t SaveValues::getXInt(int32_t id, int32_t salt) { return DBValueHelp::decodeInt(get(id), salt); }

void SaveValues::clear() { table().clear(); }

}  // namespace tw
