// Pop-up 39: the stone forge. Shows the three blueprint lines of the caller's
// requirements (the chosen blueprint in green, or the kind still needed) and
// the item line, refreshes them every 10 frames while open, and passes the
// key of the pressed button ("e0", "c1", "c2", "ok") to the caller, who
// changes its choice in place. Nothing in the game opens it yet.
#pragma once

#include <memory>
#include <string>

#include "game/ui/EggForgeUI.h"

namespace tw {

class Label;

class EggForgeView : public EggForgeUI {
public:
    static constexpr double PANEL_Y = 100;

    std::string className() const override { return "EggForgeView"; }
    void initialize() override;
    // {cb, req: {e0, c1, c2: {mid, lv}, it: item id, itc}, data: {e0, c1, c2: blueprint or null}}.
    void show(const rt::Value& param) override;
    void flush();
    static void flushEgglb(Label& label, const rt::Value& req, const rt::Value& chosen);
    void onClick(rt::Event& e);

private:
    rt::Value _data{nullptr};
    rt::Value _cb;
};

}  // namespace tw
