// The stone controller: loads the blueprints of a save, makes new ones,
// trains a blueprint with material pets into a stone with a perfection,
// equips stones on pets and takes them off, lets stones devour one another,
// advances and splits them, and clears trainings. One per open save.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rt/core/Reset.h"
#include "rt/core/SaveState.h"
#include "rt/core/Value.h"

namespace tw {

class IValue;
class Pet;
class PetEggTotem;
class VPetEgg;

class PetEggCtl {
public:
    using EggPtr = std::shared_ptr<VPetEgg>;
    using PetList = std::vector<std::shared_ptr<Pet>>;

    static constexpr int32_t POS_MATERIAL = 5;
    static constexpr int32_t POS_ABSORBED = 201;
    // The re-training cool-down: the 3 hours the player is told.
    static constexpr int32_t RETRAIN_COOL_SEC = 10800;

    static constexpr const char* TEXT_DATA_ERROR = "幻化石数据异常";
    static constexpr const char* TEXT_READY_MADE = "幻化石不需要在孵化制作了";
    static constexpr const char* TEXT_PETS_UNFIT = "宠物不符合要求";
    static constexpr const char* TEXT_PET_STATE = "宠物状态异常或忠诚不足";
    static constexpr const char* TEXT_COOLING = "该图纸处于冷却中 (";
    static constexpr const char* TEXT_SURE_END = "确定合成幻化石? (完美度";
    static constexpr const char* TEXT_SURE_END_TAIL = "%)\n\n 取消可以放弃本次制作, 重新孵化制作";
    static constexpr const char* TEXT_RECHECK = "注意, 取消制作后, 只能重新制作!";
    static constexpr const char* TEXT_TIME_SHORT = "孵化时间不足";
    static constexpr const char* TEXT_MADE = "成功制作幻化石, 可以用于";
    static constexpr const char* TEXT_PERFECT_RANGE = "完美度随机范围{0}%~{1}%(最高100%)";
    static constexpr const char* TEXT_PET_STATE2 = "宠物状态异常";
    static constexpr const char* TEXT_UNPACK_AFT = "消耗300W石币\n把幻化后的宠物还原为: 宠物 + 幻化石";
    static constexpr const char* TEXT_SPLIT_DONE = "拆分成功";
    static constexpr const char* TEXT_EAT_SELF = "升级需要2个幻化石图纸";
    static constexpr const char* TEXT_EAT_KIND = "只能使用同种类型幻化石图纸";
    static constexpr const char* TEXT_EAT_GAP = "只允许使用等级差不大于";
    static constexpr const char* TEXT_EAT_GAP_TAIL = "级的幻化石";
    static constexpr const char* TEXT_EAT_TOP = "该幻化石已经达到顶级";
    static constexpr const char* TEXT_EAT_NAMED = "取消自定义名字可以解除锁定";
    static constexpr const char* TEXT_EAT_DONE = "幻化石经验提高\n当前Lv. ";
    static constexpr const char* TEXT_COST_EXP = "幻化石经验减少了";
    static constexpr const char* TEXT_UPGRADE =
        "进阶后增加一条属性(随机关联一个槽位材料宠物,重复进阶后重新随机)\n消耗150进阶水晶进阶幻化图纸?";
    static constexpr const char* TEXT_UPGRADED = "进阶成功, 重新打开页面后刷新显示";
    static constexpr const char* TEXT_RESET = "幻化石状态重置成功";
    static constexpr const char* TEXT_NAMED = "删除自定义名称后才能出售";

    // The open save's controller (made on first use).
    static PetEggCtl& getInst();
    // The network verification before a training starts: runs cb once the
    // server has answered. Without a server client it runs cb at once.
    static inline std::function<void(std::function<void()> cb, const std::string& text)> verifyOnline;
    // Back to the previous screen (the screens install it).
    static inline std::function<void()> viewPop;
    static void resetSeams() {
        verifyOnline = nullptr;
        viewPop = nullptr;
    }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetSeams};

    std::shared_ptr<PetEggTotem> egg_totem;
    int32_t init_len = 0;
    std::vector<EggPtr> _training_list;

    // Start of a save (after the pets are loaded).
    void init();
    EggPtr createEgg(int32_t eggid, int32_t color, int32_t maxVal, int32_t exp);
    EggPtr createEggByNpc(int32_t eggid, int32_t color, int32_t exp, const rt::Value& vals);
    static int32_t createEggColor(int32_t lo, int32_t hi);
    void addEggData(const EggPtr& egg);
    bool checkBeforeTrain(const EggPtr& egg, const PetList& pets);
    static bool checkEggStartTrain(const EggPtr& egg);
    void preStartTrain(const EggPtr& egg, const PetList& pets);
    void _preStartTrain(const EggPtr& egg, const PetList& pets);
    void _sureEndOrNo(const EggPtr& egg);
    void _recheckNo(const EggPtr& egg);
    void sureEndTrain(const EggPtr& egg);
    void endTraining(const EggPtr& egg);
    static double getEggPerfectMin(const EggPtr& egg);
    void addMaterialWhileTrain(const EggPtr& egg, std::function<void()> uicb);
    void _clearTrainState(const EggPtr& egg);
    static double getRandAdd(const IValue& holder, double a, double b, double c);

    // A pet's growth as preview values (x 100): 99 gives atk, def, dex and hp
    // in an object, 2 (mana) gives 100, another attribute id its own growth.
    static rt::Value getPetAttrAdd(const Pet* pet, int32_t attr);
    bool equipEgg(const EggPtr& egg, const std::shared_ptr<Pet>& pet);
    void unpackAftPet(const std::shared_ptr<Pet>& pet);
    void unpackEggAlert(const EggPtr& egg, int32_t mode);
    void _unpackEgg(const EggPtr& egg, int32_t mode);
    int32_t eatEgg(const EggPtr& eater, const EggPtr& eaten);
    bool costExp(const EggPtr& egg, int32_t amount);
    static int32_t _calEggLv(int32_t exp);
    int32_t _getRandEggGindex(const EggPtr& egg);
    void upgradeEgg(const EggPtr& egg);
    void clearByEgg(const EggPtr& egg);
    void clearTrainByPet(const std::shared_ptr<Pet>& pet);

    // The game clock in milliseconds.
    static double nowMs();

private:
    bool materialsHeld(const EggPtr& egg) const;
    static inline rt::PerSave<std::shared_ptr<PetEggCtl>> _inst;
};

}  // namespace tw
