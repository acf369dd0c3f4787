// The battle screen (screen 23): the current map or rest state, the level
// and experience, the round counter and the eight fighter cards, all bound
// to the fight loop's announced properties. It has no fight logic; its
// buttons flee, open the fight log (pop-up 19) and show the statistics.
#pragma once

#include <string>

#include "game/ui/FightReportUI.h"
#include "game/ui/fightUI.h"
#include "iterface/IView.h"
#include "mod/core/Fight.h"
#include "ui/view/frame/ScreenNode.h"

namespace tw {

class FightView : public fightUI {
public:
    std::string className() const override { return "FightView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void hide() override;

    void _curState(int v);
    void _expChange(int v);
    void flushRound(int v);
    void flush(int flag);
    // Hands fighters to the cards prefix + "1" .. prefix + count.
    void flushtext(const RoleList* roles, const std::string& prefix, bool onlyOnField, int count);
    void onClick(rt::Event& e);
    // The statistics toast's text.
    static std::string statsText();
};

// Pop-up 19: the fight log, following its end unless the player reads
// further up.
class FightReportView : public FightReportUI, public IView, public ScreenNode {
public:
    FightReportView() : ScreenNode(this) {}
    std::string className() const override { return "FightReportView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void hide() override;
    void onClick(rt::Event& e);
    void _flushMsg(const rt::Value& v);
};

}  // namespace tw
