#include "mod/gift/GiftCode.h"

#include <algorithm>
#include <cctype>

#include "App.h"
#include "db/GameDb.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/core/GameNet.h"
#include "mod/core/GameSettings.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/Item.h"
#include "mod/gift/GiftSpecialCode.h"
#include "mod/log/Pop.h"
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
    const int32_t type = res["type"].toInt32();
    const int32_t subtype = res["subtype"].toInt32();
    int32_t val = res["val"].toInt32();
    const int32_t vip = res["vip_time"].toInt32();
    _last_click = TimeHelp::schedulerMs() - ANSWER_MS;
    // Rows come from outside: a negative amount grants nothing, a huge one
    // is bounded like every reward row.
    if (val < 0) return;
    val = std::min(val, Item::MAX_AMOUNT);
    const RewardKind t = transformType(type);
    if (GiftSpecialCode::check(t, subtype, val, str_arr)) {
        GameDb::commitAfterAction();
        return;
    }
    std::string text = Item::addItem(t, RewardArg(subtype), val, true);
    GameDb::commitAfterAction();
    if (str_arr) str_arr->push_back(text);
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
