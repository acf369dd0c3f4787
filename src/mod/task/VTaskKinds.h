// The task kinds. Event kinds (IEventTask) count their progress from the game
// events the task manager routes to them; state kinds re-read the player's
// state whenever update is called. Each kind has a static getTargetStr
// (record, task): the target text of a record, which with a task also sets
// the task's demand and arguments; nullopt where a kind has no text without
// a record.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "iterface/IEventTask.h"
#include "mod/task/VTask.h"

namespace tw {

// ---- event kinds -------------------------------------------------------------

// Kills of the listed species (2001); may keep a map incident in force.
class VTaskKillMst : public VTask, public IEventTask {
public:
    int32_t _emap = 0;
    std::optional<std::vector<int32_t>> demand_mids;
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    void shutdown() override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);

private:
    void releaseIncident();
};

// Pets caught, of one species or of any (2002).
class VTaskPet : public VTask, public IEventTask {
public:
    // The species to catch; empty for any.
    std::optional<int32_t> demand_mids;
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    void shutdown() override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// Strengthening attempts that succeed or that fail (2017).
class VTaskStrength : public VTask, public IEventTask {
public:
    bool _target_sub = false;
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// Equipment-skill blessings that succeed or that fail (2003).
class VTaskStrengthSkill : public VTask, public IEventTask {
public:
    bool _target_sub = false;
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// Dojo-tower floors reached by sweeps, summed (2012).
class VTaskTowerSaoDang : public VTask, public IEventTask {
public:
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// Dojo-tower sweeps (2029).
class VTaskTowerSaoDangTimes : public VTask, public IEventTask {
public:
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// Stone coins spent on sweeps, in whole units of 10000 per sweep (2013).
class VTaskTowerGold : public VTask, public IEventTask {
public:
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// Suit forgings and re-forgings (2018).
class VTaskForge : public VTask, public IEventTask {
public:
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// Tasks handed in, of any family (2019).
class VTaskDailyTask : public VTask, public IEventTask {
public:
    VTaskDailyTask() { need_save = true; }
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// One dojo-tower win at or above a floor within a number of rounds (2016;
// 2022 only while the player is a fighter).
class VTaskTowerRound : public VTask, public IEventTask {
public:
    const IValue* _demand_round = nullptr;
    const IValue* _tower_lvl = nullptr;
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// As the tower round kind, for the egg tower (2021).
class VTaskEggTowerRound : public VTask, public IEventTask {
public:
    const IValue* _demand_round = nullptr;
    const IValue* _tower_lvl = nullptr;
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// ---- state kinds ---------------------------------------------------------------

// The current dojo-tower floor (2005).
class VTaskTowerLvl : public VTask {
public:
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// The rebirth count (2006).
class VTaskAge : public VTask {
public:
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// The player's level (2007).
class VTaskLevel : public VTask {
public:
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// Worn pieces of the active set at or above a grade; all eight needed (2008).
class VTaskEqp : public VTask {
public:
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// The sum of the species-totem levels (2009).
class VTaskTotemLvl : public VTask {
public:
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// One bare base attribute: fixed base, growth over the levels, rebirth bonus (2010).
class VTaskPlayerBase : public VTask {
public:
    std::string demand_key;
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// Items held; handing in takes the demanded number (2011).
class VTaskMaterial : public VTask {
public:
    VTaskMaterial() { need_save = false; }
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    bool takeHandIn() override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// Shell coins held; handing in spends the demanded number (2014).
class VTaskShellGold : public VTask {
public:
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    bool takeHandIn() override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// The level of the novice character card, counted from 1 (2015).
class VTaskPlayerFace : public VTask {
public:
    // The state of a character card (the face model installs it; without
    // one the card's table state is read, which is locked for this card).
    static inline std::function<int32_t(int32_t faceId)> faceState;
    static int32_t getUnlockEftIndexByState(int32_t state);
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// The current egg-tower floor (2020).
class VTaskEggTowerLvl : public VTask {
public:
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// The level of the ridden pet; 0 when none (2023).
class VTaskRiderLevel : public VTask {
public:
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// Worn pieces of the active set that belong to one suit; eight needed (2024).
class VTaskEqpSuit : public VTask {
public:
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// The level of the player's profession; kept while there is none (2025).
class VTaskJobLv : public VTask {
public:
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// One attribute as the player reports it (2026).
class VTaskPlayerAttr : public VTask {
public:
    std::string demand_key;
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

// Items held, nothing taken (2027).
class VTaskStateMaterial : public VTask {
public:
    VTaskStateMaterial() { need_save = false; }
    void init(const TaskConf* conf) override;
    void update(const rt::Value& data) override;
    static TaskText getTargetStr(const TaskConf* r, VTask* t = nullptr);
};

}  // namespace tw
