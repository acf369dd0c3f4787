/*
 * Supplies the negative attribute figures of two passive skills and the profession's own
 * experience rules, which filter and scale gains before the base class books them.
 */
#include "mod/skill/PSealMan.h"

#include <cmath>

#include "mod/conf/CCV.h"
#include "mod/conf/CProfession.h"
#include "mod/log/Log.h"
#include "rt/core/Int32.h"

namespace tw {

PSealMan::a::a() {
    profession_type = CProfession::TYPE_SEAL_MAN;
    _name = "苦修之心";
}

int32_t PSealMan::a::attr_value() const {
    return rt::toInt32(-(static_cast<double>(CCV::INT_300) * CCV::INT_6) * lvl());
}

PSealMan::b::b() {
    profession_type = CProfession::TYPE_SEAL_MAN;
    _name = "苦修之心2";
}

int32_t PSealMan::b::attr_value() const { return rt::toInt32(-static_cast<double>(CCV::INT_500) * lvl()); }

// ---- the profession -------------------------------------------------------------

PSealMan::PSealMan() {
    type = CProfession::TYPE_SEAL_MAN;
    _skills = {std::make_shared<a>(), std::make_shared<b>()};
    setSkillType();
}

void PSealMan::addProfessionChallenge() { makeChallenge("苦修者的试炼", 1005); }

// The need grows by a factor of 1.6 a level from a base of 36: level 0 asks for 36 and level 2 for
// about 92.
int32_t PSealMan::lvl_exp() const {
    const double rate = static_cast<double>(CCV::INT_4) * CCV::INT_4 / CCV::INT_10;
    return rt::toInt32((CCV::INT_38 - CCV::INT_2) * std::pow(rate, lvl()));
}

// Experience refused here is dropped, not saved for later. Otherwise 5000 points reach the base
// class as 5.
void PSealMan::acquireExp(int32_t e) {
    if (ap() > CCV::INT_0) {
        Log::addLog("苦修者有剩余技能点没加, 无法获得经验", 0);
        return;
    }
    if (lvl() <= CProfession::MAX_LVL - 1) BaseProfession::acquireExp(rt::toInt32(e / static_cast<double>(CCV::INT_1000)));
}

}  // namespace tw
