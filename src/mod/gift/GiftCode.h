// Gift codes: the player's typed code goes to the game server (command 303),
// which answers with one reward row; onGift grants it, and grants the rows
// the diamond shop receives as well.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mod/conf/CItem.h"
#include "rt/core/Reset.h"
#include "rt/core/Value.h"

namespace tw {

class GiftCode {
public:
    static constexpr int32_t MAX_CODE = 30;
    static constexpr int32_t REPEAT_MS = 5000;
    static constexpr int32_t ANSWER_MS = 4000;
    static constexpr int32_t VIP_FOREVER = 94608001;

    static constexpr const char* TEXT_BAD_CODE = "礼品码为空或字符错误";
    static constexpr const char* TEXT_TOO_FAST = "操作太快,请稍等";
    static constexpr const char* TEXT_FAILED = "使用失败,礼品码错误或已经使用过";
    static constexpr const char* TEXT_GO_PAGE = "前往获取礼品码?";

    // Letters and digits of the typed text, at most 30.
    static std::string cleanCode(const std::string& code);
    void getGift(const std::string& code);
    // Grants one reward row. With str_arr the texts are collected there.
    // The server has already used the code or charged the purchase, so the
    // row is granted whatever else it holds: a value of it that its kind
    // reads and that would do harm (wrap, or an amount below zero) is left
    // out alone, with one crash-log line.
    static void onGift(const rt::Value& res, bool tip_fail = true, std::vector<std::string>* str_arr = nullptr);
    // Opens the gift-code page (a setting).
    static void urlToWeb();
    static RewardKind transformType(int32_t type);

    // Scheduler time of the last code sent.
    static inline double _last_click = 0;
    static void resetStatics() { _last_click = 0; }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetStatics};
};

}  // namespace tw
