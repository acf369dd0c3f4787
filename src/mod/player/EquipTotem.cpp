/*
 * Keeps six ring slots and turns the attributes of the rings in them into pet bonuses and enemy
 * reductions. Rings and slot levels feed calEquip, which sums their shares in pet_add and
 * enemy_min; active hands those sums to AttrCenter or takes them back. Withdrawing recomputes the
 * amounts from the current sums and percents, so a change follows one order: active(false),
 * change, active(true). A picked ring travels from candidates through popSelectEquip and
 * confirmEmbed to addEquip. After the rings change, BasicSuit gets the new set to check its suits.
 */
#include "mod/player/EquipTotem.h"

#include <algorithm>

#include "db/GameDb.h"
#include "db/XGameDbEquip.h"
#include "db/XGameDbPetTotem.h"
#include "mod/advanture/BaseAdvanture.h"
#include "mod/attr/AttrCenter.h"
#include "mod/attr/ExtAttrs.h"
#include "mod/base/BaseAttr.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CEquipForge.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CSkill.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/log/Pop.h"
#include "mod/player/Bag.h"
#include "mod/player/BasicSuit.h"
#include "mod/role/Player.h"
#include "mod/shop/ShellBank.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "utl/CAttrHelp.h"

namespace tw {

namespace {

int32_t equipTotemStat(const BaseAttr& a, const std::string& name) {
    return a.hasProperty(name) ? a.getProperty(name).toInt32() : 0;
}

// A name the holder does not carry is dropped, so a ring attribute without a matching property
// leaves no trace in the sums.
void equipTotemSetStat(BaseAttr& a, const std::string& name, int32_t v) {
    if (a.hasProperty(name)) a.setProperty(name, rt::Value(v));
}

// Compares pointers: another piece with the same values does not count as the chosen one.
bool equipTotemInBag(const std::shared_ptr<Equip>& p) {
    const auto& d = Bag::data.ref();
    return std::find(d.begin(), d.end(), p) != d.end();
}

}  // namespace

// "lucky" is absent on purpose of the split in calEquip: luck goes through
// ExtAttrs::flushEqpTotLuckDrop, and active does not send it to the centre.
const std::vector<std::string>& EquipTotem::add_type_arr() {
    static const std::vector<std::string> list = {"atk", "def", "dex", "hp", "crit_rate", "crit_def", "crit_size"};
    return list;
}

const std::vector<std::pair<std::string, int32_t>>& EquipTotem::minus_type_dic() {
    static const std::vector<std::pair<std::string, int32_t>> list = {
        {"dex", 615}, {"crit_rate", 618}, {"def", 614}, {"atk", 613}};
    return list;
}

// The order matters: getStrengthItem indexes the list with lv / 10, so the material for level 25
// sits at index 2.
std::vector<const ItemObject*> EquipTotem::strength5Items(int32_t slot) {
    switch (slot) {
        case 30001: return {CItem::ITEM_WBALL3, CItem::L5_STONE13, CItem::ITEM_WBALL5, CItem::LAND5_X4, CItem::L5_WSTONE_2};
        case 30002: return {CItem::L5_M5, CItem::ITEM_WBALL4, CItem::TOWN_FPETLVMAX, CItem::LAND5_X3, CItem::L5_WSTONE_1};
        case 30003: return {CItem::ITEM_FUR5, CItem::L5_STONE21, CItem::EGG_UP1, CItem::L5_MS1, CItem::L5_WSTONE_2};
        case 30004: return {CItem::ITEM_STONE8, CItem::L5_M5, CItem::ITEM_STONE9, CItem::LAND5_X2, CItem::L5_STONE4};
        case 30005: return {CItem::L5_STONE2, CItem::L5_STONE3, CItem::L5_STONE4, CItem::LAND5_X1, CItem::L5_STONE5};
        case 30006: return {CItem::L5_M4, CItem::L5_STONE12, CItem::L5_STONE22, CItem::LAND5_X3, CItem::L5_STONE13};
        default: return {};
    }
}

EquipTotem::EquipTotem() : pet_add(std::make_shared<BaseAttr>()), enemy_min(std::make_shared<BaseAttr>()) {}

EquipTotem::~EquipTotem() = default;

void EquipTotem::init() {
    if (GameDb::eqpDb) {
        rt::Value rows = GameDb::eqpDb->selectEquipsArr(POS);
        for (size_t i = 0; rows.isArray() && i < rows.length(); ++i) {
            auto e = std::make_shared<Equip>();
            e->cache_obj(rows[i]);
            // The saved lock value is the slot key. If two rows carry the same one, the later row
            // wins.
            _data[e->eqplock()] = e;
        }
    }
    // The levels have to be in place before calEquip runs below, as each share depends on the
    // level of its slot. A slot without a row counts as level 0.
    if (GameDb::petTotemDb) {
        rt::Value rows = GameDb::petTotemDb->selectEqpTotemArr();
        for (size_t i = 0; rows.isArray() && i < rows.length(); ++i)
            _lvs[rows[i]["id"].toInt32()] = ValueHelp(XGameDbPetTotem::decodeLvl(rows[i]));
    }
    // Swaps in the holders shared with ExtAttrs. This comes before calEquip, or the rings would be
    // summed in the constructor's private holders and ExtAttrs would not see them.
    if (ExtAttrs* x = ExtAttrs::inst.get()) {
        pet_add = x->equip_totem_pet_add;
        enemy_min = x->equip_totem_enemy_min;
    }
    for (const auto& [slot, ring] : _data) calEquip(*ring, ring->eqplock(), true);
    BasicSuit::getInst()->checkEquipTotemSuit(pieces(), false);
    active(true);
}

std::vector<std::shared_ptr<Equip>> EquipTotem::pieces() const {
    std::vector<std::shared_ptr<Equip>> out;
    for (const auto& [slot, ring] : _data) out.push_back(ring);
    return out;
}

std::shared_ptr<Equip> EquipTotem::getEquipByPos(int32_t slot) const {
    auto it = _data.find(slot);
    return it == _data.end() ? nullptr : it->second;
}

int32_t EquipTotem::getStrengthLv(int32_t slot) const {
    auto it = _lvs.find(slot);
    return it == _lvs.end() ? 0 : it->second.v();
}

std::string EquipTotem::ringSkillName() { return CSkill::getName(CSkill::TOTEM_EQUIP); }

std::vector<std::shared_ptr<Equip>> EquipTotem::candidates() {
    std::vector<std::shared_ptr<Equip>> out;
    for (const auto& p : Bag::data.ref()) {
        if (!p || p->color() <= 0 || p->eqplock() != 0 || p->skill() != CSkill::TOTEM_EQUIP) continue;
        const int32_t sub = p->sub_type();
        // A ring without a suit (sub type 0) passes. A suit ring passes when its suit is known and
        // of type EQP_TOT_TYPE, so pieces of other suits stay out even with the right skill.
        if (sub != 0) {
            const CEquipForge::Suit* s = CEquipForge::SUIT_ADD(sub);
            if (!s || s->type != CEquipForge::EQP_TOT_TYPE) continue;
        }
        out.push_back(p);
    }
    return out;
}

void EquipTotem::popSelectEquip(int32_t slot, std::function<void(int32_t)> onDone) {
    auto list = candidates();
    if (list.empty()) {
        Pop::pop("背包中没有带" + ringSkillName() + "的装备");
        return;
    }
    rt::Value arr = rt::Value::array();
    for (const auto& e : list) arr.push(rt::Value(e));
    // The list and the question can outlive this object, so both callbacks hold it weakly and do
    // nothing once it is gone.
    std::weak_ptr<EquipTotem> weak = weak_from_this();
    auto onPick = rt::Handler::fn([weak, slot, onDone](const rt::Value& chosen) {
        auto self = weak.lock();
        if (!self || !chosen.isArray() || chosen.length() == 0) return;
        auto eqp = chosen[0].native<Equip>();
        if (!eqp) return;
        auto old = self->getEquipByPos(slot);
        std::string text = old ? "使用 " + eqp->full_name() + " 覆盖 " + old->full_name()
                               : "嵌入" + eqp->full_name() + "?";
        // The question names the slot's ring of this moment; the answer acts
        // only on that ring (confirmEmbed).
        GameUi::showAlert(text, [weak, eqp, slot, old, onDone] {
            auto s = weak.lock();
            if (!s || !s->confirmEmbed(eqp, slot, old)) return;
            if (onDone) onDone(slot);
        });
    });
    GameUi::openPop(PopIds::EQP_SELECT, rt::Value::object({{"cb", onPick}, {"arr", arr}}));
}

bool EquipTotem::confirmEmbed(const std::shared_ptr<Equip>& eqp, int32_t slot, const std::shared_ptr<Equip>& old) {
    if (!eqp || slot < SLOT_FIRST || slot > SLOT_LAST) return false;
    // Nothing is destroyed that the question did not name, and only a ring
    // still in the bag goes in.
    if (getEquipByPos(slot) != old || !equipTotemInBag(eqp)) {
        Pop::pop(TEXT_STALE);
        return false;
    }
    // The old ring is destroyed, not handed back: its share leaves the sums, its row is deleted
    // and the slot is emptied. Emptying it is required, because addEquip refuses an occupied slot.
    if (old) {
        active(false);
        calEquip(*old, slot, false);
        if (GameDb::eqpDb) GameDb::eqpDb->deleteObj(old->selfValue());
        _data.erase(slot);
    }
    addEquip(eqp, slot);
    active(true);
    Pop::pop(TEXT_EMBEDDED);
    return true;
}

bool EquipTotem::addEquip(const std::shared_ptr<Equip>& eqpRef, int32_t slot) {
    // The argument may refer to an element of a list that changes during this call. The local copy
    // keeps the ring alive throughout.
    std::shared_ptr<Equip> eqp = eqpRef;
    if (!eqp || _data.count(slot)) return false;
    _data[slot] = eqp;
    eqp->pos(POS);
    Bag::removeEquip(eqp, false, true);
    eqp->setLock(slot);
    // Does nothing when confirmEmbed has already switched the effects off for a replacement.
    active(false);
    calEquip(*eqp, slot, true);
    active(true);
    BasicSuit::getInst()->checkEquipTotemSuit(pieces(), true);
    return true;
}

// Adds one ring's share to the sums, or takes it back, at the slot's present level. At level 10 an
// attribute of 50 gives the pets 50 * 130 / 100 = 65; if it is also the slot's enemy attribute,
// the reduction is 50 * 210 / 100 = 105. Taking back repeats the calculation with the sign turned,
// so it has to happen before the level changes.
void EquipTotem::calEquip(const Equip& eqp, int32_t slot, bool add) {
    const std::string enemyName = CAttrHelp::trans_attr_from_int(getEnemyType(slot)).value_or("");
    const int32_t w = getStrengthAdd(slot);
    int32_t enemyValue = 0;
    ExtAttrs* x = ExtAttrs::inst.get();
    for (const auto& [name, holder] : eqp.extAttr) {
        const int32_t e = add ? holder.v() : rt::neg32(holder.v());
        // The product is formed in double, so a large attribute cannot overflow int32 before the
        // division.
        const int32_t share = rt::toInt32(static_cast<double>(e) * (w + 100) / 100);
        if (name == "lucky") {
            // The luck drop bonus follows the luck sum: off, change, on.
            if (x) {
                x->flushEqpTotLuckDrop(3, -1);
                x->flushEqpTotLuckDrop(4, -1);
            }
            equipTotemSetStat(*pet_add, name, rt::add32(equipTotemStat(*pet_add, name), share));
            if (x) {
                x->flushEqpTotLuckDrop(3, 1);
                x->flushEqpTotLuckDrop(4, 1);
            }
        } else {
            equipTotemSetStat(*pet_add, name, rt::add32(equipTotemStat(*pet_add, name), share));
        }
        // Keeps the raw signed value, not the pet share: the enemy reduction has its own
        // percentage.
        if (!enemyName.empty() && name == enemyName) enemyValue = e;
    }
    if (enemyValue == 0) return;
    const int32_t share = rt::toInt32(static_cast<double>(enemyValue) * (100 + getStrengthMin(slot)) / 100);
    equipTotemSetStat(*enemy_min, enemyName, rt::add32(equipTotemStat(*enemy_min, enemyName), share));
}

// _out_off records that this method did the withdrawing. Switching off while nothing is applied
// leaves it alone, so a later on does not start effects that were not running, and two offs in a
// row need just one on.
void EquipTotem::ActiveFromOut(bool on) {
    if (!on) {
        if (!_actived) return;
        active(false);
        _out_off = true;
        return;
    }
    if (!_out_off) return;
    _out_off = false;
    active(true);
}

// A call that repeats the present state returns at once, so a bonus is not applied twice. Both
// directions compute the amounts afresh: with petPct at 50 a sum of 60 is entered as 90. If the
// sum or the percent changed while the effects were on, a different amount would be withdrawn than
// was applied.
void EquipTotem::active(bool on) {
    if (on == _actived) return;
    _actived = on;
    const double petPct = ExtGlobal::eqp_totem_add.ref().v();
    const double enemyPct = ExtGlobal::eqp_totem_min.ref().v();
    AttrCenter* centre = AttrCenter::getInst();
    if (!centre) return;
    const auto& nums = CAttrHelp::ARRT_2_NUM();
    for (const auto& name : add_type_arr()) {
        const int32_t v = equipTotemStat(*pet_add, name);
        if (v == 0) continue;
        auto code = nums.find(name);
        if (code == nums.end()) continue;
        centre->addAttr(nullptr, 31, code->second, rt::toInt32((petPct + 100) / 100 * v), on);
    }
    for (const auto& [name, skill] : minus_type_dic()) {
        const int32_t v = equipTotemStat(*enemy_min, name);
        if (v == 0) continue;
        centre->addAttr(Global::player.get(), 6, skill, rt::toInt32((enemyPct + 100) / 100 * v), on);
    }
}

bool EquipTotem::removeEquip(int32_t slot) {
    std::shared_ptr<Equip> ring = getEquipByPos(slot);
    if (!ring) return false;
    // The room check comes before the payment, so a full bag costs nothing.
    if (!Bag::avail()) {
        Pop::pop(TEXT_BAG_FULL);
        return false;
    }
    if (!ShellBank::getInst()->checkConsume(CCV::INT_15)) return false;
    BasicSuit::getInst()->disArmsSuit();
    ring->pos(CEquip::EQUIP_POS_BAG);
    ring->setLock(0);
    active(false);
    _data.erase(slot);
    Bag::aquireEquip(ring, false, false);
    // The ring's lock is already 0 and its entry is gone from _data, so the slot is passed in. Its
    // level in _lvs stays, which makes the amount equal to the one added.
    calEquip(*ring, slot, false);
    active(true);
    BasicSuit::getInst()->checkEquipTotemSuit(pieces(), true);
    Pop::pop("取出:  " + ring->nickname_html);
    return true;
}

// The level belongs to the slot, not the ring: an empty slot can be strengthened too, and a ring
// embedded later gets the benefit.
void EquipTotem::strength(int32_t slot) {
    const int32_t lv = getStrengthLv(slot);
    if (lv >= CCV::INT_50) {
        Pop::pop(TEXT_MAX);
        return;
    }
    // The clock first: a failed check takes nothing.
    if (!BaseAdvanture::fight_time_check()) {
        Pop::pop(Global::TEXT_CLOCK_BACK);
        return;
    }
    const ItemObject* item = getStrengthItem(slot);
    if (!item || !Global::consumableMaterial(item, getStrengthPrice(slot))) return;
    std::shared_ptr<Equip> ring = getEquipByPos(slot);
    // The ring's share comes off at the old level and goes back at the new one. From level 10 to
    // 11 an attribute of 100 moves from 130 to 133 for the pets.
    if (ring) {
        active(false);
        calEquip(*ring, slot, false);
    }
    _lvs[slot] = ValueHelp(lv + 1);
    if (ring) {
        calEquip(*ring, slot, true);
        active(true);
    }
    if (GameDb::petTotemDb) GameDb::petTotemDb->updateEqpObj(slot, lv + 1);
    Pop::pop(TEXT_LEVEL_UP);
}

const ItemObject* EquipTotem::getStrengthItem(int32_t slot) const {
    const int32_t lv = getStrengthLv(slot);
    if (lv % 10 == 5) {
        auto list = strength5Items(slot);
        const size_t i = static_cast<size_t>(lv / 10);
        // A slot outside the six has an empty list and yields null, on which strength stops
        // without taking anything.
        return i < list.size() ? list[i] : nullptr;
    }
    return CItem::ITAG_SHELL;
}

// The price follows the present level: 5 at level 0, 23 at level 9, 103 at level 49. At levels
// ending in 5 it is an amount of the slot's material instead.
int32_t EquipTotem::getStrengthPrice(int32_t slot) const {
    const int32_t lv = getStrengthLv(slot);
    if (lv % 10 == 5) return CCV::INT_10;
    return 2 * lv + 5;
}

// Slots 30003 and 30004 share a code, as do 30005 and 30006, so the reductions of such a pair add
// up under one attribute in enemy_min.
int32_t EquipTotem::getEnemyType(int32_t slot) {
    switch (slot) {
        case 30001: return 5;
        case 30002: return 8;
        case 30003:
        case 30004: return 4;
        case 30005:
        case 30006: return 3;
        default: return 0;
    }
}

int32_t EquipTotem::getStrengthAdd(int32_t slot) const { return 3 * getStrengthLv(slot); }

// Each level gives 10 percent and each full ten levels 10 more: level 9 gives 90, level 10 gives
// 110, level 50 gives 550.
int32_t EquipTotem::getStrengthMin(int32_t slot) const {
    const int32_t lv = getStrengthLv(slot);
    return 10 * lv + 10 * (lv / 10);
}

// Levels of empty slots count as well.
int32_t EquipTotem::getSumLv() const {
    int32_t sum = 0;
    for (const auto& [slot, lv] : _lvs) sum = rt::add32(sum, lv.v());
    return sum;
}

}  // namespace tw
