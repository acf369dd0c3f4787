// The profession screen (screen 19): the bag's two-tab frame holding the
// profession's skills ("技") and, once the profession is advanced, its
// talents ("潜").
#pragma once

#include <memory>

#include "game/ui/BagAllUI.h"

namespace tw {

class SubViewStack;

class ProfessionView : public BagAllUI {
public:
    static constexpr const char* TEXT_TITLE = "职  业";
    // Where the pages stand: under the tabs.
    static constexpr double STACK_Y = 170;

    std::string className() const override { return "ProfessionView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void hide() override;
    void onClick(rt::Event& e);

    std::shared_ptr<SubViewStack> _view_stack;
};

}  // namespace tw
