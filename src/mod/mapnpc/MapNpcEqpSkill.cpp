/*
 * Runs the hat enchanter as two chains of pop-ups, with the state in one object per save.
 * forgeSkill offers the hats, forgeSkillCbAlert_ shows the price, and forgeSkillCb_ takes the
 * materials, adds experience and draws the new skill; levelUp asks, and levelUpCb_ pays and raises
 * the level. The costs are tested in the last step of each chain, after the player has agreed.
 * Level and experience are loaded in the constructor and written back by save.
 */
#include "mod/mapnpc/MapNpcEqpSkill.h"

#include <cmath>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "dragon/binding/DgBindingUtils.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CSkill.h"
#include "mod/core/GameUi.h"
#include "mod/core/ViewIds.h"
#include "mod/items/Equip.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/mapnpc/MapNpcCenter.h"
#include "mod/player/Bag.h"
#include "mod/shop/ShellBank.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "utl/DBValueHelp.h"

namespace tw {

namespace {

constexpr int32_t kEqpSkill603 = 603;
constexpr int32_t kEqpSkill621 = 621;
constexpr int32_t kEqpSkill623 = 623;
constexpr int32_t kEqpSkill624 = 624;

std::string eqpSkillHatName(int32_t part) { return CEquip::getName(part, 0).value_or(""); }

}  // namespace

std::shared_ptr<MapNpcEqpSkill> MapNpcEqpSkill::getInst() {
    auto& inst = _inst.ref();
    if (!inst) inst = std::make_shared<MapNpcEqpSkill>();
    return inst;
}

// Undoes the packing of save(): level 3 with 50 experience is stored as 50 * 128 + 3 = 6403, which
// gives back 6403 & 127 = 3 and 6403 >> 7 = 50. Without a save object both stay 0.
MapNpcEqpSkill::MapNpcEqpSkill() {
    if (!GameDb::ext_obj) return;
    const int32_t packed = DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(CDbExt::MAPNPC_EQP_SKILL4),
                                                  CDbExt::MAPNPC_EQP_SKILL4);
    _lv.v(packed & 127);
    _exp.v(packed >> 7);
}

// The curve is 5 * 2.3^l + 3 * l^3: level 0 needs 5, level 2 comes to 26.45 + 24 = 50.45 before
// the conversion to int.
int32_t MapNpcEqpSkill::getExpMax() const {
    const double l = _lv.v();
    return rt::toInt32(5 * std::pow((20.0 + 3) / 10, l) + 3 * l * l * l);
}

void MapNpcEqpSkill::start(const rt::Value& obj) {
    GameUi::openPop(PopIds::NPC_ESKILL, obj);
}

// Takes hats with no skill (below 1) or with one of the four skills a forge can give, so a result
// can be forged again. A hat with another skill is left out and cannot lose it here.
std::vector<std::shared_ptr<Equip>> MapNpcEqpSkill::forgeableHats() {
    std::vector<std::shared_ptr<Equip>> list;
    for (const auto& e : Bag::data.ref()) {
        if (!e || e->part() != PART_HAT || e->eqplock() != 0) continue;
        const int32_t s = e->skill();
        if (s == kEqpSkill603 || s == kEqpSkill623 || s == kEqpSkill624 || s == kEqpSkill621 || s < 1)
            list.push_back(e);
    }
    return list;
}

void MapNpcEqpSkill::forgeSkill() {
    auto list = forgeableHats();
    if (list.empty()) {
        Pop::pop("没有合适的 " + eqpSkillHatName(PART_HAT));
        return;
    }
    rt::Value arr = rt::Value::array();
    for (const auto& e : list) arr.push(rt::Value(e));
    std::weak_ptr<MapNpcEqpSkill> self = getInst();
    auto cb = rt::Handler::fn([self](const rt::Value& chosen) {
        if (auto s = self.lock()) s->forgeSkillCbAlert_(chosen);
    });
    GameUi::showPop(PopIds::EQP_SELECT, rt::Value::object({{"cb", cb}, {"arr", arr}, {"cnt", rt::Value(1)}}));
}

void MapNpcEqpSkill::forgeSkillCbAlert_(const rt::Value& list) {
    if (!list.isArray() || list.length() == 0) return;
    std::shared_ptr<Equip> equip = list[0].native<Equip>();
    if (!equip) return;
    auto mats = getForgeItemType(equip->skill_lvl());
    if (mats.empty()) return;
    std::string text;
    for (size_t i = 0; i < mats.size(); ++i) {
        if (i) text += ", ";
        text += CItem::getName(mats[i].first) + " x" + std::to_string(mats[i].second);
    }
    std::weak_ptr<MapNpcEqpSkill> self = getInst();
    GameUi::showAlert("合成消耗材料: " + text, [self, equip] {
        if (auto s = self.lock()) s->forgeSkillCb_(equip);
    });
}

void MapNpcEqpSkill::forgeSkillCb_(const std::shared_ptr<Equip>& equip) {
    if (!equip) return;
    const int32_t l = _lv.v();
    const int32_t s = equip->skill_lvl();
    if (s > l + 5) return;
    auto mats = getForgeItemType(s);
    // Every material is checked before the first is removed, so a shortage in the second does not
    // leave the first one paid.
    for (const auto& [item, n] : mats)
        if (!Material::preCheckComsumable(item, n)) return;
    for (const auto& [item, n] : mats) Material::removeMaterial(item, n);
    // No experience is gained at the top level or once the bar is full. The gain is (s * s + 1) /
    // 2 times a factor from 1 to 3, so a level 4 hat gives 8.5 to 25.5 before conversion. The sum
    // is not clamped and may pass the maximum.
    if (l < LV_MAX && _exp.v() < getExpMax()) {
        const double r = rt::random();
        _exp.v(rt::toInt32(_exp.v() + (2 * r + 1) * (static_cast<double>(s) * s + 1) / 2));
        save();
    }
    int32_t skill = kEqpSkill621;
    int32_t lvl = s;
    // Each test draws anew, so with even draws the chances are 10% for 623, 9% for 624, 10.8% for
    // 603, and the remaining 70.2% stay 621. Only that last group can gain a level here: enchanter
    // level 0 with a level 5 hat has 10 / 5 = 2 chances in 10.
    if (rt::random() * 10 < 1) {
        skill = kEqpSkill623;
    } else if (rt::random() * 10 < 1) {
        skill = kEqpSkill624;
    } else if (rt::random() * 15 < 2) {
        skill = kEqpSkill603;
    } else if (rt::random() * 10 < (10.0 + l) / s) {
        lvl = s + 1;
    }
    // A level of 1 or less is redrawn from 1 to 5 + l, which keeps the hat within the l + 5 limit
    // tested at the top.
    if (lvl <= 1) lvl = rt::toInt32(rt::random() * (5 + l) + 1);
    equip->skill(skill);
    equip->skill_lvl(lvl);
    const std::string name = CSkill::getName(skill) + eqpSkillHatName(equip->part());
    equip->changeNickname(name);
    Pop::pop("成功获得 " + name + "Lv." + std::to_string(equip->skill_lvl()));
    DgBindingUtils::propertyChanged(this, "uiFlag");
}

void MapNpcEqpSkill::levelUp() {
    std::weak_ptr<MapNpcEqpSkill> self = getInst();
    GameUi::showAlert("升级需要消耗: " + std::to_string(getlevelupPrice()) + "贝壳币", [self] {
        if (auto s = self.lock()) s->levelUpCb_();
    });
}

void MapNpcEqpSkill::levelUpCb_() {
    if (_exp.v() < getExpMax()) {
        Pop::pop(TEXT_NO_EXP);
        return;
    }
    if (_lv.v() >= LV_MAX) {
        Pop::pop(TEXT_MAX);
        return;
    }
    // Payment comes last, so missing experience or a full level is reported before checkConsume is
    // called.
    if (!ShellBank::getInst() || !ShellBank::getInst()->checkConsume(getlevelupPrice())) {
        Pop::pop(TEXT_NO_MONEY);
        return;
    }
    _exp.v(0);
    _lv.v(_lv.v() + 1);
    Pop::pop(TEXT_LEVELLED);
    save();
    DgBindingUtils::propertyChanged(this, "uiFlag");
}

// Above level 5 the first stone is fixed at 20 and a second kind grows, above 10 a third: level 5
// costs 30, level 7 costs 20 and 15, level 12 costs 20, 20 and 15.
std::vector<std::pair<const ItemObject*, int32_t>> MapNpcEqpSkill::getForgeItemType(int32_t s) {
    if (s <= 5) return {{CItem::L5_STONE1, 5 * s + 5}};
    if (s <= 10) return {{CItem::L5_STONE1, 20}, {CItem::L5_STONE12, 5 * (s - 5) + 5}};
    return {{CItem::L5_STONE1, 20}, {CItem::L5_STONE12, 20}, {CItem::L5_STONE31, 5 * (s - 10) + 5}};
}

void MapNpcEqpSkill::save() {
    if (!GameDb::ext_obj) return;
    // The level must stay below 128 to keep out of the experience bits. The shift is done unsigned
    // to avoid overflowing a signed integer.
    const int32_t packed = _lv.v() | static_cast<int32_t>(static_cast<uint32_t>(_exp.v()) << 7);
    GameDb::ext_obj->updateObj(CDbExt::MAPNPC_EQP_SKILL4, DBValueHelp::encodeInt(packed, CDbExt::MAPNPC_EQP_SKILL4));
}

const DgProperty* MapNpcEqpSkill::findProperty(std::string_view name) const {
    static const DgProperty uiFlagProp{
        [](const DgPropertyHost& h) { return rt::Value(static_cast<const MapNpcEqpSkill&>(h).uiFlag); }};
    if (name == "uiFlag") return &uiFlagProp;
    return DgPropertyHost::findProperty(name);
}

}  // namespace tw
