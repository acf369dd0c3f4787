// The pet bag: the pets and the stone blueprints the player carries. Static
// only; loaded from the save's rows at the start of a save and changed by
// capture, rewards, storage, training and the pet menu. A pet is in the bag
// when its place is below 100. Screens bind to "data" and "count_string" of
// statics(); every change of the two lists announces both.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rt/core/SaveState.h"
#include "rt/core/Value.h"

namespace tw {

class DgStaticSide;
class Pet;
class VPetEgg;

class PetsBag {
public:
    PetsBag() = delete;

    static constexpr const char* TEXT_PET_GAINED = "获得宠物：";
    static constexpr const char* TEXT_PET_GAINED_PLAIN = "获得宠物";
    static constexpr const char* TEXT_EGG_GAINED = "获得图纸：";
    // The game event of a captured pet.
    static constexpr int32_t EVENT_PET_CAPTURED = 12;

    // The pets of the open save's bag (the bag's "data"), in order.
    static inline rt::PerSave<std::vector<std::shared_ptr<Pet>>> pets;
    // The blueprints in the bag.
    static inline rt::PerSave<std::vector<std::shared_ptr<VPetEgg>>> show_egg_list;
    // The bag pets by id.
    static inline rt::PerSave<std::map<int32_t, std::shared_ptr<Pet>>> _idlist;

    // 5 places, the bag upgrades, the extra places, one per 10 rebirths.
    static int32_t MAX_BAS_CAP();
    // Room for one more (twice the capacity while offline fighting is credited).
    static bool aval();
    // The shown count (pets, blueprints and the extra occupancy).
    static int32_t count();
    static std::string count_string();

    // The pets of the rows (the save's rows below position 100).
    static void init(const rt::Value& rows);
    static std::shared_ptr<Pet> getPetById(int32_t id);
    // isNew: announce and insert the row (a weak pet may be sold at once);
    // force: ignore the capacity and the automatic sale.
    static void addPet(const std::shared_ptr<Pet>& pet, bool isNew, bool force);
    // A freshly caught pet (capture event first; sold, lowered or kept).
    static void addCatchePet(const std::shared_ptr<Pet>& pet, bool recentBig, int32_t index, int32_t zone);
    // False when the pet is not in the bag (its id entry is cleared anyway).
    static bool removePet(const std::shared_ptr<Pet>& pet, bool deleteRow);
    // Removes the bag pet with that id and its row. A pet that is not in the
    // bag (stored, absorbed into a stone) keeps its row.
    static void removePetById(int32_t id);
    // Moves a pet within the bag, from a saved row into the bag (pos < 100)
    // or out of the bag (pos >= 100, the row stays with the new place).
    // force brings a saved pet in even past the capacity.
    static void changePetPos(int32_t id, int32_t pos, bool force = false);
    static void addEgg(const std::shared_ptr<VPetEgg>& egg, bool isNew, bool force);
    // Brings a saved blueprint row into the bag (position 0, saved).
    static void addEggFromDb(int32_t id);
    static void removeEgg(const std::shared_ptr<VPetEgg>& egg, bool deleteRow);

    // A new pet or blueprint found the bag full and is lost: a toast and
    // the message log say so, once until the bag has room again.
    static void lostToFullBag();

    static constexpr const char* TEXT_BAG_FULL = "宠物背包已满";

    static DgStaticSide& statics();
    static void notifyBag();

private:
    // The loss was told and the bag has not had room since.
    static inline rt::PerSave<bool> _full_told{false};
};

}  // namespace tw
