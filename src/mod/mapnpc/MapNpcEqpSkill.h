// The hat enchanter "eskill1": re-forges the skill of an unlocked hat for
// coral pieces (603, 621, 623 or 624 at a drawn level) and levels itself
// from 0 to 10 with the experience its forges bring, for shell coins. Its
// level and experience are one saved integer (level in bits 0-6). One per
// save; its pop-up (38) binds to "uiFlag".
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "dragon/binding/DgPropertyHost.h"
#include "iterface/IMapNpc.h"
#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class Equip;
class ItemObject;

class MapNpcEqpSkill : public IMapNpc, public DgPropertyHost {
public:
    static constexpr int32_t LV_MAX = 10;
    static constexpr int32_t PART_HAT = 0;
    static constexpr const char* TEXT_NO_EXP = "经验不足";
    static constexpr const char* TEXT_MAX = "已经满级了";
    static constexpr const char* TEXT_NO_MONEY = "钱不够";
    static constexpr const char* TEXT_LEVELLED = "升级成功";

    static std::shared_ptr<MapNpcEqpSkill> getInst();

    MapNpcEqpSkill();

    int32_t getExp() const { return _exp.v(); }
    int32_t getExpMax() const;
    int32_t getLv() const { return _lv.v(); }
    int32_t getLvMax() const { return LV_MAX; }
    void start(const rt::Value& obj) override;
    // The hats that can be forged, into the equipment picker.
    void forgeSkill();
    void forgeSkillCbAlert_(const rt::Value& list);
    void forgeSkillCb_(const std::shared_ptr<Equip>& equip);
    void levelUp();
    void levelUpCb_();
    int32_t getlevelupPrice() const { return (_lv.v() + 1) * 100; }
    // Pairs of material and count for a hat of skill level s.
    static std::vector<std::pair<const ItemObject*, int32_t>> getForgeItemType(int32_t s);
    // The hats forgeSkill offers, in bag order.
    static std::vector<std::shared_ptr<Equip>> forgeableHats();

    const DgProperty* findProperty(std::string_view name) const override;

private:
    void save();

    bool uiFlag = false;
    ValueHelp _exp{0};
    ValueHelp _lv{0};
    static inline rt::PerSave<std::shared_ptr<MapNpcEqpSkill>> _inst;
};

}  // namespace tw
