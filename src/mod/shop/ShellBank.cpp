/*
 * Keeps the shell balance, the uncollected dividend, the bank level and the last credited day in
 * memory and writes each change through to the save's ext object. The constructor loads them,
 * credits the days passed and starts listening for task and ad events. Buying, selling, gifts and
 * spending then move the balance, with shell_max as the cap for buying and gifts. An upgrade takes
 * two steps: upgradeBank sends the player to a task, and the event of its submission raises the
 * level.
 */
#include "mod/shop/ShellBank.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CShop.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/GameUi.h"
#include "mod/core/GlobalGold.h"
#include "mod/daily/DailyLogic.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/task/VTask.h"
#include "mod/log/Pop.h"
#include "rt/core/Number.h"
#include "rt/core/SaveState.h"
#include "utl/TimeHelp.h"

namespace tw {

namespace {
// The open save's bank.
rt::PerSave<std::shared_ptr<ShellBank>> g_shellbank_inst;

int32_t shellbankRead(int32_t key) { return GameDb::ext_obj ? GameDb::ext_obj->getXInt(key, key) : 0; }

// Counted in minutes because a time in milliseconds would not fit an int32_t; the constructor
// multiplies it back.
int32_t shellbankTodayMinutes() { return rt::toInt32(std::trunc(TimeHelp::getLocalTodayUTC() / 60000)); }

// An amount for the stone-coin helpers: a 64-bit product clipped to the
// int range (any clipped amount is beyond the stone-coin cap anyway).
int32_t shellbankClip(int64_t n) {
    return static_cast<int32_t>(std::clamp<int64_t>(n, 0, std::numeric_limits<int32_t>::max()));
}
}  // namespace

std::shared_ptr<ShellBank> ShellBank::getInst() {
    if (!g_shellbank_inst.ref()) g_shellbank_inst = std::make_shared<ShellBank>();
    return g_shellbank_inst.ref();
}

std::shared_ptr<ShellBank> ShellBank::create() {
    // The destructor runs here only if nobody else holds the shared pointer; a holder keeps the
    // old bank listening.
    g_shellbank_inst = nullptr;  // the old bank stops listening first
    g_shellbank_inst = std::make_shared<ShellBank>();
    return g_shellbank_inst.ref();
}

ShellBank::ShellBank() {
    _shell_gold = shellbankRead(CDbExt::SHELL_GOLD);
    _shell_bonus = shellbankRead(CDbExt::SHELL_BONUS);
    _bank_lvl = shellbankRead(CDbExt::SHELL_BANK_LVL);
    const int32_t stored = shellbankRead(CDbExt::SHELL_BONUS_TIME);
    _last_bonus_time = stored;
    // Without fighting allowed, nothing is credited and the clock waits.
    if (!PlayerSet::ENABLE_EXP) return;
    if (stored > 0) {
        int32_t days = TimeHelp::getLocalDayDiff(static_cast<double>(stored) * 60 * 1000);
        if (days >= 1) {
            // With 100 shells and 5 days away, 3 days count: 3 x 100 x 5000 = 1500000 coins, added
            // to what was not yet collected. The sum is made in double and capped before the cast,
            // so it cannot overflow.
            days = std::min(days, DIVIDEND_DAYS);
            double credit = std::trunc(_shell_bonus + static_cast<double>(days) * _shell_gold * DIVIDEND);
            if (credit > 0) {
                _shell_bonus = static_cast<int32_t>(std::min<double>(credit, BONUS_MAX));
                write(CDbExt::SHELL_BONUS, _shell_bonus);
            }
            // Moves only when a full day was counted, so a second load on the same day credits
            // nothing more.
            _last_bonus_time = shellbankTodayMinutes();
        }
    } else {
        // A bank with no stored day starts its clock today, without a dividend.
        _last_bonus_time = shellbankTodayMinutes();
    }
    write(CDbExt::SHELL_BONUS_TIME, _last_bonus_time);
    save();
    GameEventCenter::inst().addEventListener(VGameEvent::EVENT_NAME, rt::Handler(this, &ShellBank::onGameEvent));
    GameEventCenter::inst().addEventListener(VGameEvent::EVENT_ADS_CLICK, rt::Handler(this, &ShellBank::onClickAds));
    _listening = true;
}

// The handlers hold a plain this pointer, so they must be gone before the object is.
ShellBank::~ShellBank() {
    if (!_listening) return;
    GameEventCenter::inst().removeEventListener(VGameEvent::EVENT_NAME, rt::Handler(this, &ShellBank::onGameEvent));
    GameEventCenter::inst().removeEventListener(VGameEvent::EVENT_ADS_CLICK,
                                                rt::Handler(this, &ShellBank::onClickAds));
}

void ShellBank::write(int32_t key, int32_t value) {
    if (GameDb::ext_obj) GameDb::ext_obj->updateXInt(key, value, key);
}

// A level outside the config table gives a cap of 1 rather than reading past its end.
int32_t ShellBank::shell_max() const {
    if (_bank_lvl < 0 || static_cast<size_t>(_bank_lvl) >= CShop::ShellBankConfig.size()) return 1;
    return CShop::ShellBankConfig[static_cast<size_t>(_bank_lvl)].max.v();
}

// The task that leads from the current level to the next; 0 for a level outside the table.
int32_t ShellBank::nextTaskId() const {
    if (_bank_lvl < 0 || static_cast<size_t>(_bank_lvl) >= CShop::ShellBankConfig.size()) return 0;
    return CShop::ShellBankConfig[static_cast<size_t>(_bank_lvl)].lock.v();
}

int32_t ShellBank::today_buy_times() const { return DailyLogic::checkTodayTimes(CDbExt::SHELL_GOLD_BUY_TODAY); }

// Grows by a tenth, compounded, for each shell bought today: after 10 shells a base of 100000
// becomes 259374. From 18000 held shells on, the higher base applies.
int32_t ShellBank::shell_price() const {
    const double base = _shell_gold >= HIGH_BALANCE ? PRICE_BASE_HIGH : PRICE_BASE;
    const double price = std::trunc(std::pow(1.1, today_buy_times()) * base);
    // Past the int range the price is beyond any stone-coin balance.
    return price >= std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                        : static_cast<int32_t>(price);
}

// The cap is tested before paying, so a refused purchase costs nothing. All n shells are charged
// at the price before this purchase, and the day's count is then given n rather than 1.
bool ShellBank::buyShell(int32_t n) {
    if (n < 1) return false;
    if (static_cast<int64_t>(shell_max()) < static_cast<int64_t>(_shell_gold) + n) {
        Pop::pop(TEXT_FULL);
        return false;
    }
    const int64_t cost = static_cast<int64_t>(n) * shell_price();
    if (!GlobalGold::consumableGold(shellbankClip(cost))) return false;
    _shell_gold += n;
    DailyLogic::setTodayTimes(CDbExt::SHELL_GOLD_BUY_TODAY, n);
    write(CDbExt::SHELL_GOLD, _shell_gold);
    save();
    return true;
}

bool ShellBank::sellShell(int32_t n) {
    if (n < 1) return false;
    // From 21475 shells on the proceeds exceed the int range, hence the 64-bit product and the
    // clip.
    if (GlobalGold::checkGoldMax(shellbankClip(static_cast<int64_t>(n) * SELL_PRICE))) return false;
    if (_shell_gold < n) {
        Pop::pop(TEXT_TOO_FEW);
        return false;
    }
    GlobalGold::gold(std::trunc(GlobalGold::gold() + static_cast<double>(n) * SELL_PRICE));
    _shell_gold -= n;
    write(CDbExt::SHELL_GOLD, _shell_gold);
    save();
    return true;
}

// Gifts beyond the cap are lost without a message; the sum is made in 64 bits before it is cut.
void ShellBank::addGold(int32_t n) {
    if (n < 0) return;
    _shell_gold = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(_shell_gold) + n, shell_max()));
    write(CDbExt::SHELL_GOLD, _shell_gold);
    save();
}

// Zero passes; a negative n is refused because subtracting it would add shells.
bool ShellBank::checkConsume(int32_t n) {
    if (n < 0) return false;
    if (_shell_gold < n) {
        Pop::pop(TEXT_SHORT);
        return false;
    }
    _shell_gold -= n;
    write(CDbExt::SHELL_GOLD, _shell_gold);
    save();
    GameDb::commitAfterAction();
    return true;
}

void ShellBank::getBonus() {
    if (_shell_bonus <= 0) return;
    // Nothing is paid until the alert's callback runs, and the amount is worked out again then, so
    // the payment can be lower than the figure shown.
    GameUi::showAlert(TEXT_BONUS + rt::numberToString(_shell_bonus), [this] { getBonus__(); });
}

void ShellBank::getBonus__() {
    // Pays only what fits under the coin cap and keeps the rest: with a bonus of 1500000 and room
    // for 400000, 1100000 stays in the bank. The clamp needs a bonus of at least 0, which getBonus
    // has checked.
    const double room = std::trunc(CCV::MAX_GOLD - GlobalGold::gold());
    const int32_t pay = static_cast<int32_t>(std::clamp<double>(room, 0, _shell_bonus));
    GlobalGold::gold(static_cast<double>(GlobalGold::gold()) + pay);
    _shell_bonus -= pay;
    write(CDbExt::SHELL_BONUS, _shell_bonus);
    save();
    // The coins and the bonus they came from are committed together.
    GameDb::commitAfterAction();
}

void ShellBank::onClickAds(rt::Event& e) {
    // Only an event whose data is the number 0 earns the shells; other data is ignored.
    if (!(e.data.isNumber() && e.data.toNumber() == 0)) return;
    // The toast spells out the 3, so it has to change together with ADS_SHELLS.
    Pop::pop(TEXT_ADS);
    addGold(ADS_SHELLS);
    DailyLogic::setTodayTimes(CDbExt::ADS_TODAY, 1);
}

void ShellBank::onGameEvent(rt::Event& e) {
    auto* ge = dynamic_cast<VGameEvent*>(&e);
    if (!ge || ge->etype != VGameEvent::ETYPE_TASK_SUC) return;
    // The submitted task's family and index: the task itself, or an object
    // carrying the two.
    double family = 0;
    double index = 0;
    if (auto task = e.data.native<VTask>()) {
        family = task->config_type;
        index = task->config_subtype;
    } else if (e.data.isObject()) {
        family = e.data["config_type"].toNumber();
        index = e.data["config_subtype"].toNumber();
    } else {
        return;
    }
    // Only the task of the current level counts; submitting one that belongs to another level
    // changes nothing.
    if (family == TASK_FAMILY && index == nextTaskId()) upgradeBank__();
}

void ShellBank::upgradeBank() {
    // The size is cast before subtracting: an empty table then gives -1 and level 0 counts as the
    // top, where an unsigned 0 - 1 would wrap.
    if (_bank_lvl >= static_cast<int32_t>(CShop::ShellBankConfig.size()) - 1) {
        Pop::pop(TEXT_TOP_LEVEL);
        return;
    }
    const int32_t task = nextTaskId();
    // Without a hasTask hook the task counts as not active; the toast appears only in this branch,
    // while the task screen opens either way.
    if (!(hasTask && hasTask(TASK_FAMILY, task))) {
        if (appendTask) appendTask(TASK_FAMILY, task);
        Pop::pop(TEXT_UPGRADE_TASK);
    }
    // The task screen opens on the shell bank's tasks (parameter 6).
    GameUi::showView(ViewIds::VIEW_TASK, rt::Value(TASK_SCREEN_PAGE));
}

// Raising the level also changes what shell_max and nextTaskId return, as both look it up in the
// table.
void ShellBank::upgradeBank__() {
    ++_bank_lvl;
    write(CDbExt::SHELL_BANK_LVL, _bank_lvl);
    save();
}

// Stores nothing: write has already done that. It only tells the screen set through init to
// refresh, and does nothing when none is set.
void ShellBank::save() {
    if (_ui_cb) _ui_cb();
}

}  // namespace tw
