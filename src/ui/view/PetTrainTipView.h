// Pop-up 29: the state of the manor's pet skill training (pet, skill, time
// left) with a confirm button and, when offered, a speed-up button.
#pragma once

#include <functional>
#include <memory>

#include "game/ui/PetTrainTipUI.h"
#include "iterface/IView.h"
#include "ui/view/ScreenNode.h"

namespace tw {

class PetTrainTipView : public PetTrainTipUI, public IView, public ScreenNode {
public:
    static constexpr const char* TEXT_DONE = "训练完成";
    static constexpr uint32_t COLOR_DONE = 0x00DD22;

    PetTrainTipView() : ScreenNode(this) {}
    std::string className() const override { return "PetTrainTipView"; }
    void initialize() override;
    // param: {pet, skill, time (end stamp in game seconds), cb, qc (or null)}.
    void show(const rt::Value& param) override;
    void hide() override;
    void onClose(rt::Event& e);
    void onQc(rt::Event& e);
    void close();

private:
    int32_t _time = 0;
    rt::Value _cb;
    rt::Value _qcb;
};

}  // namespace tw
