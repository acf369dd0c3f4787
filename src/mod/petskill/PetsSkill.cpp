/*
 * Teaches, raises, deletes and arms a pet's skills. A pet holds its skills as a list of id and
 * level, and its armed skills as positions in that list, so whatever removes a skill must also
 * correct the positions. Actions that cost an item check first, ask the player, then check again
 * when the answer comes, because the pet may have changed or gone meanwhile; only then is the item
 * taken. After a change the armed skills are applied again through rebuild, and refresh tells the
 * bound screens.
 */
#include "mod/petskill/PetsSkill.h"

#include <algorithm>
#include <string>

#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CSkill.h"
#include "mod/core/GameUi.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/pet/PetSkillCenter.h"
#include "mod/role/Pet.h"
#include "mod/skill/base/SkillText.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"

namespace tw {

namespace {
// {0} is the book's name and {1} the number of books: one for learning, the current level for
// raising.
const char* const kPetsSkillCost = "提升宠物技能消耗：{0}x{1}\n( 狩猎场有几率获得 )";

// Returns a copy, so a caller that edits it must write it back with petsskill_value. A pet without
// an armed list yet gives an empty result.
std::vector<int32_t> petsskill_armed(const Pet& pet) {
    std::vector<int32_t> out;
    const rt::Value& e = pet.equiped_skills;
    if (!e.isArray()) return out;
    for (size_t i = 0; i < e.length(); ++i) out.push_back(e[i].toInt32());
    return out;
}

rt::Value petsskill_value(const std::vector<int32_t>& list) {
    rt::ValueArray a;
    for (int32_t v : list) a.emplace_back(v);
    return rt::Value::array(std::move(a));
}

int32_t petsskill_count(const Pet& pet) { return static_cast<int32_t>(pet.skills.size()); }

bool petsskill_valid(const Pet* pet, int32_t idx) {
    return pet && idx >= 0 && idx < petsskill_count(*pet);
}
}  // namespace

PetsSkill& PetsSkill::inst() {
    static PetsSkill s;
    return s;
}

DgStaticSide& PetsSkill::bind_data() {
    static DgStaticSide side;
    return side;
}

void PetsSkill::refresh() { DgBindingUtils::propertyChanged(&bind_data(), "data"); }

// Hands the pet its own armed list again. This is needed even when the list is unchanged, since a
// skill's level may have risen.
void PetsSkill::rebuild(Pet& pet) { PetSkillCenter::changeEquipedSkill(&pet, pet.equiped_skills); }

// ---- slots -------------------------------------------------------------------------

bool PetsSkill::getPetSkillLock(const Pet* pet, int32_t pPos) const {
    // Each position is one bit of the tag: a tag of 5 has positions 0 and 2 set.
    if (!pet) return false;
    return (pet->skillBagLockTag.v() & rt::shl32(1, pPos)) != 0;
}

void PetsSkill::setPetSkillLock(Pet* pet, int32_t pPos) {
    if (!pet) return;
    // Only sets the bit and leaves the others alone; saving the pet is up to the caller.
    pet->skillBagLockTag.v(pet->skillBagLockTag.v() | rt::shl32(1, pPos));
}

int32_t PetsSkill::getPetSkillCount(const Pet* pet) const { return pet ? petsskill_count(*pet) : 0; }

// A set bit 0 adds one slot, and each rebirth adds one up to four. With a base of 4, bit 0 set and
// age 2, the pet has 7 slots.
int32_t PetsSkill::getPetSkillMaxCount(const Pet* pet) {
    int32_t n = CCV::INT_4;
    if (!pet) return n;
    if (inst().getPetSkillLock(pet, 0)) n += 1;
    const int32_t age = pet->age();
    if (age > 3)
        n += 4;
    else if (age >= 1)
        n += age;
    return n;
}

// ---- learning ------------------------------------------------------------------------

void PetsSkill::learn(const std::shared_ptr<Pet>& pet, const ItemObject* item) {
    if (!pet || !item) return;
    // The map runs from book to skill id, in spite of its name, and is filled on first use.
    if (!CSkill::skill2Item) CSkill::init();
    auto it = CSkill::skill2Item->find(item);
    if (it == CSkill::skill2Item->end()) return;  // not a skill book: nothing to offer
    if (getPetSkillCount(pet.get()) >= getPetSkillMaxCount(pet.get())) {
        Pop::pop("宠物没有空余技能栏位");
        return;
    }
    const int32_t id = it->second;
    // A weak pointer keeps a waiting offer from holding the pet alive.
    std::weak_ptr<Pet> weak = pet;
    GameUi::showAlert(skillLang(kPetsSkillCost, {rt::Value(CItem::getName(item)), rt::Value(1)}), [weak, item, id] {
        auto p = weak.lock();
        if (!p) return;
        // The slots may have filled while the offer waited: refuse before
        // the book is taken.
        if (inst().getPetSkillCount(p.get()) >= getPetSkillMaxCount(p.get())) {
            Pop::pop("宠物没有空余技能栏位");
            return;
        }
        if (Material::checkComsumable(item, 1)) inst().addNewSkill(p, id, 1);
    });
}

// A full pet is refused without a message, so a caller that charges for the skill must check for
// room beforehand, as learn does. The same id may be added twice. The new skill goes to the end,
// which leaves the armed positions valid.
void PetsSkill::addNewSkill(const std::shared_ptr<Pet>& pet, int32_t id, int32_t lvl) {
    if (!pet) return;
    if (getPetSkillCount(pet.get()) >= getPetSkillMaxCount(pet.get())) return;
    pet->skills.emplace_back(id, lvl);
    pet->save();
    rebuild(*pet);
    Pop::pop(skillLang("成功学习技能:{0}", {rt::Value(CSkill::getName(id))}));
    refresh();
}

// ---- levels ----------------------------------------------------------------------------

bool PetsSkill::atManualLimit(const Pet& pet, int32_t lvl) {
    // The division is done in floating point, so odd ages count by half. With a base of 10 and age
    // 3 the limit is 11.5: level 11 can still rise to 12, level 12 cannot. Whatever the age, 15 is
    // the highest level reached.
    return lvl >= CCV::INT_10 + pet.age() / static_cast<double>(CCV::INT_2) || lvl > 14;
}

// Searches the book map backwards by value; null means that no book teaches the skill, and levelup
// then refuses.
const ItemObject* PetsSkill::bookOf(int32_t id) {
    if (!CSkill::skill2Item) CSkill::init();
    for (const auto& [book, skill] : *CSkill::skill2Item)
        if (skill == id) return book;
    return nullptr;
}

void PetsSkill::levelup(const std::shared_ptr<Pet>& pet, int32_t idx) {
    if (!petsskill_valid(pet.get(), idx)) return;
    // Plain names, not a structured binding: the lambda below captures the
    // id, which clang before version 16 refuses for a binding.
    const int32_t id = pet->skills[static_cast<size_t>(idx)].first;
    const int32_t L = pet->skills[static_cast<size_t>(idx)].second;
    if (atManualLimit(*pet, L)) {
        Pop::pop("技能等级已经达到限制");
        return;
    }
    const ItemObject* book = bookOf(id);
    if (!book) {
        Pop::pop("该技能不允许手动学习");
        return;
    }
    std::weak_ptr<Pet> weak = pet;
    GameUi::showAlert(skillLang(kPetsSkillCost, {rt::Value(CItem::getName(book)), rt::Value(L)}), [weak, idx, id, book] {
        auto p = weak.lock();
        // The skill may have moved or risen while the offer waited: the price
        // and the new level follow the level at this moment.
        if (!petsskill_valid(p.get(), idx) || p->skills[static_cast<size_t>(idx)].first != id) return;
        // The cost is the level held now, which may differ from the one shown in the offer: a
        // skill at level 3 takes 3 books and becomes level 4.
        const int32_t now = p->skills[static_cast<size_t>(idx)].second;
        if (atManualLimit(*p, now)) {
            Pop::pop("技能等级已经达到限制");
            return;
        }
        if (!Material::checkComsumable(book, now)) return;
        p->skills[static_cast<size_t>(idx)].second = now + 1;
        p->save();
        rebuild(*p);
        Pop::pop("技能升级成功");
        refresh();
    });
}

std::optional<std::vector<int32_t>> PetsSkill::getSkillTypeArray(const Pet* pet, int32_t id, int32_t pMaxLvl) const {
    if (!pet) return std::nullopt;
    std::vector<int32_t> out;
    // Entries are twice the position, so the skill at position 1 is listed as 2; randLevelUpSkill
    // halves them again. Several entries can match, since a pet may hold the same id more than
    // once.
    for (size_t i = 0; i < pet->skills.size(); ++i)
        if (pet->skills[i].first == id && pet->skills[i].second < pMaxLvl) out.push_back(static_cast<int32_t>(2 * i));
    return out;
}

// Raises one random copy of the skill without taking books or applying the rebirth limit of
// atManualLimit. Returns the new level, or 0 when nothing was raised.
int32_t PetsSkill::randLevelUpSkill(const std::shared_ptr<Pet>& pet, int32_t id, int32_t pMaxLvl) {
    auto list = getSkillTypeArray(pet.get(), id, pMaxLvl);
    if (!list || list->empty()) return CCV::INT_0;
    // Scales the random number to an index and drops the fraction: with 3 candidates, 0.7 gives
    // 2.1 and so index 2.
    const int32_t F = (*list)[static_cast<size_t>(rt::toInt32(list->size() * rt::random()))];
    auto& entry = pet->skills[static_cast<size_t>(F / 2)];
    const int32_t L = entry.second;
    // The list already holds only this id at levels below pMaxLvl, so the test that can still
    // refuse is the last: 14 may become 15, but 15 stays.
    if (pMaxLvl >= L && entry.first == id && L <= 14) {
        entry.second = L + 1;
        pet->save();
        rebuild(*pet);
        Pop::pop("技能升级成功");
        refresh();
        return L + 1;
    }
    Pop::pop("技能等级已经达到限制");
    return CCV::INT_0;
}

// ---- deleting -------------------------------------------------------------------------

void PetsSkill::delSkill(const std::shared_ptr<Pet>& pet, int32_t idx) {
    if (!petsskill_valid(pet.get(), idx)) return;
    // Reads the armed list without creating a default one, so for a pet that has none yet no skill
    // counts as armed.
    const auto armed = petsskill_armed(*pet);
    if (std::find(armed.begin(), armed.end(), idx) != armed.end()) {
        Pop::pop("装备中的技能不能删除");
        return;
    }
    std::weak_ptr<Pet> weak = pet;
    const int32_t id = pet->skills[static_cast<size_t>(idx)].first;
    const ItemObject* item = CItem::ITEM_PET_SKILL_FORGET;
    if (!item) return;
    const std::string text = "消耗" + CItem::getName(item) + " x" + std::to_string(1) + "\n当前持有:" +
                             std::to_string(Material::getItemNum(item));
    GameUi::showAlert(text, [weak, idx, id, item] {
        auto p = weak.lock();
        // Only the skill that was offered, and only while it is not armed:
        // checked before the item is taken.
        if (!petsskill_valid(p.get(), idx) || p->skills[static_cast<size_t>(idx)].first != id) return;
        const auto now = petsskill_armed(*p);
        if (std::find(now.begin(), now.end(), idx) != now.end()) {
            Pop::pop("装备中的技能不能删除");
            return;
        }
        if (Material::checkComsumable(item, 1)) removeSkillAt(*p, idx);
    });
}

// The caller must have checked the position and that the skill is not armed; neither is tested
// here.
void PetsSkill::removeSkillAt(Pet& pet, int32_t idx) {
    pet.skills.erase(pet.skills.begin() + idx);
    const int32_t n = petsskill_count(pet);
    if (pet.equiped_skills.isArray()) {
        // Positions above the deleted skill move down with their skills, so
        // every armed entry keeps designating the skill that was armed.
        std::vector<int32_t> kept;
        for (int32_t e : petsskill_armed(pet)) {
            // With 0, 3 and 4 armed, deleting position 2 leaves 0, 2 and 3.
            const int32_t moved = e > idx ? e - 1 : e;
            // Drops entries that point past the shortened list.
            if (moved < n) kept.push_back(moved);
        }
        pet.equiped_skills = petsskill_value(kept);
    }
    // Must follow the correction of the positions, or the old ones would be applied to the shifted
    // skills.
    rebuild(pet);
    pet.save();
    Pop::pop("技能删除成功");
    refresh();
}

// ---- arming ------------------------------------------------------------------------------

bool PetsSkill::createEquipedSkill(Pet* pet) {
    if (!pet) return false;
    if (pet->equiped_skills.isArray()) return true;
    const int32_t m = std::min(petsskill_count(*pet), CCV::INT_3);
    std::vector<int32_t> first;
    for (int32_t i = 0; i < m; ++i) first.push_back(i);
    pet->equiped_skills = petsskill_value(first);
    return true;
}

// Not a pure query: asking may create the default armed list on the pet.
bool PetsSkill::checkIsArmed(Pet* pet, int32_t idx) {
    if (!createEquipedSkill(pet)) return false;
    const auto armed = petsskill_armed(*pet);
    return std::find(armed.begin(), armed.end(), idx) != armed.end();
}

void PetsSkill::armSkill(const std::shared_ptr<Pet>& pet, int32_t idx) {
    // The default list comes first, so on a pet that had none, the first skills are already armed
    // when the checks below run.
    if (!createEquipedSkill(pet.get())) return;
    // A position without a skill cannot be armed.
    if (!petsskill_valid(pet.get(), idx)) {
        Pop::pop("该技能不存在");
        return;
    }
    auto armed = petsskill_armed(*pet);
    // Tested before the duplicate check, so with a full list an already armed skill also gets the
    // "full" message.
    if (static_cast<int32_t>(armed.size()) >= MAX_ARMDED_COUNT) {
        Pop::pop("只能装3个技能");
        return;
    }
    if (std::find(armed.begin(), armed.end(), idx) != armed.end()) {
        Pop::pop("技能已经装配");
        return;
    }
    armed.push_back(idx);
    pet->equiped_skills = petsskill_value(armed);
    rebuild(*pet);
    refresh();
}

// Here eidx is a place in the armed list, not a skill position: with 4 and 1 armed, eidx 0 disarms
// the skill at position 4.
void PetsSkill::disarmSkill(const std::shared_ptr<Pet>& pet, int32_t eidx) {
    if (!createEquipedSkill(pet.get())) return;
    auto armed = petsskill_armed(*pet);
    if (eidx < 0 || eidx >= static_cast<int32_t>(armed.size())) return;
    armed.erase(armed.begin() + eidx);
    pet->equiped_skills = petsskill_value(armed);
    rebuild(*pet);
    refresh();
}

}  // namespace tw
