// The skill description screen (a temporary screen): every skill of one
// family with its description at level 1 and at its top level.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/SkillDesUI.h"

namespace tw {

class SkillDesView : public SkillDesUI {
public:
    std::string className() const override { return "SkillDesView"; }
    void initialize() override;
    // param: the family (1 equipment, 2 pet, 3 rider, any other talent).
    void show(const rt::Value& param) override;
    // Each entry: skill id and top level.
    using Entry = std::pair<int32_t, int32_t>;
    void flush(const std::optional<std::string>& note, const std::vector<Entry>& list);
    static std::string text(const std::optional<std::string>& note, const std::vector<Entry>& list);
};

}  // namespace tw
