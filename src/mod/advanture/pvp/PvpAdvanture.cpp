/*
 * Plays a best-of-three match against opponents rebuilt from server records. start unpacks the
 * fight description and addFight cleans the records, adjusts them and stores them with the two
 * callbacks. getEnermy then builds the opponent for each position from the stored records, and
 * ready passes the built team to the ready callback. endFight counts the results until the match
 * is decided, then reports a win or grants a consolation, and leaves the mode.
 */
#include "mod/advanture/pvp/PvpAdvanture.h"

#include "App.h"
#include "db/CDbExt.h"
#include "kit/core/managers/LangManager.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/boss/ModeGuard.h"
#include "mod/advanture/pvp/PvpMst.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CMstObj.h"
#include "mod/core/Item.h"
#include "mod/daily/DailyLogic.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "iterface/IValue.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "rt/core/Str.h"

namespace tw {

namespace {

constexpr const char* kPvpAdvMode = "pvp";

// A record is usable only if it holds an object under "b"; the checks before building an opponent
// rest on this.
bool pvpAdvHasB(const rt::Value& r) { return r.isObject() && r["b"].isObject(); }

}  // namespace

void PvpAdvanture::start(const rt::Value& obj) {
    ModeGuard::run(kPvpAdvMode, [&] {
        auto d = obj.isNative() ? obj.native<PvpFightDes>() : nullptr;
        if (!d) {
            // A hill fight cannot be resumed after a restart.
            Advanture::switchAdvantureByType(Advanture::ADV_TYPE_MAP);
            return;
        }
        addFight(d->records, d->res, d->seat, d->ready_cb, d->win_cb);
        if (!pvpAdvHasB(_role_arr[0])) Pop::pop("挑战无效");
    });
}

bool PvpAdvanture::enable_fight() {
    // An opponent the snapshot cannot make would leave the adventure waiting
    // for a fight that never starts: back to the map (asked here, on the
    // controller's tick, where the request is not dropped).
    if (!pvpAdvHasB(_role_arr[0])) {
        // The flag limits this to one request, although the question may be asked on every tick.
        if (!_leaving) Advanture::switchAdvantureByType(Advanture::ADV_TYPE_MAP);
        _leaving = true;
        return false;
    }
    return BaseAdvanture::enable_fight();
}

void PvpAdvanture::addFight(const rt::Value& arr, const rt::Value& res, const rt::Value& seat,
                            std::function<void(const RoleList&, const rt::Value&, const rt::Value&)> readyCb,
                            std::function<void(const rt::Value&)> winCb) {
    // Both early returns come before any field is written, so rejected records leave the stored
    // match as it was.
    if (!arr.isArray() || arr.length() == 0) return;
    // The records come from the server: clean copies only.
    rt::ValueArray clean;
    for (size_t i = 0; i < arr.length() && i < 4; ++i) clean.push_back(PvpMst::sanitize(arr[i]));
    rt::Value recs = rt::Value::array(std::move(clean));
    if (!pvpAdvHasB(recs[0])) return;
    const bool annoy = seat.isObject() && seat["annoy"].toBoolean();
    const rt::Value hpset = recs[0]["hpset"];
    for (size_t i = 1; i < recs.length(); ++i) {
        const rt::Value& r = recs[i];
        if (!pvpAdvHasB(r)) continue;
        // A nonzero "smid" takes precedence over "mid" when the monster configuration is looked
        // up.
        int32_t kind = r["smid"].toInt32() != 0 ? r["smid"].toInt32() : r["mid"].toInt32();
        // The companions follow the first record's "hpset": a number is copied to them, and
        // otherwise their own is removed.
        if (hpset.isNumber())
            r.set("hpset", hpset);
        else
            r.asObject()->remove("hpset");
        if (const CMstObj* cfg = CMst::getMstCfg(kind); cfg && cfg->soul)
            r["b"].set("soul", rt::Value::array({rt::Value((*cfg->soul)[0]), rt::Value((*cfg->soul)[1]),
                                                 rt::Value((*cfg->soul)[2]), rt::Value((*cfg->soul)[3])}));
        if (annoy) r["b"].set("nickname", rt::Value(TEXT_ANON));
    }
    _wined = 0;
    _count = 0;
    if (annoy) recs[0]["b"].set("nickname", rt::Value(TEXT_ANON));
    // Read after the anonymous name is set, so the result texts do not reveal a hidden opponent
    // either.
    _nick_name = recs[0]["b"]["nickname"].toString();
    recs[0]["b"].set("rtype", rt::Value(1));
    if (recs.length() > 3 && recs[3].isObject()) {
        if (!recs[3]["skills"].isArray()) recs[3].set("skills", rt::Value::array());
        // The third pet does not fight in person.
        recs[3]["skills"].push(rt::Value(403));
        recs[3]["skills"].push(rt::Value(1));
    }
    _fight_info = res;
    _fight_win_cb = std::move(winCb);
    _role_arr = recs;
    _fight_ready_cb = std::move(readyCb);
    _hill_info = seat;
}

void PvpAdvanture::ready(const RoleList& team, const RoleList&) {
    if (_fight_ready_cb) _fight_ready_cb(team, _fight_info, _hill_info);
}

std::shared_ptr<BaseRole> PvpAdvanture::getEnermy(int32_t i) {
    // A negative index would become a huge one in the cast below.
    if (i < 0) return nullptr;
    const rt::Value& r = _role_arr[static_cast<size_t>(i)];
    if (!pvpAdvHasB(r)) return nullptr;
    return ModeGuard::run<std::shared_ptr<BaseRole>>(kPvpAdvMode, [&] { return PvpMst::getNewInst(r); }, nullptr);
}

bool PvpAdvanture::endFight(bool win, const AdvFightInfo& info) {
    if (win) ++_wined;
    ++_count;
    // The match goes on while neither side has two wins. One win and one loss lead to a third
    // fight; two losses give 2 - 0 = 2 and end it at once.
    if (_count < 3 && _wined < 2 && _count - _wined <= 1) {
        Pop::pop(langFormat(TEXT_STANDING, std::to_string(_count), std::to_string(_wined)));
        return false;
    }
    std::string text;
    if (_wined >= 2) {
        // The name comes from a server record, so its markup is escaped before it enters the text.
        text = langFormat(TEXT_WIN, rt::escapeMarkup(_nick_name));
        // The report may start a new mode: it runs on copies.
        auto cb = _fight_win_cb;
        rt::Value res = _fight_info;
        if (cb) ModeGuard::run(kPvpAdvMode, [&] { cb(res); });
    } else {
        int32_t n = 0;
        // Experience for a lost match needs a last fight of more than 2 rounds and a daily count
        // below 8. The count is read only if the first condition holds; n also sets the amount
        // below.
        bool exp = info.r && info.r->v() > 2 && (n = DailyLogic::checkTodayTimes(CDbExt::PVP_WIN_GOLD_TODAY)) < 8;
        if (exp) {
            DailyLogic::setTodayTimes(CDbExt::PVP_WIN_GOLD_TODAY, 1);
            // The range shrinks as the daily count grows: n = 0 gives 100000 to 1099999, n = 7
            // gives 100000 to 399999.
            int32_t e = rt::toInt32((rt::random() * (10 - n) + 1) * 100000);
            text = langFormat(TEXT_LOSS_EXP, rt::escapeMarkup(_nick_name), std::to_string(e));
            Item::addItem(CItem::TYPE_PETEXP, 100, e, false);
        } else {
            text = langFormat(TEXT_LOSS, rt::escapeMarkup(_nick_name));
        }
    }
    Log::addLog(text, 0);
    Pop2NoBack::pop(text);
    // Cleared only now because the branches above still use them; this also releases whatever the
    // win callback holds.
    _hill_info = rt::Value(nullptr);
    _fight_info = rt::Value(nullptr);
    _fight_win_cb = nullptr;
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_NONE);
    Advanture::resetNoneType(true);
    if (App::timer) App::timer->doOnce(3000, rt::Handler(&Advanture::resetNoneType), {}, true);
    return true;
}

}  // namespace tw
