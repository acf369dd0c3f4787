/*
 * Prepares a monster's numbers on top of BaseRole: flags, global percentages and extra entries
 * each change the current stats in place. None of these steps remembers the earlier value, so
 * running one twice applies it twice. All monsters point to one CSkillCommon, taken in initRole
 * and let go in shutDown.
 */
#include "mod/base/BaseMst.h"

#include <vector>

#include "iterface/IValue.h"
#include "mod/conf/CCV.h"
#include "mod/core/ExtGlobal.h"
#include "mod/skill/CSkillCommon.h"
#include "rt/core/Int32.h"

namespace tw {

std::shared_ptr<CSkillCommon> BaseMst::mst_skill_common;

BaseMst::BaseMst() {
    // The base constructor gave this fighter a record of its own; monsters
    // share one instead.
    skill_common.reset();
    // A constructor does not reach overrides of derived classes, so the qualified name states
    // which initRole runs here.
    BaseMst::initRole();
}

int32_t BaseMst::max_lvl() const { return CCV::INT_MAX_; }

void BaseMst::initRole() {
    // The static pointer holds the record between monsters, so a monster that resets its own
    // pointer does not end it.
    if (!mst_skill_common) mst_skill_common = CSkillCommon::getInst();
    skill_common = mst_skill_common;
    BaseRole::initRole();
}

void BaseMst::shutDown() {
    hpr(0);
    crit_def(0);
    skill_common.reset();
    special = 0;
    BaseRole::shutDown();
}

void BaseMst::initAttr(const std::string& key, int32_t value) { setProperty(key, rt::Value(value)); }

std::string BaseMst::creatNickName(int32_t sp) {
    special = sp;
    // Flag, stat, factor (the quotient of two integers, then times the
    // value) and the word of the name, in the order of the name.
    struct Special {
        int32_t bit;
        int32_t (BaseAttr::*get)() const;
        void (BaseAttr::*set)(int32_t);
        double factor;
        const char* word;
    };
    static const Special kSpecials[] = {
        {SPECIAL_HP, &BaseAttr::hp, &BaseAttr::hp, 9.0 / 5, "肉"},
        {SPECIAL_ATK, &BaseAttr::atk, &BaseAttr::atk, 8.0 / 5, "猛"},
        {SPECIAL_DEF, &BaseAttr::def, &BaseAttr::def, 8.0 / 5, "硬"},
        {SPECIAL_DEX, &BaseAttr::dex, &BaseAttr::dex, 5.0 / 4, "敏"},
        {SPECIAL_CRIT, &BaseAttr::crit_rate, &BaseAttr::crit_rate, 18.0 / 10, "暴"},
    };
    std::vector<std::string> words;
    for (const Special& k : kSpecials) {
        // Each flagged stat is multiplied and truncated on its own. Flags 1 and 2 on hp 100 and
        // atk 50 give hp 180, atk 80 and the name "【肉.猛】".
        if (!(sp & k.bit)) continue;
        (this->*k.set)(rt::toInt32((this->*k.get)() * k.factor));
        words.push_back(k.word);
    }
    if (words.empty()) return std::string();
    // The experience grows by half once, however many flags are set: 40 becomes 60 with one flag
    // or with five.
    win_exp = rt::toInt32(win_exp * (3.0 / 2));
    if (words.size() >= 3) return "【精英】";
    std::string out = "【";
    for (size_t i = 0; i < words.size(); ++i) out += (i ? "." : "") + words[i];
    return out + "】";
}

void BaseMst::addExtGlobal() {
    // A double keeps the percentage fractional until the final cut: atk 55 with 10 percent is 60.5
    // and becomes 60.
    const double hundred = CCV::INT_100;
    atk(rt::toInt32(atk() + ExtGlobal::ex_mst_atk() * static_cast<double>(atk()) / hundred));
    hp(rt::toInt32(hp() + ExtGlobal::ex_mst_hp() * static_cast<double>(hp()) / hundred));
    win_exp = rt::toInt32(win_exp + static_cast<double>(win_exp) * ExtGlobal::ex_mst_exp() / hundred);
}

// The crit flag has no effect here, and neither the name nor the experience changes.
void BaseMst::strengthMst(int32_t flags, double scale) {
    if (flags & SPECIAL_HP) hp(rt::toInt32(hp() * scale));
    if (flags & SPECIAL_ATK) atk(rt::toInt32(atk() * scale));
    if (flags & SPECIAL_DEF) def(rt::toInt32(def() * scale));
    if (flags & SPECIAL_DEX) dex(rt::toInt32(dex() * scale));
}

void BaseMst::addAttrByObj(const CMstObj::Ext* obj, double scale) {
    if (!obj) return;
    for (const auto& [key, holder] : *obj) {
        if (!hasProperty(key)) continue;
        double cur = getProperty(key).toNumber();
        // Only the sum is truncated, not the added part: 10 plus 3 x 1.5 is 14.5 and becomes 14.
        setProperty(key, rt::Value(rt::toInt32(cur + holder->v() * scale)));
    }
}

}  // namespace tw
