// The use menu of one material: its name and description (the message of a
// MsgPopBtnsView) over one button per action of the item menu
// (MaterialLogic::checkPop). One object for the game, refilled at each tap;
// a tap outside closes it.
#pragma once

#include <memory>

#include "rt/core/Reset.h"
#include "ui/view/frame/MsgPopBtnsView.h"

namespace tw {

class ItemObject;

class MaterialPopView : public MsgPopBtnsView {
public:
    std::string className() const override { return "MaterialPopView"; }
    // The panel grows (upwards) to hold its text and every row of buttons.
    void init(const rt::Value& c, bool dy = false, bool pAutoRemove = true) override;

    // Shows the menu of a material, made on first use.
    static void checkPop(const ItemObject* material);
    void initView(const ItemObject* material, const rt::Value& rows);

    static inline std::shared_ptr<MaterialPopView> _inst;
    static void resetAll() { _inst.reset(); }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};
};

}  // namespace tw
