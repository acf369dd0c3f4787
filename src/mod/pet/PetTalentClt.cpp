/*
 * Runs a pet's talent: feeding it for points, raising its level, switching its effect pool,
 * drawing effects into two slots, and fighting a boss that gives or takes points. Paid steps
 * check, ask the player, and check again in the callback, since the game can change while the
 * question is open; the callbacks hold weak pointers and compare the talent and its level with
 * those offered. Changes are then saved and the talent screen is usually shown again. The boss
 * steps share static state: flushExpBoss rolls a boss, fight takes the lock, onBossEnd frees it
 * and settles the points.
 */
#include "mod/pet/PetTalentClt.h"

#include <algorithm>
#include <span>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/XGameDbPet.h"
#include "lang/LangFormat.h"
#include "mod/advanture/boss/BossAdvanture.h"
#include "mod/attr/AttrCenter.h"
#include "mod/base/BaseProfession.h"
#include "mod/conf/CBoss.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CSoul.h"
#include "mod/core/GameUi.h"
#include "mod/core/GlobalGold.h"
#include "mod/daily/DailyLogic.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/core/ViewIds.h"
#include "mod/pet/PetScreens.h"
#include "mod/pet/VPetTalent.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/shop/ShellBank.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "rt/core/Str.h"
#include "utl/DropRand.h"

namespace tw {

namespace {

std::string petTalentNum(double v) { return rt::numberToString(v); }

// The pet's name for a toast: the player's text, never markup.
std::string petTalentName(const Pet& pet) { return rt::escapeMarkup(pet.nickname); }

// A confirmation answered after the talent changed (another confirmation
// came first, the talent was reset) must not take anything.
bool petTalentStale(const std::shared_ptr<Pet>& pet, const std::weak_ptr<VPetTalent>& offered, int32_t lvl) {
    // Compares the talent object itself as well as its level, so a replaced talent of the same
    // level is stale too. A false result also tells the caller that the pet and its talent are not
    // null. The effect pool, the experience and the slot list are not compared; callbacks that
    // depend on them check them separately.
    auto t = offered.lock();
    if (pet && t && pet->talent == t && t->lvl() == lvl) return false;
    Pop::pop(BaseProfession::TEXT_STALE_OFFER);
    return true;
}

// One material per ten levels; a level past the end of the table gives null, and the callers then
// stop before asking anything.
const ItemObject* petTalentBand(int32_t index) {
    const auto& mats = CPetTalent::talent_material_lvl();
    if (index < 0 || static_cast<size_t>(index) >= mats.size()) return nullptr;
    return mats[static_cast<size_t>(index)];
}

// Whether slot (0 or 1) may be drawn at the talent's level and list.
const char* petTalentSlotRefusal(const VPetTalent* t, int32_t slot) {
    // Returns the text to show, or null when the draw may go on. Slot 1 needs the three numbers of
    // slot 0 in the list first. A slot other than 0 or 1 is not refused here, so
    // createLvlEftSelect tests the range itself.
    if (!t || t->lvl() == 0) return PetTalentClt::TEXT_LVL_LOW;
    if (slot == 0 && t->lvl() < CPetTalent::TALENT1_LVL_MIN) return PetTalentClt::TEXT_LVL_LOW;
    if (slot == 1 && t->lvl() < CPetTalent::TALENT2_LVL_MIN) return PetTalentClt::TEXT_LVL_LOW;
    if (slot == 1 && (!t->lvl_attr || t->lvl_attr->size() < 3)) return PetTalentClt::TEXT_SLOT0_EMPTY;
    return nullptr;
}

}  // namespace

// ---- the talent -------------------------------------------------------------------------

std::vector<PetTalentClt::PetPtr> PetTalentClt::getInitList() {
    std::vector<PetPtr> out;
    for (const auto& pet : PetsBag::pets.ref())
        if (pet && pet->age() >= 0 && static_cast<int32_t>(pet->out) == 0) out.push_back(pet);
    return out;
}

void PetTalentClt::savePet(const PetPtr& pet) {
    if (pet && GameDb::petDb) GameDb::petDb->updatePetExt(rt::Value(pet));
}

void PetTalentClt::refreshView(const rt::Value& param) {
    // No history entry, and forced, because the talent screen is normally the one already showing
    // and must take the new parameter.
    PetScreens::show(ViewIds::VIEW_PET_TALENT, param, false, true);
}

void PetTalentClt::_checkPetTalentInit(const PetPtr& pet) {
    // Does nothing for a pet that has a talent, so eatTalentStone and onBossEnd can call it
    // without wiping progress.
    if (!pet || pet->talent) return;
    auto t = std::make_shared<VPetTalent>(pet->mid(), pet->color());
    t->initCache(rt::Value::object(), pet->age());
    pet->talent = t;
    t->activeAttr(pet.get(), 0);
    savePet(pet);
}

int32_t PetTalentClt::getPetTalentPoint(const Pet* pet) {
    if (!pet || !pet->talent || !pet->talent->lvl_attr) return 0;
    // The list holds three numbers per slot: type, param, value. An incomplete tail is left out:
    // with 7 numbers the loop reads the triples at 0 and 3 and stops at 6.
    const auto& a = *pet->talent->lvl_attr;
    int32_t sum = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3)
        sum = rt::add32(sum, CPetTalent::getTalentPoint(static_cast<int32_t>(i / 3), a[i], a[i + 1], a[i + 2]));
    return sum;
}

int32_t PetTalentClt::getPetTalentPointMax(const Pet* pet) {
    if (!pet || !pet->talent) return 10;
    // A talent at level 20 may hold effects worth 2 * 20 + 30 = 70 points.
    return rt::toInt32(2.0 * pet->talent->lvl() + 30);
}

void PetTalentClt::changePoint(const PetPtr& pet, int32_t type, int32_t add) {
    if (!pet || !pet->talent) return;
    // A talent above the pet's present maximum neither gains nor loses points; one exactly at the
    // maximum still does.
    if (CPetTalent::getMaxTalentLvl(pet.get()) < pet->talent->lvl()) return;
    pet->talent->changePoint(pet.get(), type, add);
    savePet(pet);
    // The fourth entry is the type after this one, and type 3 goes round to 0.
    refreshView(rt::Value::array({rt::Value(pet), type, add, type == 3 ? 0 : type + 1, 0}));
}

void PetTalentClt::eatTalentStone(const PetPtr& pet, int32_t type, bool ten) {
    if (!pet) return;
    // The first feeding of a pet without a talent just creates one and costs nothing.
    if (!pet->talent) {
        _checkPetTalentInit(pet);
        return;
    }
    if (type < 0 || type > 3) return;
    VPetTalent* t = pet->talent.get();
    const int32_t n = ten ? 10 : 1;
    if (t->checkTypeMax(type, n - 1)) {
        Pop::pop(TEXT_FULL);
        return;
    }
    const ItemObject* pearl = CSoul::getSoulItemIdByType(type + 1);
    // Feeding counts from the level below, so a band's last level still uses that band: level 10
    // gives band 0 and 9 + 3 = 12 pieces a point, level 11 gives band 1 and 3 pieces. At level 15
    // ten feedings ask for 70 pieces and 10 pearls. Level 0 makes L -1, which division cuts to
    // band 0 and the remainder turns into 2 pieces.
    const int32_t L = t->lvl() - 1;
    const ItemObject* band = petTalentBand(L / 10);
    if (!pearl || !band) return;
    const int32_t perPoint = L % 10 + 3;
    // The stone coins are spent before the question and stay spent when the
    // player declines or lacks the materials.
    if (!GlobalGold::consumableGold(rt::mul32(FEED_GOLD, n))) return;
    const int32_t bandCount = rt::mul32(perPoint, n);
    std::string text = langFormat(TEXT_FEED, {CItem::getName(band), petTalentNum(bandCount), CItem::getName(pearl),
                                              petTalentNum(n)});
    std::weak_ptr<Pet> weak = pet;
    std::weak_ptr<VPetTalent> offered = pet->talent;
    const int32_t offeredLvl = t->lvl();
    GameUi::showAlert(text, [weak, offered, offeredLvl, type, n, band, bandCount, pearl] {
        PetPtr p = weak.lock();
        if (petTalentStale(p, offered, offeredLvl)) return;
        // Both materials are checked before either is removed, so a lack of one does not cost the
        // other.
        if (!Material::preCheckComsumable(band, bandCount) || !Material::preCheckComsumable(pearl, n)) return;
        Material::removeMaterial(band, bandCount);
        Material::removeMaterial(pearl, n);
        int32_t gain = 0;
        // Each feeding is rolled separately for 1 to 3 points, so ten of them give 10 to 30.
        for (int32_t i = 0; i < n; ++i) gain = rt::add32(gain, rt::toInt32(1 + 3 * rt::random()));
        changePoint(p, type, gain);
    });
}

void PetTalentClt::changeTalentLvl(const PetPtr& pet) {
    if (!pet || !pet->talent) return;
    const VPetTalent& t = *pet->talent;
    if (t.talent_exp() < t.talent_exp_max()) {
        Pop::pop(TEXT_EXP_LOW);
        return;
    }
    // From level 60 on there are two questions, this warning and then the cost. The warning needs
    // no stale check, as _changeTalenLvl reads the level afresh when it is accepted.
    if (t.lvl() < 60) {
        _changeTalenLvl(pet);
        return;
    }
    std::weak_ptr<Pet> weak = pet;
    GameUi::showAlert(TEXT_ABOVE_60, [weak] {
        if (PetPtr p = weak.lock()) _changeTalenLvl(p);
    });
}

void PetTalentClt::_changeTalenLvl(const PetPtr& pet) {
    if (!pet || !pet->talent) return;
    VPetTalent* t = pet->talent.get();
    const int32_t lvl = t->lvl();
    if (lvl >= CPetTalent::getMaxTalentLvl(pet.get())) {
        Pop::pop(TEXT_TOP);
        return;
    }
    // Unlike feeding, raising uses the level itself: level 37 takes band 3 and 2 * 7 + 1 = 15
    // pieces, level 10 already takes band 1 and 1 piece. Five pearls of each of the four types
    // come on top.
    const ItemObject* material = petTalentBand(lvl / 10);
    if (!material) return;
    const int32_t count = 2 * (lvl % 10) + 1;
    constexpr int32_t kPearls = 5;
    std::string text =
        langFormat(TEXT_LVL_COST, {CItem::getName(material), petTalentNum(count), petTalentNum(kPearls)});
    std::weak_ptr<Pet> weak = pet;
    std::weak_ptr<VPetTalent> offered = pet->talent;
    GameUi::showAlert(text, [weak, offered, lvl, material, count] {
        PetPtr p = weak.lock();
        if (petTalentStale(p, offered, lvl)) return;
        VPetTalent* t = p->talent.get();
        // The level can be unchanged while the experience or the pet's maximum is not, for
        // instance after a lost boss fight took a point, so both are tested again.
        if (t->talent_exp() < t->talent_exp_max() || lvl >= CPetTalent::getMaxTalentLvl(p.get())) {
            Pop::pop(BaseProfession::TEXT_STALE_OFFER);
            return;
        }
        std::vector<const ItemObject*> pearls;
        for (int32_t e = 1; e <= 4; ++e) pearls.push_back(CSoul::getSoulItemIdByType(e));
        if (!Material::preCheckComsumable(material, count)) return;
        // The whole price is checked before the first removal; removing inside this loop could
        // take some pearls and then stop at a missing one.
        for (const ItemObject* pearl : pearls)
            if (!pearl || !Material::preCheckComsumable(pearl, kPearls)) return;
        Material::removeMaterial(material, count);
        for (const ItemObject* pearl : pearls) Material::removeMaterial(pearl, kPearls);
        t->changeTalentLvl(p->age());
        savePet(p);
        refreshView(rt::Value(p));
    });
}

std::vector<int32_t> PetTalentClt::getEftPoolIds(const Pet* pet) {
    std::vector<int32_t> list{101, 201, 301, 401};
    const int32_t current = pet && pet->talent ? pet->talent->eft_pool_id() : 0;
    // Pool ids are a family in the hundreds and a step from 1. The pet's own family offers its
    // next step in place of its first pool: with pool 203 the list is 204, 101, 301, 401, or
    // without 204 when that pool does not exist. No pool yet counts as 101.
    const int32_t x = current != 0 ? current : 101;
    const int32_t head = x / 100 * 100 + 1;
    list.erase(std::remove(list.begin(), list.end(), head), list.end());
    if (CPetTalent::eft_pool_list(x + 1)) list.insert(list.begin(), x + 1);
    return list;
}

void PetTalentClt::flushTalentEftPool(const PetPtr& pet, int32_t poolId) {
    const CPetTalent::Pool* pool = CPetTalent::eft_pool_list(poolId);
    if (!pool || !pet) return;
    if (!pet->talent) {
        Pop::pop(TEXT_EXP_ZERO);
        return;
    }
    VPetTalent* t = pet->talent.get();
    if (t->lvl() < pool->tlv) {
        Pop::pop(TEXT_POOL_LVL + petTalentNum(pool->tlv));
        return;
    }
    // The id comes from the caller, so it must be among those on offer; this stops a jump over
    // steps within a family.
    const auto ids = getEftPoolIds(pet.get());
    if (std::find(ids.begin(), ids.end(), poolId) == ids.end()) return;
    // The current family's first pool is not on offer, so an id ending in 01 here means moving to
    // another family at its first step. That costs shells besides the material.
    const bool reset = poolId % 100 == 1;
    std::string text = reset ? TEXT_POOL_RESET : TEXT_POOL_CHANGE;
    text += CItem::getName(pool->umatItem) + " x" + petTalentNum(pool->umatCount);
    std::weak_ptr<Pet> weak = pet;
    std::weak_ptr<VPetTalent> offered = pet->talent;
    const int32_t offeredPool = t->eft_pool_id();
    const int32_t offeredLvl = t->lvl();
    GameUi::showAlert(text, [weak, offered, offeredLvl, offeredPool, poolId, pool, reset] {
        PetPtr p = weak.lock();
        if (petTalentStale(p, offered, offeredLvl)) return;
        VPetTalent* t = p->talent.get();
        // An earlier confirmation may have switched the pool while the talent and level stayed the
        // same, which petTalentStale does not notice.
        if (t->eft_pool_id() != offeredPool) {
            Pop::pop(BaseProfession::TEXT_STALE_OFFER);
            return;
        }
        if (!Material::preCheckComsumable(pool->umatItem, pool->umatCount)) return;
        // Shells are asked for after the material check, so a lack of material ends the change
        // before the bank is reached.
        if (reset && !ShellBank::getInst()->checkConsume(POOL_RESET_SHELLS)) return;
        Material::removeMaterial(pool->umatItem, pool->umatCount);
        t->eft_pool_id(poolId);
        savePet(p);
        Pop::pop(TEXT_POOL_DONE);
        refreshView(rt::Value(p));
    });
}

void PetTalentClt::createLvlEftSelect(const PetPtr& pet, int32_t slot) {
    VPetTalent* t = pet ? pet->talent.get() : nullptr;
    // This also covers a missing pet or talent, so t is not null below.
    if (const char* refusal = petTalentSlotRefusal(t, slot)) {
        Pop::pop(refusal);
        return;
    }
    const CPetTalent::Pool* pool = CPetTalent::eft_pool_list(t->eft_pool_id());
    if (!pool || slot < 0 || slot > 1) return;
    std::weak_ptr<Pet> weak = pet;
    std::weak_ptr<VPetTalent> offered = pet->talent;
    const int32_t offeredLvl = t->lvl();
    // The draw material is paid when the player accepts this confirmation:
    // the effect then drawn is what it buys, kept or refused in the next one.
    Material::alertItem(
        pool->emat, slot == 0 ? 1 : 2,
        [weak, offered, offeredLvl, pool, slot] {
            PetPtr p = weak.lock();
            auto t = offered.lock();
            if (!p || !t || p->talent != t || t->lvl() != offeredLvl) return;
            createLvlEft(p, pool->eft, CPetTalent::getMaxTalentLvl(p.get()), slot);
        },
        "");
}

void PetTalentClt::createLvlEft(const PetPtr& pet, const std::vector<int32_t>& effects, int32_t cap, int32_t slot) {
    if (!pet || !pet->talent || slot < 0 || slot > 1) return;
    VPetTalent* t = pet->talent.get();
    int32_t m = std::min(cap, t->lvl());
    if (effects.empty() || effects.size() % 4 != 0) return;
    // The effects come in rows of four: lowest level, highest level, type, param. Rounding down to
    // a multiple of 4 finds the start of a row: with 12 numbers a draw of 7 becomes 4, the second
    // row.
    int32_t k = rt::toInt32(static_cast<double>(effects.size()) * rt::random());
    k -= k % 4;
    const int32_t lo = effects[static_cast<size_t>(k)], hi = effects[static_cast<size_t>(k) + 1];
    const int32_t type = effects[static_cast<size_t>(k) + 2], param = effects[static_cast<size_t>(k) + 3];
    // The strength g is how far the level, held down by the pet's maximum and the row's highest
    // level, passes the row's lowest. Level 30 with cap 25 and a row from 10 to 20 gives 20 - 10 =
    // 10.
    m = std::min(m, hi);
    const int32_t g = rt::toInt32(static_cast<double>(m) - lo);
    if (!t->lvl_attr) t->lvl_attr = std::vector<int32_t>();
    const auto& list = *t->lvl_attr;
    // The other slot's triple starts at 3 when drawing slot 0 and at 0 when drawing slot 1. The
    // same type and param may not fill both slots, and such a draw yields nothing, as does a level
    // not above the row's lowest.
    const size_t other = static_cast<size_t>(1 - slot) * 3;
    const bool repeats = list.size() >= other + 2 && list[other] == type && list[other + 1] == param;
    if (g <= 0 || repeats) {
        Pop::pop(TEXT_NOTHING);
        return;
    }
    int32_t value = 0, shownMax = 0;
    switch (type) {
        case 9:
            // With g = 10 this rolls 21 to 27, and the 27 is what the question shows as the best
            // possible value.
            value = rt::toInt32(1 + 2.0 * g + 7 * rt::random());
            shownMax = 2 * g + 7;
            break;
        case 3:
            value = 2 + DropRand::getRand50(rt::toInt32(g / 2.0 + 4));
            shownMax = rt::toInt32(5 + g / 2.0);
            break;
        case 6:
            value = 10 + DropRand::getRand50(g);
            shownMax = g + 9;
            break;
        default:
            break;
    }
    const int32_t points = CPetTalent::getTalentPoint(0, type, param, value);
    AttrCenter* centre = AttrCenter::getInst();
    std::string text = langFormat(TEXT_DRAW, {centre->getName(type, param, value).value_or(""),
                                              centre->getName(type, param, shownMax).value_or(""), petTalentNum(points)});
    std::weak_ptr<Pet> weak = pet;
    std::weak_ptr<VPetTalent> offered = pet->talent;
    const int32_t offeredLvl = t->lvl();
    GameUi::showAlert(text, [weak, offered, offeredLvl, slot, type, param, value] {
        PetPtr p = weak.lock();
        if (petTalentStale(p, offered, offeredLvl)) return;
        VPetTalent* t = p->talent.get();
        // The slot list may have changed since the draw without a new level, so the slot's
        // conditions are tested again.
        if (const char* refusal = petTalentSlotRefusal(t, slot)) {
            Pop::pop(refusal);
            return;
        }
        const size_t at = static_cast<size_t>(slot) * 3;
        // The effect now in this slot is about to be replaced, so its points are given back before
        // the budget test. With a maximum of 70, 60 used, 15 of them in this slot and a new effect
        // worth 25, 45 + 25 = 70 still fits. The sum is made in double, so it cannot overflow.
        int32_t used = getPetTalentPoint(p.get());
        if (t->lvl_attr && t->lvl_attr->size() >= at + 3) {
            const auto& a = *t->lvl_attr;
            used = rt::add32(used, -CPetTalent::getTalentPoint(slot, a[at], a[at + 1], a[at + 2]));
        }
        if (getPetTalentPointMax(p.get()) < static_cast<double>(used) + CPetTalent::getTalentPoint(slot, type, param, value)) {
            Pop::pop(TEXT_NO_BUDGET);
            return;
        }
        // The bonuses come off while the list still holds the old effects, and activeAttr puts
        // them back from the new list below. Writing the list first would leave clearAttr working
        // from numbers that were not the ones applied.
        t->clearAttr(p.get(), 0);
        if (!t->lvl_attr) t->lvl_attr = std::vector<int32_t>();
        auto& a = *t->lvl_attr;
        if (a.size() < at + 3) a.resize(at + 3, 0);
        a[at] = type;
        a[at + 1] = param;
        a[at + 2] = value;
        Pop::pop(petTalentName(*p) + TEXT_GAINED + AttrCenter::getInst()->getDes(type, param, value).value_or(""));
        savePet(p);
        t->activeAttr(p.get(), 0);
        refreshView(rt::Value(p));
    });
}

void PetTalentClt::resetTalentLv(const PetPtr& pet) {
    if (!pet || !pet->talent) {
        Pop::pop(TEXT_NO_TALENT);
        return;
    }
    pet->talent->resetTalent(pet.get());
    // The points stay with the talent, so the pet keeps their bonus (the
    // reset takes off only the level effects).
    pet->talent->activeAttr(pet.get(), 0);
    savePet(pet);
}

// ---- the talent boss --------------------------------------------------------------------

void PetTalentClt::changeConfig(const CPetTalent::NpcConfig* config) { _talent_npc = config; }

// Names the element last rolled, or nothing before the boss state is set up. The element is kept
// when a boss is beaten, so a name does not mean that a boss is waiting.
std::string PetTalentClt::fight_name() {
    if (!_boss_inited.ref()) return "";
    switch (_soul_rand.ref().v()) {
        case 0:
            return "<font color='#008000'>地</font>";
        case 1:
            return "<font color='#2233dd'>水</font>";
        case 2:
            return "<font color='#ee0000'>火</font>";
        case 3:
            return "<font color='#ffee22'>风</font>";
        default:
            return "";
    }
}

int32_t PetTalentClt::_checkNextBoss() {
    // The first call sets the shared boss state to no boss; later calls just read the id. Above 0
    // means that a boss is waiting, which is why flushExpBoss and getNextBossData ask here rather
    // than read the id directly.
    if (!_boss_inited.ref()) {
        _boss_inited = true;
        _next_boss_id.ref().v(0);
        _soul_rand.ref().v(0);
        _boss_failer.ref().v(0);
        DailyLogic::checkTodayTimes(CDbExt::PET_TALENT_BOSS_TODAY);
    }
    return _next_boss_id.ref().v();
}

bool PetTalentClt::flushExpBoss() {
    // A waiting boss is kept and does not use another of the day's bosses. The day's count is
    // written when a boss is rolled, not when it is fought, so several tries at one boss count
    // once.
    if (_checkNextBoss() > 0) return true;
    if (DailyLogic::checkTodayTimes(CDbExt::PET_TALENT_BOSS_TODAY) >= CPetTalent::DAILY_BOSS_COUNT_MAX) return false;
    DailyLogic::setTodayTimes(CDbExt::PET_TALENT_BOSS_TODAY, 1);
    _next_boss_id.ref().v(bossOfRoll(rt::toInt32(rt::random() * 1000)));
    _soul_rand.ref().v(rt::toInt32(rt::random() * 4));
    _boss_failer.ref().v(0);
    return true;
}

int32_t PetTalentClt::bossOfRoll(int32_t roll) {
    // The config set by changeConfig decides the odds, with the built-in one as fallback.
    const CPetTalent::NpcConfig& cfg = _talent_npc.ref() ? *_talent_npc.ref() : CPetTalent::talent_up_npc_c;
    return DropRand::getRand2(static_cast<double>(roll), std::span<const int32_t>(cfg.rand), 401);
}

std::optional<std::vector<BossEntry>> PetTalentClt::getNextBossData() {
    if (_checkNextBoss() <= 0 || fighting_lock()) return std::nullopt;
    std::vector<BossEntry> data = BossEntry::fromTeam(CBoss::getBoss(_next_boss_id.ref().v()));
    if (!data.empty() && data[0].attr) {
        std::array<int32_t, 4> soul{0, 0, 0, 0};
        const int32_t e = _soul_rand.ref().v();
        // The first of the boss team gets 10 in the rolled element and 0 in the others: element 2
        // gives {0, 0, 10, 0}.
        if (e >= 0 && e < 4) soul[static_cast<size_t>(e)] = 10;
        data[0].attr->soul = soul;
    }
    return data;
}

void PetTalentClt::fight(const PetPtr& pet) {
    if (!pet || pet->age() < 1) {
        Pop::pop(TEXT_BOSS_AGE);
        return;
    }
    const CPetTalent::NpcConfig* cfg = _talent_npc.ref();
    if (!cfg) return;
    const int32_t talentLvl = pet->talent ? pet->talent->lvl() : 0;
    if (talentLvl < cfg->lvl) {
        Pop::pop(TEXT_LVL_LOW);
        return;
    }
    auto data = getNextBossData();
    if (!data || fighting_lock()) return;
    // The end callback carries the token, so it lives at least as long as the fight's description
    // does. While the lock is held getNextBossData gives nothing, which keeps a second fight from
    // starting.
    auto token = std::make_shared<int>(0);
    _fighting_lock.ref() = token;
    const int32_t age = pet->age();
    auto des = std::make_shared<BossFightDes>();
    des->name = BOSS_NAME;
    std::weak_ptr<Pet> weak = pet;
    des->win_cb = [weak, token](bool win) { onBossEnd(weak, win); };
    des->enemy = std::move(*data);
    // Worked out once from the age at the start, so the pet growing during the fight does not
    // change it: age 5 gives 100 * (1 + 1) = 200.
    const int32_t lvl = rt::toInt32(100 * (1 + age / 5.0));
    des->lvl = [lvl] { return lvl; };
    des->my_team = {pet};
    des->fix = 1 + rt::random() * age / 8;
    des->fail = 1;
    BossAdvanture::startFight(des);
    GameUi::showView(GameUi::VIEW_FIGHT);
}

void PetTalentClt::onBossEnd(const std::weak_ptr<Pet>& weak, bool win) {
    // The lock and the boss state are settled before the pet is looked up, so a pet that is gone
    // by the end of the fight cannot block the next one.
    _fighting_lock.ref().reset();
    _checkAfterFight(win);
    PetPtr pet = weak.lock();
    if (!pet) return;
    // A pet may fight without a talent when the config's level allows it, and changePoint ignores
    // such a pet, so the talent is made first.
    _checkPetTalentInit(pet);
    // Read after _checkAfterFight, which clears the boss but leaves the element alone. A win adds
    // at least 2 points to that element, a loss takes 1.
    const int32_t element = _soul_rand.ref().v();
    if (win)
        changePoint(pet, element, rt::toInt32(CPetTalent::STEP_POINT * rt::random()) + 2);
    else
        changePoint(pet, element, -1);
}

void PetTalentClt::_checkAfterFight(bool win) {
    if (!win) {
        _boss_failer.ref().change(1, 0);
        // Short of the limit a loss leaves the same boss waiting for another try. A win or the
        // last allowed loss clears it, so that flushExpBoss can roll a new one.
        if (_boss_failer.ref().v() < BOSS_FAIL_MAX) return;
    }
    _boss_failer.ref().v(0);
    _next_boss_id.ref().v(0);
}

}  // namespace tw
