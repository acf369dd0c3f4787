// The reward kinds the server may send that the reward dispatcher does not
// know: server-side diamonds and VIP time, quick-fight time and counts, two
// lucky-draw packs, a permanent attribute gain and a few one-shot actions.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mod/conf/CItem.h"
#include "rt/core/Reset.h"
#include "utl/ValueHelp.h"

namespace tw {

class GiftSpecialCode {
public:
    GiftSpecialCode() = delete;

    static constexpr const char* TEXT_REBIRTH_EASIER = "转成材料难度-50%";
    static constexpr const char* TEXT_QUICK_MINUTES = "快速战斗增加{0}分钟";
    static constexpr const char* TEXT_QUICK_COUNT = "快速战斗次数";
    static constexpr const char* TEXT_QUICK_COUNT_UP = "快速战斗次数增加";
    static constexpr const char* TEXT_DIAMOND = "钻石兑换成功 ";
    static constexpr const char* TEXT_SHELLS_FULL = "贝壳币已达上限, 无法增加获得贝壳币";

    // True when the row was handled here (granted, or refused as a kind that
    // must not reach the save). val is nullopt when the row's amount was
    // left out: a kind that grants the amount grants nothing, the others
    // act all the same (the server charged for them).
    static bool check(RewardKind type, int32_t subtype, std::optional<int32_t> val,
                      std::vector<std::string>* str_arr = nullptr);
    // Whether check handles the kind (answers true for it).
    static bool handles(RewardKind type);
    // Of the kinds handled here, those that read the row's amount (quick-
    // fight time and uses, the attribute gain; the VIP reload's text) and
    // its sub-kind (the attribute gain's attribute).
    static bool readsAmount(RewardKind type);
    static bool readsSubtype(RewardKind type);

    // The packs with their two rolls given (r and r2 in [0, 1)).
    static void gambleA(double r, double r2);
    static void gambleB(double r, double r2);

    // The running shell streak of pack B (this run only).
    static inline ValueHelp _gamble_shell{0};
    // Opens the player-name pop-up (the shell installs it).
    static inline std::function<void()> openNameChange;
    static void resetStatics() {
        _gamble_shell.v(0);
        openNameChange = nullptr;
    }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetStatics};
};

}  // namespace tw
