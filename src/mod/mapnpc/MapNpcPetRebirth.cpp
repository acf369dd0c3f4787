/*
 * Leads a pet through its rebirth, from the talk and the pet picker to petRebirth, which splits by
 * age. Below age 3 a paid boss fight decides, and onFightEnd performs the rebirth on a win; at age
 * 3 the four essences pay for it directly. check runs again before payment and before the rebirth
 * itself, because the pet may change while an alert or fight is open. Dialogue and alert callbacks
 * hold the NPC weakly, whereas the fight's end callback holds it strongly.
 */
#include "mod/mapnpc/MapNpcPetRebirth.h"

#include "kit/core/managers/LangManager.h"
#include "mod/advanture/boss/BossAdvanture.h"
#include "mod/advanture/boss/BossMst.h"
#include "mod/conf/CBoss.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CShop.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/core/ViewIds.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/mapnpc/MapNpcCenter.h"
#include "mod/mapnpc/MapNpcUi.h"
#include "mod/pet/VPetTalent.h"
#include "mod/petskill/PetsSkill.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "rt/core/Handler.h"
#include "rt/core/Str.h"

namespace tw {

namespace {

std::shared_ptr<Pet> petRebirthPetOf(const rt::Value& v) {
    if (v.isArray()) return v.length() ? v[0].native<Pet>() : nullptr;
    return v.native<Pet>();
}

}  // namespace

std::shared_ptr<MapNpcPetRebirth> MapNpcPetRebirth::self() {
    return std::static_pointer_cast<MapNpcPetRebirth>(shared_from_this());
}

// The age is the index into CONFIG, so its rows must stand in order of age from 0; check also
// compares row.age with the pet.
const MapNpcPetRebirth::Row* MapNpcPetRebirth::rowOf(int32_t age) {
    if (age < 0 || age >= static_cast<int32_t>(CONFIG.size())) return nullptr;
    return &CONFIG[static_cast<size_t>(age)];
}

std::array<const ItemObject*, 4> MapNpcPetRebirth::essences() {
    return {CItem::PET_AGE4_1, CItem::PET_AGE4_2, CItem::PET_AGE4_3, CItem::PET_AGE4_4};
}

// Once fight() has returned, the token lives only in the fight's end callback, so it expires if
// that callback is dropped without being run. A stored row by itself therefore does not block new
// challenges.
bool MapNpcPetRebirth::pending() const { return _fight_cfg.has_value() && !_fight_token.ref().expired(); }

void MapNpcPetRebirth::start(const rt::Value& obj) {
    if (!obj.isString() || obj.toString() != NPC_ID) return;
    std::weak_ptr<MapNpcPetRebirth> weak = self();
    MapNpcUi::showByID(DIA_START, [weak] {
        if (auto s = weak.lock()) s->_startCb();
    });
}

void MapNpcPetRebirth::_startCb() {
    rt::Value arr = rt::Value::array();
    for (const auto& p : PetsBag::pets.ref()) arr.push(rt::Value(p));
    std::weak_ptr<MapNpcPetRebirth> weak = self();
    auto cb = rt::Handler::fn([weak](const rt::Value& v) {
        if (auto s = weak.lock()) s->_selectPetCb(petRebirthPetOf(v));
    });
    GameUi::openPop(PopIds::PET_SELECT, rt::Value::object({{"cb", cb}, {"arr", arr}}));
}

void MapNpcPetRebirth::_selectPetCb(const PetPtr& pet) {
    if (!pet || pending()) return;
    GameUi::openPop(PopIds::PET_REBIRTH, rt::Value::object({{"pet", rt::Value(pet)}, {"ctl", rt::Value(self())}}));
}

void MapNpcPetRebirth::petRebirth(const PetPtr& pet) {
    // Stored before the null test, so an empty choice also clears the earlier one.
    _select_pet = pet;
    if (!pet) return;
    const Row* row = rowOf(pet->age());
    if (!row || !check(pet.get(), *row)) return;
    std::weak_ptr<MapNpcPetRebirth> weak = self();
    if (pet->age() < 3) {
        MapNpcUi::showByID(DIA_BOSS, [weak] {
            if (auto s = weak.lock()) s->_petAge13Alert();
        });
    } else if (pet->age() == 3 && pet->lvl() == AGE4_LVL) {
        MapNpcUi::showByID(DIA_AGE4, [weak] {
            if (auto s = weak.lock()) s->_petAge4Alert();
        });
    }
}

void MapNpcPetRebirth::_petAge13Alert() {
    if (!_select_pet.lock()) return;
    std::weak_ptr<MapNpcPetRebirth> weak = self();
    GameUi::showAlert(TEXT_CHALLENGE, [weak] {
        if (auto s = weak.lock()) s->fight();
    });
}

void MapNpcPetRebirth::fight() {
    PetPtr pet = _select_pet.lock();
    if (!pet) return;
    // One challenge at a time (a second question answered while the first
    // fight is pending would pay again and replace it).
    if (pending()) return;
    // The pet is looked at again before the coins are taken: one that no
    // longer qualifies (moved to the third fighting place, reborn meanwhile)
    // could not be reborn by the win it would pay for.
    const Row* row = rowOf(pet->age());
    if (!row || pet->age() >= 3 || !check(pet.get(), *row)) return;
    // The coins come after the other tests, so a refused challenge costs nothing.
    if (!GlobalGold::consumableGold(CShop::PET_REBIRTH_PRICE.v())) return;
    _fight_cfg = *row;
    auto token = std::make_shared<int>(0);
    _fight_token.ref() = token;
    auto des = std::make_shared<BossFightDes>();
    des->name = BOSS_NAME;
    // The end callback holds the NPC: a won challenge is paid out even when
    // the map screen that kept the NPC has gone meanwhile.
    std::weak_ptr<Pet> weakPet = pet;
    // The row is copied into the callback, so a win is settled by the terms that were paid for. If
    // the pet's age has changed by then, check in rebirth refuses it; if the pet is gone, the weak
    // pointer yields nothing.
    const Row paid = *row;
    des->win_cb = [s = self(), weakPet, paid, token](bool win) { s->onFightEnd(weakPet, paid, win); };
    des->enemy = BossEntry::fromTeam(CBoss::getBoss(row->boss));
    const int32_t lvl = row->boss_lvl;
    des->lvl = [lvl] { return lvl; };
    des->fix = row->fix;
    BossAdvanture::startFight(des);
    GameUi::showView(ViewIds::VIEW_FIGHT);
}

// Win or loss, the token and the stored row are cleared so the next challenge can start; a loss
// gives no refund here.
void MapNpcPetRebirth::onFightEnd(const std::weak_ptr<Pet>& pet, const Row& row, bool win) {
    _fight_token.ref().reset();
    if (win) {
        if (PetPtr p = pet.lock()) rebirth(p, row);
    }
    _fight_cfg.reset();
}

std::string MapNpcPetRebirth::age4Question(const Pet* pet) {
    // The nickname is escaped so its characters are not read as markup. The amount in the question
    // is literal text, so a change to AGE4_COST has to be repeated here.
    const std::string name = pet ? rt::escapeMarkup(pet->nickname) : std::string();
    return "确定让 " + name + " 4转吗?\n该操作会消耗" + name + "攻防敏血精华各1000";
}

void MapNpcPetRebirth::_petAge4Alert() {
    PetPtr pet = _select_pet.lock();
    if (!pet) return;
    std::weak_ptr<MapNpcPetRebirth> weak = self();
    GameUi::showAlert(age4Question(pet.get()), [weak] {
        if (auto s = weak.lock()) s->_petAge4Sure();
    });
}

void MapNpcPetRebirth::_petAge4Sure() {
    PetPtr pet = _select_pet.lock();
    if (!pet) return;
    const Row* row = rowOf(pet->age());
    if (!row || !check(pet.get(), *row)) return;
    // All four essences are checked before the first is removed, so a shortage in one costs
    // nothing of the others.
    for (const ItemObject* e : essences())
        if (!Material::preCheckComsumable(e, AGE4_COST)) return;
    for (const ItemObject* e : essences()) Material::removeMaterial(e, AGE4_COST);
    if (Global::player) Global::player->changePetState(pet, 0);
    _fight_cfg = *row;
    rebirth(pet, *row);
    _fight_cfg.reset();
}

// Stops at the first test that fails and shows its toast. An out value from 0 to 3 is accepted, so
// a pet set to state 0 just before the rebirth still passes.
bool MapNpcPetRebirth::check(const Pet* pet, const Row& row) {
    if (!pet) return false;
    const int32_t out = pet->out;
    if (out != 0 && out != 1 && out != 2 && out != 3) {
        Pop::pop(TEXT_IDLE);
        return false;
    }
    if (pet->age() != row.age) {
        Pop::pop(TEXT_AGE);
        return false;
    }
    if (pet->lvl() < row.lvl) {
        Pop::pop(TEXT_LVL);
        return false;
    }
    // Talent 0 in a row means none is needed; otherwise a pet without a talent object fails like
    // one whose talent level is too low. The toast names the rebirth aimed at, so a row of age 2
    // shows 3.
    if (row.talent == 0) return true;
    if (pet->talent && pet->talent->lvl() >= row.talent) return true;
    Pop::pop(langFormat(TEXT_TALENT, row.talent, row.age + 1));
    return false;
}

void MapNpcPetRebirth::rebirth(const PetPtr& pet, const Row& row) {
    if (!check(pet.get(), row)) return;
    if (Global::player) Global::player->changePetState(pet, 0);
    pet->rebirth();
    // Must follow pet->rebirth(), because the skill is tested against and added with the age the
    // pet has afterwards.
    createRebirthSkill(pet);
    Pop::pop(TEXT_DONE);
}

void MapNpcPetRebirth::createRebirthSkill(const PetPtr& pet) {
    if (pet && pet->mid() == SKILL_MID && pet->age() <= 3) PetsSkill::inst().addNewSkill(pet, SKILL_ID, pet->age());
}

}  // namespace tw
