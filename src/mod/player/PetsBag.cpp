/*
 * Holds the player's pets and eggs, which share one capacity, and keeps the lists in step with the
 * database and the bound display. Pets sit in the ordered list pets and in _idlist for lookup by
 * id; both have to change together. New arrivals pass the room check and the auto-sell limits
 * before a row is written, while saved pets come in through init or changePetPos. Changes to the
 * lists end in notifyBag, which refreshes the display and rearms the full-bag notice.
 */
#include "mod/player/PetsBag.h"

#include <algorithm>
#include <cctype>

#include "db/GameDb.h"
#include "db/XGameDbPet.h"
#include "db/XGameDbPetEgg.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CColor.h"
#include "mod/conf/CLog.h"
#include "mod/conf/CMst.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/pet/PetOp.h"
#include "mod/pet/PetSkillCenter.h"
#include "mod/pet/VPetEgg.h"
#include "mod/role/PetNpc.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw {

namespace {

// Positions below this are inside the bag; from here on the pet is kept elsewhere and leaves the
// lists.
constexpr int32_t kPetsBagOutside = 100;

rt::Value petsBagNative(const std::shared_ptr<rt::NativeObject>& o) { return o ? rt::Value(o) : rt::Value(); }

// A pet record for a saved row: an NPC pet where the row's kind says so.
std::shared_ptr<Pet> petsBagFromRow(const rt::Value& row) {
    std::shared_ptr<Pet> pet;
    if (row["type"].toInt32() == 1)
        pet = std::make_shared<PetNpc>(row["mid"].toInt32(), row["color"].toInt32());
    else
        pet = std::make_shared<Pet>(row["mid"].toInt32(), row["color"].toInt32());
    pet->sql_obj(row);
    return pet;
}

std::string petsBagLower(const std::string& s) {
    std::string out = s;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of non-ASCII names can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// The object is built on first use and kept for the whole run. Its getters read the live lists
// each time, so a binding needs just the change signal from notifyBag.
DgStaticSide& PetsBag::statics() {
    static DgStaticSide* side = [] {
        auto* s = new DgStaticSide();
        s->define("data", [] {
            rt::ValueArray a;
            for (const auto& p : PetsBag::pets.ref()) a.push_back(petsBagNative(p));
            return rt::Value::array(std::move(a));
        });
        s->define("count_string", [] { return rt::Value(PetsBag::count_string()); });
        return s;
    }();
    return *side;
}

void PetsBag::notifyBag() {
    // Once there is room again, the next loss to a full bag may be announced anew.
    if (_full_told && aval()) _full_told = false;
    DgBindingUtils::propertyChanged(&statics(), "data");
    DgBindingUtils::propertyChanged(&statics(), "count_string");
}

// With age 40 and the other bonuses at 0 the capacity is 5 + 40 / 10 = 9.
int32_t PetsBag::MAX_BAS_CAP() {
    double age = Global::player ? Global::player->age() : 0;
    double cap = static_cast<double>(CCV::INT_5) + ExtGlobal::ex_bag_pet() + PlayerSet::PET_BAG_LVL() +
                 PlayerSet::PET_BAG_ZLVL() + age / CCV::INT_10;
    return rt::toInt32(cap);
}

// Strictly below the capacity: with room for 9, the ninth entry still fits and the tenth does not.
// force_new_pet doubles the limit here but not in the displayed maximum.
bool PetsBag::aval() {
    double cap = MAX_BAS_CAP();
    if (ExtGlobal::force_new_pet) cap *= 2;
    return static_cast<double>(pets.size() + show_egg_list.size()) < cap;
}

// A figure for display: it includes ex_pets_bag_cost, while aval compares the sizes of the two
// lists alone.
int32_t PetsBag::count() {
    return rt::toInt32(static_cast<double>(pets.size() + show_egg_list.size()) + ExtGlobal::ex_pets_bag_cost.ref().v());
}

std::string PetsBag::count_string() {
    return rt::numberToString(count()) + " / " + rt::numberToString(MAX_BAS_CAP());
}

// Rebuilds the lists from saved rows without asking aval, so saved pets beyond the present
// capacity are still loaded. Eggs are cleared here and have to be added afterwards.
void PetsBag::init(const rt::Value& rows) {
    pets.clear();
    show_egg_list.clear();
    _idlist.clear();
    if (rows.isArray()) {
        for (size_t i = 0; i < rows.length(); ++i) {
            auto pet = petsBagFromRow(rows[i]);
            _idlist[pet->id()] = pet;
            pets.push_back(pet);
        }
    }
    if (PlayerSet::AUTO_SORT_PET) {
        // Highest level first, then highest color, then name without regard to case. The stable
        // sort leaves full ties in row order.
        std::stable_sort(pets.begin(), pets.end(), [](const std::shared_ptr<Pet>& a, const std::shared_ptr<Pet>& b) {
            if (a->lvl() != b->lvl()) return a->lvl() > b->lvl();
            if (a->color() != b->color()) return a->color() > b->color();
            return petsBagLower(a->nickname) < petsBagLower(b->nickname);
        });
    }
    notifyBag();
}

std::shared_ptr<Pet> PetsBag::getPetById(int32_t id) {
    auto it = _idlist.find(id);
    return it == _idlist.end() ? nullptr : it->second;
}

// Speaks once per full spell; notifyBag resets the flag when room returns.
void PetsBag::lostToFullBag() {
    if (_full_told) return;
    _full_told = true;
    // A toast, as a replay's log scrolls past faster than it can be read;
    // the log keeps the line. Set aside from the short toasts: a replay's
    // level-up rewards come at the same time and would lie over it.
    Pop::pop_aside(TEXT_BAG_FULL);
    Log::addLog(TEXT_BAG_FULL, CLog::LOG_PET_CATCH);
}

// isNew marks a pet without a row yet: it gets growth, a name, a message and an insert, while a
// pet from the database is merely listed. force skips both the room check and the auto-sell limit.
// A refused pet is in neither list, so callers have to look it up again.
void PetsBag::addPet(const std::shared_ptr<Pet>& pet, bool isNew, bool force) {
    if (!pet) return;
    if (!force && !aval()) {
        if (isNew && pet->color() >= PlayerSet::AUTO_SELL_PET) lostToFullBag();
        return;
    }
    if (isNew) {
        if (!force && pet->color() < PlayerSet::AUTO_SELL_PET) {
            pet->realSell();
            return;
        }
        pet->initGrowth();
        PetOp::autoRenamePetByGrowth(pet.get());
        Pop2NoBack::pop(std::string(TEXT_PET_GAINED) + pet->nickname_html);
        if (GameDb::petDb) GameDb::petDb->insertPet(petsBagNative(pet));
    }
    pets.push_back(pet);
    _idlist[pet->id()] = pet;
    notifyBag();
}

void PetsBag::addCatchePet(const std::shared_ptr<Pet>& pet, bool recentBig, int32_t index, int32_t zone) {
    if (!pet) return;
    if (!aval()) {
        if (pet->color() >= PlayerSet::AUTO_SELL_PET) lostToFullBag();
        return;
    }
    // Raised before the auto-sell checks, so a catch that is sold at once still counts as
    // captured; one lost to a full bag does not.
    GameEventCenter::inst().createEvent(EVENT_PET_CAPTURED, petsBagNative(pet));
    if (pet->color() < PlayerSet::AUTO_SELL_PET) {
        pet->realSell();
        pet->mid(CCV::INT_0);
        return;
    }
    pet->init();
    pet->initGrowth();
    PetOp::autoRenamePetByGrowth(pet.get());
    if (recentBig && pet->max_growth >= CCV::INT_5) pet->clear5Growth();
    // Has to follow the renaming, which may fill nnickname. A pet still without one is sold here,
    // before it gets a skill, a row or a list entry.
    if (pet->nnickname.empty() && PlayerSet::SELL_X4_PET()) {
        pet->realSell();
        return;
    }
    if (PlayerSet::SELL_X4_PET())
        Pop2NoBack::pop(TEXT_PET_GAINED_PLAIN);
    else
        Pop2NoBack::pop(std::string(TEXT_PET_GAINED) + CColor::getColorText(CMst::getName(pet->mid()), pet->color()));
    PetSkillCenter::createMapSkill(pet.get(), index, zone);
    if (GameDb::petDb) GameDb::petDb->insertPet(petsBagNative(pet));
    pets.push_back(pet);
    _idlist[pet->id()] = pet;
    notifyBag();
}

bool PetsBag::removePet(const std::shared_ptr<Pet>& pet, bool deleteRow) {
    if (!pet) return false;
    auto entry = _idlist.find(pet->id());
    // Erases the id entry only when it points to this very pet, so another object registered under
    // the same id stays reachable.
    if (entry != _idlist.end() && entry->second == pet) _idlist.erase(entry);
    auto it = std::find(pets.begin(), pets.end(), pet);
    if (it == pets.end()) return false;
    pets.erase(it);
    // With deleteRow false the row survives, which lets changePetPos bring the pet back later.
    if (deleteRow && GameDb::petDb) GameDb::petDb->deletePet(pet->id());
    pet->shutDown();
    notifyBag();
    return true;
}

void PetsBag::removePetById(int32_t id) {
    // Only a bag pet loses its row here: a stored or absorbed pet's row is
    // the pet itself (storage, the stone that holds it).
    if (auto pet = getPetById(id)) removePet(pet, true);
}

// Moves a pet into or out of the bag. For a bag position, a pet not yet listed is loaded from its
// row first; for a position from 100 up, it leaves the lists but keeps its row.
void PetsBag::changePetPos(int32_t id, int32_t pos, bool force) {
    if (id == 0) return;
    auto pet = getPetById(id);
    if (pos < kPetsBagOutside) {
        if (!pet && GameDb::petDb) {
            rt::Value rows = GameDb::petDb->selectPetByID(id);
            if (rows.isArray() && rows.length() > 0) {
                auto fromRow = petsBagFromRow(rows[0]);
                addPet(fromRow, false, force);
                // addPet may refuse when the bag is full and force is off. Looking the pet up
                // again leaves null in that case, and nothing is moved.
                pet = getPetById(id);
            }
        }
        if (pet) {
            int32_t place = pet->out;
            // A pet in one of these places is first taken out of them through the player, and only
            // then gets its new position.
            if ((place == 1 || place == 2 || place == 3 || place == 7) && Global::player)
                Global::player->changePetState(pet, 0);
            pet->out = pos;
        }
        return;
    }
    if (pet) {
        pet->out = pos;
        removePet(pet, false);
    }
}

void PetsBag::addEgg(const std::shared_ptr<VPetEgg>& egg, bool isNew, bool force) {
    if (!egg) return;
    if (!force && !aval()) {
        if (isNew && egg->color >= PlayerSet::AUTO_SELL_EGG) lostToFullBag();
        return;
    }
    if (isNew) {
        // A new egg below the limit is dropped without a message or a row, unless forced.
        if (!force && egg->color < PlayerSet::AUTO_SELL_EGG) return;
        Pop2NoBack::pop(std::string(TEXT_EGG_GAINED) + egg->list_name());
        if (GameDb::petEgg) GameDb::petEgg->insertObj(egg->selfValue());
    }
    show_egg_list.push_back(egg);
    notifyBag();
}

// Returns a stored egg to the bag without a room check. The position is set to 0 in the row before
// the egg reads it, so save writes the egg back as a bag egg.
void PetsBag::addEggFromDb(int32_t id) {
    if (!GameDb::petEgg) return;
    rt::Value rows = GameDb::petEgg->selectObjByID(id);
    if (!rows.isArray() || rows.length() == 0) return;
    rt::Value row = rows[0];
    row.set("pos", 0);
    auto egg = std::make_shared<VPetEgg>();
    egg->sql_obj(row);
    show_egg_list.push_back(egg);
    egg->save();
    notifyBag();
}

void PetsBag::removeEgg(const std::shared_ptr<VPetEgg>& egg, bool deleteRow) {
    if (!egg) return;
    auto it = std::find(show_egg_list.begin(), show_egg_list.end(), egg);
    if (it == show_egg_list.end()) return;
    // The row goes first: egg may refer to the list element itself, which the erase below would
    // invalidate.
    if (deleteRow && GameDb::petEgg) GameDb::petEgg->deleteObj(egg->selfValue());
    show_egg_list.erase(it);
    notifyBag();
}

}  // namespace tw
