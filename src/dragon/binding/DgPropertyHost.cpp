/*
 * Gives objects properties that are read and written by name, and tells the binding registry when
 * such an object dies.
 */
#include "dragon/binding/DgPropertyHost.h"

#include "dragon/binding/DgBindingUtils.h"

namespace tw {

DgPropertyHost::~DgPropertyHost() { DgBindingUtils::forgetHost(this); }

const DgProperty* DgPropertyHost::findProperty(std::string_view) const { return nullptr; }

rt::Value DgPropertyHost::getProperty(std::string_view name) const {
    const DgProperty* p = findProperty(name);
    return p ? p->get(*this) : rt::Value();
}

// Returns false, changing nothing, for an unknown name or a property without a setter.
bool DgPropertyHost::setProperty(std::string_view name, const rt::Value& v) {
    const DgProperty* p = findProperty(name);
    if (!p || !p->set) return false;
    p->set(*this, v);
    return true;
}

// Created on first request. The host holds the owning pointer, so the returned token expires when
// the host is destroyed.
std::weak_ptr<void> DgPropertyHost::lifeToken() const {
    if (!life_) life_ = std::make_shared<char>(0);
    return life_;
}

}  // namespace tw
