// Screen 42, the goblin forge's fusion bench: the main stone (a crystal-stone
// pet with the offered skill) and the cost stone, their first four
// age-effect skills, the chance, the blessing and the forge's proficiency in
// the skill. The forge model charges, rolls and reports; the screen picks,
// shows and confirms. Opened with {npc: blessing, pet: main stone or null};
// without a blessing it goes back at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/ui/LandStoneForgeUI.h"
#include "mod/mapTotem/MapTotem03Forge.h"

namespace tw {

class Pet;
class Label;

class MapTot03ForgeView : public LandStoneForgeUI {
public:
    static constexpr const char* TEXT_NO_MAIN = "请选择一只主宠物";
    static constexpr const char* TEXT_NO_COST = "请选择一只消耗宠物";
    static constexpr const char* TEXT_MAIN_FIRST = "请先选择需要升级的石头";
    static constexpr const char* TEXT_NO_SKILL = "主宠物没有相应的技能";
    static constexpr const char* TEXT_AGAIN = "请重新选择";
    static constexpr const char* TEXT_LOCKED = "不允许融合改名锁定状态的石头";
    static constexpr const char* TEXT_LACK = "缺少带有【{0}】技能的精灵石头用于融合";

    std::string className() const override { return "MapTot03ForgeView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void flushTxt(const std::shared_ptr<Pet>& cost);
    void onClick(rt::Event& e);
    void select_peta_cb(const std::shared_ptr<Pet>& pet);
    void select_pet_cb(const std::shared_ptr<Pet>& pet);
    void _forge();
    const std::shared_ptr<Pet>& mainPet() const { return _pet; }
    const std::shared_ptr<Pet>& costPet() const { return _cost_pet; }

private:
    void openMainPicker();
    int32_t sid() const;
    std::shared_ptr<Pet> _pet;
    std::shared_ptr<Pet> _cost_pet;
    MapTotem03Forge::BlessPtr _npc_info;
    std::vector<Label*> _uis1, _uis2, _uis3;
};

}  // namespace tw
