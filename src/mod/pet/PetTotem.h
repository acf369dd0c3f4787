// Species totems: one totem per species of the totem table, levels 0 to 5.
// A level is won by beating the totem boss with a pet of the species and
// then offering that pet; each level switches on one more effect row of the
// species (percent bonuses for pets, catch skills, boss-fight and deep-sea
// bonuses, flat bonuses for fighting pets). The level sum opens five more
// totems at 20; three manor shop items open the last three. One per open
// save, made by the load sequence from the saved rows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rt/core/Event.h"
#include "rt/core/SaveState.h"
#include "rt/core/Value.h"
#include "utl/ValueHelp.h"

namespace tw {

class BaseAttr;
class ItemObject;
class DgStaticSide;
class Pet;

class PetTotem : public std::enable_shared_from_this<PetTotem> {
public:
    static constexpr int32_t SUM_MORE = 20;  // the level sum that opens positions 5 to 9
    static constexpr const char* TEXT_LVL_MAX = "达到等级上限";
    static constexpr const char* TEXT_PET_LVL = "宠物等级不符合";
    static constexpr const char* TEXT_PET_STATE = "宠物状态异常";
    static constexpr const char* TEXT_ACTIVATED = "成功激活图腾";
    static constexpr const char* TEXT_LVL_UP = "图腾等级提升至：";
    static constexpr const char* TEXT_OFFER = "消耗：{0}, 升级图腾";
    static constexpr const char* BOSS_NAME = "图腾BOSS";

    // Builds the tables and loads the saved rows (the species-totem rows of
    // the totem table; null or no array: none).
    explicit PetTotem(const rt::Value& rows);
    ~PetTotem();
    PetTotem(const PetTotem&) = delete;
    PetTotem& operator=(const PetTotem&) = delete;

    // The open save's totems; null until the load sequence made them.
    static inline rt::PerSave<std::shared_ptr<PetTotem>> inst;
    static PetTotem* getInst() { return inst.get(); }
    // Makes the open save's totems (load step 17) and hears the manor event.
    static std::shared_ptr<PetTotem> create(const rt::Value& rows);
    // The binding side: "getInst" is announced after every change of the
    // visible list or of a level.
    static DgStaticSide& statics();

    void init(const rt::Value& rows);
    int32_t getTotemLvl(int32_t species);
    int32_t getSumLvl() const { return _sum_lvl.v(); }
    void levelup(int32_t species);
    // Switches on rows from..to-1 of the species' effect list.
    void parseConfig(int32_t species, int32_t to, int32_t from);
    void flushDataList();
    // The manor totem event ("p1001"): its data names the bought item
    // (eventData builds it; a catalogue id is read too).
    void onGameEvent(rt::Event& e);
    static rt::Value eventData(const ItemObject* item);
    static const ItemObject* itemOfEvent(const rt::Value& data);
    // Gives a pet its totem percentages.
    void getTotemAttr(Pet* pet);
    // The catch skills of the pet's species, in 35 % of the calls; else null.
    const std::vector<int32_t>* getTotemSkillTypes(const Pet* pet) const;
    std::string getTotemDes(int32_t species, int32_t index) const;
    std::vector<std::shared_ptr<Pet>> getTotemPetList(int32_t species);
    int32_t getRequireCostPetLvl(int32_t species);
    int32_t getRequireCostPetColor(int32_t) const { return 4; }
    static double getFixStrengthNum(int32_t species);
    // Starts the totem boss fight with the pet.
    void ready_fight(const std::shared_ptr<Pet>& pet);
    // Offers the pet and raises its species' totem.
    void aquireExp(const std::shared_ptr<Pet>& pet);

    // The boss fight's callbacks (the fight calls them later).
    static void onFightReady(const std::weak_ptr<Pet>& pet);
    static void onFightEnd(const std::weak_ptr<Pet>& pet, bool win);

    std::vector<int32_t> data_view_list;
    // Key 0 all pets, else a species: the percent record of kind-1 rows.
    std::map<int32_t, std::shared_ptr<BaseAttr>> _fight_attr_data;
    std::map<int32_t, std::vector<int32_t>> _skill_types_data;
    std::map<int32_t, ValueHelp> _totem_data;

private:
    // The manor bits of the flag word.
    static int32_t townFlags();
    void _totemFightAttr(int32_t key, int32_t attr, int32_t value);
    void _totemSkillType(int32_t key, int32_t skill);
    static void _totemBossAttr(int32_t attr, int32_t value);
    static void _totemLand5Attr(int32_t attr, int32_t value);
    static void _allFightPetAttr(int32_t attr, int32_t value);

    ValueHelp _sum_lvl{0};
    bool _listening = false;
};

}  // namespace tw
