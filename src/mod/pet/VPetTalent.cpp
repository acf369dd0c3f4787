/*
 * Holds one pet's talent numbers, converts them to and from their encoded saved form, and puts
 * what they give on a role or takes it off again. Loading decodes the fields, then rebuilds two
 * derived things: the experience, which is the sum of the pools, and the maxima, which depend on
 * level, species and rebirth count. Withdrawal subtracts the pools as they stand at that moment,
 * so a pool may change only between clearAttr and activeAttr, as changePoint does.
 */
#include "mod/pet/VPetTalent.h"

#include <algorithm>
#include <cmath>

#include "db/CDbExt.h"
#include "mod/base/BaseUserRole.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CMstObj.h"
#include "mod/conf/CPetTalent.h"
#include "rt/core/Int32.h"
#include "utl/DBValueHelp.h"

namespace tw {

namespace {

constexpr int32_t kVPetTalentSalt = CDbExt::DMASK_PET;
// These are the keys cache_obj writes itself. A key listed here but not written there would be
// lost at the next save, because initCache keeps only unlisted keys for writing back.
constexpr const char* kVPetTalentKeys[] = {"lvl", "epId", "lvl_attr", "s0", "s1", "s2", "s3"};

bool vPetTalentKnownKey(const std::string& k) {
    for (const char* known : kVPetTalentKeys)
        if (k == known) return true;
    return false;
}

}  // namespace

const char* VPetTalent::typeName(int32_t type) {
    switch (type) {
        case 0:
            return "def";
        case 1:
            return "hp";
        case 2:
            return "atk";
        default:
            return "dex";
    }
}

VPetTalent::VPetTalent(int32_t mid, int32_t color) : _mid(mid), _color(color) {}

// The step changes above level 60: level 60 needs 3000, level 61 needs 3660.
int32_t VPetTalent::talent_exp_max() const {
    int32_t l = lvl();
    return l > 60 ? rt::mul32(l, 60) : rt::mul32(l, 50);
}

int32_t VPetTalent::eft_pool_id() const { return _eft_id.v() != 0 ? _eft_id.v() : 101; }

ValueHelp* VPetTalent::pool(int32_t type) {
    switch (type) {
        case 0:
            return &s0;
        case 1:
            return &s1;
        case 2:
            return &s2;
        case 3:
            return &s3;
        default:
            return nullptr;
    }
}

const ValueHelp* VPetTalent::pool(int32_t type) const { return const_cast<VPetTalent*>(this)->pool(type); }

// An unchosen pool is saved as 101, not 0, because the id goes through eft_pool_id.
rt::Value VPetTalent::cache_obj() const {
    rt::Value o = rt::Value::object();
    if (_other_keys.isObject())
        for (const auto& [k, v] : _other_keys.asObject()->entries()) o.set(k, v);
    o.set("lvl", DBValueHelp::encodeInt(lvl(), kVPetTalentSalt));
    o.set("epId", DBValueHelp::encodeInt(eft_pool_id(), kVPetTalentSalt));
    if (lvl_attr) {
        rt::ValueArray codes;
        for (int32_t v : *lvl_attr) codes.push_back(DBValueHelp::encodeInt(v, kVPetTalentSalt));
        o.set("lvl_attr", rt::Value::array(std::move(codes)));
    } else {
        // An explicit null marks "no effects drawn"; initCache turns it back into an empty
        // optional, while an empty array stays an empty list.
        o.set("lvl_attr", rt::Value(nullptr));
    }
    o.set("s0", DBValueHelp::encodeInt(s0.v(), kVPetTalentSalt));
    o.set("s1", DBValueHelp::encodeInt(s1.v(), kVPetTalentSalt));
    o.set("s2", DBValueHelp::encodeInt(s2.v(), kVPetTalentSalt));
    o.set("s3", DBValueHelp::encodeInt(s3.v(), kVPetTalentSalt));
    return o;
}

void VPetTalent::initCache(const rt::Value& saved, int32_t age) {
    if (saved.isNullish()) return;
    // Keys written by other versions of the game travel on unchanged.
    _other_keys = rt::Value::object();
    if (saved.isObject())
        for (const auto& [k, v] : saved.asObject()->entries())
            if (!vPetTalentKnownKey(k)) _other_keys.set(k, v);
    lvl(DBValueHelp::decodeInt(saved["lvl"], kVPetTalentSalt));
    eft_pool_id(DBValueHelp::decodeInt(saved["epId"], kVPetTalentSalt));
    const rt::Value& codes = saved["lvl_attr"];
    if (codes.isArray()) {
        std::vector<int32_t> list;
        size_t n = std::min(codes.length(), MAX_ATTR_ENTRIES);
        for (size_t i = 0; i < n; ++i) list.push_back(DBValueHelp::decodeInt(codes[i], kVPetTalentSalt));
        lvl_attr = std::move(list);
    } else {
        lvl_attr.reset();
    }
    s0.v(DBValueHelp::decodeInt(saved["s0"], kVPetTalentSalt));
    s1.v(DBValueHelp::decodeInt(saved["s1"], kVPetTalentSalt));
    s2.v(DBValueHelp::decodeInt(saved["s2"], kVPetTalentSalt));
    s3.v(DBValueHelp::decodeInt(saved["s3"], kVPetTalentSalt));
    // Both derived values come last: the experience needs the four pools and the maxima need the
    // level just loaded.
    _flushLvl();
    _flushMax(age);
}

// The hit-point pool counts points, so it is scaled to hit points here; any name other than the
// three tested reads as dexterity.
int32_t VPetTalent::getAttrByType(std::string_view name) const {
    if (name == "def") return s0.v();
    if (name == "hp") return rt::mul32(CPetTalent::getHP_SCALE(), s1.v());
    if (name == "atk") return s2.v();
    return s3.v();
}

bool VPetTalent::checkTypeMax(int32_t type, int32_t add) const {
    if (!mMax || type < 0 || type > 3) return false;
    double max = (*mMax)[static_cast<size_t>(type)];
    // A maximum of 0 or NaN means that none is known, so it never counts as reached.
    if (max == 0 || std::isnan(max)) return false;
    double sum = static_cast<double>(add) + pool(type)->v();
    // The maximum is in hit points and the pool in points. With a scale of 10, a maximum of 1005
    // would be reached at 100 points.
    if (type == 1) return sum >= std::trunc(max / CPetTalent::getHP_SCALE());
    return sum >= max;
}

void VPetTalent::changePoint(BaseUserRole* role, int32_t type, int32_t add) {
    if (!mMax || type < 0 || type > 3 || add == 0) return;
    double max = (*mMax)[static_cast<size_t>(type)];
    if (max == 0 || std::isnan(max)) return;
    const double x = type == 1 ? CPetTalent::getHP_SCALE() : 1;
    ValueHelp& p = *pool(type);
    // The old points must come off before the pool changes, since addPoints would otherwise
    // subtract the new amount.
    clearAttr(role, lvl());
    if (max < x * add + x * p.v())
        p.v(rt::toInt32(max / x));
    else
        p.change(add, 0);
    _flushLvl();
    activeAttr(role, 0);
}

void VPetTalent::changeTalentLvl(int32_t age) {
    // Experience is not spent by a level, and each call raises the level by one at most.
    if (talent_exp() < talent_exp_max() || lvl() >= CPetTalent::MAX_LVL) return;
    lvl(lvl() + 1);
    _flushLvl();
    _flushMax(age);
}

void VPetTalent::changeMax(int32_t, const std::array<double, 4>& max) { mMax = max; }

void VPetTalent::resetTalent(BaseUserRole* role) {
    // Withdraws the effects before they are cleared. Nothing is put back on the role here; that
    // takes a later activeAttr.
    clearAttr(role, 0);
    mMax = std::array<double, 4>{0, 0, 0, 0};
    lvl(1);
    if (lvl_attr) lvl_attr->clear();
    _eft_id.v(0);
    _flushMax(role ? role->age() : 0);
}

void VPetTalent::addPoints(BaseUserRole* role, int32_t sign) {
    const double k = sign;
    role->def(rt::toInt32(role->def() + k * s0.v()));
    role->hp(rt::toInt32(role->hp() + k * CPetTalent::getHP_SCALE() * s1.v()));
    role->atk(rt::toInt32(role->atk() + k * s2.v()));
    role->dex(rt::toInt32(role->dex() + k * s3.v()));
}

// Index -1 suits a role whose attributes were just recomputed without the talent: the flag still
// says "added", yet the points must go on again.
void VPetTalent::activeAttr(BaseUserRole* role, int32_t index) {
    if (!role) return;
    if (!_has_active_attr || index == -1) {
        addPoints(role, 1);
        _has_active_attr = true;
    }
    ext_attr = lvl_attr;
    EquipCommon::activeAttr(role, lvl());
}

void VPetTalent::clearAttr(BaseUserRole* role, int32_t) {
    if (!role) return;
    if (_has_active_attr) {
        addPoints(role, -1);
        _has_active_attr = false;
    }
    // Takes off exactly the effects put on (their count, not the level of
    // the moment: a level changed in between would remove one never added).
    if (_actived_index > 0) EquipCommon::clearAttr(role, _actived_index);
}

// Leaves the level alone and only sums the raw points: pools of 10, 20, 5 and 5 give 40
// experience.
void VPetTalent::_flushLvl() {
    _talent_exp.v(rt::toInt32(static_cast<double>(s0.v()) + s1.v() + s2.v() + s3.v()));
}

// Each maximum is the species value times (2 x level + 1), plus 1000 from the fourth rebirth on.
// At level 10 with four rebirths, a species value of 50 gives 1000 + 21 x 50 = 2050. An unknown
// species gets zeros, which makes changePoint do nothing.
void VPetTalent::_flushMax(int32_t age) {
    const double base = age >= 4 ? 1000 : 0;
    const CMstObj* cfg = CMst::getPetCfg(_mid.v());
    const double f = rt::toInt32(lvl() * 2.0 + 1);
    if (!cfg) {
        mMax = std::array<double, 4>{0, 0, 0, 0};
        return;
    }
    mMax = std::array<double, 4>{base + f * cfg->def(), base + f * cfg->hp(), base + f * cfg->atk(),
                                 base + f * cfg->dex()};
}

}  // namespace tw
