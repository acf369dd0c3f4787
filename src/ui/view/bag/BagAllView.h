// The bag (screen 14): three tabs over a stack of two sub-views, the
// equipment bag ("装") and the material bag, shown with the usable
// materials ("材1") or all the others ("材2").
#pragma once

#include <memory>

#include "game/ui/BagAllUI.h"

namespace tw {

class SubViewStack;

class BagAllView : public BagAllUI {
public:
    std::string className() const override { return "BagAllView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void hide() override;
    void onClick(rt::Event& e);

    // Where the sub-views stand: under the tabs.
    static constexpr double STACK_Y = 96;
    std::shared_ptr<SubViewStack> _view_stack;
};

}  // namespace tw
