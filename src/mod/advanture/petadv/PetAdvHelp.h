// The pet expedition: one pet away at each of the two sites (pet place 6).
// Collecting turns the time away, in whole two-minute units limited by the
// pet's loyalty, into the site's materials and proficiency of its
// expedition skill; the skill is bought with shells and raised one level at
// a time by winning training fights once the proficiency is there. The
// running expeditions are one saved object: per site the start (or last
// collection) time in game milliseconds and the pet's id.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <utility>
#include <vector>

#include "mod/conf/CPetAdv.h"
#include "rt/core/Value.h"

namespace tw {

class ItemObject;
class Pet;

class PetAdvHelp {
public:
    using Prize = std::vector<std::pair<const ItemObject*, int32_t>>;

    static constexpr int32_t BEACH = 1002;
    static constexpr int32_t LOYAL_SAVING_MAX = 70;

    static constexpr const char* TEXT_NOT_ARMED = "宠物未装配技能: ";
    static constexpr const char* TEXT_SENT = "成功派遣宠物开始探索";
    static constexpr const char* TEXT_PICK = "选择一只宠物训练技能: ";
    static constexpr const char* TEXT_NO_SLOT = "宠物没有空余技能栏位";
    static constexpr const char* TEXT_NO_EXP = "派遣宠物探索提升熟练度足够后才可以升级";
    static constexpr const char* TEXT_EXP_LOW = "技能熟练度不足: ";
    static constexpr const char* TEXT_TOP = "已经达到最高等级";
    static constexpr const char* TEXT_UP = "技能升级成功";
    static constexpr const char* TEXT_TEN_WINS = "连续战胜10层可以升级技能";

    static PetAdvHelp& getInst();

    void trainPetAdvSkill(int32_t cid);
    void callFightWood(const std::shared_ptr<Pet>& pet, const CPetAdv::ConfigObj& o, std::function<void(bool)> pWinCb);
    void callFight05(const std::shared_ptr<Pet>& pet, const CPetAdv::ConfigObj& o,
                     std::function<void(bool)> pSkillUpCb);
    void startPetAdv(const std::shared_ptr<Pet>& pet, int32_t cid);
    bool checkEndPetAdv(int32_t cid);
    // Null when nothing was earned (the pet is back all the same).
    std::optional<Prize> endPetAdv(int32_t cid, bool pAddition = false);
    double getPetCostLoyalUnit(const Pet& pet, int32_t cid) const;
    int32_t checkTimeScale(const std::shared_ptr<Pet>& pet, int32_t cid, int32_t times);
    double getSkillAddPrise(const Pet& pet, int32_t cid) const;
    std::optional<Prize> getPrise(const std::shared_ptr<Pet>& pet, int32_t cid, int32_t times);
    void save(int32_t cid, int32_t petid, const rt::Value& time);
    void clearCid(int32_t cid);
    void skillLevelUp(const std::shared_ptr<Pet>& pet, int32_t pSkillIdx, int32_t skill_id);
    void learnSkill(const std::shared_ptr<Pet>& pet, const CPetAdv::ConfigObj& o);

    // The saved record (an empty object when none).
    static rt::Value record();
    // Game time in milliseconds (the clock the record uses).
    static double now();
    // The pet away at the site, if any.
    static std::shared_ptr<Pet> petAt(int32_t cid);

private:
    // Steps 2 and 3 of the end check: true when the record holds a valid
    // running expedition at cid.
    bool validRun(int32_t cid, const rt::Value& rec);
};

}  // namespace tw
