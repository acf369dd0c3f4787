/*
 * Turns a snapshot record from outside into a fighter for the hill. sanitize copies the known
 * fields into a fresh object with bounded values, and init reads that copy to set attributes,
 * souls and skills. readyFight then carries over what init stored: hpset, ride_mid and, when hp0
 * is above 0, the four values without rider bonus. The opponents share one static skill record,
 * which initRole creates when there is none and shutDown lets go.
 */
#include "mod/advanture/pvp/PvpMst.h"

#include <cmath>
#include <limits>

#include "mod/base/BaseProfession.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CMstObj.h"
#include "mod/conf/CProfession.h"
#include "mod/skill/CSkillCommon.h"
#include "mod/soul/SoulPlug.h"
#include "rt/core/Int32.h"
#include "rt/core/Str.h"
#include "utl/StringUtlMine.h"

namespace tw {

namespace {

// Longest lists a snapshot may carry (a real one holds a few dozen).
constexpr size_t kPvpMstMaxList = 256;

// A number the server sent: finite numbers and numeric texts, bounded to
// [lo, hi]; anything else is 0 (or lo when 0 lies outside).
int32_t pvpMstInt(const rt::Value& v, double lo, double hi) {
    // A boolean, null, object or unreadable text becomes NaN here and 0 below. Infinity also ends
    // as 0, not as hi. The clamp has to come before the cast, because casting a double outside the
    // int32 range is undefined.
    double d = (v.isNumber() || v.isString()) ? v.toNumber() : std::numeric_limits<double>::quiet_NaN();
    if (!std::isfinite(d)) d = 0;
    d = std::trunc(d);
    if (d < lo) d = lo;
    if (d > hi) d = hi;
    return static_cast<int32_t>(d);
}

constexpr double kPvpMstMaxInt = 2147483647.0;
// Attributes stay where the 30 % raise cannot overflow.
constexpr double kPvpMstMaxAttr = 1000000000.0;

// Anything but an array gives an empty list. The cut has slack: with a max of 256 a list of 512
// stays whole, while one of 513 keeps its first 256 entries. A list that was cut once can
// therefore grow by another max entries before it is cut again.
rt::Value pvpMstIntList(const rt::Value& v, double lo, double hi, size_t max = kPvpMstMaxList) {
    rt::ValueArray out;
    const size_t n = v.length() > 2 * max ? max : v.length();
    if (v.isArray()) {
        out.reserve(n);
        for (size_t i = 0; i < n; ++i) out.emplace_back(pvpMstInt(v[i], lo, hi));
    }
    return rt::Value::array(std::move(out));
}

}  // namespace

rt::Value PvpMst::sanitize(const rt::Value& o) {
    if (!o.isObject()) return rt::Value(nullptr);
    rt::Value r = rt::Value::object();
    const rt::Value& b = o["b"];
    if (b.isObject()) {
        rt::Value nb = rt::Value::object();
        nb.set("lvl", rt::Value(pvpMstInt(b["lvl"], 1, 200)));
        for (const char* k : {"hp", "mp", "atk", "def", "dex", "crit_size", "crit_rate", "crit_def", "hpr", "mpr",
                              "lucky", "atk0", "def0", "dex0", "hp0"})
            nb.set(k, rt::Value(pvpMstInt(b[k], 0, kPvpMstMaxAttr)));
        // An absent rtype stays absent, so that init leaves the member alone instead of writing 0
        // over it.
        if (b.has("rtype")) nb.set("rtype", rt::Value(pvpMstInt(b["rtype"], 0, 4)));
        if (b["soul"].isArray()) nb.set("soul", pvpMstIntList(b["soul"], 0, 31));
        // Plain text: the toasts, the log and the fight screen escape it
        // where it enters their markup (escaped here too, it showed "&amp;").
        const rt::Value& nick = b["nickname"];
        std::string name = nick.isString() || nick.isNumber() ? nick.toString() : std::string();
        nb.set("nickname", rt::Value(StringUtlMine::clearEmoji(name)));
        r.set("b", nb);
    }
    for (const char* k : {"mid", "smid", "pro_type", "age"})
        if (o.has(k)) r.set(k, rt::Value(pvpMstInt(o[k], 0, kPvpMstMaxInt)));
    // Its presence marks the player record.
    if (o.has("ride_mid")) r.set("ride_mid", rt::Value(pvpMstInt(o["ride_mid"], 0, kPvpMstMaxInt)));
    if (o.has("pro")) r.set("pro", pvpMstIntList(o["pro"], 0, 1000));
    // The cut length, 1024, is even, so cutting never parts a skill id from its level.
    if (o.has("skills")) {
        // Cut only far beyond any real list, so that a cleaned list with the
        // hill's own addition stays whole when it is cleaned again.
        rt::Value list = pvpMstIntList(o["skills"], 0, kPvpMstMaxInt, 4 * kPvpMstMaxList);
        r.set("skills", list);
    }
    if (o["cs"].isArray()) r.set("cs", pvpMstIntList(o["cs"], -kPvpMstMaxInt, kPvpMstMaxInt));
    // A value that is not finite is left out, and init then stores NaN for it.
    if (o["hpset"].isNumber() || o["hpset"].isString()) {
        const double h = o["hpset"].toNumber();
        if (std::isfinite(h)) r.set("hpset", rt::Value(h));
    }
    return r;
}

std::shared_ptr<PvpMst> PvpMst::getNewInst(const rt::Value& o) {
    auto m = std::make_shared<PvpMst>();
    m->init(o);
    return m;
}

void PvpMst::init(const rt::Value& raw) {
    // A null result becomes an empty object, so a record that is no object still yields a fighter:
    // the level 30 one from the fallback below.
    rt::Value o = sanitize(raw);
    if (o.isNull()) o = rt::Value::object();
    rt::Value b = o["b"];
    if (!b.isObject())
        b = rt::Value::object({{"lvl", rt::Value(30)},
                               {"nickname", rt::Value("pppp")},
                               {"hp", rt::Value(300)},
                               {"mp", rt::Value(100)},
                               {"atk", rt::Value(130)},
                               {"def", rt::Value(150)},
                               {"dex", rt::Value(65)},
                               {"crit_size", rt::Value(50)},
                               {"crit_rate", rt::Value(100)},
                               {"crit_def", rt::Value(30)}});
    atk0 = def0 = dex0 = hp0 = 0;
    lvl(b["lvl"].toInt32());
    nickname = b["nickname"].toString();
    hp(b["hp"].toInt32());
    mp(b["mp"].toInt32());
    atk(b["atk"].toInt32());
    def(b["def"].toInt32());
    dex(b["dex"].toInt32());
    crit_size(b["crit_size"].toInt32());
    crit_rate(b["crit_rate"].toInt32());
    crit_def(b["crit_def"].toInt32());
    hpr(b["hpr"].toInt32());
    mpr(b["mpr"].toInt32());
    lucky(b["lucky"].toInt32());
    if (b.has("rtype")) rtype = b["rtype"].toInt32();
    atk0 = b["atk0"].toInt32();
    def0 = b["def0"].toInt32();
    dex0 = b["dex0"].toInt32();
    hp0 = b["hp0"].toInt32();
    if (b["soul"].isArray()) {
        std::vector<double> s;
        for (size_t i = 0; i < b["soul"].length(); ++i) s.push_back(b["soul"][i].toNumber());
        soul(s);
    }
    mid(o["mid"].toInt32());
    // Without ride_mid the record is a pet's. The souls of its monster configuration, if there are
    // any, are set after those from the snapshot.
    if (!o.has("ride_mid")) {
        if (const CMstObj* cfg = CMst::getMstCfg(mid()); cfg && cfg->soul)
            soul(std::vector<double>(cfg->soul->begin(), cfg->soul->end()));
    }
    std::shared_ptr<BaseProfession> prof = CProfession::getInst(o["pro_type"].toInt32(), 10, false);
    BaseProfession::SkillList proSkills;
    if (prof) {
        std::vector<double> levels;
        for (size_t i = 0; i < o["pro"].length(); ++i) levels.push_back(o["pro"][i].toNumber());
        proSkills = prof->getSkillByObj(levels);
    }
    ride_mid = o["ride_mid"].toInt32();
    _show_mid = o["smid"].toInt32();
    if (rtype == 0) rtype = 2;
    const rt::Value& skills = o["skills"];
    // The i + 1 bound drops a last id that has no level. Skills with triger_type 1 are not added,
    // neither here nor from the profession list below.
    for (size_t i = 0; i + 1 < skills.length(); i += 2) {
        std::shared_ptr<VSkillData> s;
        try {
            s = VSkillData::getMstSkill(skills[i].toInt32(), skills[i + 1].toInt32());
        } catch (const SkillClassNotBuilt&) {
            // A skill this build has no class for: the copy fights without it.
            s = nullptr;
        }
        if (s && s->triger_type != 1) addSkill(s);
    }
    for (const auto& s : proSkills)
        if (s && s->triger_type != 1) addSkill(s);
    if (o["cs"].isArray()) {
        std::vector<int32_t> cs;
        for (size_t i = 0; i < o["cs"].length(); ++i) cs.push_back(o["cs"][i].toInt32());
        // Into the record all opponents of the fight share.
        PvpMst::initRole();
        if (skill_common) skill_common->net_cache(&cs);
    }
    hpset = o["hpset"].isNumber() ? o["hpset"].asNumber() : std::numeric_limits<double>::quiet_NaN();
    // Only hp and def are raised: the fallback's 300 and 150 become 390 and 195. With attributes
    // capped at 1000000000 the product reaches at most 1300000000, which still fits an int32.
    hp(rt::toInt32(hp() * 1.3));
    def(rt::toInt32(def() * 1.3));
    nickname = StringUtlMine::clearEmoji(nickname);
}

void PvpMst::initRole() {
    if (!pvp_skill_common) pvp_skill_common = CSkillCommon::getInst();
    skill_common = pvp_skill_common;
    BaseRole::initRole();
}

// Clears the static pointer alone. An opponent that still holds the record in skill_common keeps
// it alive, and the next initRole makes a new one for the next fight.
void PvpMst::shutDown() {
    pvp_skill_common = nullptr;
    BaseRole::shutDown();
}

// The writes follow the base call, so they have the last word. With hp0 above 0 the raised hp and
// def from init give way to the plain hp0 and def0; a pet, whose hp0 is 0, keeps the raised ones.
void PvpMst::readyFight() {
    BaseRole::readyFight();
    f_hp_percent = hpset;
    f_ride_mid = ride_mid;
    if (hp0 > 0) {
        atk(atk0);
        def(def0);
        dex(dex0);
        hp(hp0);
    }
}

}  // namespace tw
