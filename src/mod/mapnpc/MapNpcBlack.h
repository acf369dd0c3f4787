// The ring maker "black": every talk costs 2000 stone coins, then a menu of
// four services: the blood-thirst ring (a ring and four skill pieces named
// "BLACK", 50 dark-elf stones), the experience ring (named "EXP", coral and
// shell coins, re-rollable), the scavenger ring (after the ascetic's
// advance, wood beads and shell coins) and its A/B switch. Locked pieces
// never take part.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "iterface/IMapNpc.h"

namespace tw {

class Equip;

class MapNpcBlack : public IMapNpc {
public:
    static constexpr int32_t TALK_FEE = 2000;
    static constexpr int32_t PART_RING = 6;
    static constexpr int32_t DIALOGUE_TALK = 14;
    static constexpr int32_t SKILL_BLACK = 6;
    static constexpr int32_t SKILL_EXP = 5004;
    static constexpr int32_t SKILL_SOUL_A = 5005;
    static constexpr int32_t SKILL_SOUL_B = 5007;
    static constexpr const char* TEXT_NO_BLACK_RING = "缺少名称为\"BLACK\"的戒指(非锁定)";
    static constexpr const char* TEXT_NO_EXP_RING = "缺少名称为\"EXP\"的戒指(非锁定)";
    static constexpr const char* TEXT_ASCETIC = "必须完成苦修者进阶才能继续";
    static constexpr const char* TEXT_TOO_HIGH = "戒指技能等级太高了";

    // skill -> exact level of a consumed piece.
    static const std::map<int32_t, int32_t>& demand();
    static const std::map<int32_t, int32_t>& demand2();

    struct Pieces {
        std::shared_ptr<Equip> ring;
        std::map<int32_t, std::shared_ptr<Equip>> bySkill;
    };
    // The pass over the bag of the two named rings.
    static Pieces collect(const std::vector<std::string>& names, const std::map<int32_t, int32_t>& table);

    void start(const rt::Value& obj) override;
    void _alertMenu();
    void _alertItem(int32_t type);
    void _cbChangeDropItem();
    void _cbSoul();
    void _cbWhite();
    void _cbBlack();
    // The two pickers' answers.
    void soulPicked(const std::shared_ptr<Equip>& ring);
    void switchPicked(const std::shared_ptr<Equip>& ring);
    // The rings each picker offers.
    static std::vector<std::shared_ptr<Equip>> soulRings();
    static std::vector<std::shared_ptr<Equip>> switchRings();
    // Whether the ascetic's (profession 5) advance is done, from its saved row.
    static bool asceticAdvanced();
};

}  // namespace tw
