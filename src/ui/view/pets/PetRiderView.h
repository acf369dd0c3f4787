// Screen 27, rider training: the drawn trainers (state1) with the paid
// redraw and its bonus bar, a trainer's page (state3, a tap-outside pop-up)
// that starts a training with a pet from the picker, and the training under
// way (state2) with its per-second countdown, the diamond speed-up and the
// collection. Every rule is the model's (PetRiderTrain).
#pragma once

#include <memory>
#include <string>

#include "game/ui/PetRiderUI.h"

namespace tw {

class Component;
class PetRiderTrain;

class PetRiderView : public PetRiderUI {
public:
    static constexpr const char* TEXT_NO_NPC = "当前NPC不可用,请点击下面的 \"刷新\" 后再试";
    static constexpr const char* TEXT_REQ = "该NPC要求亲密等级( 所有NPC等级之和 ) 大等于";
    static constexpr const char* TEXT_SETTLING = "正在结算中， 请稍等";
    static constexpr int32_t EMPTY_LIST_DIALOGUE = 26;

    PetRiderView();
    std::string className() const override { return "PetRiderView"; }
    void initialize() override;
    void show(const rt::Value& param) override;

    void flushState();
    void flushNpcList();
    void flushDetail(int32_t id);
    void flushBonus();
    void listRender(const rt::Value& cell, int index);
    void onClick(rt::Event& e);
    void onClickBuy(rt::Event& e);
    void _selectPet(const rt::Value& pet);
    void _tick();

    int32_t tick_time() const { return _tick_time; }
    int32_t tick_temp() const { return _tick_temp; }
    int32_t last_select_idx() const { return _last_select_idx; }
    // The fill's shown width (its mask).
    double barWidth() const;

private:
    int32_t _tick_time = 0;
    int32_t _tick_temp = -1;
    double _bar_w = 0;
    int32_t _last_select_idx = 0;
};

}  // namespace tw
