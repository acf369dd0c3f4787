// The devour screen (21): the main pet with its level and its blessing bar
// (failed cap raises; in thousandths, at least 15 drawn), the pet chosen to
// be eaten with its growth grades, the main pet's growth before and after
// with its growth values, the experience the devour gives, and the devour
// button. Every rule is the devour model's (PetForge); the screen shows and
// calls it, and shows the main pet again after a devour.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/ui/PetForgeUI.h"

namespace tw {

class Label;
class Pet;
class PetForge;

class PetForgeView : public PetForgeUI {
public:
    static constexpr const char* TEXT_NONE_TO_EAT = "没有【{0}】可以用于吞噬";
    // The bar never draws less than this many thousandths.
    static constexpr int32_t BAR_MIN = 15;

    std::string className() const override { return "PetForgeView"; }
    void initialize() override;
    // param: the main pet; without one the screen goes back.
    void show(const rt::Value& param) override;
    void flushRank();
    void _flushAddGrowth(int32_t value, const std::shared_ptr<Label>& label);
    void onClick(rt::Event& e);
    // The pet picker's answer.
    void select_pet_cb(const rt::Value& v);

    // "+" and the experience, from 50001 on in ten thousands with one
    // decimal and " W".
    static std::string expText(int32_t v);
    // "+" and a growth value in tenths with one decimal; empty for 0.
    static std::string growthText(int32_t v);
    // The blessing bar's drawn width for a pet's raises and blessing.
    static double barWidth(int32_t extLvl, int32_t bonus, int32_t fullWidth);

    std::shared_ptr<Pet> pet() const { return _pet.lock(); }
    std::shared_ptr<Pet> cost_pet() const { return _cost_pet.lock(); }

private:
    // Shows the main pet afresh, no pet chosen to be eaten.
    void refresh(const std::shared_ptr<Pet>& pet);

    int32_t _bar_w = 0;
    PetForge* _logic = nullptr;
    std::weak_ptr<Pet> _pet;
    std::weak_ptr<Pet> _cost_pet;
};

}  // namespace tw
