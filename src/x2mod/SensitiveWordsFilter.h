// STAND-IN for the sensitive-word filter: it keeps its mask and word-file
// name and masks nothing yet. Replaced by the filter that loads the words.
#pragma once

#include <string>
#include <string_view>

namespace tw {

class SensitiveWordsFilter {
public:
    SensitiveWordsFilter(std::string mask, std::string file) : _mask(std::move(mask)), _file(std::move(file)) {}
    virtual ~SensitiveWordsFilter() = default;
    // The text with every sensitive word replaced by the mask.
    virtual std::string filter(std::string_view text) const { return std::string(text); }

private:
    std::string _mask;
    std::string _file;
};

}  // namespace tw
