// The naming pop-up (12): a text field with "改名" and "还原"; it hands the
// new name (or null, to remove the custom name) with the thing being named
// to the caller's callback. The names' rules are the named models'.
#pragma once

#include "game/ui/PetNameUI.h"

namespace tw {

class PetNameView : public PetNameUI {
public:
    std::string className() const override { return "PetNameView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void onClick(rt::Event& e);

    static constexpr double PANEL_Y = 260;

private:
    void close();
    rt::Value _pet{nullptr};
    rt::Value _cb;
};

}  // namespace tw
