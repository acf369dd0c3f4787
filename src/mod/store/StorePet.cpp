/*
 * Moves pets and blueprints between the bag and the store by changing the place in their saved
 * rows. open() fills _data and _dataEgg, and flushShowList() joins them into _show_data, the list
 * that count(), avail() and source() read. Every change to the first two must therefore be
 * followed by a flush. push() and pushEgg() charge coins and write the row inside a SaveUnit
 * before the bag lets go. pop() chooses between popPet() and popEgg() by the shape of the row and
 * hands the bag only the id.
 */
#include "mod/store/StorePet.h"

#include <algorithm>
#include <cctype>

#include "db/GameDb.h"
#include "db/SaveUnit.h"
#include "db/XGameDbPet.h"
#include "db/XGameDbPetEgg.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CPetEgg.h"
#include "mod/conf/CShop.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "mod/pet/VPetEgg.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Str.h"

namespace tw {

namespace {

std::string storePetLower(const rt::Value& v) {
    std::string s = v.isNullish() ? std::string() : v.toString();
    // Works byte by byte. The cast to unsigned char is needed because tolower is undefined for
    // negative values, which the bytes of a multi-byte name can be where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Species (or kind) ascending, best quality first, then name.
void storePetSort(std::vector<rt::Value>& rows, const char* key) {
    // With key "mid", rows (mid 3, color 1), (mid 3, color 4) and (mid 2, color 1) come out as mid
    // 2, then mid 3 with color 4, then mid 3 with color 1. Names that differ only in ASCII case
    // count as equal and keep their loaded order.
    std::stable_sort(rows.begin(), rows.end(), [key](const rt::Value& a, const rt::Value& b) {
        double ka = a[key].toNumber(), kb = b[key].toNumber();
        if (ka != kb) return ka < kb;
        double ca = a["color"].toNumber(), cb = b["color"].toNumber();
        if (ca != cb) return ca > cb;
        return storePetLower(a["nnickname"]) < storePetLower(b["nnickname"]);
    });
}

std::vector<rt::Value> storePetRows(const rt::Value& rows) {
    std::vector<rt::Value> out;
    // Anything that is not an array, such as a null result, gives an empty list.
    if (rows.isArray())
        for (size_t i = 0; i < rows.length(); ++i) out.push_back(rows[i]);
    return out;
}

bool storePetRemoveRow(std::vector<rt::Value>& rows, const rt::Value& row) {
    int32_t id = row["id"].toInt32();
    // Found by id and not by position, because callers pass a row of the joined list, whose
    // indexes do not match those of _data or _dataEgg. A false result means the row is no longer
    // stored, and the pop functions then stop before the bag is touched.
    auto it = std::find_if(rows.begin(), rows.end(), [id](const rt::Value& r) { return r["id"].toInt32() == id; });
    if (it == rows.end()) return false;
    rows.erase(it);
    return true;
}

}  // namespace

StorePet& StorePet::Inst() {
    if (!_inst.ref()) {
        _inst = std::make_shared<StorePet>();
        _inst.ref()->open();
    }
    return *_inst.ref();
}

int32_t StorePet::max_count() const {
    int32_t age = Global::player ? Global::player->age() : 0;
    // At age 11, 11 / 5 = 2.2 is cut to 2, which gives 3 + 4 = 7 places before the bonus. Pets and
    // blueprints share these places, since count() measures the joined list.
    return rt::toInt32(static_cast<double>(CCV::INT_3) + 2.0 * rt::toInt32(age / static_cast<double>(CCV::INT_5)) +
                       ExtGlobal::ex_store_pet());
}

int32_t StorePet::price() const { return CShop::STORE_POP_PRICE.v(); }

// A blueprint costs five times the pet price, so a pet price of 20 would make it 100.
int32_t StorePet::priceEgg() const { return price() * CCV::INT_5; }

void StorePet::open() {
    _data = GameDb::petDb ? storePetRows(GameDb::petDb->selectPetsStore()) : std::vector<rt::Value>();
    _dataEgg = GameDb::petEgg ? storePetRows(GameDb::petEgg->selectEquipsArr(CPetEgg::POS_STORE))
                              : std::vector<rt::Value>();
    storePetSort(_data, "mid");
    storePetSort(_dataEgg, "eggid");
    // Needed even right after loading: until the joined list is rebuilt, avail() would still count
    // the old entries.
    flushShowList();
}

void StorePet::flushShowList() {
    // Pets come first, then blueprints, each group in the order of its own list. The assignment
    // replaces the old content, so repeated calls add nothing twice.
    _show_data = _data;
    _show_data.insert(_show_data.end(), _dataEgg.begin(), _dataEgg.end());
}

void StorePet::push(const std::shared_ptr<Pet>& pet) {
    if (!pet) return;
    if (!avail()) {
        Pop::pop(TEXT_STORE_FULL);
        return;
    }
    // Only a pet whose place is 0 may be stored; any other value means it is in use or already
    // elsewhere.
    if (static_cast<int32_t>(pet->out) != 0) {
        Pop::pop(TEXT_NOT_IDLE);
        return;
    }
    if (pet->type != 0 && pet->type != 11) {
        Pop::pop(TEXT_KIND_REFUSED);
        return;
    }
    // Charged after all refusals, so that only a failed write has to give coins back.
    if (!Global::consumableGold(price())) return;
    // The row's new place and its read-back stand or fall together: a failed
    // write leaves the save and the bag as they were.
    rt::Value back;
    try {
        SaveUnit unit;
        pet->out = POS_STORE;  // the pet saves its row with the new place
        if (GameDb::petDb) back = GameDb::petDb->selectPetByID(pet->id());
        unit.done();
    } catch (...) {
        // Sets the place value directly. Assigning `out` would save the row again, right after a
        // write has failed.
        pet->_pos.v(0);
        Global::gold(static_cast<double>(Global::gold()) + price());
        throw;
    }
    PetsBag::removePet(pet, false);
    // The row that was read back is listed, so the entry shows what the save holds. It goes to the
    // end and is sorted at the next open().
    if (back.isArray() && back.length() > 0) _data.push_back(back[0]);
    flushShowList();
}

void StorePet::pushEgg(const std::shared_ptr<VPetEgg>& egg) {
    if (!egg) return;
    if (!avail()) {
        Pop::pop(TEXT_STORE_FULL);
        return;
    }
    // A blueprint that is not in the bag is ignored without a message; one in the bag but busy
    // gets the toast below.
    if (egg->pos() != CPetEgg::POS_BAG) return;
    if (egg->getState() != CPetEgg::STATE_IDLE) {
        Pop::pop(TEXT_EGG_NOT_IDLE);
        return;
    }
    if (!Global::consumableGold(priceEgg())) return;
    rt::Value back;
    try {
        SaveUnit unit;
        egg->pos(CPetEgg::POS_STORE);
        // Unlike a pet's `out`, setting pos() is followed by an explicit save(), and the read-back
        // must come after it.
        egg->save();
        if (GameDb::petEgg) back = GameDb::petEgg->selectObjByID(egg->id());
        unit.done();
    } catch (...) {
        // Puts the live blueprint and the coins back to match the unfinished unit, then lets the
        // caller see the error.
        egg->pos(CPetEgg::POS_BAG);
        Global::gold(static_cast<double>(Global::gold()) + priceEgg());
        throw;
    }
    PetsBag::removeEgg(egg, false);
    if (back.isArray() && back.length() > 0) _dataEgg.push_back(back[0]);
    flushShowList();
}

void StorePet::pop(const rt::Value& row) {
    if (row.isNullish()) return;
    // A pet row is told by having a "mid" field at all; blueprint rows are sorted and named by
    // "eggid" instead.
    if (!row["mid"].isUndefined())
        popPet(row);
    else
        popEgg(row);
    // Comes last on purpose: the row may be a reference into _show_data, which the flush
    // overwrites. The toast and the id must be taken from it before.
    flushShowList();
}

void StorePet::popPet(const rt::Value& row) {
    if (!PetsBag::aval()) {
        Pop::pop(TEXT_BAG_FULL);
        return;
    }
    // Guards against a second pop of the same row, for instance from a list drawn earlier: the id
    // is gone, so the bag is not asked again.
    if (!storePetRemoveRow(_data, row)) return;
    const rt::Value& nick = row["nnickname"];
    // A player's name goes into the toast as text.
    std::string name = nick.isString() && !nick.toString().empty() ? rt::escapeMarkup(nick.toString())
                                                                   : CMst::getName(row["mid"].toInt32());
    // Place 0 is the bag, the same value that push() requires before it accepts a pet.
    PetsBag::changePetPos(row["id"].toInt32(), 0);
    Pop::pop(TEXT_TAKEN_OUT + name);
}

void StorePet::popEgg(const rt::Value& row) {
    if (!PetsBag::aval()) {
        Pop::pop(TEXT_BAG_FULL);
        return;
    }
    if (!storePetRemoveRow(_dataEgg, row)) return;
    const rt::Value& nick = row["nnickname"];
    std::string name;
    if (nick.isString() && !nick.toString().empty()) {
        name = rt::escapeMarkup(nick.toString());
    } else {
        // A blueprint without a nickname of its own is shown under its configured name, or under
        // none if the configuration has no name either.
        const auto& cfg = CPetEgg::getConfig(row["eggid"].toInt32());
        name = cfg.n.value_or("");
    }
    PetsBag::addEggFromDb(row["id"].toInt32());
    Pop::pop(TEXT_TAKEN_OUT + name);
}

}  // namespace tw
