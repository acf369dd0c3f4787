// Pop-up 23: one pet expedition site. Without a pet out: what the site
// asks (the skill, the ticket) with the training and sending buttons; with
// one: its progress (time spent, loyalty left, time left) with the end
// button and the paid doubling. Every rule is PetAdvHelp's.
#pragma once

#include <string>

#include "game/ui/PetAdvUI.h"

namespace tw {

class PetAdvantureView : public PetAdvUI {
public:
    static constexpr const char* TEXT_PAID = "氪金带来快乐: 消耗60z, 额外增加100%收益";
    static constexpr const char* TEXT_UNTICK = "请取消氪金选项";
    static constexpr double PANEL_Y = 200;

    PetAdvantureView();
    std::string className() const override { return "PetAdvantureView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void flushState(int32_t cid);
    void onClick(rt::Event& e);
    void hidethis();
    // Ends the expedition (doubled or not), tells the prize and closes.
    void endRun(bool doubled);

    int32_t cid() const { return _cid; }

private:
    int32_t _cid = 0;
};

}  // namespace tw
