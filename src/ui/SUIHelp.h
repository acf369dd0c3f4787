// STAND-IN for the screen utilities until the screen layouts land: the
// full-stage background and the locked stage with its waiting text.
#pragma once

#include <memory>
#include <string>

#include "rt/core/Reset.h"

namespace tw {

class Pop;

class SUIHelp {
public:
    SUIHelp() = delete;
    // Puts the full-stage background under everything.
    static void addBg();
    // A steady waiting text over a stage that takes no input.
    static void lockStage(const std::string& text);
    // The waiting text goes; the stage takes input again.
    static void unlockStage();

    static bool locked() { return _locked; }
    // The waiting text shown (empty when unlocked).
    static std::string lockText();
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    static inline bool _locked = false;
    static inline std::shared_ptr<Pop> _lock_pop;
};

}  // namespace tw
