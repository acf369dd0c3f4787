// The marker skills (ids 2001, 6102, 6105 to 6112, 10101, 10111, 10113 to
// 10116, 11011): no effect of their own. A marker sits in its owner's passive
// list (trigger type 256: filed in skills_nor, no apply2) and shows a text;
// other code looks for it by id in the owner's skill lists and reads its
// level. One static table of texts serves every id.
#pragma once

#include <optional>

#include "mod/base/VSkillData.h"

namespace tw {

class TSNor : public VSkillData {
public:
    TSNor();
    // getDes of the skill's id and level; the skill's name when there is none.
    std::string des() const override;
    // The text of a marker skill of this id at level lvl, or none (10115,
    // 10116 and every id outside the table).
    static std::optional<std::string> getDes(int32_t id, int32_t lvl);
    std::string className() const override { return "TSNor"; }
};

}  // namespace tw
