// Pop-up 29: the manor pet school's running training: the pet, the skill it
// learns and the time left, a confirm button that collects (when the time
// has passed) and closes, and the speed-up button when one is offered. Its
// parameter is the school's training state {pet, skill, time, cb, qc}; an
// incomplete one closes it at once.
#pragma once

#include "game/ui/PetTrainTipUI.h"
#include "iterface/IView.h"
#include "ui/view/frame/ScreenNode.h"

namespace tw {

class PetTrainTipView : public PetTrainTipUI, public IView, public ScreenNode {
public:
    static constexpr const char* TEXT_DONE = "训练完成";
    static constexpr uint32_t COLOR_DONE = 0x00DD22;
    static constexpr uint32_t COLOR_LEFT = 0xFFFFFF;

    PetTrainTipView() : ScreenNode(this) {}
    std::string className() const override { return "PetTrainTipView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void hide() override;
    void onClose(rt::Event& e);
    void onQc(rt::Event& e);

private:
    void close();
    int32_t _time = 0;
    rt::Value _cb;
    rt::Value _qcb;
};

}  // namespace tw
