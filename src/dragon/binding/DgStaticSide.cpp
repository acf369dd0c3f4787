/*
 * Wraps getter and setter functions that take no object in the host-taking form of DgProperty, so
 * static values answer the same by-name lookup as object properties.
 */
#include "dragon/binding/DgStaticSide.h"

namespace tw {

void DgStaticSide::define(std::string name, std::function<rt::Value()> get,
                          std::function<void(const rt::Value&)> set) {
    DgProperty p;
    p.get = [get = std::move(get)](const DgPropertyHost&) { return get(); };
    if (set) p.set = [set = std::move(set)](DgPropertyHost&, const rt::Value& v) { set(v); };
    // Defining a name again replaces its entry.
    props_[std::move(name)] = std::move(p);
}

const DgProperty* DgStaticSide::findProperty(std::string_view name) const {
    auto it = props_.find(std::string(name));
    return it == props_.end() ? nullptr : &it->second;
}

}  // namespace tw
