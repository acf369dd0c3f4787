/*
 * Handles what the player does with pets and blueprints in the bag screens: menus, battle places,
 * loyalty, storage, names, devouring of stones and the lists to pick from. A handler gets an
 * rt::Value, turns it into a pet or a blueprint, checks the conditions and passes the work to the
 * bag, the player, PetEggCtl or the store. Where a question or a chooser comes between, the
 * callback holds its target weakly and looks at it again when the answer arrives. The pick-list
 * methods at the end filter the bag and open a chooser that gets the caller's callback.
 */
#include "mod/pet/PetOp.h"

#include <algorithm>

#include "db/GameDb.h"
#include "db/XGameDbPet.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "iterface/IPlayerAgeEft.h"
#include "lang/LangFormat.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CPetEgg.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/pet/PetEggCtl.h"
#include "mod/pet/PetEggTotem.h"
#include "mod/pet/PetForge.h"
#include "mod/core/ViewIds.h"
#include "mod/pet/PetScreens.h"
#include "mod/pet/VPetEgg.h"
#include "mod/petskill/PetsSkill.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/shop/ShellBank.h"
#include "mod/store/StorePet.h"
#include "rt/core/Handler.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"

namespace tw {

namespace {

std::string petOpNum(double v) { return rt::numberToString(v); }

// A player-given name for a toast: text, never markup.
std::string petOpName(const std::string& name) { return rt::escapeMarkup(name); }

// dy is left out of the row when none is given. Where it is set, its value is one that the row's
// handler tells its cases apart by.
rt::Value petOpRow(const char* lb, rt::Handler cb, std::optional<int32_t> dy = std::nullopt) {
    rt::Value row = rt::Value::object({{"lb", lb}, {"cb", rt::Value(cb)}});
    if (dy) row.set("dy", *dy);
    return row;
}

// No list lets every id through, while an empty list lets none through.
bool petOpListed(const PetOp::IdList& list, int32_t id) {
    return !list || std::find(list->begin(), list->end(), id) != list->end();
}

}  // namespace

// Created on the first call and never deleted, so handlers bound to this object stay valid until
// the program ends.
PetOp& PetOp::inst() {
    static PetOp* op = new PetOp();
    return *op;
}

// Makes petdata reachable by name for the bindings. The casts are valid because the property is
// handed out by a PetOp; other names go to the base class.
const DgProperty* PetOp::findProperty(std::string_view name) const {
    static const DgProperty petdataProp{
        [](const DgPropertyHost& h) { return static_cast<const PetOp&>(h).petdata; },
        [](DgPropertyHost& h, const rt::Value& v) { static_cast<PetOp&>(h).petdata = v; }};
    if (name == "petdata") return &petdataProp;
    return DgPropertyHost::findProperty(name);
}

// Places from 100 upwards lie outside the bag; a null pet is not in it either.
bool PetOp::checkInBag(const Pet* pet) { return pet && static_cast<int32_t>(pet->out) < 100; }

// petdata holds the value only during the notification. A listener that reads it later finds null,
// and the property keeps no pet alive afterwards.
void PetOp::petsbagUI(const rt::Value& data) {
    petdata = data;
    DgBindingUtils::propertyChanged(this, "petdata");
    petdata = rt::Value(nullptr);
}

// Puts a prefix before the name of a pet whose max_growth is 4 or 5, each under its own player
// setting. A pet that already has a name of its own is left alone, so the prefix is not added
// twice.
void PetOp::autoRenamePetByGrowth(Pet* pet) {
    if (!pet || !pet->nnickname.empty()) return;
    const char* prefix = nullptr;
    if (PlayerSet::AUTO_RENAME_PET4 && pet->max_growth == 4)
        prefix = "橙满-";
    else if (PlayerSet::AUTO_RENAME_PET5 && pet->max_growth == 5)
        prefix = "金满S-";
    if (!prefix) return;
    pet->changeNickname(std::string(prefix) + pet->nickname);
}

// Callers try petOf and eggOf in turn on the same value and take null as "not of this kind";
// stoneOf, petnameSure and upgradeEgg depend on that.
PetOp::PetPtr PetOp::petOf(const rt::Value& data) { return data.native<Pet>(); }
PetOp::EggPtr PetOp::eggOf(const rt::Value& data) { return data.native<VPetEgg>(); }

// Accepts a blueprint itself or the pet that carries it, so the devouring handlers work from both.
// A pet without a stone gives null.
PetOp::EggPtr PetOp::stoneOf(const rt::Value& data) {
    if (EggPtr egg = eggOf(data)) return egg;
    if (PetPtr pet = petOf(data)) return pet->equiped_egg;
    return nullptr;
}

// ---- menus ---------------------------------------------------------------------------

rt::Value PetOp::_fight_config() {
    // The numbers are the cases changeFight switches on, not the places themselves: 2 leads to
    // place 3 and 11 to place 2.
    const rt::Handler cb(this, &PetOp::changeFight);
    return rt::Value::array({petOpRow("出战A", cb, 1), petOpRow("出战B", cb, 2), petOpRow("骑乘", cb, 11)});
}

rt::Value PetOp::_egg_config() {
    // One handler serves all four rows; the row's number reaches unpackEggAlert as the mode.
    const rt::Handler cb = rt::Handler::fn([](const rt::Value& data, int32_t mode) {
        PetEggCtl::getInst().unpackEggAlert(eggOf(data), mode);
    });
    return rt::Value::array({petOpRow("销毁", cb, CCV::INT_4), petOpRow("还原宠物", cb, CCV::INT_1),
                             petOpRow("还原图纸", cb, CCV::INT_2), petOpRow("完美还原", cb, CCV::INT_3)});
}

rt::Value PetOp::_ext_config() {
    return rt::Value::array({petOpRow("改名", rt::Handler(this, &PetOp::petname1)),
                             petOpRow("寄存", rt::Handler(this, &PetOp::push2Store)),
                             petOpRow("忠诚丹", rt::Handler(this, &PetOp::addLoyal)),
                             petOpRow("技能", rt::Handler(this, &PetOp::petskill)),
                             petOpRow("吞噬", rt::Handler(this, &PetOp::petforge)),
                             petOpRow("天赋", rt::Handler(this, &PetOp::petTalent))});
}

// Dispatches a button by its key. Pet and blueprint are both unpacked first and either may be
// null, so the branches that use the pointers test them, while the others pass the raw value on.
void PetOp::petUIOp(const rt::Value& petValue, const rt::Value& eggValue, const rt::Value& opValue) {
    if (!opValue.isString()) return;
    const std::string& op = opValue.asString();
    PetPtr pet = petOf(petValue);
    EggPtr egg = eggOf(eggValue);
    if (op == "egg_sell") {
        if (egg) egg->sell();
    } else if (op == "pet_sell") {
        if (pet) pet->sell();
    } else if (op == "pet_fight") {
        PetScreens::menu(_fight_config(), true, petValue, true);
    } else if (op == "pet_rest") {
        petRest(petValue);
    } else if (op == "egg_start") {
        PetScreens::show(ViewIds::VIEW_PET_EGG, eggValue, true, false);
    } else if (op == "egg_clear") {
        if (egg) PetEggCtl::getInst().clearByEgg(egg);
    } else if (op == "egg_end") {
        if (egg) PetEggCtl::getInst().endTraining(egg);
    } else if (op == "egg_unpack") {
        PetScreens::menu(_egg_config(), true, eggValue, true);
    } else if (op == "egg_aft_unpack") {
        if (pet) PetEggCtl::getInst().unpackAftPet(pet);
    } else if (op == "egg_equip") {
        if (!egg) return;
        // The chooser may stay open while the blueprint goes away, so it is held weakly and looked
        // up when a pet is picked. The list takes pets of type 0 in any place, not just resting
        // ones, and the bag screen is told of the pet only if the equipping succeeded.
        std::weak_ptr<VPetEgg> weak = egg;
        getNormalPetList(rt::Value(rt::Handler::fn([weak](const rt::Value& chosen) {
                             EggPtr e = weak.lock();
                             PetPtr p = petOf(chosen);
                             if (e && p && PetEggCtl::getInst().equipEgg(e, p)) inst().petsbagUI(chosen);
                         })),
                         std::nullopt, std::nullopt);
    }
    // "pet_ext", "pet_aft_ext", "egg_ext" and any other key: nothing.
}

// ---- places and loyalty --------------------------------------------------------------

bool PetOp::_check_loyal(const rt::Value& data) {
    PetPtr pet = petOf(data);
    if (!pet) return false;
    // A loyalty of exactly 100 passes, 99 does not.
    if (pet->loyal() < CCV::INT_100) {
        Pop::pop(petOpName(pet->nickname) + TEXT_LOW_LOYAL);
        return false;
    }
    return true;
}

// Turns the menu number into a place and moves the pet there. Each case leaves with a message
// before anything has changed when a condition fails, so changePetState is reached only after all
// checks of that case.
void PetOp::changeFight(const rt::Value& data, int32_t dy) {
    PetPtr pet = petOf(data);
    Player* player = Global::player.get();
    if (!pet || !player) return;
    int32_t place = 0;
    switch (dy) {
        case 11:
            // Riding is closed only to a player of age 0 below level 25; from age 1 on the level
            // no longer counts.
            if (player->age() == 0 && player->lvl() < 25) {
                Pop::pop(TEXT_RIDE_GATE);
                return;
            }
            if (!_check_loyal(data)) return;
            place = 2;
            break;
        case 2:
            // The second battle place needs a player age of 3 or more.
            if (player->age() <= 2) {
                Pop::pop(TEXT_B_GATE);
                return;
            }
            if (!_check_loyal(data)) return;
            Pop::pop(TEXT_B_TIP);
            place = 3;
            break;
        case 1:
            if (!_check_loyal(data)) return;
            place = 1;
            break;
        default:
            return;
    }
    player->changePetState(pet, place);
    PetsBag::notifyBag();
}

// The third battle place has no row in _fight_config and no age condition here; loyalty is the
// only check made.
void PetOp::petFightC(const rt::Value& data) {
    PetPtr pet = petOf(data);
    Player* player = Global::player.get();
    if (!pet || !player || !_check_loyal(data)) return;
    Pop::pop(TEXT_C_TIP);
    player->changePetState(pet, POS_C);
    PetsBag::notifyBag();
}

void PetOp::restStep(const PetPtr& pet) {
    // The pet may be a weak pointer locked just now by an answered question, so null is an
    // ordinary case here. Place 0 is rest.
    if (!pet || !Global::player) return;
    Global::player->changePetState(pet, 0);
    PetsBag::notifyBag();
}

// A pet that is tied up in a task or stands in place C is sent to rest only after a question; from
// the other places it goes at once.
void PetOp::petRest(const rt::Value& data) {
    PetPtr pet = petOf(data);
    if (!pet) return;
    const int32_t place = pet->out;
    std::weak_ptr<Pet> weak = pet;
    if (place == POS_MATERIAL || place == POS_EXPEDITION) {
        GameUi::showAlert(TEXT_REST_TASK, [this, weak] {
            PetPtr p = weak.lock();
            if (!p) return;
            // The training that holds the pet is cleared as well, otherwise it would go on
            // counting on a pet that now rests.
            PetEggCtl::getInst().clearTrainByPet(p);
            restStep(p);
        });
    } else if (place == POS_C) {
        GameUi::showAlert(TEXT_REST_C, [this, weak] { restStep(weak.lock()); });
    } else {
        restStep(pet);
    }
}

void PetOp::addLoyal(const rt::Value& data) {
    PetPtr pet = petOf(data);
    if (!pet) return;
    std::weak_ptr<Pet> weak = pet;
    GameUi::showAlert(TEXT_LOYAL_ASK, [weak] {
        PetPtr p = weak.lock();
        // The pet is looked up before the pill is used, so a pet that is gone by the time of the
        // answer costs nothing.
        if (!p || !Material::checkComsumable(CItem::ITEM_PET_LOYAL, CCV::INT_1)) return;
        // The stored value passes the shown 100: the pet's setter would stop
        // it at 1000, the pill does not.
        p->_loyal.v(rt::add32(p->_loyal.v(), CCV::INT_200));
        // The value was written past the pet's setter, so the screen has to be told here.
        DgBindingUtils::propertyChanged(p.get(), "loyal2");
        p->save();
        Pop::pop(petOpName(p->nickname) + TEXT_LOYAL_DONE);
    });
}

// ---- storage, names, screens -------------------------------------------------------------

void PetOp::push2Store(const rt::Value& data) {
    PetPtr pet = petOf(data);
    if (!pet) return;
    // The question shows the price of the moment it is asked. If the pet is gone when the answer
    // comes, nothing is stored; pushEgg2Store works the same way for blueprints.
    std::weak_ptr<Pet> weak = pet;
    GameUi::showAlert(TEXT_STORE_PRICE + petOpNum(StorePet::Inst().price()) + " G", [weak] {
        if (PetPtr p = weak.lock()) StorePet::Inst().push(p);
    });
}

void PetOp::pushEgg2Store(const rt::Value& data) {
    EggPtr egg = eggOf(data);
    if (!egg) return;
    std::weak_ptr<VPetEgg> weak = egg;
    GameUi::showAlert(TEXT_STORE_PRICE + petOpNum(StorePet::Inst().priceEgg()) + " G", [weak] {
        if (EggPtr e = weak.lock()) StorePet::Inst().pushEgg(e);
    });
}

// The dialog gets the pet or blueprint together with petnameSure, which it calls with the entered
// name.
void PetOp::petname1(const rt::Value& data) {
    PetScreens::call(PopIds::PET_NAME,
                     rt::Value::array({data, rt::Value(rt::Handler(this, &PetOp::petnameSure))}));
}

void PetOp::petnameSure(const rt::Value& data, const rt::Value& name) {
    // Anything but a string takes the name away. A pet is then given no value and a blueprint an
    // empty string, as their changeNickname methods take different types.
    const bool none = !name.isString();
    if (PetPtr pet = petOf(data)) {
        pet->changeNickname(none ? std::nullopt : std::optional<std::string>(name.asString()));
    } else if (EggPtr egg = eggOf(data)) {
        egg->changeNickname(none ? std::string() : name.asString());
    } else {
        return;
    }
    PetsBag::notifyBag();
}

void PetOp::petskill(const rt::Value& data) { PetScreens::show(ViewIds::VIEW_PET_SKILL, data, true, false); }

void PetOp::petforge(const rt::Value& data) {
    Player* player = Global::player.get();
    // The debug setting lifts the age condition altogether, even when there is no player.
    if (!PlayerSet::PET_FORGE_DEBUG && (!player || player->age() <= 0)) {
        Pop::pop(langFormat(TEXT_FORGE_AGE, {"1"}));
        return;
    }
    // The pet must be one that may be devoured into (idle, no name of its
    // own); a pet that is not says why, in the devouring's own words.
    PetPtr pet = petOf(data);
    if (!pet)
        Pop::pop(TEXT_NOT_MET);
    else if (!pet->enable_forge())
        Pop::pop(PetForge::TEXT_NOT_FORGE);
    else
        PetScreens::show(ViewIds::VIEW_PETFORGE, data, true, false);
}

void PetOp::poiStoneForge(const rt::Value& data) {
    PetScreens::show(ViewIds::VIEW_POI_TOTEM03_NPCSHOP, data, true, false);
}

void PetOp::petTalent(const rt::Value& data) {
    PetPtr pet = petOf(data);
    if (!pet) return;
    // It is the pet's own age that counts here, not the player's.
    if (pet->age() < 1) {
        GameUi::showAlert(TEXT_TALENT_LOCKED, nullptr);
        return;
    }
    PetScreens::show(ViewIds::VIEW_PET_TALENT, data, true, false);
}

void PetOp::petrebirth(const rt::Value&) { Pop::pop(TEXT_NOT_OPEN); }

// ---- level cap and skill bag -------------------------------------------------------------

bool PetOp::petUpdateLvlMax(const PetPtr& pet) {
    // The last raise goes from 9 to 10; from then on the method does nothing and answers false.
    // PetForge::randLvlMax raises the cap through here, so this limit holds for devouring too.
    if (!pet || pet->ext_lvl.v() > 9) return false;
    Pop::pop(petOpName(pet->nickname) + TEXT_LVL_MAX_UP);
    pet->ext_lvl.change(1, 0);
    pet->save();
    return true;
}

void PetOp::unlockPetSkillBagX1(const PetPtr& pet) {
    if (!pet) return;
    // A true answer means the extension is already there. Asking before the items are used keeps a
    // second try from costing anything.
    if (PetsSkill::inst().getPetSkillLock(pet.get(), 0)) {
        Pop::pop(TEXT_BAG_DONE);
        return;
    }
    if (!Material::checkComsumable(CItem::TOWN_F3, CCV::INT_3)) return;
    PetsSkill::inst().setPetSkillLock(pet.get(), CCV::INT_0);
    Pop::pop(TEXT_BAG_PLUS);
    // Writes the new state to the database; without an open pet database it changes in memory
    // only.
    if (GameDb::petDb) GameDb::petDb->updatePetExt(rt::Value(pet));
}

// ---- stones ---------------------------------------------------------------------------------

void PetOp::lockDevoured(const EggPtr& egg) {
    // A stone with a name of its own keeps it: any name makes eggEatLvlX pass the stone over and
    // eggTotemCost refuse it.
    if (egg->nnickname) return;
    // The star name locks the stone against selling and automatic devouring.
    egg->nnickname = "*" + egg->nickname;
    egg->flushName();
    egg->save();
}

// Lets the player pick one blueprint of the same kind for the stone to eat. The stone may be given
// directly or through the pet carrying it, and one at the top level is turned away before any list
// opens.
void PetOp::eggEatLvl(const rt::Value& data) {
    EggPtr target = stoneOf(data);
    if (!target) return;
    if (target->lvl() >= CPetEgg::egg_max_lvl.v()) {
        Pop::pop(TEXT_EGG_TOP);
        return;
    }
    // Taking INT_4 as 4, a level 10 stone gets min = 6: the text says "above 5" and the list
    // starts at level 6. For low stones min drops below 2, even below 0, and a general hint is
    // shown instead.
    const int32_t min = target->lvl() - CCV::INT_4;
    if (min < 2)
        Pop::pop(TEXT_EAT_HINT);
    else
        Pop::pop_long(petOpNum(target->lvl()) + "级幻化石只能吞噬" + petOpNum(min - CCV::INT_1) +
                      "以上幻化石才能升级\n" + "吞噬只能吸收被吞噬幻化石80%经验值");
    std::weak_ptr<VPetEgg> weak = target;
    // Answers true only when the blueprint was really eaten; a target that is gone or a gain of 0
    // or less gives false and locks nothing.
    rt::Value cb = rt::Value(rt::Handler::fn([weak](const rt::Value& picked) -> bool {
        EggPtr eater = weak.lock();
        EggPtr eaten = eggOf(picked);
        if (!eater || !eaten) return false;
        PetEggCtl& ctl = PetEggCtl::getInst();
        // State and material ids are read before eatEgg, since the blueprint is used up by it and
        // they are needed afterwards.
        const bool training = (eaten->getState() & CPetEgg::STATE2_TRAIN) != 0;
        const rt::Value materials = eaten->ext_ids;
        if (ctl.eatEgg(eater, eaten) <= 0) return false;
        // A blueprint eaten in the middle of a training gives its material
        // pets back to the bag (they would stay reserved for a training that
        // no longer exists).
        if (training) {
            for (size_t i = 0; materials.isArray() && i < materials.length(); ++i)
                PetsBag::changePetPos(materials[i].toInt32(), 0, true);
            // The controller's training list holds a pointer of its own, so the eaten blueprint
            // has to be taken out of it too.
            auto& list = ctl._training_list;
            list.erase(std::remove(list.begin(), list.end(), eaten), list.end());
        }
        lockDevoured(eater);
        return true;
    }));
    // Only the target's own kind is offered and the target itself is left out, so a stone cannot
    // be picked to eat itself.
    getIdleNormalPetEggList(cb, std::vector<int32_t>{target->eggid()}, std::vector<int32_t>{target->id()}, min, 1,
                            true);
}

void PetOp::eggEatLvlX(const rt::Value& data) {
    EggPtr target = stoneOf(data);
    if (!target) return;
    if (target->lvl() >= CPetEgg::egg_max_lvl.v()) {
        Pop::pop(TEXT_EGG_TOP);
        return;
    }
    // A level 10 stone takes levels 6 to 10, a level 3 stone 0 to 3. The question captures both
    // bounds by value, so the range stays as announced even if the stone gains levels during the
    // sweep.
    const int32_t min = std::max(0, target->lvl() - 4);
    const int32_t max = target->lvl();
    std::string text = "自动吞噬背包里" + petOpNum(min) + "~" + petOpNum(max) +
                       "级未改名锁定的幻化石图纸\n( 每次消耗1个贝壳币 )";
    std::weak_ptr<VPetEgg> weak = target;
    GameUi::showAlert(text, [weak, min, max] {
        EggPtr eater = weak.lock();
        // The stone is looked up first, so no coin is taken when it is gone. One coin pays for the
        // whole sweep, however many blueprints are eaten.
        if (!eater || !ShellBank::getInst()->checkConsume(CCV::INT_1)) return;
        PetEggCtl& ctl = PetEggCtl::getInst();
        int32_t sum = 0;
        // A reference to the live list, not a copy: it shrinks while the loop runs.
        auto& list = PetsBag::show_egg_list.ref();
        for (size_t i = 0; i < list.size(); ++i) {
            // The copied pointer keeps the blueprint alive after it leaves the list and lets the
            // loop notice the removal. The next one has then moved into slot i, so the index steps
            // back before ++i. At i = 0 the unsigned index wraps round and ++i brings it back to
            // 0.
            EggPtr e = list[i];
            // Unlike the hand-picked list, the sweep demands exactly the idle state, so a
            // blueprint in training is not eaten automatically. Named ones are skipped as locked.
            if (!e || e->getState() != CPetEgg::STATE_IDLE || e->nnickname || e->eggid() != eater->eggid() ||
                e->id() == eater->id() || e->lvl() < min || e->lvl() > max)
                continue;
            const int32_t gain = ctl.eatEgg(eater, e);
            if (gain <= 0) continue;
            sum = rt::add32(sum, gain);
            // The eaten blueprint left the list.
            if (i < list.size() && list[i] != e) --i;
        }
        if (sum == 0) {
            Pop::pop(TEXT_EAT_NO_FIT);
            return;
        }
        lockDevoured(eater);
        Pop::pop(petOpName(eater->nickname) + " 经验值 +" + petOpNum(sum));
    });
}

void PetOp::upgradeEgg(const rt::Value& data) {
    PetPtr pet = petOf(data);
    EggPtr egg = pet ? pet->equiped_egg : eggOf(data);
    if (!egg) return;
    // This comes before the question whether a pet carries the stone, so a stone without gEft is
    // called special even while it is carried. A pet's stone never reaches the upgrade: it must be
    // taken off first.
    if (!egg->config || !egg->config->gEft) {
        Pop::pop(TEXT_EGG_SPECIAL);
        return;
    }
    if (pet) {
        Pop::pop(TEXT_EGG_SPLIT_FIRST);
        return;
    }
    if (egg->lvl() < CCV::INT_6) {
        Pop::pop(TEXT_EGG_LVL6);
        return;
    }
    PetEggCtl::getInst().upgradeEgg(egg);
}

// Opens the blueprint list for the totem that stands for these kinds, with no level limit and
// nothing excluded.
void PetOp::eggTotemCost(const std::vector<int32_t>& kinds) {
    rt::Value cb = rt::Value(rt::Handler::fn([](const rt::Value& picked) -> bool {
        EggPtr egg = eggOf(picked);
        if (!egg || egg->id() <= CCV::INT_0) return false;
        if (egg->nnickname) {
            Pop::pop(TEXT_NAMED);
            return false;
        }
        const auto& totem = PetEggCtl::getInst().egg_totem;
        // addExp answers -1 when it feeds nothing, and a missing totem object counts as 0. In both
        // cases only the toast is left out; the callback still answers true.
        const int32_t gained = totem ? totem->addExp(egg) : 0;
        if (gained > 0) Pop::pop(TEXT_TOTEM_EXP + petOpNum(gained));
        return true;
    }));
    getIdleNormalPetEggList(cb, kinds, std::nullopt, 0, 1, true);
}

void PetOp::findPetsInEgg(const rt::Value& data) {
    EggPtr egg = eggOf(data);
    if (!egg || !egg->ext_ids.isArray() || !GameDb::petDb) return;
    std::vector<std::string> names;
    for (size_t i = 0; i < egg->ext_ids.length(); ++i) {
        // The names come from the database by id, not from the bag. An id without a row is
        // skipped, and a pet without a name of its own is shown by the name of its mid.
        rt::Value rows = GameDb::petDb->selectPetByID(egg->ext_ids[i].toInt32());
        if (!rows.isArray() || rows.length() == 0) continue;
        const rt::Value& row = rows[0];
        const rt::Value& nick = row["nnickname"];
        names.push_back(nick.isString() && !nick.asString().empty() ? petOpName(nick.asString())
                                                                    : CMst::getName(row["mid"].toInt32()));
    }
    if (names.empty()) return;
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += ", ";
        // With four or more names a single line break comes before the third: five names give two
        // on the first line and three on the second.
        if (i == 2 && names.size() > 3) text += "\n";
        text += names[i];
    }
    Pop::pop_long(TEXT_EGG_HOLDS + text);
}

// ---- pick lists ----------------------------------------------------------------------------

void PetOp::openPetChooser(const std::vector<PetPtr>& pets, const rt::Value& cb,
                           const std::optional<std::string>& msg, std::optional<int32_t> cnt) {
    // An empty list ends in a message, the caller's or the general one, and cb is never called.
    if (pets.empty()) {
        Pop::pop(msg ? *msg : std::string(TEXT_EMPTY_LIST));
        return;
    }
    rt::ValueArray arr;
    for (const auto& p : pets) arr.push_back(rt::Value(p));
    rt::Value param = rt::Value::object({{"cb", cb}, {"arr", rt::Value::array(std::move(arr))}});
    if (cnt) param.set("cnt", *cnt);
    PetScreens::call(PopIds::PET_SELECT, param);
}

// Takes resting pets of every type, while the "Normal" variants below demand type 0.
void PetOp::getIdlePetsListX(const rt::Value& cb, const IdList& species, const std::optional<std::string>& msg,
                             int32_t cnt) {
    if (!cb.isFunction()) return;
    std::vector<PetPtr> pets;
    for (const auto& p : PetsBag::pets.ref())
        if (p && static_cast<int32_t>(p->out) == 0 && petOpListed(species, p->mid())) pets.push_back(p);
    openPetChooser(pets, cb, msg, cnt);
}

void PetOp::getIdlePetList(const rt::Value& cb, const IdList& species, const std::optional<std::string>& msg) {
    getIdlePetsListX(cb, species, msg, 1);
}

void PetOp::getIdleNormalPetList(const rt::Value& cb, const IdList& species,
                                 const std::optional<std::string>& msg) {
    if (!cb.isFunction()) return;
    std::vector<PetPtr> pets;
    for (const auto& p : PetsBag::pets.ref())
        if (p && p->type == 0 && static_cast<int32_t>(p->out) == 0 && petOpListed(species, p->mid()))
            pets.push_back(p);
    // No count is passed, so the chooser's parameter has no cnt entry at all, unlike
    // getIdlePetList, which sends 1.
    openPetChooser(pets, cb, msg, std::nullopt);
}

// Looks at type and kind only, so pets in battle or in a task are offered as well.
void PetOp::getNormalPetsList(const rt::Value& cb, const IdList& species, const std::optional<std::string>& msg,
                              int32_t cnt) {
    if (!cb.isFunction()) return;
    std::vector<PetPtr> pets;
    for (const auto& p : PetsBag::pets.ref())
        if (p && p->type == 0 && petOpListed(species, p->mid())) pets.push_back(p);
    openPetChooser(pets, cb, msg, cnt);
}

void PetOp::getNormalPetList(const rt::Value& cb, const IdList& species, const std::optional<std::string>& msg) {
    getNormalPetsList(cb, species, msg, 1);
}

void PetOp::getIdleNormalPetEggList(const rt::Value& cb, const IdList& kinds, const IdList& excluded,
                                    int32_t minLvl, int32_t cnt, bool kop) {
    if (!cb.isFunction()) return;
    rt::ValueArray arr;
    for (const auto& e : PetsBag::show_egg_list.ref()) {
        // Passes a blueprint with at least one of the four lowest state bits set. That is wider
        // than the idle state, which is why eggEatLvl deals with one in training.
        if (!e || (e->getState() & 15) == 0) continue;
        if (!petOpListed(kinds, e->eggid())) continue;
        if (excluded && std::find(excluded->begin(), excluded->end(), e->id()) != excluded->end()) continue;
        if (e->lvl() < minLvl) continue;
        arr.push_back(rt::Value(e));
    }
    // The blueprint chooser opens even without candidates and says so itself.
    PetScreens::call(PopIds::EGG_SELECT,
                     rt::Value::object({{"cb", cb}, {"arr", rt::Value::array(std::move(arr))}, {"kop", kop}, {"cnt", cnt}}));
}

// Returns a list of its own, so a caller may move or remove pets while walking it.
std::vector<PetOp::PetPtr> PetOp::getIdlePets() {
    std::vector<PetPtr> out;
    for (const auto& p : PetsBag::pets.ref())
        if (p && static_cast<int32_t>(p->out) == 0) out.push_back(p);
    return out;
}

std::vector<PetOp::PetPtr> PetOp::getPetListBySkill(int32_t skillId, int32_t level, const Pet* except) {
    std::vector<PetPtr> out;
    for (const auto& p : PetsBag::pets.ref()) {
        // Only resting pets of type 11 count; except lets a caller leave out the pet it is asking
        // for.
        if (!p || p.get() == except || p->type != 11 || static_cast<int32_t>(p->out) != 0) continue;
        for (const auto& s : p->dynamic_skill_list()) {
            auto* age = dynamic_cast<IPlayerAgeEft*>(s.get());
            // The level must be higher, not equal: asking with 3 finds skills from level 4 on.
            // Skills that are no IPlayerAgeEft give a null cast and are passed over, and the break
            // keeps a pet with two fitting skills from being listed twice.
            if (age && s->type == skillId && age->lvl() > level) {
                out.push_back(p);
                break;
            }
        }
    }
    return out;
}

}  // namespace tw
