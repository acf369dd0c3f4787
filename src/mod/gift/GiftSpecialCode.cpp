/*
 * Applies the reward rows that need more than adding an item. GiftCode::onGift first asks handles,
 * then readsSubtype and readsAmount to learn which values must be usable, and only then calls
 * check, which acts on the kind. The two gambles take their rolls as arguments and share the
 * capped coin payout; gambleB also carries a shell counter from one call to the next.
 */
#include "mod/gift/GiftSpecialCode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "db/GameDb.h"
#include "mod/advanture/AdvanturePlus.h"
#include "mod/base/BaseAttr.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CItem.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameNet.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/core/Item.h"
#include "mod/ddata/ServerData.h"
#include "mod/log/Pop.h"
#include "mod/rebirth/SealBlack.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/shop/ShellBank.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "utl/CAttrHelp.h"

namespace tw {

namespace {

std::string giftspecialNum(double n) { return rt::numberToString(n); }

// Only the first {0} is replaced; a text without one comes back unchanged.
std::string giftspecialFormat(const char* text, double n) {
    std::string s = text;
    const auto at = s.find("{0}");
    if (at != std::string::npos) s.replace(at, 3, giftspecialNum(n));
    return s;
}

// Without a player the age is 0, which leaves the gambles at their base amounts.
int32_t giftspecialAge() {
    Player* p = Global::player.ref().get();
    return p ? p->age() : 0;
}

// Stone coins from a pack: added up to the cap.
void giftspecialAddGold(int32_t coins) {
    // The sum is made in double, so it cannot wrap an integer before the cap is applied.
    GlobalGold::gold(std::min<double>(static_cast<double>(GlobalGold::gold()) + coins, CCV::MAX_GOLD));
}

}  // namespace

bool GiftSpecialCode::handles(RewardKind type) {
    // These two are compared by their holder, the form GiftCode::transformType gives them; the
    // kinds below are compared by plain code.
    for (const IValue* holder : {CItem::TYPE2_QUICK_FIGHT, CItem::TYPE2_QUICK_FIGHT_LOCAL})
        if (type == RewardKind(holder)) return true;
    for (int32_t code : {CItem::TYPE2_NULL_OBJ, CItem::TYPE2_TEST_CLEAR_DEBUG, CItem::TYPE2_CLEAR_FIGHT_TIME,
                         CItem::TYPE2_CLEAR_REBIRTH_DEMAND, CItem::TYPE2_VIP_SERVER, CItem::TYPE2_DIAMOND_SERVER,
                         CItem::TYPE2_SPECIAL_ATTR, CItem::TYPE2_PLAYER_CHANGE_NAME, CItem::TYPE2_GAMBLE_A,
                         CItem::TYPE2_GAMBLE_B, CItem::TYPE2_PET_LVL_MAX, CItem::TYPE2_CLEAR_DB_DEMAND})
        if (type == RewardKind(code)) return true;
    return false;
}

// Must name each kind whose branch in check uses the amount: onGift tests the amount for harm only
// when this returns true, so a kind left out would be handed a negative one.
bool GiftSpecialCode::readsAmount(RewardKind type) {
    return type == RewardKind(CItem::TYPE2_QUICK_FIGHT) || type == RewardKind(CItem::TYPE2_QUICK_FIGHT_LOCAL) ||
           type == RewardKind(CItem::TYPE2_SPECIAL_ATTR) || type == RewardKind(CItem::TYPE2_VIP_SERVER);
}

bool GiftSpecialCode::readsSubtype(RewardKind type) { return type == RewardKind(CItem::TYPE2_SPECIAL_ATTR); }

// True means the kind belongs here, not that something was granted: a row that finds no player or
// no fighting pet is still taken.
bool GiftSpecialCode::check(RewardKind type, int32_t subtype, std::optional<int32_t> amount,
                            std::vector<std::string>* str_arr) {
    // One list of the kinds handled here, so that handles() cannot drift.
    if (!handles(type)) return false;
    // A grant of the amount without one grants nothing; the VIP reload
    // reads it for its text only and reloads all the same.
    if (!amount && readsAmount(type) && type != RewardKind(CItem::TYPE2_VIP_SERVER)) return true;
    // Past the guard above, a missing amount is left only to kinds that do not use val and to the
    // VIP reload, which tests amount before using it.
    const int32_t val = amount.value_or(0);
    auto is = [&type](int32_t code) { return type == RewardKind(code); };
    if (is(CItem::TYPE2_NULL_OBJ) || is(CItem::TYPE2_CLEAR_FIGHT_TIME)) return true;
    // A server row must not edit the save's build records: taken, not applied.
    if (is(CItem::TYPE2_TEST_CLEAR_DEBUG)) return true;
    if (is(CItem::TYPE2_CLEAR_REBIRTH_DEMAND)) {
        SealBlack::inst().reduceTask();
        Pop::pop(TEXT_REBIRTH_EASIER);
        return true;
    }
    if (type == RewardKind(CItem::TYPE2_QUICK_FIGHT)) {
        // 15 minutes a unit, up to what the 32-bit budget holds; the text
        // says what was given.
        const double asked = static_cast<double>(val) * 900;
        // Capped while still a double: 3000000 units ask for 2700000000 seconds, more than an
        // int32_t holds.
        const int32_t seconds = rt::toInt32(std::min<double>(asked, std::numeric_limits<int32_t>::max()));
        const int32_t given = AdvanturePlus::add(seconds);
        // A full grant is told from the units (4 units, 3600 seconds, 60 minutes); a partial one
        // is cut to whole minutes, so 1000 seconds read as 16.
        const double minutes = given == asked ? static_cast<double>(val) * 15 : std::trunc(given / 60.0);
        const std::string text = giftspecialFormat(TEXT_QUICK_MINUTES, minutes);
        if (str_arr)
            str_arr->push_back(text);
        else
            Pop::pop(text);
        return true;
    }
    if (type == RewardKind(CItem::TYPE2_QUICK_FIGHT_LOCAL)) {
        ExtGlobal::ex_quick_fight(Item::raiseBounded(ExtGlobal::ex_quick_fight(), val));
        if (str_arr)
            str_arr->push_back(TEXT_QUICK_COUNT);
        else
            Pop::pop(TEXT_QUICK_COUNT_UP);
        return true;
    }
    if (is(CItem::TYPE2_VIP_SERVER)) {
        if (Global::server_data) Global::server_data->reload(false);
        if (str_arr && amount) {
            // The amount counts as minutes here and serves the text alone: 4320 gives 72 hours,
            // still told in hours, while 5760 gives 96 and is told as 4 days.
            const double h = val / 60.0;
            str_arr->push_back(h > 72 ? "VIP时间+" + giftspecialNum(h / 24) + "天" : "VIP时间+" + giftspecialNum(h) + "小时");
        }
        return true;
    }
    if (is(CItem::TYPE2_DIAMOND_SERVER)) {
        if (Global::server_data) Global::server_data->reload(false);
        Pop::pop(TEXT_DIAMOND);
        return true;
    }
    if (is(CItem::TYPE2_SPECIAL_ATTR)) {
        Player* p = Global::player.ref().get();
        auto name = CAttrHelp::trans_attr_from_int(subtype);
        // The subtype picks the attribute; one that matches no name changes nothing.
        if (p && name && p->base()) {
            BaseAttr* base = p->base();
            base->setProperty(*name, rt::Value(Item::raiseBounded(base->getProperty(*name).toInt32(), val)));
            // Runs after the raise and before the save, so that both work on the new base value.
            p->recalculateGrowth();
            p->save();
        }
        return true;
    }
    if (is(CItem::TYPE2_PLAYER_CHANGE_NAME)) {
        if (openNameChange) openNameChange();
        return true;
    }
    if (is(CItem::TYPE2_GAMBLE_A)) {
        // Drawn in its own statement because C++ leaves the order of argument evaluation open;
        // with both calls in the argument list, either roll could become r.
        const double r = rt::random();
        gambleA(r, rt::random());
        return true;
    }
    if (is(CItem::TYPE2_GAMBLE_B)) {
        const double r = rt::random();
        gambleB(r, rt::random());
        return true;
    }
    if (is(CItem::TYPE2_PET_LVL_MAX)) {
        Player* p = Global::player.ref().get();
        if (Pet* pet = p ? p->fighting_pet() : nullptr) {
            // Set, not added, so a second row leaves the same value.
            pet->ext_lvl.v(10);
            pet->save();
        }
        return true;
    }
    if (is(CItem::TYPE2_CLEAR_DB_DEMAND)) {
        if (Global::net) Global::net->checkDbNet(0);
        return true;
    }
    return false;
}

// For rolls from 0 up to but not including 1, g runs from 15 to 25 and each year of age adds 5% to
// the coins: r 0.5 at age 20 gives g 20 and 400000 coins.
void GiftSpecialCode::gambleA(double r, double r2) {
    const int32_t g = rt::toInt32(std::trunc(11 * r + 15));
    const int32_t coins = rt::toInt32(std::trunc(g * 10000.0 * (1 + giftspecialAge() / 20.0)));
    giftspecialAddGold(coins);
    std::string text = "石币 +" + giftspecialNum(coins) + "\n";
    // A percent roll from 0 to 99, compared with running totals: 20 in 100 give the stone, 15 the
    // shell coin, and 85 and above add nothing to the coins.
    const int32_t f = rt::toInt32(std::trunc(100 * r2));
    if (f < 20) {
        text += Item::addItem(CItem::TYPE_ITEM_NORMAL, CItem::ITEM_STONE, 10, true);
    } else if (f < 35) {
        ShellBank::getInst()->addGold(1);
        text += "贝壳币";
    } else if (f < 50) {
        text += Item::addItem(CItem::TYPE_ITEM_NORMAL, CItem::ITEM_PET_FORGE_1, 1, true);
    } else if (f < 65) {
        text += Item::addItem(CItem::TYPE_ITEM_NORMAL, CItem::ITEM_PET_FORGE_2, 1, true);
    } else if (f < 75) {
        text += Item::addItem(CItem::TYPE_ITEM_NORMAL, CItem::ITEM_EXP_BEAN1B, 2, true);
    } else if (f < 85) {
        text += Item::addItem(CItem::TYPE_ITEM_NORMAL, CItem::ITEM_EXP_BEAN1C, 2, true);
    }
    Pop::pop("获得" + text);
}

// Unlike in gambleA, age leaves the coins alone and raises the souls instead, one more for each 20
// years: 22 at age 40.
void GiftSpecialCode::gambleB(double r, double r2) {
    const int32_t coins = rt::toInt32(std::trunc(11 * r + 15)) * 10000;
    giftspecialAddGold(coins);
    std::string text = "石币 +" + giftspecialNum(coins) + "\n";
    // With the shell counter at 2 or more, rolls 32 to 66 skip the shell branch and fall to the
    // next one, so the forget item then takes 32 to 74 instead of 67 to 74.
    const int32_t f = rt::toInt32(std::trunc(100 * r2));
    const int32_t souls = rt::toInt32(std::trunc(20 + giftspecialAge() / 20.0));
    if (f < 8) {
        text += Item::addItem(CItem::TYPE_ITEM_NORMAL, CItem::ITEM_SOUL1, souls, true);
    } else if (f < 16) {
        text += Item::addItem(CItem::TYPE_ITEM_NORMAL, CItem::ITEM_SOUL2, souls, true);
    } else if (f < 24) {
        text += Item::addItem(CItem::TYPE_ITEM_NORMAL, CItem::ITEM_SOUL3, souls, true);
    } else if (f < 32) {
        text += Item::addItem(CItem::TYPE_ITEM_NORMAL, CItem::ITEM_SOUL4, souls, true);
    } else if (f < 67 && _gamble_shell.v() < 2) {
        _gamble_shell.v(_gamble_shell.v() + 5);
    } else if (f < 75) {
        text += Item::addItem(CItem::TYPE_ITEM_NORMAL, CItem::ITEM_PET_SKILL_FORGET, 1, true);
    } else if (f < 90) {
        text += Item::addItem(CItem::TYPE_ITEM_NORMAL, CItem::ITEM_EXP_BEAN1A, 2, true);
    }
    // Pays on each call while the counter lasts, whatever was rolled. A hit from 0 pays 5 at once,
    // and the next calls pay 4, 3, 2 and 1. Once it is down to 1 a new hit can land, making it 6.
    if (_gamble_shell.v() > 0) {
        ShellBank::getInst()->addGold(_gamble_shell.v());
        text += "  贝壳币+" + giftspecialNum(_gamble_shell.v());
        _gamble_shell.v(std::max(_gamble_shell.v() - 1, 0));
    }
    // Asked after the payout, so the shells just added count.
    if (ShellBank::getInst()->meetShellMax())
        GameUi::showAlert(TEXT_SHELLS_FULL, [] { GameUi::showView(ViewIds::VIEW_SHELL_BANK); });
    Pop::pop("获得" + text);
}

}  // namespace tw
