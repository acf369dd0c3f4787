// The use menu of one material: its name and description over one button
// per action of the item menu (MaterialLogic::checkPop). One object for the
// game, refilled at each tap; a tap outside closes it.
#pragma once

#include <memory>

#include "rt/core/Reset.h"
#include "ui/view/frame/PopBtnView.h"

namespace tw {

class ItemObject;
class Label;

class MaterialPopView : public PopBtnView {
public:
    MaterialPopView();
    std::string className() const override { return "MaterialPopView"; }
    void constructed() override;
    void initialize() override;
    // The panel grows (upwards) to hold its text and every row of buttons.
    void init(const rt::Value& c, bool dy = false, bool pAutoRemove = true) override;

    // Shows the menu of a material, made on first use.
    static void checkPop(const ItemObject* material);
    void initView(const ItemObject* material, const rt::Value& rows);

    std::shared_ptr<Label> _lb;

    static inline std::shared_ptr<MaterialPopView> _inst;
    static void resetAll() { _inst.reset(); }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};
};

}  // namespace tw
