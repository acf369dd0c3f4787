/*
 * Keeps the two stores' lists of saved rows in step with the equipment table of the save. Inst()
 * creates the instance and runs open(), which reads, marks and sorts both lists. push() pays,
 * moves the piece's row to the store's place, reads it back and only then lets the bag drop the
 * piece. pop() goes the other way and builds a new Equip from the row as the save holds it. Each
 * call that takes a store id passes it through _checkStoreIdAvail, directly or by way of source()
 * and getSource(), so an unknown id reaches the first store.
 */
#include "mod/store/StoreEquip.h"

#include <algorithm>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/SaveUnit.h"
#include "db/XGameDbEquip.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CShop.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/log/Pop.h"
#include "mod/player/Bag.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Str.h"
#include "utl/DBValueHelp.h"

namespace tw {

namespace {

int32_t storeEquipDecoded(const rt::Value& row, const char* key) {
    return DBValueHelp::decodeInt(row[key], CDbExt::DMASK_EQP);
}

std::string storeEquipNick(const rt::Value& row) {
    const rt::Value& n = row["nnickname"];
    return n.isNullish() ? std::string() : n.toString();
}

// The display order's two number fields, kept on the row.
void storeEquipSortFields(const rt::Value& row) {
    // Computed once per row so that the sort compares plain numbers and does not decode masked
    // fields at each comparison.
    row.set("__sort_sub", rt::Value(static_cast<double>(storeEquipDecoded(row, "sub_type")) * 386));
    // The skill outweighs its level as long as levels differ by 483 or less, since 483 x 8 = 3864
    // is still below 3870. Skill 3 at level 5 gives 11610 + 40 = 11650, ahead of skill 2 at level
    // 9 with 7740 + 72 = 7812.
    row.set("__sort_sk", rt::Value(static_cast<double>(storeEquipDecoded(row, "skill")) * 3870 +
                                   static_cast<double>(storeEquipDecoded(row, "skill_lvl")) * 8));
}

// Suit pieces first, higher sub-types first, then by name, then by skill
// and skill level: all three descending.
void storeEquipSort(std::vector<rt::Value>& rows) {
    // The comparison reads __sort_sub and __sort_sk, so storeEquipSortFields must have run on
    // every row before. Rows equal in all three keys keep the order in which the database returned
    // them.
    std::stable_sort(rows.begin(), rows.end(), [](const rt::Value& a, const rt::Value& b) {
        double sa = a["__sort_sub"].toNumber(), sb = b["__sort_sub"].toNumber();
        if (sa != sb) return sa > sb;
        int c = rt::compareUtf16(storeEquipNick(a), storeEquipNick(b));
        if (c != 0) return c > 0;
        return a["__sort_sk"].toNumber() > b["__sort_sk"].toNumber();
    });
}

std::vector<rt::Value> storeEquipRows(int32_t pos) {
    std::vector<rt::Value> out;
    // Without an equipment table the value is null, isArray() fails and the store is simply empty.
    rt::Value rows = GameDb::eqpDb ? GameDb::eqpDb->selectEquipsArr(pos) : rt::Value(nullptr);
    for (size_t i = 0; rows.isArray() && i < rows.length(); ++i) {
        storeEquipSortFields(rows[i]);
        out.push_back(rows[i]);
    }
    return out;
}

}  // namespace

StoreEquip& StoreEquip::Inst() {
    if (!_inst.ref()) {
        _inst = std::make_shared<StoreEquip>();
        _inst.ref()->open();
    }
    return *_inst.ref();
}

int32_t StoreEquip::_checkStoreIdAvail(int32_t id) {
    return id == CEquip::EQUIP_POS_STORE || id == CEquip::EQUIP_POS_STORE2 ? id : CEquip::EQUIP_POS_STORE;
}

int32_t StoreEquip::max_count() const {
    int32_t age = Global::player ? Global::player->age() : 0;
    // The inner cut makes places come in whole steps: at age 13, 13 / 5 = 2.6 becomes 2, so 4
    // places are added to the 10. Without it 5.2 would be added and the result would be 15 instead
    // of 14. With no player the age counts as 0.
    return rt::toInt32(static_cast<double>(_MAX_COUNT.v()) +
                       static_cast<double>(rt::toInt32(age / static_cast<double>(CCV::INT_5))) * CCV::INT_2 +
                       ExtGlobal::ex_store_equip());
}

std::vector<rt::Value>& StoreEquip::source(int32_t id) {
    return _checkStoreIdAvail(id) == CEquip::EQUIP_POS_STORE2 ? _data_2 : _data_1;
}

const std::vector<rt::Value>& StoreEquip::getSource(int32_t id) const {
    return _checkStoreIdAvail(id) == CEquip::EQUIP_POS_STORE2 ? _data_2 : _data_1;
}

int32_t StoreEquip::getCount(int32_t id) const { return static_cast<int32_t>(getSource(id).size()); }

int32_t StoreEquip::getPrice(int32_t) const { return CShop::STORE_POP_PRICE.v(); }

// Each store is measured alone against the same limit, and a store holding exactly max_count()
// rows is full.
bool StoreEquip::isAvail(int32_t id) const { return getCount(id) < max_count(); }

void StoreEquip::open() {
    _data_1 = storeEquipRows(CEquip::EQUIP_POS_STORE);
    _data_2 = storeEquipRows(CEquip::EQUIP_POS_STORE2);
    storeEquipSort(_data_1);
    storeEquipSort(_data_2);
}

void StoreEquip::push(const std::shared_ptr<Equip>& pieceRef, int32_t id) {
    // The bag's announcement re-reads a screen's selection: hold the piece.
    std::shared_ptr<Equip> piece = pieceRef;
    if (!piece) return;
    // Settled first, because the id is also written into the piece as its place: an unknown id
    // must not reach the row.
    id = _checkStoreIdAvail(id);
    if (!isAvail(id)) {
        Pop::pop(TEXT_STORE_FULL);
        return;
    }
    if (piece->pos() != CEquip::EQUIP_POS_BAG) {
        Pop::pop(TEXT_STATE);
        return;
    }
    const int32_t price = getPrice(id);
    // Payment is the last of the checks, so the refusals above it have nothing to give back. From
    // here on each way out that does not store the piece must return the price.
    if (!Global::consumableGold(price)) return;
    // The row's new place and its read-back stand or fall together; a piece
    // whose row cannot be read back (never saved) stays in the bag and keeps
    // the coins, since leaving the bag would lose it.
    rt::Value back;
    try {
        SaveUnit unit;
        // The place is set before save(), since the row read back below has to carry the store's
        // place already.
        piece->pos(id);
        piece->save();
        if (GameDb::eqpDb) back = GameDb::eqpDb->selectObjByID(piece->id());
        // The unit is marked done only when the row came back; without a row it ends unfinished
        // and the branch after the try block undoes the rest.
        if (back.isArray() && back.length() > 0) unit.done();
    } catch (...) {
        // The unit covers the database only. The live piece and the coins are put back by hand,
        // then the error goes on to the caller.
        piece->pos(CEquip::EQUIP_POS_BAG);
        Global::gold(static_cast<double>(Global::gold()) + price);
        throw;
    }
    if (!back.isArray() || back.length() == 0) {
        piece->pos(CEquip::EQUIP_POS_BAG);
        Global::gold(static_cast<double>(Global::gold()) + price);
        Pop::pop(TEXT_STATE);
        return;
    }
    // Only now does the piece leave the bag: its row is known to exist, and from here on that row
    // stands for it.
    Bag::removeEquip(piece, false, true);
    storeEquipSortFields(back[0]);
    // The new row goes to the end of the list without sorting; it takes its place in the display
    // order at the next open().
    source(id).push_back(back[0]);
}

void StoreEquip::pop(int32_t index, int32_t id) {
    if (!Bag::avail()) {
        Pop::pop(TEXT_BAG_FULL);
        return;
    }
    auto& rows = source(id);
    if (index < 0 || index >= static_cast<int32_t>(rows.size())) return;
    // Copied out before the erase, because a reference into the vector would no longer point at
    // this row afterwards.
    rt::Value row = rows[static_cast<size_t>(index)];
    rows.erase(rows.begin() + index);
    // The piece is built from a fresh read, not from the listed row, which may be as old as the
    // last open(). The listed row supplies only the id.
    rt::Value now = GameDb::eqpDb ? GameDb::eqpDb->selectObjByID(row["id"].toInt32()) : rt::Value(nullptr);
    if (!now.isArray() || now.length() == 0) return;
    auto piece = std::make_shared<Equip>();
    piece->cache_obj(now[0]);
    piece->pos(CEquip::EQUIP_POS_BAG);
    Bag::aquireEquip(piece, false, false);
    Pop::pop(TEXT_TAKEN_OUT + piece->nickname_html);
}

rt::Value StoreEquip::getCache(int32_t index, int32_t id) const {
    const auto& rows = getSource(id);
    // The cast makes the comparison signed, so an empty list refuses index 0 and a negative index
    // never turns into a huge one.
    if (index < 0 || index >= static_cast<int32_t>(rows.size())) return rt::Value(nullptr);
    return rows[static_cast<size_t>(index)];
}

}  // namespace tw
