// Pet operations of the pet bag screen: what the player chooses in the pet
// and blueprint menus (fight places with their gates, loyalty, deposits,
// renaming, the pet screens, the level cap, the skill-bag place, the stone
// actions), the pick lists that other features open, the bag test, the
// screen refresh and the top-grade naming that every new pet goes through.
// Menu callbacks take the menu's data (a pet or blueprint as a native value)
// and, where the menu passes it, the row's "dy".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dragon/binding/DgPropertyHost.h"
#include "rt/core/Value.h"

namespace tw {

class Pet;
class VPetEgg;

class PetOp : public DgPropertyHost {
public:
    using PetPtr = std::shared_ptr<Pet>;
    using EggPtr = std::shared_ptr<VPetEgg>;
    using IdList = std::optional<std::vector<int32_t>>;

    static constexpr const char* TEXT_LOW_LOYAL = ",忠诚低于10无法执行该操作";
    static constexpr const char* TEXT_RIDE_GATE = "玩家达到Lv.25才可以操作骑乘宠物";
    static constexpr const char* TEXT_B_GATE = "玩家达到3转才能开启该战斗位置";
    static constexpr const char* TEXT_B_TIP = "tip: 出战B 将不会获得经验";
    static constexpr const char* TEXT_C_TIP = "注意: 该位置宠物无法攻击";
    static constexpr const char* TEXT_REST_TASK = "休息会中断宠物当前执行的任务";
    static constexpr const char* TEXT_REST_C = "确定让C位宠物休息吗?";
    static constexpr const char* TEXT_LOYAL_ASK = "给宠物提高20忠诚度";
    static constexpr const char* TEXT_LOYAL_DONE = "的忠诚度提高了";
    static constexpr const char* TEXT_STORE_PRICE = "寄存价格 :  ";
    static constexpr const char* TEXT_TALENT_LOCKED =
        " 吞噬功能有几率提高等级上限至150级, \n 并且击败【黑精灵】转生后激活天赋功能";
    static constexpr const char* TEXT_NOT_OPEN = "暂时没开放";
    static constexpr const char* TEXT_FORGE_AGE = "该功能需要主角{0}转后开放";
    static constexpr const char* TEXT_NOT_MET = "条件不满足";
    static constexpr const char* TEXT_LVL_MAX_UP = "成功提高等级上限";
    static constexpr const char* TEXT_BAG_DONE = "已经激活过了, 别想再骗我吃这鬼东西!";
    static constexpr const char* TEXT_BAG_PLUS = "技能背包位置+1";
    static constexpr const char* TEXT_EGG_TOP = "该幻化石已经达到顶级";
    static constexpr const char* TEXT_EAT_HINT = "吞噬同类幻化石(图纸)提升等级可以大幅提高幻化石加成效果";
    static constexpr const char* TEXT_EAT_NO_FIT = "没有合适的幻化石图纸可合成升级";
    static constexpr const char* TEXT_EGG_SPECIAL = "这是一件特殊幻化石图纸, 暂时还没开放进阶功能";
    static constexpr const char* TEXT_EGG_SPLIT_FIRST = "拆分出幻化石图纸才能进阶";
    static constexpr const char* TEXT_EGG_LVL6 = "6级以上的图纸才能进阶";
    static constexpr const char* TEXT_NAMED = "删除自定义名称后才能出售";
    static constexpr const char* TEXT_TOTEM_EXP = "图腾经验值提升 ";
    static constexpr const char* TEXT_EGG_HOLDS = "幻化石内包含: \n";
    static constexpr const char* TEXT_EMPTY_LIST = "可选列表为空";
    // Pet places and kinds the menus test.
    static constexpr int32_t POS_MATERIAL = 5;
    static constexpr int32_t POS_EXPEDITION = 6;
    static constexpr int32_t POS_C = 7;

    // The one instance (lives as long as the program).
    static PetOp& inst();

    // The object being announced by petsbagUI; null at all other times.
    rt::Value petdata{nullptr};

    // ---- bag test, refresh, naming ------------------------------------------
    // True when the pet exists and its place is in the bag (below 100).
    static bool checkInBag(const Pet* pet);
    // Tells the pet bag screen (bound to "petdata") to show data again.
    void petsbagUI(const rt::Value& data);
    // Prefixes the name of a top-grade pet without a name of its own.
    static void autoRenamePetByGrowth(Pet* pet);

    // ---- menus ---------------------------------------------------------------
    // Rows {"lb", "cb", "dy"}: the fight places, the ways to split a stone,
    // the further pet actions.
    rt::Value _fight_config();
    rt::Value _egg_config();
    rt::Value _ext_config();

    // A screen action key with the selected pet and blueprint (either null).
    void petUIOp(const rt::Value& pet, const rt::Value& egg, const rt::Value& op);

    // ---- places and loyalty ----------------------------------------------------
    // dy 1 fight place A, 2 place B, 11 ride.
    void changeFight(const rt::Value& data, int32_t dy);
    void petFightC(const rt::Value& data);
    bool _check_loyal(const rt::Value& data);
    void addLoyal(const rt::Value& data);
    // Back to the bag (with a confirmation for busy places).
    void petRest(const rt::Value& data);

    // ---- storage, names, screens --------------------------------------------------
    void push2Store(const rt::Value& data);
    void pushEgg2Store(const rt::Value& data);
    void petname1(const rt::Value& data);
    // A null name removes the custom name.
    void petnameSure(const rt::Value& data, const rt::Value& name);
    void petskill(const rt::Value& data);
    void petforge(const rt::Value& data);
    void poiStoneForge(const rt::Value& data);
    void petTalent(const rt::Value& data);
    void petrebirth(const rt::Value& data);

    // ---- level cap and skill bag ------------------------------------------------
    bool petUpdateLvlMax(const PetPtr& pet);
    void unlockPetSkillBagX1(const PetPtr& pet);

    // ---- stones -----------------------------------------------------------------
    void eggEatLvl(const rt::Value& data);
    void eggEatLvlX(const rt::Value& data);
    void upgradeEgg(const rt::Value& data);
    void eggTotemCost(const std::vector<int32_t>& kinds);
    void findPetsInEgg(const rt::Value& data);

    // ---- pick lists -----------------------------------------------------------------
    // cb is a function value; the pet choosers call it with the chosen pet
    // (or the chosen pets for cnt 2 or more), the blueprint chooser with the
    // blueprint (a true answer keeps the chooser's pick).
    static void getIdlePetsListX(const rt::Value& cb, const IdList& species, const std::optional<std::string>& msg,
                                 int32_t cnt);
    static void getIdlePetList(const rt::Value& cb, const IdList& species, const std::optional<std::string>& msg);
    static void getIdleNormalPetList(const rt::Value& cb, const IdList& species,
                                     const std::optional<std::string>& msg);
    static void getNormalPetsList(const rt::Value& cb, const IdList& species, const std::optional<std::string>& msg,
                                  int32_t cnt);
    static void getNormalPetList(const rt::Value& cb, const IdList& species, const std::optional<std::string>& msg);
    static void getIdleNormalPetEggList(const rt::Value& cb, const IdList& kinds, const IdList& excluded,
                                        int32_t minLvl, int32_t cnt, bool kop);
    static std::vector<PetPtr> getIdlePets();
    static std::vector<PetPtr> getPetListBySkill(int32_t skillId, int32_t level, const Pet* except);

    // The pet or blueprint of a menu's data (null for anything else).
    static PetPtr petOf(const rt::Value& data);
    static EggPtr eggOf(const rt::Value& data);
    // A stone action's target: the blueprint, or the stone a pet carries.
    static EggPtr stoneOf(const rt::Value& data);

    const DgProperty* findProperty(std::string_view name) const override;

private:
    static void openPetChooser(const std::vector<PetPtr>& pets, const rt::Value& cb,
                               const std::optional<std::string>& msg, std::optional<int32_t> cnt);
    void restStep(const PetPtr& pet);
    static void lockDevoured(const EggPtr& egg);
};

}  // namespace tw
