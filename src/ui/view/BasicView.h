// STAND-IN for the home screen until the system screens land. Its creation
// loads the chosen save slot (Global.init); it shows the player's name,
// level and stone coins and the message log.
#pragma once

#include <memory>

#include "ui/view/StandInScreen.h"

namespace tw {

class BasicView : public StandInScreen {
public:
    BasicView();
    ~BasicView() override;
    std::string className() const override { return "BasicView"; }
    void show(const rt::Value& dtl) override;

    // Refreshes the log lines (bound to the message log's "msg").
    void _flushMsg(const rt::Value& v);
    // Refreshes the player line.
    void flushPlayer(const rt::Value& v = rt::Value());

    std::shared_ptr<rt::TextField> player_line;
    std::shared_ptr<rt::TextField> log_text;
};

// STAND-IN for the battle screen (its id matters to the resume rule).
class StandInFightView : public StandInScreen {
public:
    StandInFightView();
    std::string className() const override { return "StandInFightView"; }
};

}  // namespace tw
