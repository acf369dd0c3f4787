// Rider training: one pet at a time learns a trainer's skill (or raises a
// copy it has) in about ten minutes of running game. A paid draw (one shell
// item) offers four trainers; the better ones need the affinity (the sum of
// all trainer levels). Advertisement rewards shorten the wait, 10 diamonds
// end it. Trainers gain experience and levels from liked species.
//
// The time counts the game clock's 10-second ticks, so only running game
// time counts. The training itself (drawn list, draw bonus, pet, trainer,
// remaining time, diamond mark, result) is kept in the save, so a paid draw
// or diamond finish survives a restart; at load a training whose time is
// over is settled, one that still runs goes on from its last recorded
// remaining time, and a pet left in the training place without a training
// goes back to rest.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rt/core/Event.h"
#include "rt/core/SaveState.h"

namespace tw {

class Pet;

class PetRiderTrain {
public:
    static constexpr int32_t MAX_NPC_LVL = 10;
    static constexpr int32_t TRAIN_TIME = 601;
    static constexpr int32_t TICK_SEC = 10;
    static constexpr int32_t DIAMOND_GOOD = 9;

    static constexpr const char* TEXT_NOT_RESTING = "休息的宠物才能训练";
    static constexpr const char* TEXT_NO_SKILL_TO_RAISE = "该宠物没有技能可以升级";
    static constexpr const char* TEXT_NO_SLOT = "宠物没有空余技能栏位";
    static constexpr const char* TEXT_STARTED = "去活力屋看广告有概率减少训练时间";
    static constexpr const char* TEXT_ALMOST = "只剩下不到1分钟就可以结算了, 喝口水休息一下吧";
    static constexpr const char* TEXT_DIAMONDS = "10钻石消除冷却";
    static constexpr const char* TEXT_NOTHING = "什么也没学会";

    PetRiderTrain();
    ~PetRiderTrain();
    PetRiderTrain(const PetRiderTrain&) = delete;
    PetRiderTrain& operator=(const PetRiderTrain&) = delete;

    // The open save's training, made (and its saved state restored) on first
    // use; the load sequence makes it once the pets are loaded.
    static PetRiderTrain& getInst();
    // The open save's training when made; null before.
    static std::shared_ptr<PetRiderTrain> current();

    // Paid draw of four trainers with shell kind 1..3; cb after the draw.
    void getRandNpcList(int32_t type, const std::function<void()>& cb);
    void startTrain(int32_t npcId, const std::shared_ptr<Pet>& pet);
    // Remaining seconds; 0 after a reset, below 0 once over.
    int32_t trainingTime();
    void onClickAds(rt::Event& e);
    // Offers the 10-diamond finish; cb after the purchase.
    void quickResult(const std::function<void()>& cb);
    // Applies the result once the time is over (once per training).
    void checkResult();
    void restPet();
    void save(bool flag);
    std::string getResultString() const;

    std::string getNpcName(int32_t id) const;
    std::string getNpcDes(int32_t id) const;
    int32_t getNpcType(int32_t id) const;
    int32_t getNpcMaxLvl(int32_t id) const;
    int32_t getNpcReqLvl(int32_t id) const;
    int32_t getNpcLlvl(int32_t id) const;
    int32_t getNpcExp(int32_t id) const;
    int32_t getNpcFailBonus() const;
    const std::vector<int32_t>& getNpcList() const { return _npc_list; }
    int32_t getNpcByIndex(int32_t i) const;

    int32_t sum_lvl() const { return _sum_lvl; }
    std::shared_ptr<Pet> trainingPet() const { return _training_pet; }
    int32_t training_npc_id() const { return _training_npc_id; }
    // True once the running training's result was applied.
    bool settled() const { return _settled; }
    int32_t result_skill_id() const { return _result_skill_id; }
    int32_t result_skill_lvl() const { return _result_skill_lvl; }
    int32_t diamond_luck() const { return _diamond_luck; }

    // The id of the saved training record (GDBSys).
    static int32_t recordId();
    // One entry of the saved levels or experience ({trainer id: number}) as
    // the load reads it: the number as int() reads it (numeric text read, a
    // fraction cut). An entry whose key is no trainer id (a whole number
    // from 1), or whose number is none or would read below 0 or past 32
    // bits, is left out alone: nullopt. A record that is no object holds
    // no entries.
    static std::optional<std::pair<int32_t, int32_t>> savedEntry(const std::string& key, const rt::Value& value);

private:
    int32_t trainingTimeRaw() const;
    void setStartFromLeft(int32_t left);
    void writeTraining();
    void restoreTraining();
    void saveNpcData();
    void saveNpcExp();

    int32_t _sum_lvl = 0;
    std::shared_ptr<Pet> _training_pet;
    int32_t _training_time_start = 0;
    int32_t _training_npc_id = 0;
    int32_t _result_skill_lvl = 0;
    std::map<int32_t, int32_t> _npc_data;
    std::map<int32_t, int32_t> _exp_data;
    int32_t _npc_fail_bonus = 0;
    int32_t _diamond_luck = 0;
    int32_t _result_skill_id = 0;
    std::vector<int32_t> _npc_list;
    bool _settled = false;
    // After a reset the wait reads 0. A flag, not the start tick -1: a start
    // computed early in a run (a restored training, an advertisement cut)
    // may be -1 and must still count.
    bool _time_reset = false;
    // The remaining time last written to the save.
    int32_t _recorded_left = 0;
    bool _listening = false;
};

}  // namespace tw
