// Skill descriptions filled through the language table (langText): "{0}",
// "{1}" ... take the values in order (numbers in their shortest form).
#pragma once

#include <string>
#include <vector>

#include "kit/core/managers/LangManager.h"
#include "rt/core/Value.h"

namespace tw {

inline std::string skillLang(const std::string& tpl, const std::vector<rt::Value>& args) { return langText(tpl, args); }

}  // namespace tw
