// The speech bubble: plays a dialogue script line by line (a tap on the
// bubble shows the next line; after the last one it closes and calls its
// close callback once), or shows one line. A new bubble for every dialogue;
// several may be open at once, each with its own callbacks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/DiaUI.h"
#include "rt/core/Reset.h"
#include "ui/view/frame/ScreenNode.h"

namespace tw {

class DiaView : public DiaUI, public ScreenNode {
public:
    using Callback = std::function<void()>;

    DiaView();
    std::string className() const override { return "DiaView"; }
    void initialize() override;

    // Plays the script of that id (nothing without one). forceNext, when
    // given, is called for every tap of the stage outside the bubble, and
    // that tap reaches nothing else, while the bubble is the topmost dialog:
    // a dialog raised over it takes its own taps. dynamicStrs fill {0}, {1}, ... of each
    // line; they are markup: callers escape what players typed.
    static std::shared_ptr<DiaView> showByID(int id, Callback closeCb = nullptr, Callback forceNextCb = nullptr,
                                             std::optional<std::vector<std::string>> dynamicStrs = std::nullopt);
    // One line (markup) with the icon of a species; nothing for no text.
    static std::shared_ptr<DiaView> showDynamic(int iconId, const std::optional<std::string>& text,
                                                Callback closeCb = nullptr);
    // A script whose end opens a button menu of the choices.
    static void showDiaChoiceByID(int id, const rt::Value& choices);

    void next();
    void onClick(rt::Event& e) override;
    void onClickStage(rt::Event& e);
    void close(const rt::Value& type = rt::Value(nullptr)) override;

    // Lines of the script being played (element 0 of a script is its
    // speaker, kept apart as the icon).
    const std::vector<std::string>& data() const { return _data; }
    int idx() const { return _idx; }

    static void resetAll() { _choiceObj = rt::Value(nullptr); }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    static void _popChoiceCb();
    void setIcon(int mid);
    void listenStage(bool on);
    // The dialogs raised after this bubble on its layer, oldest first.
    std::vector<std::shared_ptr<Dialog>> dialogsAbove() const;

    // Index of the next line in the script (the speaker counts as 0).
    int _idx = 0;
    std::vector<std::string> _data;
    bool _has_data = false;
    std::optional<std::vector<std::string>> _dynamicStrs;
    Callback _close_cb;
    Callback _force_next_cb;
    static inline rt::Value _choiceObj = rt::Value(nullptr);
};

}  // namespace tw
