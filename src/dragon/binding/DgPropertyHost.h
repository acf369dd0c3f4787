// Objects whose public properties can be read and written by name: records,
// views and the static sides of classes that announce changes. Bindings,
// by-name copies and record conversion go through this.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rt/core/Value.h"

namespace tw {

class DgPropertyHost;

struct DgProperty {
    std::function<rt::Value(const DgPropertyHost&)> get;
    // Empty for a read-only property.
    std::function<void(DgPropertyHost&, const rt::Value&)> set{};
};

class DgPropertyHost {
public:
    DgPropertyHost() = default;
    // A copy is a new source: bindings stay with the source.
    DgPropertyHost(const DgPropertyHost&) {}
    DgPropertyHost& operator=(const DgPropertyHost&) { return *this; }
    // A destroyed object's bindings go with it (as source and as target).
    virtual ~DgPropertyHost();

    // The property of that name, or null. Subclasses look in their own table
    // and then ask their base class.
    virtual const DgProperty* findProperty(std::string_view name) const;

    bool hasProperty(std::string_view name) const { return findProperty(name) != nullptr; }
    // Undefined when there is no such property.
    rt::Value getProperty(std::string_view name) const;
    // False when there is no such property or it is read-only.
    bool setProperty(std::string_view name, const rt::Value& v);

    // Expires when this object is destroyed (lets holders of plain pointers,
    // such as paused watchers, notice).
    std::weak_ptr<void> lifeToken() const;

private:
    mutable std::shared_ptr<void> life_;
};

// A class's table of named properties. T is the class; entries cast the host
// back to it.
template <class T>
class DgPropertyTable {
public:
    using Getter = std::function<rt::Value(const T&)>;
    using Setter = std::function<void(T&, const rt::Value&)>;

    DgPropertyTable& add(std::string name, Getter g, Setter s = nullptr) {
        DgProperty p;
        p.get = [g = std::move(g)](const DgPropertyHost& h) { return g(static_cast<const T&>(h)); };
        if (s) p.set = [s = std::move(s)](DgPropertyHost& h, const rt::Value& v) { s(static_cast<T&>(h), v); };
        map_[std::move(name)] = std::move(p);
        return *this;
    }
    // An int property with a getter and a setter (values converted by ToInt32).
    DgPropertyTable& addInt(std::string name, int32_t (T::*get)() const, void (T::*set)(int32_t)) {
        return add(std::move(name), [get](const T& t) { return rt::Value((t.*get)()); },
                   set ? Setter([set](T& t, const rt::Value& v) { (t.*set)(v.toInt32()); }) : Setter());
    }
    const DgProperty* find(std::string_view name) const {
        auto it = map_.find(std::string(name));
        return it == map_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, DgProperty> map_;
};

}  // namespace tw
