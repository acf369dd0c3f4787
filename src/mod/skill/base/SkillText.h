// Skill descriptions filled through the language table: "{0}", "{1}" ...
// take the values in order (numbers in their shortest form). Without a
// language table (tools, tests) the template is filled as it stands.
#pragma once

#include <string>
#include <vector>

#include "App.h"
#include "dragon/core/DgString.h"
#include "kit/core/managers/LangManager.h"
#include "rt/core/Value.h"

namespace tw {

inline std::string skillLang(const std::string& tpl, const std::vector<rt::Value>& args) {
    if (App::lang) return App::lang->getLang(tpl, args);
    return DgString::substitute(tpl, args);
}

}  // namespace tw
