/*
 * Raises a saved level through a chain of callbacks and uses that level when enchanting rings. An
 * upgrade runs from the pet pick list through checkPet and the boss fight to a question, and
 * sacrifice then removes the pet and adds the level. Enchanting runs from the ring pick list
 * through a question to forgeOne. Time passes between these steps, so the callbacks hold weak
 * references to the totem, and the last step of each chain checks its conditions again before it
 * changes anything.
 */
#include "mod/ringtotem/RingTotem.h"

#include <algorithm>
#include <cmath>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "kit/core/managers/LangManager.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/boss/BossAdvanture.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CSkill.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/items/Material.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/player/Bag.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "rt/core/Str.h"
#include "utl/DBValueHelp.h"

namespace tw {

namespace {

constexpr int32_t kRingTotemPreciousMid = 122;
constexpr int32_t kRingTotemPreciousColor = 5;

// Narrower than Pet::inBattle, which also counts place 2.
bool ringTotemFighting(const Pet& pet) {
    const int32_t out = pet.out;
    return out == 1 || out == 3 || out == 7;
}

bool ringTotemRingInBag(const std::shared_ptr<Equip>& p) {
    const auto& d = Bag::data.ref();
    return std::find(d.begin(), d.end(), p) != d.end();
}

// A ring with a skill outside 601 to 603 is refused, so enchanting cannot overwrite it. A skill of
// 0 or less counts as none.
bool ringTotemRingFits(const Equip& p) {
    const int32_t s = p.skill();
    return p.part() == RingTotem::RING_PART && p.eqplock() == 0 && (s == 601 || s == 602 || s == 603 || s <= 0);
}

// A pick list answers with the pet or with a list of pets.
std::shared_ptr<Pet> ringTotemPickedPet(const rt::Value& v) {
    if (v.isArray()) return v.length() ? v[0].native<Pet>() : nullptr;
    return v.native<Pet>();
}

}  // namespace

std::shared_ptr<RingTotem> RingTotem::getInst() {
    auto& inst = _inst.ref();
    // Must be made as a shared object: the callbacks below rely on weak_from_this.
    if (!inst) inst = std::make_shared<RingTotem>();
    return inst;
}

RingTotem::RingTotem() {
    if (!GameDb::ext_obj) return;
    // The key doubles as the decoding mask, so save has to encode with the same one.
    _lv.v(DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(CDbExt::RING_TOTEM_LV), CDbExt::RING_TOTEM_LV));
}

void RingTotem::save() {
    if (GameDb::ext_obj)
        GameDb::ext_obj->updateObj(CDbExt::RING_TOTEM_LV, DBValueHelp::encodeInt(_lv.v(), CDbExt::RING_TOTEM_LV));
}

void RingTotem::upgradeTotem() {
    if (getLv() > 19) {
        Pop::pop(TEXT_FULL);
        return;
    }
    rt::Value arr = rt::Value::array();
    for (const auto& p : PetsBag::pets.ref())
        if (p && p->type == 0) arr.push(rt::Value(p));
    std::weak_ptr<RingTotem> weak = weak_from_this();
    auto cb = rt::Handler::fn([weak](const rt::Value& v) {
        if (auto self = weak.lock()) self->ready_fight(ringTotemPickedPet(v));
    });
    GameUi::openPop(PopIds::PET_SELECT, rt::Value::object({{"cb", cb}, {"arr", arr}}));
}

bool RingTotem::checkPet(const Pet& pet) const {
    if (pet.mid() == kRingTotemPreciousMid && pet.color() == kRingTotemPreciousColor) {
        Pop::pop(TEXT_PRECIOUS);
        return false;
    }
    if (pet.lvl() > CCV::INT_100) {
        Pop::pop(TEXT_PET_LV);
        return false;
    }
    if (pet.type != 0) {
        Pop::pop(TEXT_PET_STATE);
        return false;
    }
    return true;
}

void RingTotem::ready_fight(const std::shared_ptr<Pet>& pet) {
    if (!pet || !checkPet(*pet)) return;
    startFight(pet);
}

std::shared_ptr<BossFightDes> RingTotem::fightDes(const std::shared_ptr<Pet>& pet) {
    auto des = std::make_shared<BossFightDes>();
    des->name = BOSS_NAME;
    std::weak_ptr<RingTotem> weak = weak_from_this();
    // The fight callbacks do not keep the pet alive; if it is gone by then, they do nothing.
    std::weak_ptr<Pet> weakPet = pet;
    des->win_cb = [weak, weakPet](bool win) {
        auto self = weak.lock();
        auto p = weakPet.lock();
        if (self && p) self->onEnd(p, win);
    };
    BossEntry boss;
    boss.mid = BOSS_MID;
    boss.skillSet = 0;
    des->enemy = std::vector<BossEntry>{boss};
    constexpr int32_t lvl = CCV::INT_8 * CCV::INT_10;
    des->lvl = [] { return lvl; };
    des->my_team = {pet};
    // The power makes the factor 1 at totem level 0 and multiplies it by the same ratio for each
    // further level.
    des->fix = std::pow(static_cast<double>(CCV::INT_100 + CCV::INT_10 + CCV::INT_3) / CCV::INT_100, getLv());
    des->fail = BOSS_TRIES;
    des->ready_cb = [weak, weakPet](const RoleList&) {
        auto self = weak.lock();
        auto p = weakPet.lock();
        if (self && p) self->onReady(*p);
    };
    return des;
}

void RingTotem::startFight(const std::shared_ptr<Pet>& pet) {
    BossAdvanture::startFight(fightDes(pet));
    if (closePop) closePop();
    GameUi::showView(GameUi::VIEW_FIGHT);
}

void RingTotem::onReady(Pet& pet) const {
    if (pet.type == 0) {
        const int32_t lv = getLv();
        // The loss grows with the square of the totem level: level 4 costs sixteen times what
        // level 1 does.
        pet.f_hp(rt::toInt32(pet.f_hp() - static_cast<double>(lv) * lv * CCV::INT_60));
        Log::addFightAlert(TEXT_SUPPRESSED);
    } else {
        // The pet's type changed after it was picked. Its values are cut to next to nothing, and
        // onEnd ignores such a pet even if it wins.
        Pop::pop(TEXT_PET_STATE);
        pet.f_atk.v(1);
        pet.f_def.v(1);
        pet.f_hp(10);
    }
}

void RingTotem::onEnd(const std::shared_ptr<Pet>& pet, bool win) {
    // A lost challenge costs nothing here: pet and level stay as they are.
    if (!win || !pet || pet->type != 0) return;
    if (ringTotemFighting(*pet) && Global::player) Global::player->changePetState(pet, 0);
    GameUi::popView();
    askSacrifice(pet);
}

void RingTotem::askSacrifice(const std::shared_ptr<Pet>& pet) {
    std::weak_ptr<RingTotem> weak = weak_from_this();
    std::weak_ptr<Pet> weakPet = pet;
    GameUi::showAlert(langFormat(TEXT_SACRIFICE, rt::escapeMarkup(pet->nickname)), [weak, weakPet] {
        auto self = weak.lock();
        auto p = weakPet.lock();
        if (self && p) self->sacrifice(p);
    });
}

bool RingTotem::sacrifice(const std::shared_ptr<Pet>& pet) {
    if (!pet) return false;
    // A late answer: the level may have been raised meanwhile.
    if (getLv() >= MAX_LV) {
        Pop::pop(TEXT_FULL);
        return false;
    }
    if (ringTotemFighting(*pet) && Global::player) Global::player->changePetState(pet, 0);
    // The level rises after the pet has really left the bag, so a failed removal gives nothing
    // away.
    if (!PetsBag::removePet(pet, true)) return false;
    Advanture::resetNoneType(true);
    _lv.v(getLv() + 1);
    save();
    // Sent after the new level is set and saved, so bound views read the new value.
    DgBindingUtils::propertyChanged(this, "lv");
    Pop::pop(TEXT_LEVEL_UP);
    return true;
}

std::vector<std::shared_ptr<Equip>> RingTotem::rings() {
    std::vector<std::shared_ptr<Equip>> out;
    for (const auto& p : Bag::data.ref())
        if (p && ringTotemRingFits(*p)) out.push_back(p);
    return out;
}

int32_t RingTotem::getForgeItemcount(const Equip& eqp) const {
    const int32_t g = eqp.findOriginGlvl();
    // Grade 3 costs 5 * 9 + 5 = 50, grade 0 costs 5.
    return rt::add32(rt::mul32(5, rt::mul32(g, g)), 5);
}

std::string RingTotem::forgeQuestion(const Equip& ring) const {
    return "该操作将消耗" + rt::numberToString(getForgeItemcount(ring)) + CItem::getName(CItem::ITEM_WOOD2);
}

void RingTotem::forgeRing() {
    rt::Value arr = rt::Value::array();
    for (const auto& p : rings()) arr.push(rt::Value(p));
    std::weak_ptr<RingTotem> weak = weak_from_this();
    auto onPick = rt::Handler::fn([weak](const rt::Value& chosen) {
        auto self = weak.lock();
        if (!self || !chosen.isArray() || chosen.length() == 0) return;
        auto ring = chosen[0].native<Equip>();
        if (!ring) return;
        // The question holds the ring itself, so the object stays valid even if it leaves the bag;
        // forgeOne then rejects it.
        GameUi::showAlert(self->forgeQuestion(*ring), [weak, ring] {
            if (auto s = weak.lock()) s->forgeOne(ring);
        });
    });
    GameUi::openPop(PopIds::EQP_SELECT, rt::Value::object({{"cb", onPick}, {"arr", arr}, {"cnt", 1}}));
}

bool RingTotem::forgeOne(const std::shared_ptr<Equip>& ring) {
    if (!ring) return false;
    // The ring may have been sold or locked while the question was open.
    if (!ringTotemRingInBag(ring) || !ringTotemRingFits(*ring)) {
        Pop::pop(TEXT_RING_GONE);
        return false;
    }
    if (!Material::checkComsumable(CItem::ITEM_WOOD2, getForgeItemcount(*ring))) return false;
    int32_t skill = 601;
    // The second roll happens just when the first fails: 602 comes in 15%, 603 in 0.85 * 0.16 =
    // 13.6%, and 601 in the remaining 71.4%.
    if (rt::random() < 0.15)
        skill = 602;
    else if (rt::random() < 0.16)
        skill = 603;
    ring->skill(skill);
    int32_t l = ring->skill_lvl();
    const int32_t t = getLv();
    // Low levels are rerolled and keep the better of old and new; higher ones can gain a single
    // level, with a chance that shrinks as the level grows and none once the totem level is
    // reached. The level never drops.
    if (l < CCV::INT_10) {
        const int32_t o = rt::toInt32(t * rt::random()) + CCV::INT_1;
        if (l < o) l = o;
    } else if (l < t && rt::random() * (100 + l) < CCV::INT_15) {
        l = l + 1;
    }
    ring->skill_lvl(l);
    const std::string name = CSkill::getName(skill);
    ring->changeNickname(name + "指环");
    // The ring was changed in place, so the bag list has to be announced by hand for its views to
    // refresh.
    DgBindingUtils::propertyChanged(&Bag::statics(), "data");
    Pop::pop("成功获得 " + name + "指环Lv." + rt::numberToString(l) + "(当前最高Lv." + rt::numberToString(t) + ")");
    return true;
}

const DgProperty* RingTotem::findProperty(std::string_view name) const {
    // One static entry serves every instance; the getter reads the level from the host it is
    // given.
    static const DgProperty lvProp{
        [](const DgPropertyHost& h) { return rt::Value(static_cast<const RingTotem&>(h).getLv()); }};
    if (name == "lv") return &lvProp;
    return DgPropertyHost::findProperty(name);
}

}  // namespace tw
