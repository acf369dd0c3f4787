/*
 * Lets the player join and leave a manor, shop there, train a pet and run tasks, with the loaded
 * record in _town and the lasting values in the CDbExt slots of the save. A join goes from
 * checkTown through a dialog to join. A training goes from trainPet through the login-time answer
 * to startTraining, and is collected by endTrainPet, finishTraining and collectTraining in that
 * order. Conditions are tested before the price is taken, and steps that run after a dialog or an
 * answer test again, because the state may have changed while they waited. Trainings start and end
 * on the server's time, tasks on TimeHelp's clock.
 */
#include "mod/town/Town.h"

#include <cmath>
#include <vector>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/XGameDbPet.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CMstObj.h"
#include "mod/conf/CSkill.h"
#include "mod/conf/CTown.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameNet.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/daily/DailyLogic.h"
#include "mod/ddata/ServerData.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/pet/PetEggCtl.h"
#include "mod/pet/PetSkillCenter.h"
#include "mod/pet/VPetSkillExp.h"
#include "mod/petskill/PetsSkill.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/rshop/RShopLogic.h"
#include "mod/town/VTown.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "rt/core/Uncaught.h"
#include "utl/TimeHelp.h"

namespace tw {

namespace {
// The place of a pet left at the manor's school.
constexpr int32_t kTownPetInSchool = 8;

// TimeHelp::now() counts milliseconds; this gives whole seconds with the fraction cut off, so
// 1700000123456 becomes 1700000123.
int32_t townNowSec() { return rt::toInt32(std::trunc(TimeHelp::now() / 1000)); }
}  // namespace

int32_t Town::joinedId() {
    const int32_t id = VTown::readExt(CDbExt::TOWN_ID);
    return CTown::isTown(id) ? id : 0;
}

Town& Town::getInst() {
    std::shared_ptr<Town>& inst = _inst;
    if (!inst) {
        // The instance must be owned by a shared_ptr, or weak_from_this in the later callbacks
        // would give an empty pointer. It is kept even when no manor loads, with _town null, so
        // the other methods test _town before using it.
        inst = std::make_shared<Town>();
        const int32_t id = joinedId();
        if (id != 0) {
            auto t = CTown::getTownData(id);
            if (t && t->initFromDb()) inst->_town = t;
        }
    }
    return *inst;
}

void Town::getCurrentTown() {
    const int32_t id = joinedId();
    if (id == 0) {
        Pop::pop(TEXT_NONE);
        return;
    }
    auto t = CTown::getTownData(id);
    if (!t || !t->initFromDb()) return;
    // The member is replaced only after initFromDb succeeded; a failed load leaves the previous
    // record in place.
    _town = t;
    GameUi::showView(GameUi::VIEW_TOWN, rt::Value(t));
}

void Town::checkTown(int32_t tid) {
    auto town = CTown::getTownData(tid);
    if (!town) return;
    const auto& player = Global::player.ref();
    // Without a player the age counts as 0, so a manor that asks for 1 or more refuses.
    const int32_t age = player ? player->age() : 0;
    if (town->req_age.v() > age) {
        Pop::pop("该庄园需要主角 " + std::to_string(town->req_age.v()) + "转 后才可以加入");
        return;
    }
    const int32_t cur = joinedId();
    // Asking for the manor already joined reloads its record and opens its screen, with no ticket
    // asked. Any other joined manor must be left first.
    if (cur == tid) {
        if (!town->initFromDb()) return;
        _town = town;
        GameUi::showView(GameUi::VIEW_TOWN, rt::Value(town));
        return;
    }
    if (cur != 0) {
        Pop::pop(TEXT_OTHER);
        return;
    }
    GameUi::showAlert("是否消费30x" + CItem::getName(town->ticket) + "加入 " + town->nickname + "?",
                      [self = weak_from_this(), town] {
                          if (auto t = self.lock()) t->join(town);
                      });
}

void Town::join(const std::shared_ptr<VTown>& town) {
    // The offer was made for no manor: a join made meanwhile wins.
    if (joinedId() != 0) return;
    // This must stay ahead of the saves below: a false result ends the join while the slots still
    // hold their old values.
    if (!Material::checkComsumable(town->ticket, TICKET_COUNT)) return;
    CTown::clearData(_town);
    CTown::clearData(town);
    const int32_t tid = town->tid.v();
    // Progress from an earlier membership must not carry over, so experience, task and training
    // slots go to 0 together with the new id. The saves come before getTownData and initFromDb,
    // which load the record that becomes _town.
    VTown::saveExt(CDbExt::TOWN_EXP, 0);
    VTown::saveExt(CDbExt::TOWN_ID, tid);
    VTown::saveExt(CDbExt::TOWN_TASKID, 0);
    VTown::saveExt(CDbExt::TOWN_TASKTIME, 0);
    VTown::saveExt(CDbExt::TOWN_TRAIN_ID, 0);
    VTown::saveExt(CDbExt::TOWN_LVL_EXP, 0);
    VTown::saveExt(CDbExt::TOWN_CHECK_TIME, 0);
    // A fresh record reads the values just saved.
    auto fresh = CTown::getTownData(tid);
    _town = fresh;
    if (!fresh || !fresh->initFromDb()) return;
    GameUi::showView(GameUi::VIEW_TOWN, rt::Value(fresh));
    Pop::pop("成功加入" + fresh->nickname);
}

void Town::exitTown() {
    // A pet left at the school goes back to idle: nothing else would free it.
    if (_town && _town->training_pet_id.v() != 0) {
        // The place is tested before it is reset, so a pet that has meanwhile been put somewhere
        // else keeps that place.
        if (auto pet = PetsBag::getPetById(_town->training_pet_id.v()); pet && pet->out == kTownPetInSchool)
            pet->out = 0;
    }
    // The saved pet id is handled apart from the record: it still frees the pet when _town is null
    // or its own training pet id is 0.
    const int32_t petId = VTown::readExt(CDbExt::TOWN_TRAIN_PETID);
    if (petId != 0) {
        if (auto pet = PetsBag::getPetById(petId); pet && pet->out == kTownPetInSchool) pet->out = 0;
        VTown::saveExt(CDbExt::TOWN_TRAIN_PETID, 0);
    }
    VTown::saveExt(CDbExt::TOWN_EXP, 0);
    VTown::saveExt(CDbExt::TOWN_ID, 0);
    VTown::saveExt(CDbExt::TOWN_TASKID, 0);
    VTown::saveExt(CDbExt::TOWN_TRAIN_ID, 0);
    VTown::saveExt(CDbExt::TOWN_LVL_EXP, 0);
    VTown::saveExt(CDbExt::TOWN_CHECK_TIME, 0);
    // The record is handed to clearData before the member is dropped; after the next line there
    // would be nothing left to pass.
    CTown::clearData(_town);
    _town = nullptr;
    if (GameUi::backView) GameUi::backView();
    Pop::pop(TEXT_LEFT);
}

bool Town::_checkItemPrice(VTown& town, const ItemObject* priceType, int32_t price, bool pay) {
    // With an item as price type the price is a number of that item; a null type means the manor's
    // reputation. With pay false this only tests. With pay true the item branch removes and
    // returns true without testing, so callers must first make the same call with pay false.
    if (priceType) {
        if (pay) {
            Material::removeMaterial(priceType, price);
            return true;
        }
        return Material::preCheckComsumable(priceType, price);
    }
    // A good with no price type and price 0 is free and never reaches the reputation check.
    if (price == 0) return true;
    return town.checkCostExp(price, pay);
}

void Town::buyItem(const std::shared_ptr<VTownShopBase>& shop) {
    if (!_town || !shop) return;
    VTown& town = *_town;
    if (shop->reqLvl() > town.lvl()) {
        Pop::pop("需要庄园等级>=" + std::to_string(shop->reqLvl()));
        return;
    }
    if (shop->dayCount() >= shop->dayMaxCount()) {
        Pop::pop(TEXT_SOLD_OUT);
        return;
    }
    // Both prices are tested before either is taken, so a refusal of the second does not cost the
    // first. Two separate tests are not enough for reputation: with 100 held, prices of 60 and 50
    // each pass alone, but their sum of 110 must fail.
    if (!_checkItemPrice(town, shop->priceType1(), shop->price1(), false)) return;
    if (!_checkItemPrice(town, shop->priceType2(), shop->price2(), false)) return;
    // Two reputation prices are paid from one reputation: test their sum.
    if (!shop->priceType1() && !shop->priceType2() &&
        !town.checkCostExp(rt::add32(shop->price1(), shop->price2()), false))
        return;
    // The amounts are fixed before the first payment, so paying one price cannot alter what is
    // taken for the other.
    const int32_t p1 = shop->price1();
    const int32_t p2 = shop->price2();
    _checkItemPrice(town, shop->priceType1(), p1, true);
    _checkItemPrice(town, shop->priceType2(), p2, true);
    DailyLogic::setTodayTimes(shop->id(), 1);
    if (auto item = std::dynamic_pointer_cast<VTownShopItem>(shop)) {
        // A totem good that is not a daily one does not go into the bag: it is passed on as a
        // pet-totem event carrying the item's name. A daily totem good is added as material like
        // other items.
        if (!shop->daily() && item->item() && item->item()->type_tag == CItem::TYPE_TAG_TOTEM) {
            GameEventCenter::inst().createUIEvent(VGameEvent::EVENT_N_PET_TOTEM, 0,
                                                  rt::Value(CItem::getName(item->item())));
        } else {
            Material::addMaterial(item->item(), item->count(), false);
        }
    } else if (auto egg = std::dynamic_pointer_cast<VTownShopEgg>(shop)) {
        // The colour is 2 or 3: a random value of 0.3 gives 2.6 and is cut to 2, while 0.7 gives
        // 3.4 and is cut to 3.
        const int32_t color = rt::toInt32(std::trunc(rt::random() * 2 + 2));
        // The key ends in the manor's id, so each manor has its own egg bonus, added to the
        // experience the good itself gives.
        const int32_t bonus = ExtGlobal::getLowData("etownegg" + std::to_string(town.tid.v()), 0);
        PetEggCtl::getInst().createEgg(egg->eggMid(), color, EGG_LEVEL, rt::add32(egg->eggExp(), bonus));
    }
}

// ---- pet training ----------------------------------------------------------------

bool Town::_checkPetSkill(Pet* pet, int32_t skill, int32_t skillLv) {
    if (!pet) return false;
    // The slot test comes first: a pet whose skill slots are full is refused whatever it has
    // learned.
    if (PetsSkill::inst().getPetSkillCount(pet) >= PetsSkill::getPetSkillMaxCount(pet)) {
        Pop::pop(TEXT_NO_SLOT);
        return false;
    }
    // The required skill counts at the asked level or higher, either among the learned skills or,
    // failing that, through the equipped-skill check below.
    for (const auto& [id, lv] : pet->skills)
        if (id == skill && lv >= skillLv) return true;
    if (PetSkillCenter::checkEquipedSkillLv(pet, skill, skillLv)) return true;
    Pop::pop("不满足要求: 已学习技能 " + CSkill::getName(skill) + "不低于Lv." + std::to_string(skillLv));
    return false;
}

// Makes the tests that can refuse at once, then asks the server for the login time. Nothing is
// paid and the pet is not moved here; startTraining does both when the answer comes.
void Town::trainPet(const std::shared_ptr<Pet>& pet, const std::shared_ptr<VTownShopPet>& shop,
                    std::function<void(const std::shared_ptr<VTownShopPet>&)> cb) {
    if (!_town || !shop) return;
    if (!pet || pet->out != 0) {
        Pop::pop(TEXT_NOT_IDLE);
        return;
    }
    if (shop->reqLvl() > _town->lvl()) {
        Pop::pop("需要庄园等级>=" + std::to_string(shop->reqLvl()));
        return;
    }
    if (!_checkPetSkill(pet.get(), shop->reqSkill1(), shop->reqSkill1Lv())) return;
    if (!_checkPetSkill(pet.get(), shop->reqSkill2(), shop->reqSkill2Lv())) return;
    if (!_checkItemPrice(*_town, shop->priceType(), shop->price(), false)) return;
    auto server = Global::server_data.ref();
    if (!server) return;
    // The instance is held weakly, but the pet and the good are held strongly, so both still exist
    // when the answer arrives. That does not mean the pet is still idle, which startTraining tests
    // again.
    server->checkLoginTime(
        [self = weak_from_this(), pet, shop, cb] {
            if (auto t = self.lock()) t->startTraining(pet, shop, cb);
        },
        TEXT_VERIFY);
}

void Town::startTraining(const std::shared_ptr<Pet>& pet, const std::shared_ptr<VTownShopPet>& shop,
                         const std::function<void(const std::shared_ptr<VTownShopPet>&)>& cb) {
    auto server = Global::server_data.ref();
    // The answer may come after the manor was left, or the pet sent elsewhere.
    if (!_town || !server || !pet || pet->out != 0) return;
    // Paid on the answer: test again, things may have changed meanwhile.
    if (!_checkItemPrice(*_town, shop->priceType(), shop->price(), false)) return;
    const int32_t now = server->getRemoteTime();
    // A start no clock could reach the end of would hold the pet for ever:
    // refused before anything is taken.
    if (!ServerData::clockInWindow(static_cast<double>(now))) {
        ServerData::refuseReply(GameNet::CMD_SERVER_DATA);
        return;
    }
    // This place is what marks the pet as being in training: getTrainPetState reports no training
    // without it, and exitTown frees only pets that have it.
    pet->out = kTownPetInSchool;
    _checkItemPrice(*_town, shop->priceType(), shop->price(), true);
    // Good, pet and start time are stored together; the end is not stored but worked out from the
    // start and the good's training time wherever it is needed.
    _town->setTraining(shop->id(), pet->id(), now);
    if (cb) cb(shop);
}

// Finds the good by the stored training id. An id that is no longer in the pet shop gives null,
// which getTrainPetState treats as no training.
std::shared_ptr<VTownShopPet> Town::trainingGood() const {
    if (!_town || _town->training_id.v() == 0) return nullptr;
    for (const auto& g : _town->pet_shop)
        if (g && g->id() == _town->training_id.v()) return g;
    return nullptr;
}

std::optional<int32_t> Town::trainEndSec() {
    // A state that is not null proves that _town is set, so the next line can use it unchecked.
    if (getTrainPetState().isNullish()) return std::nullopt;
    return rt::add32(_town->training_pet_time_sec.v(), CTown::getTrainTimeSec(_town->training_id.v()));
}

rt::Value Town::getTrainPetState() {
    if (!_town || _town->training_id.v() == 0 || _town->training_pet_id.v() == 0) return rt::Value(nullptr);
    auto vp = trainingGood();
    if (!vp) return rt::Value(nullptr);
    auto pet = PetsBag::getPetById(_town->training_pet_id.v());
    // If the pet is gone or has another place, the training is void and the saved pet id is
    // cleared. This getter can therefore write to the save.
    if (!pet || pet->out != kTownPetInSchool) {
        VTown::saveExt(CDbExt::TOWN_TRAIN_PETID, 0);
        return rt::Value(nullptr);
    }
    const int32_t end = rt::add32(_town->training_pet_time_sec.v(), CTown::getTrainTimeSec(_town->training_id.v()));
    // The caller gets the actions with the data: cb collects the training, qc offers the paid
    // finish and calls the given close function only once the payment went through.
    return rt::Value::object({{"pet", rt::Value(pet)},
                              {"skill", vp->skill()},
                              {"cb", rt::Handler::fn([self = weak_from_this()] {
                                   if (auto t = self.lock()) t->endTrainPet();
                               })},
                              {"qc", rt::Handler::fn([self = weak_from_this()](const rt::Value& close) {
                                   if (auto t = self.lock()) t->quickResult([close](const std::shared_ptr<VTownShopPet>&) {
                                       if (close.isFunction()) close.call({});
                                   });
                               })},
                              {"vp", rt::Value(vp)},
                              {"time", end}});
}

void Town::endTrainPet() {
    rt::Value state = getTrainPetState();
    if (state.isNullish()) return;
    auto vp = state["vp"].native<VTownShopPet>();
    auto pet = state["pet"].native<Pet>();
    if (!vp || !pet || vp->id() != _town->training_id.v()) return;
    // The skill conditions are tested again at collection, since the pet's skills and free slots
    // may have changed during the training.
    if (!_checkPetSkill(pet.get(), vp->reqSkill1(), vp->reqSkill1Lv())) return;
    if (!_checkPetSkill(pet.get(), vp->reqSkill2(), vp->reqSkill2Lv())) return;
    // A local test before the server is asked, with 15 seconds added: a training of 3600 seconds
    // needs 3615 to have passed. If it is too early the method returns without a message.
    if (!TimeHelp::compareTimeStampSec(_town->training_pet_time_sec.v(),
                                       rt::add32(CTown::getTrainTimeSec(vp->id()), COLLECT_MARGIN_SEC)))
        return;
    auto server = Global::server_data.ref();
    if (!server) return;
    server->checkLoginTime(
        [self = weak_from_this()] {
            if (auto t = self.lock()) t->finishTraining();
        },
        TEXT_VERIFY);
}

void Town::finishTraining() {
    auto server = Global::server_data.ref();
    if (!_town || !server) return;
    const int32_t now = server->getRemoteTime();
    if (!ServerData::clockInWindow(static_cast<double>(now))) {
        ServerData::refuseReply(GameNet::CMD_SERVER_DATA);
        return;
    }
    // The server's time decides here, without the margin. With a start of 1000 and a training time
    // of 3600, a server time of 4599 is refused and 4600 passes.
    if (rt::add32(_town->training_pet_time_sec.v(), CTown::getTrainTimeSec(_town->training_id.v())) > now) {
        Pop::pop(TEXT_LATER);
        return;
    }
    collectTraining(now);
}

void Town::collectTraining(int32_t now) {
    // The state is read afresh because this also runs after a server answer, when the training may
    // already have been collected. It must be read before the pet is freed, as it is null for a
    // pet not at the school.
    rt::Value state = getTrainPetState();
    if (state.isNullish()) return;
    auto vp = state["vp"].native<VTownShopPet>();
    auto pet = state["pet"].native<Pet>();
    if (!vp || !pet) return;
    pet->out = 0;
    const int32_t top = vp->skillLvl();
    const int32_t skill = vp->skill();
    // Rolls a level from 1 to top. With top 5, a random value of 0.5 gives 3.5 and so 3; only
    // values from 0.8 up give 5.
    int32_t lv = rt::toInt32(std::trunc(top * rt::random() + 1));
    // A roll below the top builds up experience for the skill. Once that reaches top squared, 25
    // for a top of 5, the level is raised to the top and the experience starts over. The pet is
    // stored after the reset, so the stored value is the one after it.
    if (lv < top) {
        if (!pet->skill_exp) pet->skill_exp = std::make_shared<VPetSkillExp>();
        pet->skill_exp->addExp(skill, top);
        if (pet->skill_exp->getSkillExp(skill) >= top * top) {
            lv = top;
            pet->skill_exp->resetSkillExp(skill);
        }
        if (GameDb::petDb.ref()) GameDb::petDb.ref()->updatePetExt(rt::Value(pet));
    }
    const int32_t b = ExtGlobal::getLowData("etownpet" + std::to_string(_town->tid.v()), 0);
    // A quarter of the manor's bonus is added and the fraction cut: level 3 with a bonus of 6
    // gives 4.5 and so 4, while a bonus of 3 adds nothing. It comes after the top-level test, so
    // the result may exceed top.
    lv = rt::toInt32(std::trunc(lv + b / 4.0));
    PetsSkill::inst().addNewSkill(pet, skill, lv);
    // Zero ids make getTrainPetState return null, so the same training cannot be collected twice.
    _town->setTraining(0, 0, now);
}

void Town::settleUnendingTraining() {
    // The save slots are read directly, so the usual case returns before getInst has to load the
    // manor.
    if (joinedId() == 0 || VTown::readExt(CDbExt::TOWN_TRAIN_ID) == 0 ||
        VTown::readExt(CDbExt::TOWN_TRAIN_PETID) == 0)
        return;
    const int32_t start = VTown::readExt(CDbExt::TOWN_TRAIN_PETTIME);
    const double device = ServerData::deviceNowSec();
    // A start in the past, however long ago, ends in the usual way.
    if (start <= device + ServerData::CLOCK_BOUND_S) return;
    Town& town = getInst();
    if (!town._town || town.getTrainPetState().isNullish()) return;
    rt::recordHandledNote("manor training", "the stored start " + std::to_string(start) +
                                                " lies beyond any server clock; the training ends now");
    town.collectTraining(rt::toInt32(std::trunc(device)));
}

void Town::quickResult(std::function<void(const std::shared_ptr<VTownShopPet>&)> cb) {
    rt::Value state = getTrainPetState();
    if (state.isNullish()) return;
    auto vp = state["vp"].native<VTownShopPet>();
    if (!vp || vp->id() != _town->training_id.v()) return;
    // The paid finish is refused in the last 20 seconds and after the end: for a training of 3600
    // seconds, from 3580 on.
    if (TimeHelp::compareTimeStampSec(_town->training_pet_time_sec.v(),
                                      CTown::getTrainTimeSec(vp->id()) - QUICK_MARGIN_SEC)) {
        Pop::pop(TEXT_NO_QUICK);
        return;
    }
    GameUi::showAlert(TEXT_QUICK_ASK, [self = weak_from_this(), vp, cb] {
        RShopLogic::getInst().buyDynamic(
            [self, vp, cb] {
                auto me = self.lock();
                if (!me) return;
                // The lambda has no this, so the local name stands for the member of the locked
                // instance, which me keeps alive.
                auto& _town = me->_town;
                if (!_town || _town->training_id.v() != vp->id()) return;
                // The payment moves the start back instead of collecting: at 10000 with a training
                // time of 3600 the start becomes 6398, so the end lies 2 seconds in the past. The
                // pet still has to be collected through endTrainPet, whose own margin applies.
                const int32_t t = rt::toInt32(
                    std::trunc(TimeHelp::now() / 1000 - CTown::getTrainTimeSec(vp->id()) - 2));
                _town->setTraining(_town->training_id.v(), _town->training_pet_id.v(), t);
                if (cb) cb(vp);
            },
            RShopLogic::PET_LEARN);
    });
}

// ---- tasks -------------------------------------------------------------------

void Town::startTask(int32_t id) {
    if (!_town || _town->taskid.v() != 0) return;
    // The task id is also the manor level it needs: task 5 asks for level 5. A running task is not
    // replaced; it must be stopped or ended first.
    if (_town->lvl() < id) {
        Pop::pop(TEXT_TASK_LVL);
        return;
    }
    _town->setTask(id, townNowSec());
    Pop::pop(TEXT_TASK_STARTED);
}

void Town::stopTask() {
    if (!_town || _town->taskid.v() == 0) return;
    // Only the id is cleared. The old start time may stay, because the methods that read it first
    // test for an id of 0.
    _town->taskid.v(0);
    VTown::saveExt(CDbExt::TOWN_TASKID, 0);
}

void Town::endTownTask() {
    if (!_town) return;
    const int32_t id = _town->taskid.v();
    if (id == 0 || id > _town->lvl()) return;
    if (!TimeHelp::compareTimeStampSec(_town->tasktime.v(), CTown::getTaskMinTime(id))) return;
    // The reward comes before the stop: addExp is given no task id, so it is called while the
    // record still names the task.
    _town->addExp();
    stopTask();
}

int32_t Town::getTaskTimeLeftSec() {
    if (!_town) return -1;
    const int32_t id = _town->taskid.v();
    if (id == 0 || id > _town->lvl()) return -1;
    // Counts down to the task's maximum time, while endTownTask already accepts the minimum. A
    // start of 1000, a maximum of 600 and a clock at 1250 leave 350; past the maximum the result
    // turns negative.
    return rt::toInt32(std::trunc(_town->tasktime.v() + CTown::getTaskMaxTime(id) - TimeHelp::now() / 1000));
}

void Town::levelupAutoTask(int32_t tid, std::function<void()> cb) {
    if (!_town || tid == 0) return;
    const int32_t cur = _town->getAutoTaskLvl(tid);
    if (cur >= CTown::getAutoTaskMaxLvl()) {
        Pop::pop(VTown::TEXT_MAX_LVL);
        return;
    }
    // Only tasks strictly below the manor's level can be automated: at level 5, tasks up to 4.
    if (tid >= _town->lvl()) {
        Pop::pop(TEXT_AUTO_BELOW);
        return;
    }
    const int32_t species = _town->taskpet_midO ? _town->taskpet_midO->v() : 0;
    const int32_t minLvl = CTown::getAutoTaskCostPetLvl(tid);
    rt::Value arr = rt::Value::array();
    // Offers only idle pets of type 0, of the manor's task species and at or above the level this
    // task asks for. raiseAuto repeats these conditions on the chosen ones.
    for (const auto& p : PetsBag::pets.ref())
        if (p && p->type == 0 && p->out == 0 && p->mid() == species && p->lvl() >= minLvl) arr.push(rt::Value(p));
    const int32_t need = CTown::getUpgradeTaskPetCount(cur);
    if (static_cast<int32_t>(arr.length()) < need) {
        Pop::pop("需要:" + std::to_string(need) + "只" +
                 (_town->taskpet_midO ? CMst::getName2(*_town->taskpet_midO) : std::string()));
        return;
    }
    auto onPick = rt::Handler::fn([self = weak_from_this(), tid, cb](const rt::Value& chosen) {
        auto t = self.lock();
        if (t && t->raiseAuto(tid, chosen) && cb) cb();
    });
    GameUi::showPop(PopIds::PET_SELECT, rt::Value::object({{"cb", onPick}, {"cnt", need}, {"arr", arr}}));
}

bool Town::raiseAuto(int32_t tid, const rt::Value& chosen) {
    if (!_town) return false;
    // The number is worked out again from the present level, which may have risen since the
    // selection was opened.
    const int32_t need = CTown::getUpgradeTaskPetCount(_town->getAutoTaskLvl(tid));
    if (_town->getAutoTaskLvl(tid) >= CTown::getAutoTaskMaxLvl()) return false;
    std::vector<std::shared_ptr<Pet>> pets;
    // The selection may hand back a single pet or an array; both end up in one list, and array
    // entries that are not pets are skipped.
    if (auto one = chosen.native<Pet>()) {
        pets.push_back(one);
    } else if (chosen.isArray()) {
        for (size_t i = 0; i < chosen.length(); ++i)
            if (auto p = chosen[i].native<Pet>()) pets.push_back(p);
    }
    if (static_cast<int32_t>(pets.size()) < need) {
        Pop::pop(TEXT_TOO_FEW);
        return false;
    }
    // Every pet is checked before any is given up: a failed check loses none.
    const int32_t species = _town->taskpet_midO ? _town->taskpet_midO->v() : 0;
    const int32_t minLvl = CTown::getAutoTaskCostPetLvl(tid);
    // The last condition makes sure the pet is still in the bag, since it may have gone while the
    // selection was open.
    for (const auto& p : pets)
        if (p->lvl() < minLvl || p->type != 0 || p->out != 0 || p->mid() != species || !PetsBag::getPetById(p->id()))
            return false;
    for (const auto& p : pets)
        if (!PetsBag::removePet(p, true)) return false;
    _town->upgradeAutoLevel(tid);
    Pop::pop("当前庄园任务自动执行效率 +" +
             std::to_string(CTown::getAutoTaskScale(CTown::getTaskExp(tid), 1)));
    return true;
}

int32_t Town::getTownId() const { return _town ? _town->tid.v() : 0; }

void Town::addExpByItem(int32_t tid) {
    // Experience from an item counts only for the manor it names; with another manor or none
    // joined, nothing happens.
    if (_town && _town->tid.v() == tid) _town->addExpFromItem();
}

}  // namespace tw
