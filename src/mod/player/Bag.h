// The equipment the player carries but neither wears nor stores. Static only;
// a piece is in the bag exactly when its pos is the bag's (1). Screens bind
// to "data" and "count_string" of statics().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/core/SaveState.h"
#include "rt/core/Value.h"
#include "utl/ValueHelp.h"

namespace tw {

class Equip;
class DgStaticSide;

class Bag {
public:
    Bag() = delete;

    // The open save's pieces and its last computed capacity.
    static inline rt::PerSave<std::vector<std::shared_ptr<Equip>>> data;
    static inline rt::PerSave<ValueHelp> _count{0};

    // The capacity: 25, one place per bag level and bag extension level, one
    // per 5 points of age, less 20 while set D is unlocked.
    static int32_t MAX_BAS_CAP();
    // Appends the pieces of the saved rows (those at the bag position).
    static void init(const rt::Value& rows);
    // Puts a piece in the bag; a new piece may be sold on arrival.
    static void aquireEquip(const std::shared_ptr<Equip>& piece, bool isNew = false, bool force = false);
    // Takes a piece out; false when it is not in the bag.
    static bool removeEquip(const std::shared_ptr<Equip>& piece, bool deleteRow = true, bool notify = true);
    static bool avail();
    static int32_t count();
    static std::string count_string();
    // Descending on name (as text), part, level and grade (as numbers).
    static void sort();
    // Sells the sellable pieces among the last 100 at their price; nothing
    // when the coins would pass the cap.
    static void sell100();
    // The bag screen's bulk sale: asks first, discards only when confirmed.
    static void askSell100();
    static bool isSellable(const Equip& piece);
    // A new piece found the bag full and is lost: a toast and the message
    // log say so, once until the bag has room again (a replay loses
    // thousands).
    static void lostToFullBag();

    static constexpr const char* TEXT_BAG_FULL = "背包容量不足";

    static DgStaticSide& statics();

private:
    static void notifyScreens();
    // The loss was told and the bag has not had room since.
    static inline rt::PerSave<bool> _full_told{false};
};

}  // namespace tw
