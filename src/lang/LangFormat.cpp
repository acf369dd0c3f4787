/*
 * Finds all placeholders in the untouched template first and then builds the result from left to
 * right, so inserted text cannot shift a position or be matched.
 */
#include "lang/LangFormat.h"

#include <algorithm>
#include <utility>

namespace tw {

std::string langFormat(const std::string& tmpl, const std::vector<std::string>& args) {
    // (position in the template, placeholder length, argument index)
    std::vector<std::pair<size_t, std::pair<size_t, size_t>>> hits;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string ph = "{" + std::to_string(i) + "}";
        size_t pos = tmpl.find(ph);
        if (pos == std::string::npos) continue;
        bool overlaps = std::any_of(hits.begin(), hits.end(), [&](const auto& h) {
            return pos < h.first + h.second.first && h.first < pos + ph.size();
        });
        if (!overlaps) hits.push_back({pos, {ph.size(), i}});
    }
    // Hits were gathered in argument order, but copying needs template order: "{1}-{0}" with a and
    // b gives "b-a".
    std::sort(hits.begin(), hits.end());
    std::string out;
    size_t at = 0;
    for (const auto& [pos, rest] : hits) {
        // Copies the template text between the previous placeholder and this one.
        out.append(tmpl, at, pos - at);
        out += args[rest.second];
        at = pos + rest.first;
    }
    out.append(tmpl, at, std::string::npos);
    return out;
}

}  // namespace tw
