// The pet skill book: counts a pet's skill slots, teaches a skill from a
// skill book, raises a skill's level for copies of its book or at random as a
// reward, deletes a skill for a forgetting item, and arms and disarms skills
// (at most three). Every change is saved with the pet and announced to the
// pet skill screen ("data" on the class's static side).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tw {

class DgStaticSide;
class ItemObject;
class Pet;

class PetsSkill {
public:
    static constexpr int32_t MAX_MANUAL_LEVEL = 15;
    static constexpr int32_t MAX_ARMDED_COUNT = 3;

    static PetsSkill& inst();
    // The binding source the screen listens to ("data").
    static DgStaticSide& bind_data();

    virtual ~PetsSkill() = default;

    virtual bool getPetSkillLock(const Pet* pet, int32_t pPos) const;
    // Does not save (the caller saves the pet).
    virtual void setPetSkillLock(Pet* pet, int32_t pPos);
    virtual int32_t getPetSkillCount(const Pet* pet) const;
    // Offers to raise the skill at position idx by one level for its books.
    virtual void levelup(const std::shared_ptr<Pet>& pet, int32_t idx);
    // The even entry indices 2i of the skills of that id below pMaxLvl.
    virtual std::optional<std::vector<int32_t>> getSkillTypeArray(const Pet* pet, int32_t skill_id,
                                                                  int32_t pMaxLvl) const;
    // Raises one random skill of that id; the new level, or 0.
    virtual int32_t randLevelUpSkill(const std::shared_ptr<Pet>& pet, int32_t skill_id, int32_t pMaxLvl);
    // Offers to teach the skill of a skill book.
    virtual void learn(const std::shared_ptr<Pet>& pet, const ItemObject* item_id);
    virtual void addNewSkill(const std::shared_ptr<Pet>& pet, int32_t skill_id, int32_t skill_lvl);
    // Offers to delete the skill at position idx for a forgetting item.
    virtual void delSkill(const std::shared_ptr<Pet>& pet, int32_t idx);
    virtual bool checkIsArmed(Pet* pet, int32_t idx);
    virtual void disarmSkill(const std::shared_ptr<Pet>& pet, int32_t eidx);
    virtual void armSkill(const std::shared_ptr<Pet>& pet, int32_t idx);
    // Makes sure the armed list exists (the first up to three skills).
    virtual bool createEquipedSkill(Pet* pet);

    static int32_t getPetSkillMaxCount(const Pet* pet);

private:
    static void refresh();
    static void rebuild(Pet& pet);
    // The level limit of a manual level-up for the pet.
    static bool atManualLimit(const Pet& pet, int32_t lvl);
    static const ItemObject* bookOf(int32_t skill_id);
    // The deletion itself (paid).
    static void removeSkillAt(Pet& pet, int32_t idx);
};

}  // namespace tw
