/*
 * Asks the server for the hill's seats, decides whether one may be challenged, sends it a snapshot
 * of the player and pets, and starts the fight against the copy that comes back. Opening fills
 * hill_list, cur_pos and score, and a challenge must name an entry of that list. The fight gets
 * two callbacks that share the challenge reply: the ready check may mark it, and the win handler
 * reads the mark before it reports. A won seat becomes cur_pos only when the server's answer to
 * the report confirms it. Server replies and fight callbacks hold a weak pointer, so they do
 * nothing once this object is gone.
 */
#include "mod/advanture/pvp/PvpHillLogc.h"

#include <cmath>

#include "App.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "dragon/binding/DgBindingUtils.h"
#include "kit/core/managers/LangManager.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/pvp/PvpAdvanture.h"
#include "mod/advanture/pvp/PvpHillAward.h"
#include "mod/advanture/tower/TowerAdvanture.h"
#include "mod/base/BaseProfession.h"
#include "mod/base/ItemObject.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CItem.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/CoreGold.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameNet.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/core/Item.h"
#include "mod/daily/DailyLogic.h"
#include "mod/ddata/ServerData.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/rebirth/RebirthPlug.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/shop/ShellBank.h"
#include "mod/skill/CSkillCommon.h"
#include "mod/talent/ProTalentCtl.h"
#include "mod/vip/VIPLogic.h"
#include "rt/core/Int32.h"
#include "rt/core/Reading.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "rt/core/Str.h"
#include "utl/DBValueHelp.h"
#include "utl/StringUtlMine.h"

namespace tw {

namespace {

// 86400000 ms. fightSwitch refuses a clock offset above this; exactly one day still passes.
constexpr double kPvpHillDayMs = 24.0 * 3600000.0;
// Inclusive: a won reply with star 2.5 goes through the time check and upload in updateFightRes,
// one with 2.4 does not.
constexpr double kPvpHillStarCheck = 2.5;

// The fields of a skill list the snapshot carries: id, level pairs of the
// ordinary, running skills.
void pvpHillSkills(const SkillList& list, rt::ValueArray& out) {
    // Pairs are appended and out is not cleared, so several lists can go into one array. Skills 12
    // at level 3 and 40 at level 1 give [12, 3, 40, 1]; a skipped skill leaves out both numbers,
    // which keeps the pairs aligned.
    for (const auto& s : list) {
        if (!s || s->type == 0 || s->profession_type != 0 || s->pause() || s->lvl() < 1) continue;
        out.push_back(rt::Value(s->type));
        out.push_back(rt::Value(s->lvl()));
    }
}

// A null item counts as none held, so getExt can pass its items unchecked.
int32_t pvpHillHeld(const ItemObject* item) { return item ? Material::getItemNum(item) : 0; }

std::string pvpHillItemKey(const ItemObject* item) { return std::to_string(item ? item->v() : 0); }

}  // namespace

PvpHillLogc::PvpHillLogc() = default;

// The table is built once, on the first call, and serves all instances because its getters take
// the object as argument. Names it lacks go to the base class.
const DgProperty* PvpHillLogc::findProperty(std::string_view name) const {
    static const DgPropertyTable<PvpHillLogc> table = [] {
        DgPropertyTable<PvpHillLogc> t;
        t.add("cur_pos", [](const PvpHillLogc& s) { return rt::Value(s.cur_pos); });
        t.add("score", [](const PvpHillLogc& s) { return rt::Value(s.score); });
        return t;
    }();
    if (const DgProperty* p = table.find(name)) return p;
    return DgPropertyHost::findProperty(name);
}

// Milliseconds, as the division by 1000 in fightSwitch expects; 0 while there is no timer.
int64_t PvpHillLogc::now() const { return App::timer ? App::timer->getTime() : 0; }

// Call it after cur_pos is assigned, so that whoever reacts reads the new seat. The name must
// match the one registered in findProperty.
void PvpHillLogc::announce() { DgBindingUtils::propertyChanged(this, "cur_pos"); }

std::string PvpHillLogc::getCurHillName() const {
    // Seats count from 1 and 0 means none: cur_pos 3 reads hill_list[2]. The cast below needs a
    // cur_pos that is not negative, which onOpen's check of "pos" provides.
    if (cur_pos == 0) return TEXT_FREE;
    const rt::Value& s = hill_list[static_cast<size_t>(cur_pos - 1)];
    // A seat beyond the list (the server's "pos"): shown as free.
    if (!s.isObject()) return TEXT_FREE;
    // onOpen has already turned star into text with one decimal, so a seat "A" with star 2 shows
    // as "Ax2.0".
    return s["name"].toString() + "x" + s["star"].toString();
}

void PvpHillLogc::openView() {
    if (!BaseAdvanture::fight_time_check()) {
        Pop::pop(TEXT_REST);
        return;
    }
    // Cleared before the request: onOpen leaves cur_pos alone when "pos" is unusable, and that
    // must then mean no seat.
    cur_pos = 0;
    if (!Global::net) return;
    Global::net->sendJS(CMD_OPEN, rt::Handler::fn([w = weak_from_this()](rt::Value res) {
        if (auto self = w.lock()) self->onOpen(res);
    }), rt::Value::object(), true);
}

// A reply that is no object changes nothing and opens no screen.
void PvpHillLogc::onOpen(const rt::Value& res) {
    if (!res.isObject()) return;
    // Anything but an array becomes an empty list, so the loop below and the lookups elsewhere can
    // index it.
    hill_list = res["list"].isArray() ? res["list"] : rt::Value::array();
    for (size_t i = 0; i < hill_list.length(); ++i) {
        const rt::Value& s = hill_list[i];
        // Rewritten inside the entry itself, where getCurHillName reads it.
        if (s.isObject()) s.set("star", rt::Value(rt::toFixed(rt::readNumber(s["star"]).value, 1)));
    }
    // Read as their integers; one that would wrap into another seat or
    // number, or show below zero, is left out alone (no seat; the points
    // held before), with a crash-log line.
    const rt::IntReading pos = rt::readInt(res["pos"]);
    if (!pos.harmful())
        cur_pos = pos.value;
    else
        ServerData::noteUnusable(CMD_OPEN, "pos", res["pos"], "no seat held");
    const rt::IntReading prise = rt::readInt(res["prise"]);
    if (!prise.harmful())
        score = prise.value;
    else
        ServerData::noteUnusable(CMD_OPEN, "prise", res["prise"], "points kept");
    const rt::Value& robber = res["robber"];
    if (robber.isString() && !robber.asString().empty()) {
        // Another player's name: escaped before it reaches the toast.
        std::string name = rt::escapeMarkup(robber.asString());
        std::string text;
        // The size of "diamond" does not matter, only that it is above 0: the grant is a fixed
        // 4000000 experience, which the text gives as 400w (w being ten thousand).
        if (res.has("diamond") && rt::readNumber(res["diamond"]).value > 0) {
            text = langFormat(TEXT_BEATEN_EXP, name, std::string("400w"));
            Item::addItem(CItem::TYPE_EXP, 0, 4000000, false);
        } else {
            text = langFormat(TEXT_BEATEN, name);
        }
        Pop::pop_long(text);
    }
    // A start_time that is still NaN counts as 0, otherwise the whole sum would be NaN.
    last_request_time =
        rt::toInt32((std::isnan(Global::start_time) ? 0 : Global::start_time) + static_cast<double>(now()));
    // Shown last, when the list, seat and points are already in place.
    GameUi::showView(ViewIds::VIEW_PVP_HILL);
}

// The gate before a challenge. Each refusal shows its toast and returns before anything is sent or
// the held seat is given up; only fight() does those.
void PvpHillLogc::fightSwitch(const rt::Value& seat) {
    const int64_t t = now();
    if (t < _enter_time) {
        // Whole seconds, rounded down: 20500 ms left shows 20.
        Pop::pop("请" + std::to_string((_enter_time - t) / 1000) + "秒后再试");
        return;
    }
    double offset = Global::server_data ? Global::server_data->server_time_offset() : 99999999;
    if (offset > kPvpHillDayMs) {
        Pop::pop(TEXT_FAST_CLOCK);
        return;
    }
    if (!BaseAdvanture::fight_time_check()) {
        Pop::pop(TEXT_REST);
        return;
    }
    if (Advanture::cur_type() == Advanture::ADV_TYPE_PVP) {
        Pop::pop(TEXT_BUSY);
        return;
    }
    if (seat.isObject() && seat["is_vip"].toBoolean() && rt::readIs(seat["is_vip"], 1) && !VIPLogic::is_vip()) {
        Pop::pop(TEXT_VIP_ONLY);
        return;
    }
    fight(seat);
}

// Takes the values from attrWithRider. The keys must cover those calCombat reads, and getRoleData
// takes atk, def, dex and hp from the same object, so the range check and the snapshot agree.
rt::Value PvpHillLogc::playerAttrs() {
    rt::Value o = rt::Value::object();
    if (!Global::player) return o;
    Player::RiderAttr a = Global::player->attrWithRider();
    o.set("hp", rt::Value(a.hp));
    o.set("atk", rt::Value(a.atk));
    o.set("def", rt::Value(a.def));
    o.set("dex", rt::Value(a.dex));
    o.set("mp", rt::Value(a.mp));
    o.set("crit_size", rt::Value(a.crit_size));
    o.set("crit_rate", rt::Value(a.crit_rate));
    o.set("crit_def", rt::Value(a.crit_def));
    return o;
}

void PvpHillLogc::fight(const rt::Value& seat) {
    int32_t idx = -1;
    // The seat has to be an entry of the current list; one that is not found ends the challenge
    // without a toast.
    for (size_t i = 0; i < hill_list.length(); ++i)
        if (hill_list[i].sameAs(seat)) {
            idx = static_cast<int32_t>(i);
            break;
        }
    if (idx < 0 || !Global::player) return;
    rt::Value attrs = playerAttrs();
    if (!checkMaxCombat(seat, attrs, true)) return;
    // The held seat is let go before the request is sent, and a failed request does not bring it
    // back. Only state 2, a confirmed win or a new opening sets a seat again.
    cur_pos = 0;
    announce();
    const Player* p = Global::player.ref().get();
    // onChallenge reads the opponent from target_data under these same names (role, pet, petb,
    // petc, k), so a renamed key has to change in both places. A pet that is not fighting leaves
    // its key out.
    rt::Value role_data = rt::Value::object();
    role_data.set("role", getRoleData(p, attrs));
    if (p->fighting_pet()) role_data.set("pet", getPetData(p->fighting_pet()));
    if (p->fighting_pet2()) role_data.set("petb", getPetData(p->fighting_pet2()));
    if (p->fighting_pet3()) role_data.set("petc", getPetData(p->fighting_pet3()));
    role_data.set("k", getExt());
    // The server counts seats from 1: list index 0 is sent as 1.
    rt::Value arg = rt::Value::object({{"role_data", role_data}, {"idx", rt::Value(idx + 1)}});
    if (!Global::net) return;
    Global::net->sendJS(CMD_CHALLENGE,
                        rt::Handler::fn([w = weak_from_this(), idx, seat](rt::Value res) {
                            if (auto self = w.lock()) self->onChallenge(res, idx, seat);
                        }), arg, true);
}

// State 2 means the seat was free and is held at once, with no fight and no wait. State 0 is a
// refusal that still starts the wait. Any other state needs a target_data object to fight against.
void PvpHillLogc::onChallenge(const rt::Value& res, int32_t idx, const rt::Value& seat) {
    if (!res.isObject()) return;
    if (rt::readIs(res["state"], 2)) {
        cur_pos = idx + 1;
        announce();
        Pop::pop(TEXT_TAKEN_FREE);
        return;
    }
    if (rt::readIs(res["state"], 0)) {
        // The wait is 20 seconds plus a random part of up to 8; a draw of 0.5 gives 24000 ms.
        _enter_time = now() + static_cast<int64_t>(20000 + rt::random() * 8000);
        Pop::pop(TEXT_INVALID);
        return;
    }
    const rt::Value& td = res["target_data"];
    if (!td.isObject()) {
        Pop::pop(TEXT_INVALID);
        return;
    }
    // The opponent's luck travels in its progress summary.
    if (td["k"].isObject() && td["k"].has("d_lucky") && td["role"].isObject() && td["role"]["b"].isObject())
        td["role"]["b"].set("lucky", td["k"]["d_lucky"]);
    _enter_time = now() + static_cast<int64_t>(20000 + rt::random() * 8000);
    // Kept aside because the answer to the later report carries no seat number that onReport
    // reads; cur_pos stays 0 until then.
    _cur_pos_tar = idx + 1;
    auto des = std::make_shared<PvpFightDes>();
    // The order is fixed, player first and then the three pets; an absent pet still takes its
    // place.
    des->records = rt::Value::array({td["role"], td["pet"], td["petb"], td["petc"]});
    des->res = res;
    des->seat = seat;
    // Weak, so that the fight holding these callbacks does not keep this object alive.
    des->ready_cb = [w = weak_from_this()](const RoleList& team, const rt::Value& r, const rt::Value& s) {
        if (auto self = w.lock()) self->fightReadyCheck(team, r, s);
    };
    des->win_cb = [w = weak_from_this()](const rt::Value& r) {
        if (auto self = w.lock()) self->updateFightRes(r);
    };
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_PVP, rt::Value(std::static_pointer_cast<rt::NativeObject>(des)));
    GameUi::showView(GameUi::VIEW_FIGHT);
}

// atk is listed twice and so weighs double: hp 100, mp 20, atk 30, def 10, dex 5 and no crit
// values give 195. The sum is cut to an integer after each addition, so fractions do not build up.
int32_t PvpHillLogc::calCombat(const rt::Value& o) {
    if (o.isNullish()) return 0;
    int32_t sum = 0;
    for (const char* k : {"hp", "mp", "atk", "atk", "def", "dex", "crit_size", "crit_rate", "crit_def"})
        sum = rt::toInt32(static_cast<double>(sum) + o[k].toNumber());
    return sum;
}

// The same values and the same double atk as the overload above. checkMaxCombat compares the two
// results directly, so both lists must change together.
int32_t PvpHillLogc::calCombat(const BaseRole* r) {
    if (!r) return 0;
    int32_t sum = 0;
    for (int32_t v : {r->hp(), r->mp(), r->atk(), r->atk(), r->def(), r->dex(), r->crit_size(), r->crit_rate(),
                      r->crit_def()})
        sum = rt::add32(sum, v);
    return sum;
}

// Compares the strongest single fighter, not the team's total: a player at 900 with pets at 1200
// and 700 counts as 1200, which fits a seat of 1000 to 1500. Pass show as false to get the answer
// without a toast.
bool PvpHillLogc::checkMaxCombat(const rt::Value& seat, const rt::Value& attrs, bool show) const {
    int32_t best = calCombat(attrs);
    const Player* p = Global::player ? Global::player.ref().get() : nullptr;
    std::string strongest = p ? p->nickname : std::string();
    if (p) {
        for (const Pet* pet : {static_cast<const Pet*>(p->fighting_pet()), static_cast<const Pet*>(p->fighting_pet2())}) {
            int32_t c = calCombat(pet);
            // Strictly greater, so on a tie the player's name stays in the toast.
            if (pet && c > best) {
                best = c;
                strongest = pet->nickname;
            }
        }
    }
    const rt::Value& lo = seat["min_fight_point"];
    const rt::Value& hi = seat["max_fight_point"];
    // Both limits are inclusive, and a null or absent one does not restrict.
    bool fail = (!lo.isNullish() && best < rt::readNumber(lo).value) ||
                (!hi.isNullish() && rt::readNumber(hi).value < best);
    if (!fail) return true;
    if (show)
        Pop::pop(langFormat(TEXT_RANGE, rt::escapeMarkup(strongest), std::to_string(best),
                             lo.toString() + "~" + hi.toString()));
    return false;
}

// Here o holds the attributes from playerAttrs, while the remaining values come from the player's
// own getters.
rt::Value PvpHillLogc::getRoleData(const Player* p, const rt::Value& o) const {
    if (!p) return rt::Value::object();
    rt::Value b = rt::Value::object();
    b.set("nickname", rt::Value(StringUtlMine::clearEmoji(p->fight_name())));
    b.set("lvl", rt::Value(p->lvl()));
    b.set("mp", rt::Value(p->mp()));
    rt::ValueArray soul;
    for (int32_t s : p->soul()) soul.push_back(rt::Value(s));
    b.set("soul", rt::Value::array(std::move(soul)));
    b.set("crit_size", rt::Value(p->crit_size()));
    b.set("crit_rate", rt::Value(p->crit_rate()));
    b.set("crit_def", rt::Value(p->crit_def()));
    b.set("hpr", rt::Value(p->hpr()));
    b.set("mpr", rt::Value(p->mpr()));
    for (const char* k : {"atk", "def", "dex", "hp"}) b.set(k, rt::Value(o[k].toInt32()));
    // The keys ending in 0 carry the player's own values beside the ones taken from o above.
    b.set("atk0", rt::Value(p->atk()));
    b.set("def0", rt::Value(p->def()));
    b.set("dex0", rt::Value(p->dex()));
    b.set("hp0", rt::Value(p->hp()));
    rt::Value r = rt::Value::object();
    r.set("b", b);
    r.set("age", rt::Value(p->age()));
    r.set("mid", rt::Value(p->mid()));
    r.set("ride_mid", rt::Value(p->ride_pet ? p->ride_pet->show_mid() : 0));
    r.set("pro_type", rt::Value(p->profession ? p->profession->type : 0));
    // Levels are identified by position alone, so a null skill writes 0 to keep the later ones in
    // place: 5, null, 3 becomes [5, 0, 3].
    rt::ValueArray pro;
    if (p->profession)
        for (const auto& s : p->profession->data()) pro.push_back(rt::Value(s ? s->lvl() : 0));
    r.set("pro", rt::Value::array(std::move(pro)));
    rt::ValueArray skills;
    pvpHillSkills(const_cast<Player*>(p)->dynamic_skill_list(), skills);
    r.set("skills", rt::Value::array(std::move(skills)));
    rt::ValueArray cs;
    if (p->skill_common)
        for (int32_t v : p->skill_common->net_cache()) cs.push_back(rt::Value(v));
    r.set("cs", rt::Value::array(std::move(cs)));
    r.set("hpset", rt::Value(PlayerSet::AUTO_HP_VALUE.ref()));
    return r;
}

rt::Value PvpHillLogc::getPetData(const Pet* pet) const {
    if (!pet) return rt::Value::object();
    rt::Value b = rt::Value::object();
    b.set("nickname", rt::Value(StringUtlMine::clearEmoji(pet->fight_name())));
    b.set("lvl", rt::Value(pet->lvl()));
    b.set("hp", rt::Value(pet->hp()));
    b.set("mp", rt::Value(pet->mp()));
    b.set("atk", rt::Value(pet->atk()));
    b.set("def", rt::Value(pet->def()));
    b.set("dex", rt::Value(pet->dex()));
    b.set("crit_size", rt::Value(pet->crit_size()));
    b.set("crit_rate", rt::Value(pet->crit_rate()));
    b.set("crit_def", rt::Value(pet->crit_def()));
    b.set("hpr", rt::Value(pet->hpr()));
    b.set("mpr", rt::Value(pet->mpr()));
    rt::Value r = rt::Value::object();
    r.set("b", b);
    r.set("mid", rt::Value(pet->mid()));
    r.set("smid", rt::Value(pet->show_mid()));
    rt::ValueArray skills;
    // Both lists end up in one array, skill_arr first; the result does not show which list a skill
    // came from.
    pvpHillSkills(pet->skill_arr, skills);
    pvpHillSkills(pet->skill_lazy, skills);
    r.set("skills", rt::Value::array(std::move(skills)));
    return r;
}

// A source object that does not exist yet gives 0 instead of dropping its key, so the summary has
// the same keys at every stage of the game.
rt::Value PvpHillLogc::getExt() const {
    rt::Value k = rt::Value::object();
    k.set("ver", rt::Value((PlayerSet::IOS_VER ? std::string("IOS") : PlayerSet::VER_STR) + PlayerSet::VERSTRING));
    k.set("advplus", rt::Value(GameDb::ext_obj ? DBValueHelp::decodeInt(
                                                     GameDb::ext_obj->getTempExtVal(CDbExt::TIME_QUICK_FIGHT_SEC),
                                                     CDbExt::TIME_QUICK_FIGHT_SEC)
                                               : 0));
    k.set("adve", rt::Value(Global::core_gold ? Global::core_gold->doubleFightTimesExt() : 0));
    k.set("d_tower", rt::Value(TowerAdvanture::getMaxLevel()));
    // The one value here that comes back into play: onChallenge copies the opponent's d_lucky into
    // its role as lucky.
    k.set("d_lucky", rt::Value(Global::player ? Global::player->lucky() : 0));
    k.set("d_count", rt::Value(Global::fight_count.ref()));
    k.set("d_gold", rt::Value(GlobalGold::gold()));
    k.set("task", rt::Value(ExtGlobal::max_task_id.ref()));
    auto bank = ShellBank::getInst();
    k.set("shell", rt::Value(bank ? bank->shell_gold() : 0));
    k.set("d_base", rt::Value(RebirthPlug::inst ? RebirthPlug::inst->getPlayerSumAttr() : 0));
    k.set("pta", rt::Value(ProTalentCtl::inst ? ProTalentCtl::inst->sumlvl : 0));
    rt::Value mat = rt::Value::object();
    for (const ItemObject* it : {CItem::ITEM_PET_SKILL_FORGET, CItem::ITEM_PET_LOYAL, CItem::ITEM_ADS_ENERGY,
                                 CItem::ITEM_PET_FORGE_2, CItem::ITEM_PET_TRAIN2, CItem::ITEM_PET_TRAIN3})
        mat.set(pvpHillItemKey(it), rt::Value(pvpHillHeld(it)));
    mat.set("si0", rt::Value(pvpHillHeld(CItem::ITEM_PET_TRAIN1)));
    mat.set("si2", rt::Value(pvpHillHeld(CItem::ITEM_SHELL1)));
    mat.set("si3", rt::Value(pvpHillHeld(CItem::ITEM_SHELL2)));
    mat.set("si4", rt::Value(pvpHillHeld(CItem::ITEM_SHELL3)));
    mat.set("zbag", rt::Value(PlayerSet::PET_BAG_ZLVL() + PlayerSet::BAG_ZLVL()));
    std::string l5;
    for (const ItemObject* it :
         {CItem::PET_AGE4_1, CItem::PET_AGE4_2, CItem::PET_AGE4_3, CItem::PET_AGE4_4, CItem::EGG_UP1}) {
        if (!l5.empty()) l5 += "/";
        // Counted in full tens: 37 held gives 3. A zero is written too, so there are always five
        // parts, such as 3/0/12/0/1.
        l5 += std::to_string(pvpHillHeld(it) / 10);
    }
    mat.set("l5", rt::Value(l5));
    k.set("d_mat", mat);
    int32_t book = 0;
    for (const ItemObject* it : {CItem::ITEM_PET_SKILL1, CItem::ITEM_PET_SKILL2, CItem::ITEM_PET_SKILL3,
                                 CItem::ITEM_PET_SKILL4, CItem::ITEM_PET_SKILL5, CItem::ITEM_PET_SKILL6,
                                 CItem::ITEM_PET_SKILL7, CItem::ITEM_PET_SKILL8, CItem::ITEM_PET_SKILL9,
                                 CItem::ITEM_PET_SKILL10, CItem::ITEM_PET_SKILL11})
        book = rt::add32(book, pvpHillHeld(it));
    k.set("book", rt::Value(book));
    int32_t ba = 0;
    for (const ItemObject* it : {CItem::ITEM_SOUL1, CItem::ITEM_SOUL2, CItem::ITEM_SOUL3, CItem::ITEM_SOUL4})
        ba = rt::add32(ba, pvpHillHeld(it));
    k.set("ba", rt::Value(ba));
    std::string es;
    for (const ItemObject* it : {CItem::ITEM_SKILL_EQP_8, CItem::ITEM_SKILL_EQP_9, CItem::ITEM_SKILL_EQP_10,
                                 CItem::ITEM_SKILL_EQP_11, CItem::ITEM_SKILL_EQP_12}) {
        if (!es.empty()) es += "/";
        // Joined like l5, but with the full counts.
        es += std::to_string(pvpHillHeld(it));
    }
    k.set("es", rt::Value(es));
    return k;
}

// Runs at the start of every fight with freshly read attributes, since they may have changed after
// the challenge was accepted. The mark goes into the reply that updateFightRes receives later, and
// nothing here removes it, so one fight outside the range is enough to void the series.
void PvpHillLogc::fightReadyCheck(const RoleList&, const rt::Value& res, const rt::Value& seat) {
    if (!checkMaxCombat(seat, playerAttrs(), false) && res.isObject()) res.set("win", rt::Value(-1));
}

void PvpHillLogc::updateFightRes(const rt::Value& res) {
    if (!res.isObject()) return;
    // A battle_id of 0 ends here without a toast or a report.
    if (rt::readIs(res["battle_id"], 0)) return;
    if (rt::readIs(res["win"], -1)) {
        Pop::pop(TEXT_ESCAPED);
        return;
    }
    // For these seats the win is reported only if the time check passes, and the upload is started
    // before the report.
    if (rt::readNumber(res["star"]).value >= kPvpHillStarCheck) {
        if (!Global::server_data || !Global::server_data->isDbCheckTimeOk()) {
            Pop::pop(TEXT_NEED_CHECK);
            return;
        }
        Global::server_data->_do_upload();
    }
    const int32_t n = DailyLogic::checkTodayTimes(CDbExt::PVP_WIN_GOLD_TODAY);
    // The report goes out with a chance of 25 / (25 + n): certain at n = 0, one half at n = 25. A
    // win dropped here never reaches the server and leaves the day's count as it was.
    if (25.0 / (25.0 + n) < rt::random()) {
        Pop::pop(TEXT_ESCAPED);
        return;
    }
    rt::Value arg = rt::Value::object(
        {{"battle_id", res["battle_id"]}, {"tar_id", res["tar_id"]}, {"win", rt::Value(1)}});
    if (!Global::net) return;
    // Passes on n as read before the report, so the consolation chance in onReport rests on the
    // same count.
    Global::net->sendJS(CMD_REPORT, rt::Handler::fn([w = weak_from_this(), n](rt::Value r) {
                            if (auto self = w.lock()) self->onReport(r, n);
                        }), arg, false);
}

void PvpHillLogc::onReport(const rt::Value& res, int32_t n) {
    if (!res.isObject()) return;
    if (rt::readIs(res["state"], 1)) {
        cur_pos = _cur_pos_tar;
        Pop::pop(TEXT_TAKEN);
        announce();
        return;
    }
    // Reached only when the server did not grant the seat; a seat taken leaves the day's count
    // untouched.
    DailyLogic::setTodayTimes(CDbExt::PVP_WIN_GOLD_TODAY, 1);
    // The chance falls by 7 points per count: 70% at n = 0, 35% at n = 5, nothing from n = 10 on.
    if (n < 15 && rt::random() < 0.7 - 0.07 * n) {
        // Pays from 100000 up to 400000; a draw of 0.5 gives 250000. The total is truncated
        // because the random part brings in fractions.
        GlobalGold::gold(std::trunc(GlobalGold::gold() + 10000 * (10 + 30 * rt::random())));
        Pop::pop(TEXT_ESCAPED_GOLD);
    } else {
        Pop::pop(TEXT_ESCAPED);
    }
}

// Uses the points from the last opening of the hill; the minimum is checked on the other side of
// this call.
void PvpHillLogc::getPrise() { PvpHillAward::getInst()->costMinAndOpenAward(score); }

// Ten coins per point, the rate PvpHillAward::payBack uses too: 25 points add 250. Zero or less
// changes nothing.
void PvpHillLogc::addPrise(int32_t n) {
    if (n > 0) GlobalGold::gold(std::trunc(GlobalGold::gold() + n * 10.0));
}

}  // namespace tw
