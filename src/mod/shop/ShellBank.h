// The shell-coin bank: the player's shell balance, bought with stone coins at
// a price that rises with each purchase of the day, sold back at a fixed
// rate, spent by other features through checkConsume. Held shells earn a
// daily stone-coin dividend, credited when a save loads and kept in the bank
// until collected. The cap depends on the bank level, raised by finishing a
// task. One per open save, made by the load sequence.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "rt/core/Event.h"
#include "rt/core/Reset.h"

namespace tw {

class ShellBank {
public:
    static constexpr int32_t SELL_PRICE = 100000;
    static constexpr int32_t PRICE_BASE = 100000;
    static constexpr int32_t PRICE_BASE_HIGH = 150000;
    static constexpr int32_t HIGH_BALANCE = 18000;
    static constexpr int32_t DIVIDEND = 5000;
    static constexpr int32_t DIVIDEND_DAYS = 3;
    static constexpr int32_t BONUS_MAX = 950000000;
    static constexpr int32_t ADS_SHELLS = 3;
    static constexpr int32_t TASK_FAMILY = 107;
    // The task screen's page of the bank's upgrade tasks.
    static constexpr int32_t TASK_SCREEN_PAGE = 6;

    static constexpr const char* TEXT_SHORT = "贝壳币不足\n请前往”贝壳银行“购买贝壳币";
    static constexpr const char* TEXT_FULL = "贝币超过上限";
    static constexpr const char* TEXT_TOO_FEW = "数量不足";
    static constexpr const char* TEXT_BONUS = "当前可领取石币分红: ";
    static constexpr const char* TEXT_ADS = "贝壳币+3";
    static constexpr const char* TEXT_UPGRADE_TASK = "完成并提交任务后, 自动升级贝壳银行";
    static constexpr const char* TEXT_TOP_LEVEL = "已经达到最高等级";

    // Reads the save and credits the dividend of the days passed.
    ShellBank();
    virtual ~ShellBank();
    ShellBank(const ShellBank&) = delete;
    ShellBank& operator=(const ShellBank&) = delete;

    // The open save's bank; made from the save on first use.
    static std::shared_ptr<ShellBank> getInst();
    // A new bank for the open save (the load sequence, after the fight check).
    static std::shared_ptr<ShellBank> create();

    int32_t bank_lvl() const { return _bank_lvl; }
    virtual int32_t shell_gold() const { return _shell_gold; }
    int32_t shell_max() const;
    int32_t shell_bonus() const { return _shell_bonus; }
    int32_t last_bonus_time() const { return _last_bonus_time; }
    int32_t shell_price() const;
    int32_t today_buy_times() const;
    int32_t nextTaskId() const;

    void init(std::function<void()> cb) { _ui_cb = std::move(cb); }
    bool buyShell(int32_t n);
    bool sellShell(int32_t n);
    virtual void addGold(int32_t n);
    bool meetShellMax() const { return shell_gold() >= shell_max(); }
    void getBonus();
    void getBonus__();
    // Spends n when held; otherwise the toast and false.
    virtual bool checkConsume(int32_t n);
    void onClickAds(rt::Event& e);
    void onGameEvent(rt::Event& e);
    void upgradeBank();
    void upgradeBank__();
    void save();

    // The task system's part in an upgrade: whether the upgrade task is
    // active, and adding it. Without them the task screen still opens.
    static inline std::function<bool(int32_t family, int32_t index)> hasTask;
    static inline std::function<void(int32_t family, int32_t index)> appendTask;
    static void resetStatics() {
        hasTask = nullptr;
        appendTask = nullptr;
    }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetStatics};

    int32_t _shell_gold = 0;
    int32_t _shell_bonus = 0;
    int32_t _last_bonus_time = 0;
    int32_t _bank_lvl = 0;

private:
    void write(int32_t key, int32_t value);
    std::function<void()> _ui_cb;
    bool _listening = false;
};

}  // namespace tw
