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
#include "rt/core/Reading.h"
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
    if (tip_fail && !(res.isObject() && rt::readIs(res["state"], 1))) {
        Pop::pop(TEXT_FAILED);
        GameUi::showAlert(TEXT_GO_PAGE, [] { urlToWeb(); });
        return;
    }
    if (!res.isObject()) return;
    // The server has used the code or charged the purchase already. Each
    // value is read as the row reads it (its integer) and left out alone,
    // with one crash-log line, only where the row's kind reads it and it
    // would do harm: a value that wraps names another kind, good or amount;
    // an amount below zero would take from the player. The rest is granted.
    const int32_t cmd = tip_fail ? GameNet::CMD_GIFT : RShopLogic::CMD_BUY;
    const rt::IntReading type = rt::readInt(res["type"]);
    const rt::IntReading subtype = rt::readInt(res["subtype"]);
    const rt::IntReading val = rt::readInt(res["val"]);
    _last_click = TimeHelp::schedulerMs() - ANSWER_MS;
    std::string text;
    if (type.wraps()) {
        ServerData::noteUnusable(cmd, "type", res["type"], "row not granted");
    } else {
        const RewardKind t = transformType(type.value);
        const bool special = GiftSpecialCode::handles(t);
        const bool subtypeRead = special ? GiftSpecialCode::readsSubtype(t) : Item::readsArgument(t);
        const bool subtypeBad =
            subtypeRead && (subtype.wraps() || (!special && Item::argumentIsAmount(t) && subtype.negative()));
        const bool valRead = special ? GiftSpecialCode::readsAmount(t) : Item::readsValue(t, subtype.value);
        const bool valBad = valRead && val.harmful();
        if (subtypeBad) ServerData::noteUnusable(cmd, "subtype", res["subtype"], "row not granted");
        if (valBad) {
            const bool textOnly = t == RewardKind(CItem::TYPE2_VIP_SERVER);
            ServerData::noteUnusable(cmd, "val", res["val"], textOnly ? "left out of the text" : "row not granted");
        }
        // Bounded as every reward row is.
        const int32_t amount = std::min(val.value, Item::MAX_AMOUNT);
        if (special) {
            // A special kind's row ends here, before its VIP time.
            if (!subtypeBad) {
                GiftSpecialCode::check(t, subtype.value, valBad ? std::nullopt : std::optional<int32_t>(amount),
                                       str_arr);
                GameDb::commitAfterAction();
            }
            return;
        }
        if (!subtypeBad && !valBad) {
            text = Item::addItem(t, RewardArg(subtype.value), amount, true);
            GameDb::commitAfterAction();
            if (str_arr) str_arr->push_back(text);
        }
    }
    // Stored when above the current VIP time: one that wraps would be
    // another time (1e20 read as "永久VIP"); one below zero changes nothing
    // (unless the current one lies lower still, where it is not stored).
    const rt::IntReading vip = rt::readInt(res["vip_time"]);
    const int32_t current = VIPLogic::vip_time();
    if (vip.wraps() || (vip.negative() && current < vip.value)) {
        ServerData::noteUnusable(cmd, "vip_time", res["vip_time"], "VIP time kept");
    } else if (vip.value != 0 && current < vip.value) {
        if (vip.value < VIP_FOREVER)
            text += "\nVIP时间+" + rt::numberToString((static_cast<double>(vip.value) - current) / 3600) + "小时";
        else
            text += "\n永久VIP";
        VIPLogic::vip_time(vip.value);
    }
    if (str_arr || text.empty()) return;
    Pop::pop_long("获得" + text);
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
