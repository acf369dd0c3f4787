// The object that stands for a class's static side as a binding source
// ("gold" on Global, "msg" on Log): its properties are registered at run time
// by the class that owns them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "dragon/binding/DgPropertyHost.h"

namespace tw {

class DgStaticSide : public DgPropertyHost {
public:
    void define(std::string name, std::function<rt::Value()> get, std::function<void(const rt::Value&)> set = {});
    const DgProperty* findProperty(std::string_view name) const override;

private:
    std::unordered_map<std::string, DgProperty> props_;
};

}  // namespace tw
