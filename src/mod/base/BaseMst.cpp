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
    BaseMst::initRole();
}

int32_t BaseMst::max_lvl() const { return CCV::INT_MAX_; }

void BaseMst::initRole() {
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
    std::vector<std::string> words;
    // The factor is the quotient of the two integers, then times the value.
    if (sp & SPECIAL_HP) {
        hp(rt::toInt32(hp() * (9.0 / 5)));
        words.push_back("肉");
    }
    if (sp & SPECIAL_ATK) {
        atk(rt::toInt32(atk() * (8.0 / 5)));
        words.push_back("猛");
    }
    if (sp & SPECIAL_DEF) {
        def(rt::toInt32(def() * (8.0 / 5)));
        words.push_back("硬");
    }
    if (sp & SPECIAL_DEX) {
        dex(rt::toInt32(dex() * (5.0 / 4)));
        words.push_back("敏");
    }
    if (sp & SPECIAL_CRIT) {
        crit_rate(rt::toInt32(crit_rate() * (18.0 / 10)));
        words.push_back("暴");
    }
    if (words.empty()) return std::string();
    win_exp = rt::toInt32(win_exp * (3.0 / 2));
    if (words.size() >= 3) return "【精英】";
    std::string out = "【";
    for (size_t i = 0; i < words.size(); ++i) out += (i ? "." : "") + words[i];
    return out + "】";
}

void BaseMst::addExtGlobal() {
    const double hundred = CCV::INT_100;
    atk(rt::toInt32(atk() + ExtGlobal::ex_mst_atk() * static_cast<double>(atk()) / hundred));
    hp(rt::toInt32(hp() + ExtGlobal::ex_mst_hp() * static_cast<double>(hp()) / hundred));
    win_exp = rt::toInt32(win_exp + static_cast<double>(win_exp) * ExtGlobal::ex_mst_exp() / hundred);
}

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
        setProperty(key, rt::Value(rt::toInt32(cur + holder->v() * scale)));
    }
}

}  // namespace tw
