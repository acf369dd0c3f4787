// The home screen (screen 1). Its construction starts the game for the
// chosen slot (Global.init, then the player's options); it shows the
// character, stone coins, the fill of both bags and the message log, and
// leads to every other area. Its values follow the models through bindings
// that are paused while it is hidden.
#pragma once

#include <cstdint>
#include <string>

#include "game/ui/nv/Basic2UI.h"

namespace tw {

class BasicView : public Basic2UI {
public:
    BasicView();
    std::string className() const override { return "BasicView"; }
    void initialize() override;
    void show(const rt::Value& param) override;

    void _cdFlush();
    void flushGold(int v);
    void _flushGold(int v);
    void _towerLb(int floor);
    void _flushMsg(const rt::Value& v);
    void _showMsg();
    void onClick(rt::Event& e);
    void _helpCb(const rt::Value& data, int type);
    void _helpSkill(const rt::Value& data, int type);
    void _helpSkill_b2(const rt::Value& data, int type);
    void urlToWeb();
    void urlToTaptap();
    void changeToTower();

    // An integer grouped by four digits from the right with commas
    // (123456789 -> "1,2345,6789").
    static std::string formatGold(int32_t v);

private:
    // Opens a screen from this one; a screen not in this build says so.
    void openScreen(int id);
};

}  // namespace tw
