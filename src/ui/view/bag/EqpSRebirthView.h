// Pop-up 26: the blessing desk for the spirit skills of equipment. It lists
// the unlocked bag pieces whose skill can still be blessed, shows the chance
// and price of both blessings for the chosen piece, blesses (or loses) it,
// sells it and steps to the next one; the stone coins and the protection
// follow through two bindings while it is shown. The rules are SkillLogic's.
#pragma once

#include <memory>
#include <vector>

#include "game/ui/EqpSRebirthUI.h"
#include "iterface/IView.h"
#include "ui/view/frame/ScreenNode.h"

namespace tw {

class Equip;

class EqpSRebirthView : public EqpSRebirthUI, public IView, public ScreenNode {
public:
    static constexpr const char* TEXT_NONE = "没有可以祝福的装备(精灵技能在1~18级之间)\n装备需要解除锁定状态";

    EqpSRebirthView() : ScreenNode(this) {}
    std::string className() const override { return "EqpSRebirthView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void hide() override;

    void onClose(rt::Event& e);
    void gset(int32_t coins);
    void boom(int32_t level);
    // The blessable pieces, sorted; row `index` selected.
    void flushBag(int32_t index);
    void listRender(const rt::Value& cell, int index);
    void onChange(rt::Event* e);
    void onListSelect(rt::Event& e) { onChange(&e); }
    void onClick(rt::Event& e);
    void onClickSell(rt::Event& e);
    void onClickNext(rt::Event& e);

    // The pieces the desk lists, in its order.
    static std::vector<std::shared_ptr<Equip>> blessable();

private:
    std::shared_ptr<Equip> selectedPiece() const;
};

}  // namespace tw
