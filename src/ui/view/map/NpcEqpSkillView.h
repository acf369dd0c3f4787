// Pop-up 38: the hat enchanter (装备附魔). The NPC's level and experience,
// the enchant button (the hat picker follows) and the level-up button,
// enabled only with a full bar below the top level. Follows the NPC's
// "uiFlag".
#pragma once

#include <string>

#include "game/ui/NpcEqpSkillUI.h"

namespace tw {

class MapNpcEqpSkill;

class NpcEqpSkillView : public NpcEqpSkillUI {
public:
    static constexpr const char* TITLE_HAT = "尼斯(头部)装备附魔";
    static constexpr const char* TITLE = "装备附魔";

    NpcEqpSkillView();
    std::string className() const override { return "NpcEqpSkillView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void flush(const rt::Value& flag);
    void onClick(rt::Event& e);

private:
    const MapNpcEqpSkill* _bound = nullptr;
};

}  // namespace tw
