// The character screen's state panel: the running timed bonuses, the
// beneficial ones first, then by effect type, the earliest to end first.
// Hidden, it pauses; shown, it lists the bonuses as they are.
#pragma once

#include <memory>

#include "game/ui/nv/RoleBuffStateUI.h"

namespace tw {

class ExtBuffsData;

class RoleBuffView : public RoleBuffStateUI {
public:
    std::string className() const override { return "RoleBuffView"; }
    void initialize() override;
    void setVisible(bool v) override;

    void flush(double ignored = 0);
    void listRender(const rt::Value& cell, int index);
    // Beneficial first, then by type ascending, then by end time (0 when
    // either is missing).
    static int sortEbuff(const ExtBuffsData* a, const ExtBuffsData* b);
    // The remaining whole minutes, never below 0.
    static int remainingMinutes(double endTime, double now);
};

}  // namespace tw
