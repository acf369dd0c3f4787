// Fills the placeholders "{0}", "{1}", ... of a text in one pass: for each i
// the first occurrence in the template is replaced by the i-th argument, and
// text coming from an argument is never searched again.
#pragma once

#include <string>
#include <vector>

namespace tw {

std::string langFormat(const std::string& tmpl, const std::vector<std::string>& args);

}  // namespace tw
