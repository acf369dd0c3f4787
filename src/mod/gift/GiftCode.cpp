#include "mod/gift/GiftCode.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include "App.h"
#include "db/GameDb.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/core/GameNet.h"
#include "mod/core/GameSettings.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/Item.h"
#include "mod/ddata/ServerData.h"
#include "mod/gift/GiftSpecialCode.h"
#include "mod/log/Pop.h"
#include "mod/rshop/RShopLogic.h"
#include "mod/vip/VIPLogic.h"
#include "rt/core/Number.h"
#include "utl/StringUtlMine.h"
#include "utl/TimeHelp.h"

namespace tw {

std::string GiftCode::cleanCode(const std::string& code) {
    std::string out;
    for (unsigned char c : code)
        if (c < 0x80 && std::isalnum(c)) out.push_back(static_cast<char>(c));
    if (out.size() > static_cast<size_t>(MAX_CODE)) out.resize(MAX_CODE);
    return out;
}

void GiftCode::getGift(const std::string& code) {
    const std::string clean = cleanCode(code);
    if (clean.empty() || !StringUtlMine::checkBadString(clean)) {
        Pop::pop(TEXT_BAD_CODE);
        return;
    }
    const double now = TimeHelp::schedulerMs();
    if (_last_click != 0 && now - _last_click < REPEAT_MS) {
        Pop::pop(TEXT_TOO_FAST);
        return;
    }
    _last_click = now;
    if (!Global::net) return;
    Global::net->sendJS(GameNet::CMD_GIFT, rt::Handler::fn([](const rt::Value& res) { onGift(res); }),
                        rt::Value::object({{"code", rt::Value(clean)}}), true, 0);
}

void GiftCode::onGift(const rt::Value& res, bool tip_fail, std::vector<std::string>* str_arr) {
    if (tip_fail && !(res.isObject() && res["state"].toNumber() == 1)) {
        Pop::pop(TEXT_FAILED);
        GameUi::showAlert(TEXT_GO_PAGE, [] { urlToWeb(); });
        return;
    }
    if (!res.isObject()) return;
    // The server has used the code or charged the purchase already: a value
    // of the row that cannot be used is left out alone, and the rest of the
    // row is granted.
    const int32_t cmd = tip_fail ? GameNet::CMD_GIFT : RShopLogic::CMD_BUY;
    const int32_t type = res["type"].toInt32();
    const int32_t subtype = res["subtype"].toInt32();
    const std::optional<int32_t> val = rowAmount(res["val"]);
    if (!val) ServerData::noteUnusable(cmd, "val", res["val"], "row not granted");
    int32_t vip = 0;
    if (rowUsable(res))
        vip = res["vip_time"].toInt32();
    else
        ServerData::noteUnusable(cmd, "vip_time", res["vip_time"], "VIP time kept");
    _last_click = TimeHelp::schedulerMs() - ANSWER_MS;
    const RewardKind t = transformType(type);
    std::string text;
    if (val) {
        if (GiftSpecialCode::check(t, subtype, *val, str_arr)) {
            GameDb::commitAfterAction();
            return;
        }
        text = Item::addItem(t, RewardArg(subtype), *val, true);
        GameDb::commitAfterAction();
        if (str_arr) str_arr->push_back(text);
    } else if (GiftSpecialCode::handles(t)) {
        return;  // a special kind's row never reaches its VIP time
    }
    const int32_t current = VIPLogic::vip_time();
    if (vip != 0 && current < vip) {
        if (vip < VIP_FOREVER)
            text += "\nVIP时间+" + rt::numberToString((static_cast<double>(vip) - current) / 3600) + "小时";
        else
            text += "\n永久VIP";
        VIPLogic::vip_time(vip);
    }
    if (str_arr || text.empty()) return;
    Pop::pop_long("获得" + text);
}

std::optional<int32_t> GiftCode::rowAmount(const rt::Value& v) {
    const double d = v.toNumber();
    if (!std::isfinite(d)) return 0;  // the row's integer read: 0
    const double whole = std::trunc(d);
    // Below zero it would take from the player; past 32 bits the row's read
    // would wrap it into another amount.
    if (whole < 0 || whole > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return std::min(rt::toInt32(whole), Item::MAX_AMOUNT);
}

bool GiftCode::rowUsable(const rt::Value& row) {
    const double d = row["vip_time"].toNumber();
    if (!std::isfinite(d)) return true;  // read as 0: no change
    const double whole = std::trunc(d);
    return whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max();
}

void GiftCode::urlToWeb() {
    const std::string url = GameSettings::get("gift_code_url");
    if (!url.empty()) GameNet::openUrl(url);
}

RewardKind GiftCode::transformType(int32_t type) {
    if (type > 10000) type %= 10000;
    for (const IValue* holder : {CItem::TYPE_ITEM_SERVER, CItem::TYPE_ITEM_NORMAL, CItem::TYPE_GOLD,
                                 CItem::TYPE2_QUICK_FIGHT_LOCAL, CItem::TYPE2_QUICK_FIGHT})
        if (holder->v() == type) return RewardKind(holder);
    return RewardKind(type);
}

}  // namespace tw
