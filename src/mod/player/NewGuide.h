// The new-player guide of a freshly created save: an opening dialogue that
// pays out of a reward pool (read to the end, and in small portions for
// taps beside the bubble), then five steps, each completed by opening one
// screen for the first time in order (battle, map, bag, daily tasks,
// faces), each paying a small reward with a guide dialogue. Nothing is
// saved: after a restart the guide does not come back. Made by the load
// sequence for a new save and dropped with the save.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "mod/core/ViewIds.h"
#include "rt/core/Event.h"
#include "rt/core/Handler.h"
#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class NewGuide : public rt::ListenerOwner {
public:
    // Screen ids of the steps: battle, map, bag, daily tasks, faces.
    static constexpr int32_t kGuideViewFight = ViewIds::VIEW_FIGHT;
    static constexpr int32_t kGuideViewMap = ViewIds::VIEW_MAP;
    static constexpr int32_t kGuideViewBag = ViewIds::VIEW_BAG;
    static constexpr int32_t kGuideViewTask = ViewIds::VIEW_TASK;
    static constexpr int32_t kGuideViewFace = ViewIds::VIEW_PLAYER_FACE;

    static constexpr int32_t POOL = 100000;
    static constexpr int32_t STEP_GOLD = 10000;
    static constexpr int32_t DIALOGUE_OPEN = 10;
    static constexpr const char* TEXT_GREEDY = "也太贪心了吧! 看完指引真的还有奖励!!!";

    struct Step {
        int32_t view;
        int32_t dialogue;
    };
    static constexpr std::array<Step, 5> STEPS = {{{kGuideViewFight, 110},
                                                   {kGuideViewMap, 111},
                                                   {kGuideViewBag, 112},
                                                   {kGuideViewTask, 113},
                                                   {kGuideViewFace, 114}}};

    // The speech bubble: a script by id, a callback when it closes after its
    // last line, and one for every tap of the stage beside the bubble
    // (installed by the shell; without it no dialogue is shown).
    static inline std::function<void(int32_t id, std::function<void()> onClose, std::function<void()> onStageTap)>
        dialogue;
    static void resetStatics() { dialogue = nullptr; }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetStatics};

    // The open save's guide (null unless the save was new in this run).
    static inline rt::PerSave<std::shared_ptr<NewGuide>> inst;
    // Makes the guide, listens for screen changes and shows the opening dialogue.
    static std::shared_ptr<NewGuide> create();

    NewGuide();
    void init();
    void onSwitchView(rt::Event& e);
    // The opening dialogue's callbacks.
    void onOpeningClosed();
    void onStageTap();

    int32_t gold() const { return _gold.v(); }
    int32_t step() const { return _tag_.v(); }

private:
    static void addGold(double amount);
    ValueHelp _gold{POOL};
    ValueHelp _tag_{0};
    bool _listening = false;
};

}  // namespace tw
