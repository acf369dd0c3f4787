// The pet rebirth NPC ("boss_rebirth", the dark elf): a pet is reborn up to
// four times. Each rebirth has its row of requirements (rebirth count,
// level, talent level); the first three are won in a boss fight against
// "黑精灵BOSS" at 300,000 stone coins a challenge, the fourth costs 1,000 of
// each of the four essences. The flow runs through dialogues, the pet
// picker, the rebirth pop-up (27) and alerts, each step a callback of the
// one before; the rebirth itself is the pet's own (Pet::rebirth).
//
// The dispatcher keeps one object while the map screen lives. A challenge
// pending (paid, its fight not yet ended) blocks a new pet choice; it is
// held by a token that the fight's end callback owns, so a fight the boss
// mode drops without calling back (another mode took over, the adventure
// was reset) or another open save no longer blocks the NPC.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "iterface/IMapNpc.h"
#include "rt/core/SaveState.h"
#include "rt/core/Value.h"

namespace tw {

class ItemObject;
class Pet;

class MapNpcPetRebirth : public IMapNpc, public rt::NativeObject {
public:
    using PetPtr = std::shared_ptr<Pet>;

    // One rebirth's requirements and its boss.
    struct Row {
        int32_t age;       // rebirth count the pet must have
        int32_t lvl;       // least pet level
        int32_t talent;    // least talent level; 0 for none
        int32_t boss;      // boss team id
        int32_t boss_lvl;  // the bosses' level
        double fix;        // the bosses' strength factor
    };
    // Indexed by the pet's rebirth count.
    static constexpr std::array<Row, 4> CONFIG{{
        {0, 150, 0, 2, 250, 1.7},
        {1, 155, 10, 4, 290, 2.6},
        {2, 160, 25, 4, 360, 2.8},
        {3, 165, 50, 4, 460, 2.8},
    }};

    static constexpr const char* NPC_ID = "boss_rebirth";
    static constexpr const char* BOSS_NAME = "黑精灵BOSS";
    static constexpr int32_t DIA_START = 18;
    static constexpr int32_t DIA_BOSS = 19;
    static constexpr int32_t DIA_AGE4 = 20;
    // The fourth rebirth is offered at this level only.
    static constexpr int32_t AGE4_LVL = 165;
    static constexpr int32_t AGE4_COST = 1000;
    // A pet of this species learns this skill at its new rebirth count
    // (rebirths 1 to 3).
    static constexpr int32_t SKILL_MID = 96;
    static constexpr int32_t SKILL_ID = 71;

    static constexpr const char* TEXT_IDLE = "空闲的宠物才能进行该操作";
    static constexpr const char* TEXT_AGE = "选择的宠物转生数不符合要求";
    static constexpr const char* TEXT_LVL = "宠物还没有满级";
    static constexpr const char* TEXT_TALENT = "天赋达到{0}级的宠物才能{1}转";
    static constexpr const char* TEXT_CHALLENGE = "前往挑战黑精灵";
    static constexpr const char* TEXT_DONE = "\\\\--转生成功--//";

    // The `IMapNpc` entry; acts only for "boss_rebirth".
    void start(const rt::Value& obj) override;
    void _startCb();
    void _selectPetCb(const PetPtr& pet);
    // The rebirth pop-up's button: the offer that fits the pet.
    void petRebirth(const PetPtr& pet);
    void _petAge13Alert();
    void _petAge4Alert();
    void _petAge4Sure();
    // Pays a challenge and starts the boss fight.
    void fight();
    // The requirements of the row; a refusal says why (a null pet silently).
    static bool check(const Pet* pet, const Row& row);
    void rebirth(const PetPtr& pet, const Row& row);
    static void createRebirthSkill(const PetPtr& pet);

    // The fourth rebirth's question.
    static std::string age4Question(const Pet* pet);
    // The row for a rebirth count (none from 4 on).
    static const Row* rowOf(int32_t age);
    // The four essences, in the order they are checked and taken.
    static std::array<const ItemObject*, 4> essences();

    PetPtr select_pet() const { return _select_pet.lock(); }
    // A paid challenge whose fight has not ended.
    bool pending() const;

private:
    std::shared_ptr<MapNpcPetRebirth> self();
    void onFightEnd(const std::weak_ptr<Pet>& pet, const Row& row, bool win);

    std::weak_ptr<Pet> _select_pet;
    std::optional<Row> _fight_cfg;
    // Owned by the pending fight's end callback; per save.
    static inline rt::PerSave<std::weak_ptr<const void>> _fight_token{};
};

}  // namespace tw
