// The goblin forge ("修克", map NPC "ageNpc2"): fuses crystal-stone pets. A
// main pet's age-effect skill rises one level by consuming a crystal-stone
// pet that carries the same skill at a higher level, for one shell coin; the
// consumed pet is lost whatever the outcome. The forge offers blessings (at
// most one per fusable skill) whose level raises the success rate up to its
// own proficiency with that skill; the proficiency grows with every fusion
// and is saved per skill.
//
// One instance per open save, made on first use (so a save never sees the
// proficiency of another).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "iterface/IMapNpc.h"
#include "rt/core/SaveState.h"
#include "rt/core/Value.h"
#include "utl/ValueHelp.h"

namespace tw {

class Pet;
class VSkillData;

class MapTotem03Forge : public IMapNpc, public rt::NativeObject {
public:
    static constexpr int32_t DIALOGUE = 40;
    static constexpr int32_t PROF_MAX = 5;
    static constexpr int32_t REFRESH_PRICE = 100000;
    static constexpr const char* TEXT_REFRESH_PRICE = "每次刷新消费10w石币";
    static constexpr const char* TEXT_NO_DATA = "数据缺失";
    static constexpr const char* TEXT_UP = "等级提升了";
    static constexpr const char* TEXT_FAIL = "宠物对技能的理解加深了";
    static constexpr const char* TEXT_LOW = "低级的融合似乎没有什么价值";

    struct Bless : rt::NativeObject {
        Bless(int32_t s, int32_t val, int32_t m) : sid(s), v(val), max(m) {}
        int32_t sid;  // the skill
        int32_t v;    // the blessing level, 1 or more
        int32_t max;  // the highest level this roll could give
        std::string className() const override { return "MapTotem03Forge.Bless"; }
    };
    using BlessPtr = std::shared_ptr<Bless>;

    static const std::vector<int32_t>& skills();
    // The open save's forge, made (and loaded) when there is none.
    static std::shared_ptr<MapTotem03Forge> inst();
    static bool hasInst() { return _inst.ref() != nullptr; }

    // Loads the proficiencies; an entry whose key is no whole number or
    // whose value is no code (entryReadable false) is left out.
    MapTotem03Forge();
    static bool entryReadable(const std::string& key, const rt::Value& code);
    std::string className() const override { return "MapTotem03Forge"; }

    void start(const rt::Value& data) override;
    const std::vector<BlessPtr>& getNpcList();
    void initBlessList(bool plain);
    // The first call only asks (its confirmation calls again); later calls
    // spend 100,000 stone coins and re-roll. cb runs after either outcome of
    // a paying call.
    void refreshBlessList(std::function<void()> cb);
    void selectForgeSkill(const BlessPtr& bless, const std::shared_ptr<Pet>& pet);
    const BlessPtr& selected() const { return _selected_bless; }
    void select(const BlessPtr& b) { _selected_bless = b; }
    int32_t getForgeRate(Pet* main, Pet* consumed, bool show);
    void forge(const std::shared_ptr<Pet>& main, const std::shared_ptr<Pet>& consumed);
    void saveNpcExp(int32_t sid, int32_t level);
    int32_t getNpcExp(int32_t sid) const;
    int32_t getNpcLvl(int32_t sid) const;
    int32_t getNpcShopLv() const { return _lvl.v(); }
    // Sets a skill's proficiency experience (tests and loading).
    void setNpcExp(int32_t sid, int32_t exp);

    static std::vector<std::shared_ptr<VSkillData>> getAgeSkill(Pet& pet);
    static std::vector<int32_t> getAgeSkillIds(Pet& pet);
    static int32_t getMaxAgeSkillLv(Pet& pet, int32_t sid);
    static std::shared_ptr<VSkillData> getTarSkill(Pet& pet, int32_t sid, int32_t above);
    static int32_t profLevel(int32_t exp);
    // A name the player gave: a crystal-stone pet is made with the name of
    // its first skill + "晶石", which locks nothing.
    static bool renamed(const Pet& pet);

private:
    void recount();
    void saveAll();
    std::vector<BlessPtr> _bless_list;
    BlessPtr _selected_bless;
    bool _tip_money = false;
    std::map<int32_t, ValueHelp> _npcs_exp;
    std::map<int32_t, ValueHelp> _npc_lvs;
    ValueHelp _lvl{0};
    static inline rt::PerSave<std::shared_ptr<MapTotem03Forge>> _inst;
};

}  // namespace tw
