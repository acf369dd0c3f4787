/*
 * Runs the training of one pet by a drawn trainer, from the draw through the countdown to the
 * skill taught, and keeps it in the save. getRandNpcList fills the trainer list, startTrain sets
 * pet, trainer and start tick, checkResult settles once the time reads below zero, and restPet
 * ends it. The remaining time is not counted down but derived from the start tick, so advert
 * clicks and the diamond finish simply move that tick back. writeTraining stores the state as one
 * record, which restoreTraining checks and takes up again. Trainer levels and experience are saved
 * apart from it.
 */
#include "mod/pet/PetRiderTrain.h"

#include <algorithm>
#include <cmath>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "db/SaveEnv.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CColor.h"
#include "mod/conf/CDrop.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CPet.h"
#include "mod/conf/CPetRiderTrainer.h"
#include "mod/conf/CSkill.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/petskill/PetsSkill.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/rshop/RShopLogic.h"
#include "mod/skill/CSkillDes.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "rt/core/Uncaught.h"
#include "utl/ArrayUtl.h"
#include "utl/DropRand.h"
#include "utl/StringUtlMine.h"
#include "utl/TimeHelp.h"

namespace tw {

namespace {

// Held by shared pointer so that quickResult can keep a weak reference while a purchase is
// pending.
rt::PerSave<std::shared_ptr<PetRiderTrain>> g_rider_inst;

// Null for an id without a row. Ids from the save or from callers go through here before use, as 0
// stands for no trainer.
const CPetRiderTrainer::Row* riderRow(int32_t id) {
    const auto& d = CPetRiderTrainer::data();
    auto it = d.find(id);
    return it == d.end() ? nullptr : &it->second;
}

// The saved object {trainer id: value} read into a map, entry by entry.
std::map<int32_t, int32_t> riderReadMap(int32_t key) {
    std::map<int32_t, int32_t> out;
    if (!GameDb::ext_obj) return out;
    const rt::Value v = GameDb::ext_obj->getTempExtVal(key);
    if (!v.isObject()) return out;
    for (const std::string& k : v.asObject()->keys())
        if (auto entry = PetRiderTrain::savedEntry(k, v[k])) out[entry->first] = entry->second;
    return out;
}

// Replaces the whole stored object. Ids become decimal text keys, the form savedEntry reads back.
void riderWriteMap(int32_t key, const std::map<int32_t, int32_t>& m) {
    if (!GameDb::ext_obj) return;
    rt::Value o = rt::Value::object();
    for (const auto& [id, n] : m) o.set(std::to_string(id), rt::Value(n));
    GameDb::ext_obj->updateObj(key, o);
}

// Accepts only a finite number without a fraction inside lo to hi, so a later toInt32 on the same
// value loses nothing.
bool riderWhole(const rt::Value& v, double lo, double hi) {
    if (!v.isNumber()) return false;
    const double d = v.toNumber();
    return std::isfinite(d) && d == std::trunc(d) && d >= lo && d <= hi;
}

// Why the saved training cannot be taken as it stands, or null: every
// field as writeTraining writes it, and a pet of this save.
const char* riderUnreadable(const rt::Value& rec) {
    constexpr double kInt = 2147483647;
    if (!rec.isObject()) return "it is not a record";
    const rt::Value& list = rec["list"];
    // Four is the number of draws getRandNpcList makes, so a longer list was not written by
    // writeTraining.
    if (!list.isArray() || list.length() > 4) return "its trainer list cannot be read";
    for (size_t i = 0; i < list.length(); ++i)
        if (!riderWhole(list[i], 0, kInt) || !riderRow(list[i].toInt32())) return "its trainer list cannot be read";
    for (const char* k : {"bonus", "pet", "skill", "lvl"})
        if (!riderWhole(rec[k], 0, kInt)) return "a field cannot be read";
    // The remaining time may be negative: a training that is over but was not yet rested is saved
    // with a value below zero.
    if (!riderWhole(rec["left"], -kInt - 1, kInt) || !riderWhole(rec["luck"], 0, 1) || !riderWhole(rec["done"], 0, 1))
        return "a field cannot be read";
    // Converted before its range is tested, but the value counts only after riderWhole has passed,
    // because the || stops at the first failure.
    const int32_t npc = rec["npc"].toInt32();
    if (!riderWhole(rec["npc"], 0, kInt) || (npc != 0 && !riderRow(npc))) return "its trainer cannot be read";
    const int32_t pet = rec["pet"].toInt32();
    // Pet 0 is the normal record between trainings and passes.
    if (pet != 0 && !PetsBag::getPetById(pet)) return "it names a pet this save does not have";
    return nullptr;
}

std::string riderFill(std::string text, const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string key = "{" + std::to_string(i) + "}";
        // The search goes on behind the inserted text, so an argument containing its own
        // placeholder cannot loop forever.
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + args[i].size()))
            text.replace(at, key.size(), args[i]);
    }
    return text;
}

}  // namespace

int32_t PetRiderTrain::recordId() { return CDbExt::PET_RIDER_TRAINING; }

// Ids must be whole and at least 1, while a value is cut to a whole number: "12" with 3.7 gives
// {12, 3}. A key such as "0" or "1.5", or a value that is null or negative, yields nothing, and
// the caller drops that entry alone.
std::optional<std::pair<int32_t, int32_t>> PetRiderTrain::savedEntry(const std::string& key, const rt::Value& value) {
    constexpr double kInt = 2147483647;
    const double id = key.empty() ? std::nan("") : rt::stringToNumber(key);
    if (!std::isfinite(id) || id != std::trunc(id) || id < 1 || id > kInt) return std::nullopt;
    const double n = value.isNullish() ? std::nan("") : std::trunc(value.toNumber());
    if (!std::isfinite(n) || n < 0 || n > kInt) return std::nullopt;
    return std::make_pair(static_cast<int32_t>(id), static_cast<int32_t>(n));
}

PetRiderTrain& PetRiderTrain::getInst() {
    if (!g_rider_inst.ref()) {
        g_rider_inst = std::make_shared<PetRiderTrain>();
        // Runs after the instance is stored, so code reached from the restore that calls getInst
        // finds this object instead of building a second one.
        g_rider_inst.ref()->restoreTraining();
    }
    return *g_rider_inst.ref();
}

// Unlike getInst this creates nothing: it is null until getInst has run for the save.
std::shared_ptr<PetRiderTrain> PetRiderTrain::current() { return g_rider_inst.ref(); }

PetRiderTrain::PetRiderTrain() {
    for (auto [id, lvl] : riderReadMap(CDbExt::PET_RIDER_TRAINER)) {
        const CPetRiderTrainer::Row* row = riderRow(id);
        // A saved level above the row's cap is lowered in memory only: 8 with a cap of 5 counts as
        // 5, also in _sum_lvl. An id without a row keeps its level.
        if (row && lvl > row->maxLvl) lvl = row->maxLvl;
        _npc_data[id] = lvl;
        _sum_lvl += lvl;
    }
    _exp_data = riderReadMap(CDbExt::PET_RIDER_TRAINER_EXP);
    // Both advert events share one handler, which tells them apart by type. The destructor must
    // remove both, since the handler points at this object.
    GameEventCenter::inst().addEventListener(VGameEvent::EVENT_ADS_CLICK, rt::Handler(this, &PetRiderTrain::onClickAds));
    GameEventCenter::inst().addEventListener(VGameEvent::EVENT_ADS_VIDEO, rt::Handler(this, &PetRiderTrain::onClickAds));
    _listening = true;
}

PetRiderTrain::~PetRiderTrain() {
    if (!_listening) return;
    GameEventCenter::inst().removeEventListener(VGameEvent::EVENT_ADS_CLICK,
                                                rt::Handler(this, &PetRiderTrain::onClickAds));
    GameEventCenter::inst().removeEventListener(VGameEvent::EVENT_ADS_VIDEO,
                                                rt::Handler(this, &PetRiderTrain::onClickAds));
}

// ---- the saved training ----------------------------------------------------------

void PetRiderTrain::writeTraining() {
    if (!GameDb::ext_obj) return;
    rt::ValueArray list;
    for (int32_t id : _npc_list) list.push_back(rt::Value(id));
    // Uses the raw time on purpose: trainingTime itself calls this method when the time has moved,
    // and the two would call each other without end.
    const int32_t left = _training_pet ? trainingTimeRaw() : 0;
    _recorded_left = left;
    GameDb::ext_obj->updateObj(
        CDbExt::PET_RIDER_TRAINING,
        rt::Value::object({{"list", rt::Value::array(std::move(list))},
                           {"bonus", rt::Value(_npc_fail_bonus)},
                           {"pet", rt::Value(_training_pet ? _training_pet->id() : 0)},
                           {"npc", rt::Value(_training_npc_id)},
                           {"left", rt::Value(left)},
                           {"luck", rt::Value(_diamond_luck)},
                           {"done", rt::Value(_settled ? 1 : 0)},
                           {"skill", rt::Value(_result_skill_id)},
                           {"lvl", rt::Value(_result_skill_lvl)}}));
}

// Rounds up to whole ticks, so a restart may cost part of a tick but never adds time. If a tick
// were 10 seconds and 25 had passed, 3 ticks would count as gone.
void PetRiderTrain::setStartFromLeft(int32_t left) {
    // The start tick at which the remaining time reads at most `left`.
    const int32_t ticks = static_cast<int32_t>(std::ceil((TRAIN_TIME - static_cast<double>(left)) / TICK_SEC));
    _training_time_start = TimeHelp::getTick() - ticks;
    _time_reset = false;
}

void PetRiderTrain::restoreTraining() {
    rt::Value rec = GameDb::ext_obj ? GameDb::ext_obj->getTempExtVal(CDbExt::PET_RIDER_TRAINING) : rt::Value();
    // A record that cannot be taken as it stands is left in the save and
    // skipped, as a save without one is: the pet it trained goes back to
    // rest below. The crash log says so.
    if (!rec.isNullish()) {
        if (const char* why = riderUnreadable(rec)) {
            const int32_t slot = SaveEnv::usingIndex ? SaveEnv::usingIndex() : 1;
            rt::recordHandledNote("save slot " + std::to_string(slot),
                                  "the rider training record skipped: " + std::string(why));
            rec = rt::Value();
        }
    }
    std::shared_ptr<Pet> pet;
    if (rec.isObject()) {
        const rt::Value& list = rec["list"];
        for (size_t i = 0; i < list.length(); ++i)
            if (riderRow(list[i].toInt32())) _npc_list.push_back(list[i].toInt32());
        _npc_fail_bonus = std::max(0, rec["bonus"].toInt32());
        pet = PetsBag::getPetById(rec["pet"].toInt32());
        // The list and the bonus are taken even without a running training. The training itself
        // resumes only if the pet still stands in the training place and the trainer has a row.
        if (pet && static_cast<int32_t>(pet->out) == CPet::PET_TRAINING && riderRow(rec["npc"].toInt32())) {
            _training_pet = pet;
            _training_npc_id = rec["npc"].toInt32();
            _diamond_luck = rec["luck"].toInt32() != 0 ? 1 : 0;
            _settled = rec["done"].toInt32() != 0;
            _result_skill_id = rec["skill"].toInt32();
            _result_skill_lvl = rec["lvl"].toInt32();
            setStartFromLeft(std::min(rec["left"].toInt32(), TRAIN_TIME));
            // Keeps the saved number, not the recomputed one, so the next trainingTime call writes
            // the record if the two differ.
            _recorded_left = rec["left"].toInt32();
        } else {
            // Cleared so that the loop below does not spare this pet: one left in the training
            // place with trainer 0 in the record must go back to rest too.
            pet = nullptr;
        }
    }
    // A pet left in the training place without a training goes back to rest
    // (nothing else would ever take it out).
    for (const auto& p : PetsBag::pets.ref()) {
        if (p && p != pet && static_cast<int32_t>(p->out) == CPet::PET_TRAINING && Global::player.ref())
            Global::player->changePetState(p, 0);
    }
    // Over already (a diamond finish, or its time ran out before the quit):
    // settled now.
    if (_training_pet && !_settled && trainingTimeRaw() < 0) checkResult();
}

// ---- draws -----------------------------------------------------------------------

void PetRiderTrain::getRandNpcList(int32_t type, const std::function<void()>& cb) {
    const ItemObject* item = nullptr;
    const int32_t* table = nullptr;
    size_t tableSize = 0;
    int32_t step = 0;
    switch (type) {
        case 1:
            item = CItem::ITEM_PET_TRAIN1;
            table = CDrop::PET_RIDER_NPC1;
            tableSize = std::size(CDrop::PET_RIDER_NPC1);
            step = 1;
            break;
        case 2:
            item = CItem::ITEM_PET_TRAIN2;
            table = CDrop::PET_RIDER_NPC2;
            tableSize = std::size(CDrop::PET_RIDER_NPC2);
            // Gives 3 to 6, as the fraction is cut off; the third type below gives 30 to 59.
            step = rt::toInt32(4 * rt::random() + 3);
            break;
        case 3:
            item = CItem::ITEM_PET_TRAIN3;
            table = CDrop::PET_RIDER_NPC3;
            tableSize = std::size(CDrop::PET_RIDER_NPC3);
            step = rt::toInt32(30 + 30 * rt::random());
            break;
        default:
            return;
    }
    // Tested before anything changes, so a failed check leaves the old list and bonus as they
    // were.
    if (!Material::checkComsumable(item, 1)) return;
    _npc_list.clear();
    // The bonus counts by its square root, up to 30, which is reached at a bonus of 900.
    const int32_t t = std::min(30, rt::toInt32(std::sqrt(static_cast<double>(std::max(0, _npc_fail_bonus)))));
    for (int i = 0; i < 4; ++i) {
        // Each point of t lifts the lowest roll by 10 and the upper end by 1. With bonus 0 the
        // roll is 0 to 999, with bonus 100 (t = 10) 100 to 1009, and at the limit 300 to 1029.
        const int32_t roll = rt::toInt32(10 * t + (1000 - 9 * t) * rt::random());
        const int32_t quality = DropRand::getRand(roll, std::span<const int32_t>(table, tableSize));
        // The draws are independent, so the same trainer can appear twice, and a quality without
        // trainers leaves the list shorter than four.
        if (const int32_t* id = ArrayUtl::getRandValue(CPetRiderTrainer::getColorList(quality)))
            _npc_list.push_back(*id);
    }
    // When no draw found a trainer, the first one of colour 1 steps in, so the player still has a
    // choice if that colour has any.
    if (_npc_list.empty()) {
        const auto* first = CPetRiderTrainer::getColorList(1);
        if (first && !first->empty()) _npc_list.push_back(first->front());
    }
    // Grows with each draw until startTrain sets it back to 0, so repeated draws without a
    // training raise the later rolls.
    _npc_fail_bonus += step;
    writeTraining();
    if (cb) cb();
}

// ---- training --------------------------------------------------------------------

void PetRiderTrain::startTrain(int32_t npcId, const std::shared_ptr<Pet>& pet) {
    const CPetRiderTrainer::Row* row = riderRow(npcId);
    if (!pet || !row) return;
    if (static_cast<int32_t>(pet->out) != 0) {
        Pop::pop(TEXT_NOT_RESTING);
        return;
    }
    // A trainer of this type raises a skill the pet already has, so it needs a candidate up to its
    // level cap. The others teach a new skill and need a free slot. Both tests come before any
    // state changes.
    if (getNpcType(npcId) == CPetRiderTrainer::TYPE_RAND_UP) {
        auto arr = PetsSkill::inst().getSkillTypeArray(pet.get(), row->skill, row->maxLvl);
        if (!arr || arr->empty()) {
            Pop::pop(TEXT_NO_SKILL_TO_RAISE);
            return;
        }
    } else if (PetsSkill::inst().getPetSkillCount(pet.get()) >= PetsSkill::getPetSkillMaxCount(pet.get())) {
        Pop::pop(TEXT_NO_SLOT);
        return;
    }
    _npc_fail_bonus = 0;
    pet->out = CPet::PET_TRAINING;
    _training_pet = pet;
    _training_npc_id = npcId;
    _training_time_start = TimeHelp::getTick();
    _time_reset = false;
    // The settled mark and the old result must go before the record is written, or checkResult
    // would take the new training as already paid out.
    _settled = false;
    _result_skill_id = 0;
    _result_skill_lvl = 0;
    writeTraining();
    Pop::pop(TEXT_STARTED);
}

// Not clamped: it falls below zero once the time is over, and checkResult waits for exactly that.
// After a reset it reads 0, which does not count as over.
int32_t PetRiderTrain::trainingTimeRaw() const {
    if (_time_reset) return 0;
    return rt::toInt32(TRAIN_TIME - TICK_SEC * static_cast<double>(TimeHelp::getTick() - _training_time_start));
}

// Reading the time can write the save. Code that must not write uses trainingTimeRaw.
int32_t PetRiderTrain::trainingTime() {
    const int32_t left = trainingTimeRaw();
    // The remaining time goes into the save as it moves (one write per tick
    // at most), so a restart goes on from about where the game stopped.
    if (_training_pet && !_settled && left != _recorded_left) writeTraining();
    return left;
}

void PetRiderTrain::onClickAds(rt::Event& e) {
    const int32_t rem = trainingTime();
    // The last 100 are not shortened by adverts, which also keeps the formula below from
    // lengthening a nearly finished training.
    if (rem <= 100) return;
    const double x = e.type() == VGameEvent::EVENT_ADS_VIDEO ? 0.5 : 0.65;
    // Shrinks the part above 100, to about half for a video. With 1000 left a video gives 100 +
    // 920 * 0.5 - 20 = 540.
    const int32_t w = rt::toInt32(100 + (rem - 100 + 20) * x - 20);
    _training_time_start = rt::toInt32(TimeHelp::getTick() - TRAIN_TIME / 10.0 - 1 + w / 10.0);
    if (_training_pet) writeTraining();
}

void PetRiderTrain::quickResult(const std::function<void()>& cb) {
    const int32_t rem = trainingTime();
    if (rem <= 30) {
        GameUi::showAlert(TEXT_ALMOST, nullptr);
        return;
    }
    // The purchase may answer after the instance is gone. The weak reference neither keeps the old
    // object alive nor lets the callback touch a dead one.
    std::weak_ptr<PetRiderTrain> weak = g_rider_inst.ref();
    GameUi::showAlert(TEXT_DIAMONDS, [weak, cb] {
        RShopLogic::getInst().buyDynamic(
            [weak, cb] {
                auto self = weak.lock();
                if (!self) return;
                self->_diamond_luck = 1;
                // Goes one tick past the full duration, because checkResult settles only below
                // zero. The result itself is left to checkResult.
                self->_training_time_start = rt::toInt32(TimeHelp::getTick() - TRAIN_TIME / 10.0 - 1);
                // Paid for: kept at once, whatever happens next.
                self->writeTraining();
                if (cb) cb();
            },
            DIAMOND_GOOD);
    });
}

void PetRiderTrain::checkResult() {
    // Without a pet, or with one that has left the training place, the training is dropped without
    // a result and the empty state is saved.
    if (!_training_pet || static_cast<int32_t>(_training_pet->out) != CPet::PET_TRAINING) {
        _training_time_start = -1;
        _time_reset = true;
        _training_pet = nullptr;
        _training_npc_id = 0;
        _settled = false;
        writeTraining();
        return;
    }
    // One result per training: a second call (a restart, a screen that
    // polls again) teaches nothing more.
    if (_settled) return;
    if (trainingTimeRaw() >= 0) return;
    const CPetRiderTrainer::Row* row = riderRow(_training_npc_id);
    if (!row) return;
    const int32_t skill = row->skill;
    // A skill id that does not pass leaves the training unsettled, with nothing taught.
    if (!VSkillData::checkSkillId(skill)) return;
    _result_skill_id = skill;
    const int32_t L = getNpcLlvl(_training_npc_id);
    const bool fav = std::find(row->favPet.begin(), row->favPet.end(), _training_pet->mid()) != row->favPet.end();
    // Set before the skill is taught, so a call that comes back here meanwhile stops at the check
    // above.
    _settled = true;
    if (getNpcType(_training_npc_id) == CPetRiderTrainer::TYPE_RAND_UP) {
        _result_skill_lvl = PetsSkill::inst().randLevelUpSkill(_training_pet, skill, L);
        writeTraining();
        // A trainer gains experience only from a pet it favours, and only while its level is below
        // the row's cap.
        if (fav && getNpcMaxLvl(_training_npc_id) > L) save(true);
    } else {
        const int32_t X = L + (fav ? 1 : 0);
        const double r = rt::random();
        // Below 4 the level is spread from the bottom: X = 3 gives 0, 1 or 2, and the 0 is lifted
        // to 1 below. From 4 on it falls within the four levels under X: X = 6 gives 2 to 5, and 6
        // only if r is exactly 0.
        int32_t lvl = X < 4 ? rt::toInt32(X * r) : rt::toInt32(X - 4 * r);
        lvl = std::max(lvl, 1);
        _result_skill_lvl = lvl;
        PetsSkill::inst().addNewSkill(_training_pet, skill, lvl);
        writeTraining();
        // A taught level that reaches the trainer's own earns the fixed gain, a lower one the
        // random gain.
        if (fav && getNpcMaxLvl(_training_npc_id) > L) save(lvl >= L);
    }
}

// Adds experience to the current trainer: 3 when flag is set, otherwise 1 to 4, and one more after
// a diamond finish. checkResult decides whether it is called at all.
void PetRiderTrain::save(bool flag) {
    if (_training_npc_id == 0) return;
    _npc_data.try_emplace(_training_npc_id, 0);
    int32_t& exp = _exp_data.try_emplace(_training_npc_id, 0).first->second;
    const double gain = (flag ? 3 : 1 + 4 * rt::random()) + _diamond_luck;
    exp = std::max(0, exp + rt::toInt32(gain));
    // The next level costs twice the present one, and the surplus is dropped: at level 3, 5 + 3 =
    // 8 reaches 6, so the level becomes 4 and the experience 0. At level 0 the first gain is
    // enough.
    if (exp >= 2 * _npc_data[_training_npc_id]) {
        exp = 0;
        saveNpcData();
    }
    saveNpcExp();
}

void PetRiderTrain::saveNpcData() {
    int32_t& lvl = _npc_data[_training_npc_id];
    // At the top level nothing is raised or written. Otherwise _sum_lvl must move along with the
    // level, as it is summed up only in the constructor.
    if (lvl >= MAX_NPC_LVL) return;
    ++lvl;
    ++_sum_lvl;
    riderWriteMap(CDbExt::PET_RIDER_TRAINER, _npc_data);
}

void PetRiderTrain::saveNpcExp() { riderWriteMap(CDbExt::PET_RIDER_TRAINER_EXP, _exp_data); }

void PetRiderTrain::restPet() {
    if (!_training_pet) return;
    // Needs the pet, so it runs before the pointer is cleared. The record is written last and then
    // names pet 0, so a restart does not resume this training.
    if (Global::player.ref()) Global::player->changePetState(_training_pet, 0);
    _training_pet = nullptr;
    _npc_list.clear();
    _result_skill_lvl = 0;
    _result_skill_id = 0;
    _diamond_luck = 0;
    _settled = false;
    writeTraining();
}

std::string PetRiderTrain::getResultString() const {
    // Skill 0 means that no result has been recorded, since startTrain and restPet both reset it.
    if (_result_skill_id != 0)
        return "学会了 : " + CSkill::getName(_result_skill_id) + " Lv." + std::to_string(_result_skill_lvl);
    return TEXT_NOTHING;
}

// ---- trainers --------------------------------------------------------------------

std::string PetRiderTrain::getNpcName(int32_t id) const {
    const CPetRiderTrainer::Row* row = riderRow(id);
    if (id == 0 || !row) return "---";
    return CColor::getColorText(row->name, std::min(row->color, 6));
}

std::string PetRiderTrain::getNpcDes(int32_t id) const {
    const CPetRiderTrainer::Row* row = riderRow(id);
    if (id == 0 || !row) return "---";
    // Shows two neighbouring levels, at least 1 and 2: trainer levels 0 to 2 give A = 1 and B = 2,
    // level 5 gives 4 and 5. The raising type names B in the first line as well.
    const int32_t A = std::max(getNpcLlvl(id) - 1, 1);
    const int32_t B = A + 1;
    const std::string name = CSkill::getName(row->skill);
    const std::string liked =
        StringUtlMine::joinArr<int32_t>(&row->favPet, [](const int32_t& mid) { return CMst::getName(mid); })
            .value_or("");
    const std::string nameB = name + "Lv." + std::to_string(B);
    return riderFill(
        "宠物有概率领悟<font color='#00dd00'> {0}</font>\n<b><font color='#00dd00'>{1}</font></b>概率领悟<font "
        "color='#00dd00'> {2}</font>\n\n\n<b>{3}说明:\n</b><font size='18'>{4}</font>",
        {name + "Lv." + std::to_string(row->type == CPetRiderTrainer::TYPE_RAND_UP ? B : A), liked, nameB, nameB,
         CSkillDes::getSkillDes(row->skill, B).value_or("")});
}

int32_t PetRiderTrain::getNpcType(int32_t id) const {
    const CPetRiderTrainer::Row* row = riderRow(id);
    return row ? row->type : 0;
}

int32_t PetRiderTrain::getNpcMaxLvl(int32_t id) const {
    const CPetRiderTrainer::Row* row = riderRow(id);
    return row ? row->maxLvl : 0;
}

int32_t PetRiderTrain::getNpcReqLvl(int32_t id) const {
    const CPetRiderTrainer::Row* row = riderRow(id);
    return row ? row->reqLvl : 0;
}

// A trainer without an entry has level 0. The limit applies to the answer, not to the stored
// value.
int32_t PetRiderTrain::getNpcLlvl(int32_t id) const {
    auto it = _npc_data.find(id);
    return it == _npc_data.end() ? 0 : std::min(it->second, MAX_NPC_LVL);
}

int32_t PetRiderTrain::getNpcExp(int32_t id) const {
    auto it = _exp_data.find(id);
    return it == _exp_data.end() ? 0 : it->second;
}

// Limits only the number handed out; the stored bonus can go on growing.
int32_t PetRiderTrain::getNpcFailBonus() const { return std::min(_npc_fail_bonus, 1000); }

// Counts from 1. An index outside the list gives 0, which getNpcName and getNpcDes turn into
// "---".
int32_t PetRiderTrain::getNpcByIndex(int32_t i) const {
    if (i < 1 || static_cast<size_t>(i) > _npc_list.size()) return 0;
    return _npc_list[static_cast<size_t>(i - 1)];
}

}  // namespace tw
