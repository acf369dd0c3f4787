// The one-time acceptance of the user agreement and privacy policy: shown
// before the first screen until the player accepts it on this device
// (remembered as "priDoc" in the shared settings).
#pragma once

#include <functional>
#include <string>

#include "rt/core/Value.h"

namespace tw {

class UsrDocHelp : public rt::NativeObject {
public:
    explicit UsrDocHelp(std::function<void()> cb) : _cb(std::move(cb)) {}
    std::string className() const override { return "UsrDocHelp"; }

    // The continuation at once when accepted before, else the dialog.
    virtual void check();
    virtual void save();
    // Refused: the save database stops and the game exits (nothing when it
    // was accepted before).
    virtual void cancel();

    static bool accepted();

private:
    std::function<void()> _cb;
};

}  // namespace tw
