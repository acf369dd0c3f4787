// The detail pop-ups of the totem screen, on one layout: a species totem
// (its effects so far, how to raise it, the boss challenge) and a stone
// totem (its effects, the blueprint feeding). Shown through StageClickUtl:
// a tap outside closes them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/PetTotemDetailUI.h"
#include "utl/ValueHelp.h"

namespace tw {

class Pet;

class PetTotemDetailView : public PetTotemDetailUI {
public:
    static constexpr double PANEL_Y = 250;
    static constexpr const char* TEXT_HINT_AGE =
        "<font color='#bbbbbb'>人物{0}转后在Lv.{1}地图抓到橙色或金色{2}挑战图腾成功后可以获得被动加成\n";
    static constexpr const char* TEXT_HINT_MORE = "<font color='#bbbbbb'>挑战成功后可以获得更多加成\n";
    static constexpr const char* TEXT_NEED =
        "需要一只不高于{0}级<font color=\"#ff8000\">{1}</font>出战";
    static constexpr const char* TEXT_MISSING = "缺少：不高于{0}级橙色或金色{1}";

    PetTotemDetailView();
    std::string className() const override { return "PetTotemDetailView"; }
    void initialize() override;
    // The species id.
    void show(const rt::Value& param) override;
    void flush();
    void onClick(rt::Event& e);
    void _callFight();
    void ready_fight(const std::shared_ptr<Pet>& pet);

    int32_t _mid() const { return __mid.v(); }
    void _mid(int32_t v) { __mid.v(v); }
    const std::vector<std::shared_ptr<Pet>>& petList() const { return _pet_list; }

private:
    ValueHelp __mid{0};
    std::vector<std::shared_ptr<Pet>> _pet_list;
};

class EggTotemDetailView : public PetTotemDetailUI {
public:
    static constexpr double PANEL_Y = 250;
    static constexpr const char* TEXT_FEED =
        "可以放入{0}幻化石图纸,\n 每100点图纸经验折算1点图腾经验\n每次提交消耗1贝壳币";

    EggTotemDetailView();
    std::string className() const override { return "EggTotemDetailView"; }
    void initialize() override;
    // The stone totem id.
    void show(const rt::Value& param) override;
    void flush();
    void onClick(rt::Event& e);
    void _calEgg();

    int32_t _egg_totemid() const { return __eggtotemid.v(); }
    void _egg_totemid(int32_t v) { __eggtotemid.v(v); }

private:
    ValueHelp __eggtotemid{0};
};

}  // namespace tw
