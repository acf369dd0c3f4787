// The profession screen's talent page (also screen 33): the current
// profession's talents with their levels, a button raising each with its
// item and a box activating it (two at most).
#pragma once

#include "game/ui/ProTalentUI.h"

namespace tw {

class ProTalentView : public ProTalentUI {
public:
    std::string className() const override { return "ProTalentView"; }
    void initialize() override;
    void setVisible(bool v) override;

    void onUIEvent(double ignored = 0);
    void listRender(const rt::Value& cell, int index);
    void click(rt::Event& e);
    void click2(rt::Event& e);
    void onClickTip(rt::Event& e);
};

}  // namespace tw
