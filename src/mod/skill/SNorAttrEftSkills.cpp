/*
 * Puts figures into the AttrCenter singleton for one owner and takes them out again: addAttr gets
 * true in apply2 and false in removeEft. _role and _actived remember for whom something is in
 * there. What was added is not recorded; removal works out type, sub type and value afresh, so
 * these must not change while _actived is true. The level setter and setAttrs therefore call
 * removeEft before they store anything new on an active skill.
 */
#include "mod/skill/SNorAttrEftSkills.h"

#include "mod/attr/AttrCenter.h"
#include "mod/base/BaseUserRole.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/core/Global.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"

namespace tw {

namespace {
std::string snorattreft_des(int32_t type, int32_t subType, int32_t value) {
    return AttrCenter::getInst()->getDes(type, subType, value).value_or("");
}

// The level setter of both families: an active skill swaps its effects with
// the figures of the old and the new level.
template <class S>
void snorattreft_lvl(S& s, int32_t v) {
    if (!s._actived) {
        s.VSkillData::lvl(v);
        return;
    }
    // The old effect must come off before the new level is stored, because removeEft derives its
    // figure from lvl(). For 601 going from level 2 to 3, 300 goes out and 450 comes in; in the
    // other order 450 would be taken off.
    s.removeEft();
    s.VSkillData::lvl(v);
    if (v > CCV::INT_0) s.apply2(s._role, nullptr, nullptr, nullptr, nullptr);
}

// Shutdown of both families: off through the class's own level setter, then
// back to the pool without an owner.
template <class S>
void snorattreft_shutdown(S& s, BaseRole* role) {
    // _role has to stay set until this call is done: removeEft returns early without an owner, and
    // the effect would stay in the centre.
    s.lvl(CCV::INT_0);
    s.VSkillData::shutdown(role);
    s._role = nullptr;
}
}  // namespace

// ---- 91 ----------------------------------------------------------------------

SNorPlayerAttrCenter::SNorPlayerAttrCenter() {
    type = 91;
    triger_type = CSkill::TRIGER_TYPE_NOR;
}

bool SNorPlayerAttrCenter::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    // The owner is stored before the checks, so a skill refused for being paused still knows whom
    // pause(false) must apply it to. A role that is no BaseUserRole becomes null and is refused.
    _role = dynamic_cast<BaseUserRole*>(self);
    if (_actived || !_role) return false;
    if (pause()) return false;
    _actived = true;
    AttrCenter::getInst()->addAttr(_role, attr_type(), attr_sub_type(), attr_value(), true);
    return true;
}

void SNorPlayerAttrCenter::removeEft() {
    if (!_actived || !_role) return;
    AttrCenter::getInst()->addAttr(_role, attr_type(), attr_sub_type(), attr_value(), false);
    _actived = false;
}

void SNorPlayerAttrCenter::lvl(int32_t v) { snorattreft_lvl(*this, v); }

void SNorPlayerAttrCenter::pause(bool v) {
    if (v == pause()) return;
    // The state is stored first because apply2 refuses to run while pause() is true.
    VSkillData::pause(v);
    if (v)
        removeEft();
    else
        apply2(_role, nullptr, nullptr, nullptr, nullptr);
}

void SNorPlayerAttrCenter::setAttrs(const std::string& name, int32_t t, int32_t subType, int32_t value) {
    // removeEft reads the three fields written below, so it has to see the old figures.
    removeEft();
    _name = name;
    _attr_type.v(t);
    _attr_sub_type.v(subType);
    _attr_value.v(value);
}

void SNorPlayerAttrCenter::shutdown(BaseRole* role) { snorattreft_shutdown(*this, role); }

std::string SNorPlayerAttrCenter::des() const { return snorattreft_des(attr_type(), attr_sub_type(), attr_value()); }

// ---- 601, 603, 621 -----------------------------------------------------------

int32_t SNorRingTotem1::attr_type() const { return type == 603 ? 1 : 14; }

int32_t SNorRingTotem1::attr_sub_type() const {
    switch (type) {
        case 603: return 6;
        case 621: return 3;
        default: return 4;
    }
}

// The getters of this class replace the stored fields, so setAttrs has no say in the figures. At
// level 3, 603 gives 150, 621 gives 750 and the rest 450.
int32_t SNorRingTotem1::attr_value() const {
    const double l = lvl();
    switch (type) {
        case 603: return rt::toInt32(l * CCV::INT_50);
        case 621: return rt::toInt32(l * CCV::INT_250);
        default: return rt::toInt32(l * CCV::INT_150);
    }
}

std::string SNorRingTotem1::des() const { return snorattreft_des(attr_type(), attr_sub_type(), attr_value()); }

// ---- the player's ring totems ---------------------------------------------------

SNorRingTotemN::SNorRingTotemN() {
    type = 91;
    triger_type = CSkill::TRIGER_TYPE_NOR;
}

bool SNorRingTotemN::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    _role = dynamic_cast<BaseUserRole*>(self);
    const std::shared_ptr<Player>& player = Global::player;
    // The pointer comparison limits this family to the one player object. With no player the null
    // pointer differs from _role too, and the call is refused.
    if (_actived || !_role || pause() || _role != player.get()) return false;
    _actived = true;
    for (const Eft& e : efts()) AttrCenter::getInst()->addAttr(_role, e.type, e.subType, e.value, true);
    return true;
}

void SNorRingTotemN::removeEft() {
    if (!_actived || !_role) return;
    for (const Eft& e : efts()) AttrCenter::getInst()->addAttr(_role, e.type, e.subType, e.value, false);
    _actived = false;
}

void SNorRingTotemN::lvl(int32_t v) { snorattreft_lvl(*this, v); }

void SNorRingTotemN::shutdown(BaseRole* role) { snorattreft_shutdown(*this, role); }

// ---- 602 ---------------------------------------------------------------------

int32_t SNorRingTotem2::attr_value() const { return rt::toInt32(static_cast<double>(lvl()) * CCV::INT_150); }
int32_t SNorRingTotem2::attr_value2() const { return CCV::INT_100; }

std::vector<SNorRingTotemN::Eft> SNorRingTotem2::efts() const { return {{14, 4, attr_value()}, {14, 10, attr_value2()}}; }

std::string SNorRingTotem2::des() const {
    return snorattreft_des(14, 4, attr_value()) + "\n" + snorattreft_des(14, 10, attr_value2());
}

// ---- 623, 624 ----------------------------------------------------------------

int32_t SNorRingTotem3::attr_value() const {
    return rt::toInt32(static_cast<double>(lvl()) * (type == 623 ? CCV::INT_130 : CCV::INT_150));
}

// A fixed start plus 4 per level: at level 5, 623 gives 25 + 20 = 45 and 624 gives 20 + 20 = 40.
int32_t SNorRingTotem3::attr_value2() const {
    const double l = lvl();
    return rt::toInt32((type == 623 ? CCV::INT_25 : CCV::INT_20) + CCV::INT_4 * l);
}

int32_t SNorRingTotem3::attr_value3() const {
    const double l = lvl();
    return rt::toInt32((type == 623 ? CCV::INT_20 : CCV::INT_24) + CCV::INT_3 * l);
}

std::vector<SNorRingTotemN::Eft> SNorRingTotem3::efts() const {
    return {{14, 3, attr_value()}, {5, 523, attr_value2()}, {5, 524, attr_value3()}};
}

// The two drop chances are shown at 1.25 times what is applied, fraction
// kept (43.75 tenths show as 4.4%).
std::string SNorRingTotem3::des() const {
    // Takes a double, unlike snorattreft_des, whose int32_t parameter would cut 43.75 to 43 before
    // the text is made.
    auto des = [](int32_t subType, double value) {
        return AttrCenter::getInst()->getDes(5, subType, value).value_or("");
    };
    return snorattreft_des(14, 3, attr_value()) + "\n" + des(523, attr_value2() * 1.25) + "\n" +
           des(524, attr_value3() * 1.25);
}

}  // namespace tw
