/*
 * Takes a stone from blueprint to a pet that wears it, and back. A training runs through
 * preStartTrain, _preStartTrain, the yes/no prompts, sureEndTrain and endTraining, with
 * _clearTrainState as the way out; checkBeforeTrain is a separate test that preStartTrain does not
 * call. The state is spread over the stone (pet_id, ext_ids, ext_add, ext_time), the positions of
 * its material pets and _training_list, so a change to one usually needs the others. equipEgg and
 * unpackAftPet are opposites and must stay so, or attributes would be left on the pet.
 */
#include "mod/pet/PetEggCtl.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "db/GameDb.h"
#include "db/XGameDbPet.h"
#include "db/XGameDbPetEgg.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "iterface/IValue.h"
#include "lang/LangFormat.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CPetEgg.h"
#include "mod/conf/CShop.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/pet/PetEggTotem.h"
#include "mod/pet/PetOp.h"
#include "mod/pet/PetPosSkillEffect.h"
#include "mod/pet/VPetEgg.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "utl/CAttrHelp.h"
#include "utl/DropRand.h"
#include "utl/TimeHelp.h"

namespace tw {

namespace {

rt::Value petEggCtlNative(const std::shared_ptr<rt::NativeObject>& o) { return o ? rt::Value(o) : rt::Value(); }

// A row without n counts as missing, just like an unknown id.
bool petEggCtlHasRow(int32_t eggid) {
    const auto& rows = CPetEgg::pet_egg();
    auto it = rows.find(eggid);
    return it != rows.end() && it->second.n;
}

void petEggCtlBackView() {
    if (PetEggCtl::viewPop) PetEggCtl::viewPop();
}

}  // namespace

PetEggCtl& PetEggCtl::getInst() {
    if (!_inst.ref()) _inst = std::make_shared<PetEggCtl>();
    return *_inst.ref();
}

double PetEggCtl::nowMs() { return TimeHelp::now(); }

// With a holder value of 100, a = 10, b = 50 and c = 4 this gives 50 * 100 * 2 * 1.3 / 10000 =
// 1.3.
double PetEggCtl::getRandAdd(const IValue& holder, double a, double b, double c) {
    return b * holder.v() * (1 + c / 4) * (1 + a * 3 / 100) / 100 / 100;
}

// ---- start of a save --------------------------------------------------------------

void PetEggCtl::init() {
    rt::Value absorbed = GameDb::petDb ? GameDb::petDb->selectPetsList(POS_ABSORBED) : rt::Value();
    rt::Value rows = GameDb::petEgg ? GameDb::petEgg->selectEquipsArr(CPetEgg::POS_BAG) : rt::Value();
    // Made before the loop below, because addEggData applies the totem's effects to each pet that
    // wears a stone.
    egg_totem = std::make_shared<PetEggTotem>();
    bool any = rows.isArray() && rows.length() > 0;
    // Collects the absorbed pets that no stone has claimed yet; what is left after the loop goes
    // back to position 0. Without stone rows the set stays empty, and absorbed pets stay where
    // they are.
    std::set<int32_t> unclaimed;
    if (any) {
        for (size_t i = 0; i < absorbed.length(); ++i) unclaimed.insert(absorbed[i]["id"].toInt32());
        init_len = static_cast<int32_t>(rows.length());
    }
    for (size_t i = 0; i < rows.length(); ++i) {
        const rt::Value& row = rows[i];
        if (row.isNullish()) continue;
        auto egg = std::make_shared<VPetEgg>();
        egg->sql_obj(row);
        int32_t s = egg->getState();
        if (s == CPetEgg::STATE_IDLE) {
            PetsBag::addEgg(egg, false, true);
        } else if ((s & CPetEgg::STATE2_TRAIN) != 0) {
            _training_list.push_back(egg);
            PetsBag::addEgg(egg, false, true);
        } else {
            // Ready-made stones are exempt, as createEgg gives them no material pets.
            if (!egg->auto_ready_egg && egg->ext_ids.isArray()) {
                for (size_t k = 0; k < egg->ext_ids.length(); ++k) {
                    auto found = unclaimed.find(egg->ext_ids[k].toInt32());
                    if (found == unclaimed.end()) {
                        _clearTrainState(egg);
                        break;
                    }
                    // A claimed id leaves the set, so one absorbed pet can back only one stone.
                    unclaimed.erase(found);
                }
            }
            if (s == CPetEgg::STATE_READY)
                PetsBag::addEgg(egg, false, true);
            else
                addEggData(egg);
        }
    }
    if (any)
        for (int32_t id : unclaimed) PetsBag::changePetPos(id, 0);
}

void PetEggCtl::addEggData(const EggPtr& egg) {
    // A stone that no pet wears has pet_id 0 and needs no link.
    if (!egg || egg->pet_id == 0) return;
    auto pet = PetsBag::getPetById(egg->pet_id);
    if (!pet) {
        // The pet is gone, so the stone is freed and saved; otherwise each later load would search
        // for the same pet again.
        egg->pet_id = 0;
        egg->save();
        return;
    }
    // This link must be set before activeEft, which finds the totem through pet->equiped_egg and
    // does nothing without it. Type 2 then makes checkBeforeTrain, equipEgg and materialsHeld turn
    // the pet down, as they accept only type 0.
    pet->equiped_egg = egg;
    pet->type = 2;
    pet->resetSoul();
    egg->activeAttr(pet.get(), 1);
    if (egg_totem) egg_totem->activeEft(pet.get());
}

// ---- new blueprints -------------------------------------------------------------------

PetEggCtl::EggPtr PetEggCtl::createEgg(int32_t eggid, int32_t color, int32_t maxVal, int32_t exp) {
    // Too low a color is refused, while too high a color or maxVal is only lowered to its limit.
    // The caller gets null for a refused color or an unknown eggid.
    if (color < CPetEgg::COLOR_MIN) return nullptr;
    color = std::min(color, CPetEgg::COLOR_MAX);
    maxVal = std::min(maxVal, 10);
    if (!petEggCtlHasRow(eggid)) return nullptr;
    const CPetEgg::Row& cfg = CPetEgg::getConfig(eggid);
    auto egg = std::make_shared<VPetEgg>();
    egg->color = color;
    egg->ext_val = rt::Value::array();
    egg->exp(exp > 0 ? exp : 1);
    if (cfg.arate) {
        int32_t r = cfg.arate->v();
        // From color 5 the chance of a ready-made stone is 10 points lower: an arate of 30 leaves
        // 20 in 100, and an arate of 10 or less leaves none.
        if (color >= 5) r -= 10;
        if (r > rt::random() * 100) {
            egg->auto_ready_egg = true;
            maxVal = std::min(maxVal, 8);
            rt::Value adds = rt::Value::array();
            // Each slot gets its own perfection from 90 up to just under 100, whereas a trained
            // stone has one value for all its slots.
            for (int32_t i = 0; i < color; ++i) adds.push(90 + rt::random() * 10);
            egg->ext_add = adds;
            if (cfg.aglv) {
                // The roll is cut to a whole number and 0 means no skill: an aglv of 4 gives 0 to
                // 3, so one roll in four sets nothing.
                int32_t k = rt::toInt32(rt::random() * cfg.aglv->v());
                if (k >= 1) egg->setGSkill(k);
            }
        }
    }
    int32_t sum = 0;
    for (int32_t i = 0; i < color; ++i) {
        // Each value lies between 1 and maxVal, which is at most 8 by now for a ready-made stone.
        int32_t v = rt::toInt32(maxVal * rt::random() + 1);
        egg->ext_val.push(v);
        sum += v;
    }
    // High rolls lower this number: values 4, 7 and 10 sum to 21 and give 179.
    egg->show_glvl = 200 - sum;
    egg->initFromEggConfig(eggid);
    PetsBag::addEgg(egg, true, false);
    return egg;
}

PetEggCtl::EggPtr PetEggCtl::createEggByNpc(int32_t eggid, int32_t color, int32_t exp, const rt::Value& vals) {
    // Without given values the stone is rolled like any other, with values up to 10. Given values
    // are taken as they are, without the limit of 10.
    if (vals.isNullish()) return createEgg(eggid, color, 10, exp);
    if (color < CPetEgg::COLOR_MIN) return nullptr;
    auto egg = std::make_shared<VPetEgg>();
    egg->color = color;
    egg->ext_val = vals;
    egg->initFromEggConfig(eggid);
    PetsBag::addEgg(egg, true, false);
    return egg;
}

int32_t PetEggCtl::createEggColor(int32_t lo, int32_t hi) {
    return std::min(DropRand::getCIdxRand2(lo, hi - lo), CPetEgg::COLOR_MAX);
}

// ---- training ---------------------------------------------------------------------------

bool PetEggCtl::checkBeforeTrain(const EggPtr& egg, const PetList& pets) {
    if (!egg || egg->pet_id != 0) {
        Pop::pop(TEXT_DATA_ERROR);
        return false;
    }
    if (egg->auto_ready_egg) {
        Pop::pop(TEXT_READY_MADE);
        return false;
    }
    if (!egg->config) {
        Pop::pop(TEXT_DATA_ERROR);
        return false;
    }
    // The number of pets needed is the color, but no more than the config has ext entries: color 5
    // with 3 entries needs 3 pets.
    size_t count = std::min<size_t>(static_cast<size_t>(std::max(egg->color, 0)), egg->config->ext.size());
    if (pets.size() < count) {
        Pop::pop(TEXT_PETS_UNFIT);
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        const auto& pet = pets[i];
        // A material pet must be at position 0, wear no stone, have type 0 and have at least
        // INT_1000 loyalty.
        if (!pet || pet->equiped_egg || static_cast<int32_t>(pet->out) != 0 || pet->type != 0 ||
            pet->loyal() < CCV::INT_1000) {
            Pop::pop(TEXT_PET_STATE);
            return false;
        }
        // Only the first two pets must be of a kind listed in mid; the later slots take any kind.
        if (i < 2) {
            const auto& mids = egg->config->mid;
            if (std::find(mids.begin(), mids.end(), pet->mid()) == mids.end()) {
                Pop::pop(TEXT_PETS_UNFIT);
                return false;
            }
        }
    }
    return true;
}

// A filled ext_add is the mark of a started training or a finished stone. _clearTrainState empties
// it, which lets the blueprint be trained again.
bool PetEggCtl::checkEggStartTrain(const EggPtr& egg) { return egg && egg->ext_add.isArray() && egg->ext_add.length() > 0; }

void PetEggCtl::preStartTrain(const EggPtr& egg, const PetList& pets) {
    if (!egg) return;
    // ext_time is in milliseconds and NaN when unset, which becomes 0 here and means no cool-down.
    // _clearTrainState leaves ext_time alone, so an abandoned training still cools down from its
    // start, while a finished one has been set to NaN.
    int32_t stamp = std::isnan(egg->ext_time) ? 0 : rt::toInt32(egg->ext_time / 1000);
    if (stamp > 0 && !TimeHelp::compareTimeStampSec(stamp, RETRAIN_COOL_SEC)) {
        Pop::pop(std::string(TEXT_COOLING) + TimeString::getLeftTimeMin(stamp, RETRAIN_COOL_SEC) + ")");
        return;
    }
    // The shared pointers are captured by value, so the stone and the pets stay alive until the
    // server has answered.
    auto run = [this, egg, pets] { _preStartTrain(egg, pets); };
    if (verifyOnline)
        verifyOnline(run, "该功能");
    else
        run();
}

void PetEggCtl::_preStartTrain(const EggPtr& egg, const PetList& pets) {
    // Tested again here because the verification may answer late or twice: a second start would
    // halve the loyalty again and roll a new perfection.
    if (!egg || checkEggStartTrain(egg)) return;
    egg->ext_time = nowMs();
    egg->ext_ids = rt::Value::array();
    for (const auto& pet : pets) {
        if (!pet) continue;
        // The loss is final, as _clearTrainState gives back the position but not the loyalty.
        // Fractions are dropped: 1001 becomes 500.
        pet->loyal(rt::toInt32(pet->loyal() * 0.5));
        pet->out = POS_MATERIAL;
        egg->ext_ids.push(pet->id());
    }
    _training_list.push_back(egg);
    int32_t addtemp = egg->addtemp.v();
    double r1 = rt::random();
    double r2 = rt::random();
    // With a base of 40, addtemp 50, add_rand 20 and both rolls at 0.5 this is 40 + 1 + 25 + 10 =
    // 76. The share addtemp / 50 is certain and must match getEggPerfectMin, which shows the
    // player the lower end.
    int32_t p = rt::toInt32(CPetEgg::perfect_add_base.v() + addtemp / 50.0 + r1 * addtemp + r2 * CPetEgg::add_rand.v());
    p = std::min(p, 100);
    // The collected bonus is spent by the roll, so giving up the training afterwards does not
    // bring it back.
    egg->addtemp.v(0);
    // All entries are equal, which is why the prompt can show ext_add[0] for the whole stone.
    egg->ext_add = rt::Value::array({p, p, p, p, p});
    // Saved before the question is asked, so the roll and the pets' ids are already stored while
    // the player decides.
    egg->save();
    _sureEndOrNo(egg);
}

// The two prompts form a loop: "no" leads to the warning, and "no" there leads back here. Only
// "yes" to one of them ends it, by finishing the stone or by dropping the training.
void PetEggCtl::_sureEndOrNo(const EggPtr& egg) {
    std::string text = std::string(TEXT_SURE_END) + rt::numberToString(egg->ext_add[0].toNumber()) + TEXT_SURE_END_TAIL;
    GameUi::showAlertYesNo(text, [this, egg](bool yes) {
        if (yes)
            sureEndTrain(egg);
        else
            _recheckNo(egg);
    });
}

void PetEggCtl::_recheckNo(const EggPtr& egg) {
    GameUi::showAlertYesNo(TEXT_RECHECK, [this, egg](bool yes) {
        if (yes) {
            clearByEgg(egg);
            petEggCtlBackView();
        } else {
            _sureEndOrNo(egg);
        }
    });
}

// Each listed pet must still be found by PetsBag, stand at POS_MATERIAL and have type 0. An empty
// list passes.
bool PetEggCtl::materialsHeld(const EggPtr& egg) const {
    for (size_t i = 0; i < egg->ext_ids.length(); ++i) {
        auto pet = PetsBag::getPetById(egg->ext_ids[i].toInt32());
        if (!pet || static_cast<int32_t>(pet->out) != POS_MATERIAL || pet->type != 0) return false;
    }
    return true;
}

void PetEggCtl::sureEndTrain(const EggPtr& egg) {
    if (!egg) return;
    // A stone in the wrong state is not just refused: its training is undone and its pets are
    // released.
    if (!egg->ext_ids.isArray() || egg->getState() != CPetEgg::STATE_TRAIN_ING) {
        _clearTrainState(egg);
        return;
    }
    // ext_time was set to the start of the training, so this stops the player only when the clock
    // now reads earlier than it did then.
    if (egg->ext_time > nowMs()) {
        Pop::pop(TEXT_TIME_SHORT);
        return;
    }
    if (!materialsHeld(egg)) {
        _clearTrainState(egg);
        return;
    }
    egg->ext_time = std::nan("");
    // The state is refreshed before endTraining, which goes on only if getState gives
    // STATE_TRAIN_END.
    egg->flushState();
    egg->save();
    endTraining(egg);
}

void PetEggCtl::endTraining(const EggPtr& egg) {
    if (!egg) return;
    if (!egg->ext_ids.isArray()) {
        _clearTrainState(egg);
        return;
    }
    if (egg->getState() != CPetEgg::STATE_TRAIN_END) return;
    if (!materialsHeld(egg)) {
        _clearTrainState(egg);
        return;
    }
    // From here the pets count as absorbed. init frees absorbed pets that no stone lists, so
    // ext_ids has to stay on the stone and in its row.
    for (size_t i = 0; i < egg->ext_ids.length(); ++i) PetsBag::changePetPos(egg->ext_ids[i].toInt32(), POS_ABSORBED);
    egg->ext_time = std::nan("");
    egg->save();
    // Takes out every entry of this stone. There can be several, because _clearTrainState leaves
    // the stone in the list and a new training adds it again.
    _training_list.erase(std::remove(_training_list.begin(), _training_list.end(), egg), _training_list.end());
    egg->flushName();
    petEggCtlBackView();
    Pop::pop(TEXT_MADE);
    PetOp::inst().petsbagUI(petEggCtlNative(egg));
}

// The lowest perfection a training can roll, with both random parts at 0: an addtemp of 50 adds 1
// to the base. A null stone gives the bare base.
double PetEggCtl::getEggPerfectMin(const EggPtr& egg) {
    return CPetEgg::perfect_add_base.v() + (egg ? egg->addtemp.v() : 0) * 0.02;
}

void PetEggCtl::addMaterialWhileTrain(const EggPtr& egg, std::function<void()> uicb) {
    if (!egg) return;
    // Holds the addresses of the CItem pointers, not their values, so each call reads the items as
    // they are set at that moment.
    static const ItemObject* const* souls[] = {&CItem::ITEM_SOUL1, &CItem::ITEM_SOUL2, &CItem::ITEM_SOUL3,
                                               &CItem::ITEM_SOUL4};
    const ItemObject* item = *souls[rt::toInt32(4 * rt::random())];
    Material::alertItem(item, 1, [egg, uicb] {
        // Each soul adds 7 to 26, as the fraction is dropped.
        egg->addtemp.v(rt::add32(egg->addtemp.v(), rt::toInt32(7 + 20 * rt::random())));
        egg->save();
        // The upper end is shown without a cap; the text itself names the 100% limit that
        // _preStartTrain applies.
        int32_t hi = CPetEgg::perfect_add_base.v() + egg->addtemp.v() + CPetEgg::add_rand.v();
        Pop::pop(langFormat(TEXT_PERFECT_RANGE, {rt::toFixed(getEggPerfectMin(egg), 1), rt::numberToString(hi)}));
        if (uicb) uicb();
    });
}

void PetEggCtl::_clearTrainState(const EggPtr& egg) {
    if (!egg) return;
    // Needs the old pet_id, so it has to run before the id is set to 0.
    PetsBag::changePetPos(egg->pet_id, 0);
    egg->pet_id = 0;
    if (egg->ext_ids.isArray())
        for (size_t i = 0; i < egg->ext_ids.length(); ++i) PetsBag::changePetPos(egg->ext_ids[i].toInt32(), 0, true);
    // Emptied only after the loop above has read the ids. With ext_add empty too,
    // checkEggStartTrain is false again.
    egg->ext_ids = rt::Value();
    egg->ext_add = rt::Value();
    egg->save();
    egg->flushName();
    // Positions have changed, so whatever is bound to the bag's "data" is told to refresh.
    DgBindingUtils::propertyChanged(&PetsBag::statics(), "data");
}

// ---- stone use ----------------------------------------------------------------------------

rt::Value PetEggCtl::getPetAttrAdd(const Pet* pet, int32_t attr) {
    const BaseAttr* g = pet ? pet->growth() : nullptr;
    if (attr == 99) {
        rt::Value o = rt::Value::object();
        o.set("atk", g ? g->atk() * 100.0 : 0.0);
        o.set("def", g ? g->def() * 100.0 : 0.0);
        o.set("dex", g ? g->dex() * 100.0 : 0.0);
        o.set("hp", g ? g->hp() * 100.0 : 0.0);
        return o;
    }
    // Mana has a fixed preview, so it is answered before the growth is looked at and holds even
    // for a null pet.
    if (attr == 2) return rt::Value(100);
    std::optional<std::string> name = CAttrHelp::trans_attr_from_int(attr);
    if (!g || !name) return rt::Value(0);
    const rt::Value v = g->getProperty(*name);
    return rt::Value(v.isUndefined() ? 0.0 : v.toNumber() * 100);
}

bool PetEggCtl::equipEgg(const EggPtr& egg, const std::shared_ptr<Pet>& pet) {
    if (!egg || egg->pet_id != 0) return false;
    if (!pet || pet->equiped_egg || !PetOp::checkInBag(pet.get()) || pet->type != 0) {
        Pop::pop(TEXT_PET_STATE2);
        return false;
    }
    int32_t place = pet->out;
    // The position is set to 0 while the stone is put on and restored before recalculateAll, so
    // the totals are computed with the pet in its real place.
    pet->_pos.v(0);
    // Must be set before addEggData, which returns at once on 0 and finds the pet by this id.
    egg->pet_id = pet->id();
    // Only an empty nickname is filled in; a name the pet already has is kept.
    if (pet->nnickname.empty() && egg->config && egg->config->n) pet->changeNickname(*egg->config->n);
    // The second argument is false because the stone lives on with the pet; true is passed where a
    // stone is used up.
    PetsBag::removeEgg(egg, false);
    addEggData(egg);
    pet->_pos.v(place);
    pet->recalculateAll();
    if (Global::pet_pos_skill_eft) Global::pet_pos_skill_eft->changePetPos(pet.get());
    pet->save();
    egg->save();
    return true;
}

void PetEggCtl::unpackAftPet(const std::shared_ptr<Pet>& pet) {
    if (!pet) return;
    EggPtr egg = pet->equiped_egg;
    GameUi::showAlert(TEXT_UNPACK_AFT, [this, pet, egg] {
        if (!Global::consumableGold(CShop::EGG_AFT_UNPACK_PRICE.v())) return;
        if (!egg || egg->pet_id == 0) return;
        // Takes back what addEggData gave with 1. This and deactiveEft must run before equiped_egg
        // is reset, because the totem is found through that link and its effects would otherwise
        // stay on the pet.
        egg->activeAttr(pet.get(), -1);
        if (egg_totem) egg_totem->deactiveEft(pet.get());
        egg->pet_id = 0;
        int32_t place = pet->out;
        pet->_pos.v(0);
        pet->equiped_egg.reset();
        pet->type = 0;
        pet->resetSoul();
        pet->_pos.v(place);
        pet->recalculateAll();
        pet->save();
        PetsBag::addEgg(egg, false, true);
        egg->save();
        Pop::pop(TEXT_SPLIT_DONE);
    });
}

void PetEggCtl::unpackEggAlert(const EggPtr& egg, int32_t mode) {
    // Only a trained stone can be split; a ready-made one has no material pets to give back.
    if (!egg || egg->auto_ready_egg || !egg->ext_ids.isArray()) return;
    static constexpr const char* texts[] = {
        "消耗宠物拆分符(狩猎积分兑换)\n把幻化石中的宠物还原出来 <font color='#ff0000'>幻化石图纸消失</font>",
        "消耗图纸拆分符(狩猎积分兑换)\n把幻化石中的幻化石图纸还原出来 <font color='#ff0000'>宠物消失</font>",
        "消耗完美拆分符(钻石购买)\n把幻化石中的宠物、幻化石图纸还原出来",
        "<font color=\"#ff0000\">销毁\n把幻化石中的宠物、幻化石图纸销毁</font>"};
    if (mode >= 1 && mode <= 3) {
        const ItemObject* items[] = {CItem::ITEM_EGG_UNPACK1, CItem::ITEM_EGG_UNPACK2, CItem::ITEM_EGG_UNPACK3};
        const ItemObject* item = items[mode - 1];
        GameUi::showAlert(texts[mode - 1], [this, egg, mode, item] {
            Material::alertItem(item, 1, [this, egg, mode] { _unpackEgg(egg, mode); });
        });
    } else if (mode == 4) {
        // A custom name acts as a lock against destroying the stone, as it does in eatEgg.
        if (egg->nnickname) {
            Pop::pop(TEXT_NAMED);
            return;
        }
        GameUi::showAlert(texts[3], [this, egg] { _unpackEgg(egg, 4); });
    }
}

// Mode 1 keeps the pets and drops the blueprint, mode 2 keeps the blueprint and drops the pets,
// mode 3 keeps both and mode 4 drops both.
void PetEggCtl::_unpackEgg(const EggPtr& egg, int32_t mode) {
    // Tested again because the player confirms later: the stone may be on a pet by then, or
    // already split, in which case ext_ids is no longer an array.
    if (!egg || egg->pet_id != 0 || !egg->ext_ids.isArray()) return;
    for (size_t i = 0; i < egg->ext_ids.length(); ++i) {
        int32_t id = egg->ext_ids[i].toInt32();
        if (mode == 2 || mode == 4) {
            // The material pets are absorbed (out of the bag): their rows go
            // here, and only rows this stone holds.
            if (PetsBag::getPetById(id)) {
                PetsBag::removePetById(id);
            } else if (GameDb::petDb) {
                rt::Value rows = GameDb::petDb->selectPetByID(id);
                if (rows.length() > 0 && rows[0]["pos"].toInt32() == POS_ABSORBED) GameDb::petDb->deletePet(id);
            }
        } else {
            // The split charm is spent: the pets come back even into a full bag.
            PetsBag::changePetPos(id, 0, true);
        }
    }
    // NaN also lifts the cool-down, so a blueprint that is kept can be trained again at once.
    egg->ext_time = std::nan("");
    egg->ext_ids = rt::Value();
    egg->ext_add = rt::Value();
    egg->addtemp.v(0);
    if (mode == 1 || mode == 4) {
        PetsBag::removeEgg(egg, true);
    } else {
        egg->save();
        egg->flushName();
        PetsBag::removeEgg(egg, false);
        PetsBag::addEgg(egg, false, true);
        PetOp::inst().petsbagUI(petEggCtlNative(egg));
    }
    Pop::pop(TEXT_SPLIT_DONE);
}

// Returns the experience gained, or 0 when the meal is refused.
int32_t PetEggCtl::eatEgg(const EggPtr& eater, const EggPtr& eaten) {
    if (!eater || !eaten) return 0;
    if (eater == eaten) {
        Pop::pop(TEXT_EAT_SELF);
        return 0;
    }
    if (eater->eggid() != eaten->eggid()) {
        Pop::pop(TEXT_EAT_KIND);
        return 0;
    }
    // Only an eater that is too far ahead is refused: level 9 may eat level 5 but not level 4, and
    // a higher-level stone can be eaten at any gap.
    if (eater->lvl() - eaten->lvl() > 4) {
        Pop::pop(std::string(TEXT_EAT_GAP) + rt::numberToString(eater->lvl() - 4) + TEXT_EAT_GAP_TAIL);
        return 0;
    }
    if (eater->lvl() >= CPetEgg::egg_max_lvl.v()) {
        Pop::pop(TEXT_EAT_TOP);
        return 0;
    }
    if (eaten->nnickname) {
        Pop::pop(TEXT_EAT_NAMED);
        return 0;
    }
    if (eaten->id() <= 0) return 0;
    // Up to level 4 the eater gets 90% of the experience, above that 80%: 1000 gives 800, and with
    // the extra 1 the eater gains 801. That 1 also keeps the result of a meal worth almost nothing
    // apart from a refusal.
    int32_t r = eater->lvl() > 4 ? 8 : 9;
    int32_t gain = rt::toInt32(eaten->exp() * static_cast<double>(r) / 10);
    // Added as doubles, so the sum cannot overflow an int before toInt32 is applied.
    eater->exp(rt::toInt32(static_cast<double>(gain) + 1 + eater->exp()));
    eater->lvl(_calEggLv(eater->exp()));
    Pop::pop(std::string(TEXT_EAT_DONE) + rt::numberToString(eater->lvl()) + " ( exp." +
             rt::numberToString(eater->exp()) + " )");
    PetsBag::removeEgg(eaten, true);
    DgBindingUtils::propertyChanged(eater.get(), "exp");
    eater->save();
    return gain + 1;
}

bool PetEggCtl::costExp(const EggPtr& egg, int32_t amount) {
    if (!egg || egg->exp() < amount) return false;
    egg->exp(egg->exp() - amount);
    // The level follows the experience, so paying can lower it.
    egg->lvl(_calEggLv(egg->exp()));
    egg->save();
    Pop::pop(std::string(TEXT_COST_EXP) + rt::numberToString(amount));
    return true;
}

int32_t PetEggCtl::_calEggLv(int32_t exp) { return XGameDbPetEgg::calEggLv(exp); }

int32_t PetEggCtl::_getRandEggGindex(const EggPtr& egg) {
    int32_t len = static_cast<int32_t>(egg->ext_val.length());
    if (len <= 0) return 1;
    int32_t g = egg->gIdx.v();
    int32_t h = rt::toInt32(std::fmod(static_cast<double>(g), len));
    // Once a slot has been chosen, 70% of the calls step on from it and wrap around: with 5
    // values, a gIdx of 2 gives 3 + 1 = 4, and a gIdx of 4 gives 0 + 1 = 1.
    if (g > 0 && rt::random() < 0.7) return rt::toInt32(std::fmod(h + 1.0, len) + 1);
    int32_t c = std::max(len, egg->color);
    double u = 100 + egg->id();
    // No dice from here on: the id, the values, the experience and h fix the result, so the same
    // stone in the same state gets the same slot.
    for (int32_t i = 0; i < c; ++i) {
        double s = i % 2 == 0 ? 1 : -1;
        u = rt::toInt32(u + egg->ext_val[i].toNumber() * (i + 1 + h) * s);
    }
    double r = rt::toInt32(u + h * egg->ext_val[h].toNumber() * (egg->exp() + 1.0));
    int32_t result = rt::toInt32(std::fmod(r, c) + 1);
    if (result == h) result = rt::toInt32(std::fmod(result + 1.0, c) + 1);
    return result;
}

void PetEggCtl::upgradeEgg(const EggPtr& egg) {
    // Only a stone of level 6 or more whose config has gEft can be advanced.
    if (!egg || egg->lvl() < 6 || !egg->config || !egg->config->gEft) return;
    GameUi::showAlert(TEXT_UPGRADE, [this, egg] {
        if (!Material::checkComsumable(CItem::EGG_UP1, 150)) return;
        // The new slot replaces the old one, so repeating this moves the extra attribute and does
        // not add a second.
        egg->gIdx.v(_getRandEggGindex(egg));
        egg->save();
        Pop::pop(TEXT_UPGRADED);
    });
}

void PetEggCtl::clearByEgg(const EggPtr& egg) {
    // A stone that is not in the list has no training to undo, and the player only sees the
    // message.
    if (std::find(_training_list.begin(), _training_list.end(), egg) != _training_list.end())
        _clearTrainState(egg);
    else
        Pop::pop(TEXT_RESET);
}

void PetEggCtl::clearTrainByPet(const std::shared_ptr<Pet>& pet) {
    if (!pet) return;
    for (const auto& egg : _training_list) {
        // A pet can be tied to a stone in two ways: by wearing it or by being one of its
        // materials.
        bool holds = egg->pet_id == pet->id();
        for (size_t i = 0; !holds && egg->ext_ids.isArray() && i < egg->ext_ids.length(); ++i)
            holds = egg->ext_ids[i].toInt32() == pet->id();
        if (holds) {
            _clearTrainState(egg);
            // Stops at the first match, so at most one training is cleared per call.
            return;
        }
    }
}

}  // namespace tw
