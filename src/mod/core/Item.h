// The reward dispatcher: every reward row (kind, argument, value) of tasks,
// gift codes, hill awards and rebirth gifts is granted here, through the
// module that owns the kind of thing, and answered with a short text (empty
// when nothing was granted, or for the random pet kinds). Static only.
#pragma once

#include <cstdint>
#include <string>

#include "mod/conf/CItem.h"

namespace tw {

class IValue;
class ItemObject;
class Pet;

// A reward row's argument: an item, a boxed constant (read through v) or a
// plain integer.
class RewardArg {
public:
    RewardArg(int32_t n) : _num(n) {}
    RewardArg(const IValue* obj) : _obj(obj) {}
    const IValue* object() const { return _obj; }
    // The item, when the argument is one.
    const ItemObject* item() const;
    int32_t toInt() const;

private:
    const IValue* _obj = nullptr;
    int32_t _num = 0;
};

class Item {
public:
    Item() = delete;

    // The largest amount one row may grant (rows from outside are bounded).
    static constexpr int32_t MAX_AMOUNT = 100000000;

    static constexpr const char* TEXT_GOLD = "石币";
    static constexpr const char* TEXT_EXP = "经验";
    static constexpr const char* TEXT_QUICK_FIGHT = "快速战斗次数 +";

    // While addItem runs: the caller's force flag (equipment enters a full
    // bag and is not sold).
    static inline bool force_add = false;

    // Grants one row. A negative amount, where the kind reads it, is
    // refused (empty text), as are negative coins; a huge one is bounded
    // to MAX_AMOUNT.
    static std::string addItem(RewardKind kind, RewardArg argument, int32_t value, bool force = false);
    // What of a row the kind reads, for a row from outside whose values
    // are checked only where they are read: its argument (an item or
    // species id, an equipment level, the coins of TYPE_GOLD) and its value
    // (a count, a colour, a level; the coins of TYPE_GOLD when its argument
    // is 0). A kind addItem does not know reads neither.
    static bool readsArgument(RewardKind kind);
    static bool readsValue(RewardKind kind, int32_t argument);
    // The argument is an amount (the coins of TYPE_GOLD): below zero it
    // would take from the player.
    static bool argumentIsAmount(RewardKind kind);
    // A count raised by a reward amount: the sum stops at MAX_AMOUNT as one
    // row does and never wraps; a count already above it is kept.
    static int32_t raiseBounded(int32_t current, int32_t amount);
    static void giftnull(int32_t kind, int32_t argument, int32_t value);

    static std::string getItem(const ItemObject* item, int32_t n);
    static std::string getItemServer(int32_t id, int32_t n);
    static std::string getSuperPet(int32_t species, int32_t k, int32_t n);
    static std::string getSingleSuperPet(int32_t species, int32_t index);
    static std::string getSingleMaxPet(int32_t species, int32_t color);
    static std::string getPet(int32_t species, int32_t color);
    static std::string getPetLv(int32_t species, int32_t lvl);
    static std::string getEquip(int32_t lvl, int32_t color, int32_t same);
    static std::string getEquipHand(int32_t lvl, int32_t color);
    static std::string getGold(int32_t amount, int32_t fallback);
    static std::string getExp(int32_t ignored, int32_t amount);
    static std::string getPetExp(int32_t ignored, int32_t amount);
    static std::string getRider(int32_t skillLvl, int32_t k, int32_t species, int32_t skillArg);

    // Raises the named growth ("hp", "atk", "def", "dex") to the species'
    // growth plus n colour steps, when it is below that.
    static void raiseGrowth(Pet& pet, const char* name, int32_t n);
};

}  // namespace tw
