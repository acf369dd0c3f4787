// Pop-up 27: the four pet rebirth levels with those the chosen pet has
// reached in green, and the button for the next one beside it. The rebirth
// NPC opens it with {pet, ctl}; the button hands the pet back to that NPC,
// which checks, asks and runs the rebirth or its boss fight.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/ui/petrebirthUI.h"
#include "iterface/IView.h"
#include "ui/view/frame/ScreenNode.h"

namespace tw {

class MapNpcPetRebirth;
class Pet;

class PetRebirthView : public petrebirthUI, public IView, public ScreenNode {
public:
    static constexpr double PANEL_Y = 200;
    static constexpr uint32_t COLOR_OPEN = 0xDDDDDD;
    static constexpr uint32_t COLOR_DONE = 0x00DD00;
    static constexpr const char* TITLE = "宠物转生";
    static constexpr const char* AGE4_ANY = "4转: 天赋各属性上限+1000; 攻.防.敏+17%~18%";
    static constexpr const char* AGE4_BY_ID[3] = {"4转: 天赋各属性上限+1000; 攻.敏+17%, 防+18%",
                                                   "4转: 天赋各属性上限+1000; 防.敏+17%,攻+18%",
                                                   "4转: 天赋各属性上限+1000; 攻.防+17%, 敏+18%"};

    PetRebirthView();
    std::string className() const override { return "PetRebirthView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void hide() override;
    void flushUI(const std::shared_ptr<Pet>& pet);
    void onRebirthBtn(rt::Event& e);

    // The fourth level's line for a pet of that rebirth count and id.
    static std::string age4Line(int32_t age, int32_t id);

    std::shared_ptr<Pet> select_pet() const { return _select_pet.lock(); }

private:
    std::weak_ptr<MapNpcPetRebirth> _npc;
    std::weak_ptr<Pet> _select_pet;
};

}  // namespace tw
