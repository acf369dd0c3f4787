// The card of one fighter on the battle screen. It follows its fighter only
// through bindings: hp and mp bars with their numbers, the state marks,
// floating texts for hp changes and for the fight report, and a tooltip of
// the fight attributes. An empty card (no fighter) is hidden.
#pragma once

#include <cstdint>
#include <memory>

#include "game/ui/FightRoleUI.h"
#include "game/ui/FightTipUI.h"
#include "rt/core/Reset.h"
#include "ui/view/frame/ScreenNode.h"

namespace tw {

class BaseRole;

// The attribute tooltip of a card (never popped up as a dialog).
class FightTipView : public FightTipUI {
public:
    std::string className() const override { return "FightTipView"; }
    void initialize() override;
    // Shows the fighter's name and fight attributes; nothing for null.
    void data(const BaseRole* role);
};

// A node: its bindings to the fighter pause with the battle screen.
class FightRoleView : public FightRoleUI, public ScreenNode {
public:
    FightRoleView() : ScreenNode(this) {}
    std::string className() const override { return "FightRoleView"; }
    void initialize() override;

    void pause(bool flag);
    // The fighter shown (null empties and hides the card).
    void role_data(BaseRole* role);
    void flushBuff(const rt::Value& s);
    void flushHp(int v);
    void flushMp(int v);
    void flushPop(const rt::Value& report);
    void flushReady(int v);
    void createToolTip();

    // The fighter shown, or null (also once the fighter is gone).
    BaseRole* data() const;
    int32_t last_hp() const { return _last_hp; }

    // The marks of a fighter's states, in their fixed order.
    static std::string buffMarks(const BaseRole& role);
    // The one tooltip of all cards (made on first use).
    static std::shared_ptr<FightTipView> attrTip() { return _attr_tip_ui; }
    static void resetAll() { _attr_tip_ui.reset(); }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

    int32_t h_idx = 0;

private:
    BaseRole* _data = nullptr;
    // Expires with the fighter: a monster of a finished fight may be gone
    // before its card is emptied.
    std::weak_ptr<void> _data_life;
    int32_t _last_hp = 0;
    int32_t _bar_w = 0;
    static inline std::shared_ptr<FightTipView> _attr_tip_ui;
};

}  // namespace tw
