/*
 * Keeps a level for each species totem and turns the levels into bonuses. Saved rows go through
 * init, which replays the effect rows of each species with parseConfig; levelup later adds just
 * the row of the new level. A level is won by way of ready_fight, the fight's callbacks, an alert,
 * aquireExp and then levelup. The level sum and the manor flag word together decide the visible
 * list, which flushDataList rebuilds and announces to the bindings.
 */
#include "mod/pet/PetTotem.h"

#include <algorithm>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "db/XGameDbPetTotem.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "kit/core/managers/LangManager.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/boss/BossAdditionAttr.h"
#include "mod/advanture/boss/BossAdvanture.h"
#include "mod/attr/AttrCenter.h"
#include "mod/base/BaseAttr.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CPetTotem.h"
#include "mod/conf/CSkill.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CItem.h"
#include "mod/log/Pop.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "rt/core/Str.h"
#include "utl/CAttrHelp.h"
#include "utl/ValueHelpConst.h"

namespace tw {

namespace {

// Adds d to the stat of the record named key (an unknown key changes nothing).
void petTotemAddNamed(BaseAttr& a, const std::string& key, int32_t d) {
    if (!a.hasProperty(key)) return;
    a.setProperty(key, rt::Value(rt::add32(a.getProperty(key).toInt32(), d)));
}

std::string petTotemPrefix(int32_t scope, int32_t species) {
    return scope == 2 ? std::string("【所有宠物】") : "【" + CMst::getName(species) + "】";
}

std::string petTotemAttrName(int32_t attr) {
    auto key = CAttrHelp::trans_attr_from_int(attr);
    return key ? CEquip::ATT_NAME(*key).value_or("") : std::string();
}

int32_t petTotemValue(const CPetTotem::Bonus& b) { return b.value ? b.value->v() : 0; }

}  // namespace

PetTotem::PetTotem(const rt::Value& rows) { init(rows); }

PetTotem::~PetTotem() {
    if (_listening) GameEventCenter::inst().removeListenersOf(this);
}

std::shared_ptr<PetTotem> PetTotem::create(const rt::Value& rows) {
    auto t = std::make_shared<PetTotem>(rows);
    // Held weakly: the bus outlives every save.
    GameEventCenter::inst().addEventListener(VGameEvent::EVENT_N_PET_TOTEM, rt::Handler(t, &PetTotem::onGameEvent));
    t->_listening = true;
    inst = t;
    return t;
}

DgStaticSide& PetTotem::statics() {
    static DgStaticSide* side = [] {
        auto* s = new DgStaticSide();
        // Despite its name this property yields the level sum, and 0 while the save has no totems.
        s->define("getInst", [] { return rt::Value(static_cast<double>(PetTotem::getInst() ? PetTotem::getInst()->getSumLvl() : 0)); });
        return s;
    }();
    return *side;
}

void PetTotem::init(const rt::Value& rows) {
    _totem_data.clear();
    int32_t sum = 0;
    if (rows.isArray()) {
        for (size_t i = 0; i < rows.length(); ++i) {
            const rt::Value& row = rows[i];
            const int32_t species = row["id"].toInt32();
            if (!CPetTotem::pet_totem_data(species)) continue;
            // Levels only grow from 0 to 5: a saved value outside is read at its bound.
            const int32_t lvl = std::clamp(XGameDbPetTotem::decodeLvl(row), 0, CPetTotem::MAX_LVL);
            _totem_data[species] = ValueHelp(lvl);
            sum += lvl;
            // Replays rows 0 to lvl-1, so a totem saved at level 3 gets its first three effects
            // back.
            parseConfig(species, lvl, 0);
        }
    }
    _sum_lvl.v(sum);
    flushDataList();
}

// Asking for a species without an entry creates one at level 0, so even a plain query can change
// the map.
int32_t PetTotem::getTotemLvl(int32_t species) { return _totem_data.try_emplace(species, 0).first->second.v(); }

// Row i belongs to level i+1: going from level 2 to 3 passes to=3 and from=2 and applies only row
// 2. The ranges of successive calls must not overlap, because the handlers add to what is already
// there and a repeated row would count twice.
void PetTotem::parseConfig(int32_t species, int32_t to, int32_t from) {
    const auto* effects = CPetTotem::pet_totem_data(species);
    if (!effects) return;
    const int32_t end = std::min(static_cast<int32_t>(effects->size()), to);
    for (int32_t i = std::max(from, 0); i < end; ++i) {
        const CPetTotem::Bonus& row = (*effects)[static_cast<size_t>(i)];
        const int32_t key = row.scope == 2 ? 0 : species;
        const int32_t value = petTotemValue(row);
        switch (row.kind) {
            case 1: _totemFightAttr(key, row.id, value); break;
            case 2: _totemSkillType(key, row.id); break;
            case 4: _totemBossAttr(row.id, value); break;
            case 5: _totemLand5Attr(row.id, value); break;
            case 11: _allFightPetAttr(row.id, value); break;
            default: break;  // a kind without an effect is skipped
        }
    }
}

// Records the bonus for getTotemAttr and gives it at once to the matching pets in the bag. Those
// pets get the one-row record, not the running total: after rows of 5 and 10 for one attribute the
// record holds 15, while a bag pet was handed 5 and then 10.
void PetTotem::_totemFightAttr(int32_t key, int32_t attr, int32_t value) {
    const std::string name = CAttrHelp::trans_attr_from_int(attr).value_or("");
    auto& rec = _fight_attr_data[key];
    if (!rec) rec = std::make_shared<BaseAttr>();
    petTotemAddNamed(*rec, name, value);
    BaseAttr one;
    petTotemAddNamed(one, name, value);
    for (const auto& p : PetsBag::pets.ref()) {
        if (!p) continue;
        if (key != 0 && p->mid() != key && p->totem_mid() != key) continue;
        p->changeAttrRate(&one);
        p->recalculateGrowth();
    }
}

void PetTotem::_totemSkillType(int32_t key, int32_t skill) { _skill_types_data[key].push_back(skill); }

void PetTotem::_totemBossAttr(int32_t attr, int32_t value) {
    petTotemAddNamed(*BossAdditionAttr::getInst(), CAttrHelp::trans_attr_from_int(attr).value_or(""), value);
}

void PetTotem::_totemLand5Attr(int32_t attr, int32_t value) {
    petTotemAddNamed(AttrCenter::getInst()->land05_attr(), CAttrHelp::trans_attr_from_int(attr).value_or(""), value);
}

// getTotemDes asks the attribute centre to describe the same kind 31, so the two numbers must
// change together.
void PetTotem::_allFightPetAttr(int32_t attr, int32_t value) { AttrCenter::getInst()->addAttr(nullptr, 31, attr, value, true); }

int32_t PetTotem::townFlags() {
    return GameDb::ext_obj ? GameDb::ext_obj->getXInt(CDbExt::TOWN_TOTEM_FLAG, CDbExt::TOWN_TOTEM_FLAG) : 0;
}

// Shows the first five positions below a level sum of 20 and the first ten from 20 on, so the
// source table must hold at least ten entries. Bit i of the manor flags then adds position 10+i:
// flags 5 (binary 101) add positions 10 and 12.
void PetTotem::flushDataList() {
    const auto& src = CPetTotem::data_src_list;
    const size_t first = _sum_lvl.v() < SUM_MORE ? 5 : 10;
    data_view_list.assign(src.begin(), src.begin() + first);
    const int32_t flags = townFlags();
    for (size_t i = 0; i + 10 < src.size(); ++i)
        if (flags & (1 << i)) data_view_list.push_back(src[10 + i]);
    DgBindingUtils::propertyChanged(&statics(), "getInst");
}

rt::Value PetTotem::eventData(const ItemObject* item) { return item ? rt::Value(CItem::getName(item)) : rt::Value(nullptr); }

const ItemObject* PetTotem::itemOfEvent(const rt::Value& data) {
    // The manor items are special items without a catalogue id: their
    // (unique) name stands for them; a catalogue id is read too.
    if (data.isNumber()) return CItem::getItemById(data.toInt32());
    if (!data.isString()) return nullptr;
    for (const ItemObject* t : CPetTotem::TOWN_PETTOTEMS())
        if (t && CItem::getName(t) == data.asString()) return t;
    return nullptr;
}

void PetTotem::onGameEvent(rt::Event& e) {
    const ItemObject* item = itemOfEvent(e.data);
    const auto& towns = CPetTotem::TOWN_PETTOTEMS();
    // The item's position in the manor list is its bit number, so the third item (k=2) sets 4.
    // Reordering that list would change what saved flags mean.
    auto it = std::find(towns.begin(), towns.end(), item);
    if (!item || it == towns.end() || !GameDb::ext_obj) return;
    const int32_t k = static_cast<int32_t>(it - towns.begin());
    // Or-ing keeps the totems opened earlier, and a repeated event for the same item leaves the
    // word unchanged.
    GameDb::ext_obj->updateXInt(CDbExt::TOWN_TOTEM_FLAG, townFlags() | (1 << k), CDbExt::TOWN_TOTEM_FLAG);
    flushDataList();
    Pop::pop(TEXT_ACTIVATED);
}

void PetTotem::getTotemAttr(Pet* pet) {
    if (!pet) return;
    auto all = _fight_attr_data.find(0);
    if (all != _fight_attr_data.end()) pet->changeAttrRate(all->second.get());
    auto own = _fight_attr_data.find(pet->mid());
    if (own != _fight_attr_data.end()) pet->changeAttrRate(own->second.get());
}

// The chance is drawn anew on each call, so two calls for one pet can differ. The returned list
// belongs to this object and must not be used after it is gone.
const std::vector<int32_t>* PetTotem::getTotemSkillTypes(const Pet* pet) const {
    if (!pet) return nullptr;
    if (rt::random() < 0.65) return nullptr;
    auto it = _skill_types_data.find(pet->mid());
    return it == _skill_types_data.end() ? nullptr : &it->second;
}

std::string PetTotem::getTotemDes(int32_t species, int32_t index) const {
    const auto* effects = CPetTotem::pet_totem_data(species);
    if (!effects || index < 0 || index >= static_cast<int32_t>(effects->size())) return "";
    const CPetTotem::Bonus& row = (*effects)[static_cast<size_t>(index)];
    const std::string p = petTotemPrefix(row.scope, species);
    const int32_t value = petTotemValue(row);
    const std::string v = rt::numberToString(value);
    switch (row.kind) {
        case 1: return p + petTotemAttrName(row.id) + " +" + v + "%";
        case 2: return langFormat("有几率捉到带有技能: {0} 的", CSkill::getName(row.id)) + p;
        case 4: return "挑战BOSS时 全体" + petTotemAttrName(row.id) + " +" + v + "%";
        case 5: return "在深海中 全体" + petTotemAttrName(row.id) + " +" + v;
        case 11: return AttrCenter::getInst()->getDes(31, row.id, value).value_or("");
        default: return "";
    }
}

std::vector<std::shared_ptr<Pet>> PetTotem::getTotemPetList(int32_t species) {
    std::vector<std::shared_ptr<Pet>> out;
    const int32_t maxLvl = getRequireCostPetLvl(species);
    const int32_t minColor = getRequireCostPetColor(species);
    for (const auto& p : PetsBag::pets.ref())
        if (p && p->color() >= minColor && p->mid() == species && p->type == 0 && p->lvl() <= maxLvl) out.push_back(p);
    return out;
}

// The higher the totem, the lower the level a pet may have: 100 at totem level 0, 70 at level 3.
// ready_fight repeats this formula, so change both together.
int32_t PetTotem::getRequireCostPetLvl(int32_t species) { return 100 - 10 * getTotemLvl(species); }

// The boss's factor grows with the table position: positions 0 to 3 give 1.05, position 4 gives 1
// + (5 + 60) / 100 = 1.65, position 9 gives 2.40 and position 10 gives 2.90. A species not in the
// list counts as position 0.
double PetTotem::getFixStrengthNum(int32_t species) {
    const auto& src = CPetTotem::data_src_list;
    auto it = std::find(src.begin(), src.end(), species);
    const int32_t i = it == src.end() ? 0 : static_cast<int32_t>(it - src.begin());
    if (i < 4) return 1.05;
    if (i < 10) return 1 + (5 + 15 * i) / 100.0;
    return 1 + (40 + 15 * i) / 100.0;
}

void PetTotem::ready_fight(const std::shared_ptr<Pet>& pet) {
    if (!pet) return;
    const int32_t lvl = getTotemLvl(pet->mid());
    if (lvl >= CPetTotem::MAX_LVL) {
        Pop::pop(TEXT_LVL_MAX);
        return;
    }
    if (pet->lvl() > 100 - 10 * lvl) {
        Pop::pop(TEXT_PET_LVL);
        return;
    }
    if (pet->type != 0) {
        Pop::pop(TEXT_PET_STATE);
        return;
    }
    auto des = std::make_shared<BossFightDes>();
    des->name = BOSS_NAME;
    // The callbacks hold the pet weakly, so they do not keep it alive by themselves and have to
    // test it before use.
    std::weak_ptr<Pet> weak = pet;
    des->win_cb = [weak](bool win) { onFightEnd(weak, win); };
    BossEntry enemy;
    enemy.mid = pet->mid();
    enemy.skillSet = 0;
    des->enemy = std::vector<BossEntry>{enemy};
    des->lvl = [] { return 100; };
    des->my_team = {pet};
    des->fix = getFixStrengthNum(pet->mid());
    des->fail = 3;
    des->ready_cb = [weak](const RoleList&) { onFightReady(weak); };
    BossAdvanture::startFight(des);
    GameUi::showView(GameUi::VIEW_FIGHT);
}

// The pet's type was 0 when ready_fight checked it but may have changed since. The fight is not
// stopped then; the pet goes on with attack and defence set to 1 and hit points set to 10.
void PetTotem::onFightReady(const std::weak_ptr<Pet>& weak) {
    auto pet = weak.lock();
    if (!pet || pet->type == 0) return;
    Pop::pop(TEXT_PET_STATE);
    pet->f_atk.v(1);
    pet->f_def.v(1);
    pet->f_hp(10);
}

void PetTotem::onFightEnd(const std::weak_ptr<Pet>& weak, bool win) {
    if (!win) return;
    auto pet = weak.lock();
    if (!pet) return;
    if (static_cast<int32_t>(pet->out) != 0 && Global::player) Global::player->changePetState(pet, 0);
    GameUi::popView();
    // Winning alone raises nothing; the level comes from the alert's callback. That callback looks
    // up the totems and the pet again, since either may be gone by the time it runs.
    GameUi::showAlert(langFormat(TEXT_OFFER, rt::escapeMarkup(pet->nickname)), [weak] {
        auto p = weak.lock();
        if (PetTotem* t = getInst(); t && p) t->aquireExp(p);
    });
}

void PetTotem::aquireExp(const std::shared_ptr<Pet>& pet) {
    if (!pet) return;
    // Tested again because the level may have risen since ready_fight, and levelup has no upper
    // limit of its own.
    if (getTotemLvl(pet->mid()) >= CPetTotem::MAX_LVL) {
        Pop::pop(TEXT_LVL_MAX);
        return;
    }
    // The pick list offers only orange and better; anything else is left alone.
    if (pet->color() < getRequireCostPetColor(pet->mid())) return;
    if (static_cast<int32_t>(pet->out) != 0 && Global::player) Global::player->changePetState(pet, 0);
    Advanture::resetNoneType(true);
    // The pet is the price: the totem rises only if the bag reports the removal as done. The
    // shared pointer held by the caller keeps mid() readable after that.
    if (PetsBag::removePet(pet, true)) levelup(pet->mid());
}

// The new level and sum are stored before flushDataList runs, so a sum going from 19 to 20 shows
// the five extra positions at once. Without an open totem table the level rises in memory only.
void PetTotem::levelup(int32_t species) {
    const int32_t old = getTotemLvl(species);
    _totem_data[species].v(old + 1);
    _sum_lvl.v(_sum_lvl.v() + 1);
    flushDataList();
    parseConfig(species, old + 1, old);
    if (GameDb::petTotemDb) GameDb::petTotemDb->updateObj(species, old + 1, std::nullopt);
    Pop::pop(CMst::getName(species) + TEXT_LVL_UP + rt::numberToString(old + 1));
    DgBindingUtils::propertyChanged(&statics(), "getInst");
}

}  // namespace tw
