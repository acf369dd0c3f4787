// Strengthening: raises a piece's strengthening level one step at a time for
// stone coins, with a chance that falls as the level rises; a failure may
// cost a level unless a protection material is used. Static only; screens
// bind to "forgeevent" of statics(), raised after every attempt.
#pragma once

#include <cstdint>

namespace tw {

class DgStaticSide;
class Equip;
class ItemObject;

class Forge {
public:
    Forge() = delete;

    static constexpr int32_t EVENT_STRENGTHEN = 14;
    static constexpr const char* TEXT_OK = "强化成功： ";
    static constexpr const char* TEXT_FAIL = "强化失败: ";
    static constexpr const char* TEXT_LOST = "强化失败\n";
    static constexpr const char* TEXT_LOST_TAIL = "等级-1";

    // One attempt: false when nothing happened (no piece, a check failed, a
    // price not paid); true when the roll was made.
    static bool forgeUp(Equip* piece);
    // The level by delta, the base attributes one step each way.
    static void _calForgeEqp(Equip* piece, bool worn, int32_t delta);
    // The protection material of a level; null for none.
    static const ItemObject* protection(int32_t lvl);

    static DgStaticSide& statics();
};

}  // namespace tw
