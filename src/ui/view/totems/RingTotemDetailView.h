// Pop-up 34: the ring totem (杉木图腾): its level, what enchanting gives, and
// the buttons that start an upgrade (a boss fight that costs the pet) and a
// ring enchanting. Follows the totem's level while shown.
#pragma once

#include <string>

#include "game/ui/RingTotemUI.h"

namespace tw {

class RingTotem;

class RingTotemDetailView : public RingTotemUI {
public:
    static constexpr const char* TEXT_ASK_UPGRADE = "请选择一只不超过100级的宠物挑战boss\n(胜利后会祭献消耗该宠物)";
    static constexpr const char* TEXT_ASK_FORGE = "请选择一个戒指";
    static constexpr const char* TEXT_NONE =
        "派宠物挑战并且祭献后, 可以升级图腾, 解锁戒指附魔功能( 随机被动技能:提高防御,幸运,恢复 )";

    RingTotemDetailView();
    std::string className() const override { return "RingTotemDetailView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void flush(const rt::Value& e = rt::Value(nullptr));
    void onClick(rt::Event& e);

private:
    const RingTotem* _bound = nullptr;
};

}  // namespace tw
