/*
 * Turns a saved egg row into a working egg and computes the bonuses it gives a role. sql_obj reads
 * the fields and ends in initFromEggConfig, which links the table entry and then derives state and
 * name from both. Bonuses rest on the growth of the pets listed in ext_ids, read from the
 * database, or on the table's species when auto_ready_egg is set. save derives the state again
 * before it writes.
 */
#include "mod/pet/VPetEgg.h"

#include <algorithm>
#include <cmath>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/XGameDbPet.h"
#include "lang/LangFormat.h"
#include "mod/base/BaseUserRole.h"
#include "mod/conf/CColor.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "mod/pet/PetEggCtl.h"
#include "mod/pet/PetUtl.h"
#include "mod/player/PetsBag.h"
#include "rt/core/Int32.h"
#include "rt/core/Str.h"
#include "utl/CAttrHelp.h"
#include "utl/DBValueHelp.h"

namespace tw {

namespace {
constexpr int32_t kVPetEggSalt = CDbExt::DMASK_PETEGG;
constexpr int32_t kVPetEggPosAbsorbed = 201;
}  // namespace

int32_t VPetEgg::mid() const {
    if (auto_ready_egg) return 19997;
    return (getState() & CPetEgg::STATE2_INEGG) != 0 ? 19998 : 19999;
}

// A level outside the experience table gives -1, which callers must tell apart from a real amount.
int32_t VPetEgg::exp_max() const {
    int32_t l = lvl();
    if (l < 0 || l >= static_cast<int32_t>(CPetEgg::PET_EGG_LVL_EXP.size())) return -1;
    return CPetEgg::PET_EGG_LVL_EXP[static_cast<size_t>(l)].v();
}

// The first matching case wins, so a set pet_id hides all the others and a running time hides
// finished add values. With three ids, two add values mean waiting and three mean the training is
// over; only then is the database asked, and only about the last id.
void VPetEgg::flushState() {
    if (pet_id != 0) {
        _state.v(CPetEgg::STATE_PET);
        return;
    }
    if (!ext_ids.isArray() || ext_ids.length() == 0) {
        _state.v(CPetEgg::STATE_IDLE);
        return;
    }
    if (!std::isnan(ext_time) && ext_time > 0) {
        _state.v(CPetEgg::STATE_TRAIN_ING);
        return;
    }
    if (ext_add.isArray() && ext_add.length() >= ext_ids.length()) {
        int32_t last = ext_ids[ext_ids.length() - 1].toInt32();
        rt::Value rows = GameDb::petDb ? GameDb::petDb->selectPetByID(last) : rt::Value();
        bool absorbed = rows.isArray() && rows.length() > 0 && rows[0]["pos"].toInt32() == kVPetEggPosAbsorbed;
        _state.v(absorbed ? CPetEgg::STATE_READY : CPetEgg::STATE_TRAIN_END);
        return;
    }
    _state.v(CPetEgg::STATE_TRAIN_WAIT);
}

int32_t VPetEgg::colorOf(const rt::Value& stored) {
    const double c = std::trunc(stored.toNumber());
    // The negated comparison also catches NaN, which fails every comparison and could not be cast
    // to an integer with a defined result.
    if (!(c >= CPetEgg::COLOR_MIN)) return CPetEgg::COLOR_MIN;
    return c > CPetEgg::COLOR_MAX ? CPetEgg::COLOR_MAX : static_cast<int32_t>(c);
}

void VPetEgg::sql_obj(const rt::Value& row) {
    if (row.isNullish()) return;
    id(row["id"].toInt32());
    pet_id = row["pet_id"].toInt32();
    color = colorOf(row["color"]);
    ext_time = row["ext_time"].isNullish() ? std::nan("") : row["ext_time"].toNumber();
    ext_val = DBValueHelp::decodeArray(row["ext_val"], kVPetEggSalt);
    const rt::Value& ids = row["ext_ids"];
    if (ids.toBoolean()) {
        if (ids.isArray())
            ext_ids = ids;
        else
            auto_ready_egg = true;
    }
    // decodeEggid takes the decoded ext_val, so this has to come after that field.
    int32_t typeId = XGameDbPetEgg::decodeEggid(ext_val, row["eggid"].toInt32());
    ext_add = DBValueHelp::decodeArray(row["ext_adds"], kVPetEggSalt);
    addtemp.v(row["taddtemp"].toInt32());
    lvl(DBValueHelp::decodeInt(row["lvl"], kVPetEggSalt));
    exp(DBValueHelp::decodeInt(row["exp"], kVPetEggSalt));
    gIdx.v(DBValueHelp::decodeInt(row["gIdx"], kVPetEggSalt));
    pos(row["pos"].toInt32());
    const rt::Value& name = row["nnickname"];
    if (name.isString() && !name.toString().empty())
        nnickname = name.toString();
    else
        nnickname.reset();
    initFromEggConfig(typeId);
}

void VPetEgg::initFromEggConfig(int32_t eggid) {
    _egg_typeid.v(eggid);
    const auto& rows = CPetEgg::pet_egg();
    auto it = rows.find(eggid);
    // A table entry without a name counts as missing. config is then null, state and name are not
    // refreshed, and the bonus methods return 0 or do nothing.
    config = (it != rows.end() && it->second.n) ? &it->second : nullptr;
    if (!config) return;
    egg_mid(config->m.value_or(0));
    flushState();
    flushName();
}

void VPetEgg::flushName() {
    std::string name;
    if (nnickname && !nnickname->empty()) {
        name = *nnickname;
    } else if (config && config->n) {
        bool blueprint = !auto_ready_egg && (getState() & CPetEgg::STATE2_INEGG) != 0;
        name = *config->n + (blueprint ? "·图纸" : "·石");
    }
    nickname = name;
    // The name may be the player's own: escaped before it enters markup.
    _name_html = CColor::getColorText(rt::escapeMarkup(nickname), color);
}

std::string VPetEgg::list_name() const {
    if ((getState() & CPetEgg::STATE2_TRAIN) != 0) return _name_html + " <font color=\"#ff0000\"> 孵</font>";
    return _name_html;
}

void VPetEgg::changeNickname(const std::string& name) {
    // An empty or too long name clears the custom name (and with it the lock).
    if (name.empty() || rt::utf16Length(name) > MAX_NAME_LEN)
        nnickname.reset();
    else
        nnickname = name;
    flushName();
    save();
}

// The result is 10 * g * getRandAdd(...), with g a growth figure raised to at least 1. A ready egg
// takes the colour 4 cap of the table's first species and an add value of 100; another egg takes
// the growth of the pet in that slot and its own ext_add. A missing pet row gives 0. The callers
// keep the slot within the table.
double VPetEgg::getAttrAddFinnal(int32_t slot, int32_t attr, int32_t slotValue, const IValue& holder,
                                 int32_t factor) const {
    if (!ext_val.isArray() || !config) return 0;
    double g = 0;
    if (auto_ready_egg) {
        auto key = CAttrHelp::trans_attr_from_int(attr);
        if (!config->mid.empty() && key) g = PetUtl::getAttrMaxByMid(config->mid[0], *key, 4);
    } else {
        if (!ext_add.isArray() || !ext_ids.isArray() || ext_ids[slot].isNullish()) return 0;
        rt::Value rows = GameDb::petDb ? GameDb::petDb->selectPetByID(ext_ids[slot].toInt32()) : rt::Value();
        if (!rows.isArray() || rows.length() == 0) return 0;
        g = DBValueHelp::decodeInt(rows[0]["growth"][CAttrHelp::attrTypeToBaseAttrDbIndex(attr)], CDbExt::DMASK_PET);
    }
    if (g < 1) g = 1;
    double add = auto_ready_egg ? 100 : ext_add[slot].toNumber();
    return 10 * g * PetEggCtl::getRandAdd(holder, slotValue, add, factor);
}

double VPetEgg::getAttrAddFinnalAuto(int32_t slot) const {
    if (!config || slot < 0 || static_cast<size_t>(slot) >= config->ext.size()) return 0;
    const CPetEgg::Slot& e = config->ext[static_cast<size_t>(slot)];
    return getAttrAddFinnal(slot, e.t, ext_val[slot].toInt32(), e.v, lvl());
}

double VPetEgg::getGEftAdd(int32_t slot) const {
    if (!config || !config->gEft || slot < 0 || static_cast<size_t>(slot) >= config->ext.size()) return 0;
    int32_t factor = config->gEft->t == config->ext[static_cast<size_t>(slot)].t ? 2 : 3;
    return getAttrAddFinnal(slot, config->gEft->t, ext_val[slot].toInt32(), config->gEft->v, factor);
}

// mult scales each value before the conversion to an integer, so a call with the opposite sign can
// only cancel an earlier one if colour, level, slots and gIdx are still the same. Change those
// while the egg is not active.
void VPetEgg::activeAttr(BaseUserRole* role, int32_t mult) {
    if (!role || (!auto_ready_egg && !ext_ids.isArray()) || !config) return;
    // The colour is the number of slots that count, limited by the ids and the table: colour 5
    // with 3 ids and 4 table slots gives 3.
    int32_t n = color;
    if (!auto_ready_egg) n = std::min<int32_t>(n, static_cast<int32_t>(ext_ids.length()));
    n = std::min<int32_t>(n, static_cast<int32_t>(config->ext.size()));
    const std::string emap = config->emap.value_or("");
    void (BaseUserRole::*change)(const std::string&, int32_t, bool) = nullptr;
    if (emap == CPetEgg::MAP_NOR) change = &BaseUserRole::changeAttr_normal;
    if (emap == CPetEgg::MAP_BOSS) change = &BaseUserRole::changeAttr_boss;
    if (emap == CPetEgg::MAP_WATER) change = &BaseUserRole::changeAttr_water;
    if (emap == CPetEgg::MAP_POI) change = &BaseUserRole::changeAttr_poi;
    if (!change) return;
    auto apply = [&](const std::string& key, double value) { (role->*change)(key, rt::toInt32(mult * value), false); };
    for (int32_t i = 0; i < n; ++i) {
        const CPetEgg::Slot& e = config->ext[static_cast<size_t>(i)];
        // Type 99 spreads one slot over four attributes, each computed with its own attribute
        // type: 3, 4, 5 and 1.
        if (e.t == 99) {
            int32_t sv = ext_val[i].toInt32();
            apply("atk", getAttrAddFinnal(i, 3, sv, e.v, lvl()));
            apply("def", getAttrAddFinnal(i, 4, sv, e.v, lvl()));
            apply("dex", getAttrAddFinnal(i, 5, sv, e.v, lvl()));
            apply("hp", getAttrAddFinnal(i, 1, sv, e.v, lvl()));
        } else if (auto key = CAttrHelp::trans_attr_from_int(e.t)) {
            apply(*key, getAttrAddFinnalAuto(i));
        }
    }
    if (config->gSkill) {
        role->checkEquipSkillByID(config->gSkill->t, getGSkillLv(), mult > 0, 8, 1.0);
    } else if (config->gEft && gIdx.v() > 0) {
        // The low three bits of gIdx are a slot counted from 1. If they are 0 the index becomes
        // -1, for which getGEftAdd returns 0.
        if (auto key = CAttrHelp::trans_attr_from_int(config->gEft->t)) apply(*key, getGEftAdd((gIdx.v() & 7) - 1));
    }
    if (emap != CPetEgg::MAP_NOR) role->_flushBossTowerAttr();
    role->recalculateAll();
}

// gIdx packs two numbers: a slot in the low three bits and an added skill level above them. With
// slot 2 and l = 3 it becomes 24 | 2 = 26, from which getGSkillLv reads 3 again. A level above 15
// is ignored.
void VPetEgg::setGSkill(int32_t l) {
    if (l > 15) return;
    gIdx.v(rt::shl32(l, 3) | (gIdx.v() & 7));
}

int32_t VPetEgg::getGSkillLv() const {
    if (!config || !config->gSkill) return 0;
    int32_t x = rt::sar32(gIdx.v(), 3);
    if (x > 15) x = 15;
    int32_t lv = config->gSkill->v.v() + x;
    if ((gIdx.v() & 7) != 0) lv += config->gSkill->vup.v();
    return lv;
}

void VPetEgg::sell() {
    if (nnickname) {
        Pop::pop(TEXT_SELL_NAMED);
        return;
    }
    // More than 30 experience asks for confirmation whatever the colour; exactly 30 does not.
    if ((PlayerSet::SELL_PET_2 && color >= PlayerSet::AUTO_SELL_EGG) || exp() > 30) {
        // The shared pointer keeps the egg alive for as long as the alert holds its callback.
        auto keep = std::static_pointer_cast<VPetEgg>(shared_from_this());
        GameUi::showAlert(langFormat(TEXT_SELL_SURE, {_name_html}), [keep] { keep->realSell(); });
        return;
    }
    realSell();
}

void VPetEgg::realSell() {
    // Tested at the moment of sale, because the egg may have been equipped while the alert was
    // open.
    if (is_equiped()) return;
    Global::gold(static_cast<double>(Global::gold()) + 1);
    PetsBag::removeEgg(std::static_pointer_cast<VPetEgg>(shared_from_this()), true);
}

void VPetEgg::save() {
    flushState();
    if (GameDb::petEgg) GameDb::petEgg->updateObj(selfValue());
}

// Needs an egg already owned by a shared pointer, so save must not be called on one that is not.
rt::Value VPetEgg::selfValue() { return rt::Value(shared_from_this()); }

PetEggSaveRow VPetEgg::petEggSaveRow() const {
    PetEggSaveRow r;
    r.id = id();
    r.pet_id = pet_id;
    r.eggid = eggid();
    r.color = color;
    r.lvl = lvl();
    r.exp = exp();
    r.gIdx = gIdx.v();
    r.pos = pos();
    // NaN means no time in memory and is saved as 0, which flushState does not take for a running
    // training either.
    r.ext_time = std::isnan(ext_time) ? 0 : ext_time;
    r.ext_val = ext_val;
    r.ext_ids = ext_ids;
    r.auto_ready_egg = auto_ready_egg;
    r.ext_add = ext_add;
    r.addtemp = addtemp.v();
    // No custom name is saved as an empty string, which sql_obj turns back into an unset name.
    r.nnickname = nnickname.value_or("");
    return r;
}

const DgProperty* VPetEgg::findProperty(std::string_view name) const {
    static const DgPropertyTable<VPetEgg> table = [] {
        DgPropertyTable<VPetEgg> t;
        t.add("exp", [](const VPetEgg& e) { return rt::Value(e.exp()); });
        t.add("lvl", [](const VPetEgg& e) { return rt::Value(e.lvl()); });
        t.add("ext_time", [](const VPetEgg& e) { return rt::Value(e.ext_time); });
        t.add("nickname", [](const VPetEgg& e) { return rt::Value(e.nickname); });
        return t;
    }();
    if (const DgProperty* p = table.find(name)) return p;
    return DgPropertyHost::findProperty(name);
}

}  // namespace tw
