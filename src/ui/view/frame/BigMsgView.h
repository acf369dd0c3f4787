// A scrolling dialog for long texts (agreement texts, descriptions); one
// instance for the run. It has no close button: a tap on the mask closes it.
#pragma once

#include <memory>
#include <string>

#include "game/ui/BigMsgUI.h"
#include "rt/core/Reset.h"
#include "ui/view/frame/ScreenNode.h"

namespace tw {

class BigMsgView : public BigMsgUI, public ScreenNode {
public:
    BigMsgView() : ScreenNode(this) {}
    std::string className() const override { return "BigMsgView"; }
    void initialize() override;
    void close(const rt::Value& type = rt::Value(nullptr)) override;
    void onScrollBarChange(rt::Event& e);

    // Shows `text` (markup built by the caller, player text escaped).
    static void showMsg(const std::string& text);
    static std::shared_ptr<BigMsgView> inst() { return _inst; }
    static void resetAll() { _inst.reset(); }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

    static constexpr double kWindowW = 549;
    static constexpr double kWindowH = 510;
    // The text scrolls until its last 480 points show.
    static constexpr double kShownH = 480;

private:
    static inline std::shared_ptr<BigMsgView> _inst;
};

}  // namespace tw
