/*
 * Keeps one worn set in two views that must hold the same pieces: the list in the order put on,
 * which screens read, and the table with one place per body part, which answers lookups. Pieces
 * enter from the saved rows or by being put on, and leave to the bag or by having their row
 * deleted. A change updates both views and the piece's row before the screens are told. The
 * player's attributes are not touched here; ArmsCtl adds and removes them around these calls.
 */
#include "mod/player/Arms.h"

#include <algorithm>

#include "db/GameDb.h"
#include "dragon/binding/DgBindingUtils.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CLog.h"
#include "mod/items/Equip.h"
#include "mod/log/Log.h"
#include "mod/player/Bag.h"

namespace tw {

namespace {
void armsErase(std::vector<std::shared_ptr<Equip>>& list, const std::shared_ptr<Equip>& piece) {
    auto it = std::find(list.begin(), list.end(), piece);
    if (it != list.end()) list.erase(it);
}
}  // namespace

const DgProperty* Arms::findProperty(std::string_view name) const {
    static const DgProperty dataProp{[](const DgPropertyHost& h) {
        rt::ValueArray a;
        for (const auto& e : static_cast<const Arms&>(h).data)
            a.emplace_back(std::static_pointer_cast<rt::NativeObject>(e));
        return rt::Value::array(std::move(a));
    }};
    if (name == "data") return &dataProp;
    return DgPropertyHost::findProperty(name);
}

void Arms::signal() { DgBindingUtils::propertyChanged(this, "data"); }

bool Arms::_checkLegal(int32_t part) {
    return part >= 0 && part <= 7 && static_cast<size_t>(part) < CEquip::PART_NAME.size();
}

// Adds to what the set already holds and does not clear first. When two rows name the same part,
// the first one read is worn and the later one goes to the bag. Rows with an illegal part are
// skipped.
void Arms::init(int32_t position) {
    _bag_pos = position;
    rt::Value rows = GameDb::eqpDb ? GameDb::eqpDb->selectEquipsArr(position) : rt::Value();
    for (size_t i = 0; rows.isArray() && i < rows.length(); ++i) {
        auto piece = std::make_shared<Equip>();
        piece->cache_obj(rows[i]);
        int32_t part = piece->part();
        if (!_checkLegal(part)) continue;
        if (!_data[static_cast<size_t>(part)]) {
            data.push_back(piece);
            _data[static_cast<size_t>(part)] = piece;
        } else {
            _updateEquipPosToBag(piece);
        }
    }
    signal();
}

std::shared_ptr<Equip> Arms::armEquip(const std::shared_ptr<Equip>& piece) {
    // The part indexes the table of eight, so it must be checked before the slot is touched.
    if (!piece || !_checkLegal(piece->part())) return nullptr;
    auto& slot = _data[static_cast<size_t>(piece->part())];
    // Holds the old piece by its own pointer, since the slot is overwritten below and the caller
    // needs the piece to take its attributes off.
    std::shared_ptr<Equip> old = slot;
    if (old) {
        armsErase(data, old);
        Bag::aquireEquip(old, false, false);
    }
    slot = piece;
    data.push_back(piece);
    piece->pos(_bag_pos);
    piece->save();
    signal();
    return old;
}

// Succeeds only for the very object worn on its part; another piece of the same part is refused.
// With toBag false the piece's row is deleted, so it is gone for good.
bool Arms::disarmEquip(const std::shared_ptr<Equip>& piece, bool toBag) {
    if (!piece || !_checkLegal(piece->part()) || _data[static_cast<size_t>(piece->part())] != piece) return false;
    // Checked before anything changes, so a full bag leaves the piece worn in both views.
    if (toBag && !Bag::avail()) {
        Log::addLog("背包容量不足", CLog::LOG_EQP_BAG_FULL);
        return false;
    }
    armsErase(data, piece);
    if (toBag)
        _updateEquipPosToBag(piece);
    else if (GameDb::eqpDb)
        GameDb::eqpDb->deleteObj(piece->selfValue());
    _data[static_cast<size_t>(piece->part())].reset();
    signal();
    return true;
}

void Arms::_updateEquipPosToBag(const std::shared_ptr<Equip>& piece) {
    piece->pos(CEquip::EQUIP_POS_BAG);
    piece->save();
    Bag::aquireEquip(piece, false, false);
}

void Arms::clear() {
    auto worn = data;
    for (const auto& piece : worn) _updateEquipPosToBag(piece);
    data.clear();
    _data.fill(nullptr);
    signal();
}

bool Arms::checkEquipDressed(const Equip* piece) const {
    return piece && _checkLegal(piece->part()) && _data[static_cast<size_t>(piece->part())].get() == piece;
}

std::shared_ptr<Equip> Arms::compareEqp(const Equip* piece) const {
    return piece ? getEqpByPart(piece->part()) : nullptr;
}

std::shared_ptr<Equip> Arms::getEqpByPart(int32_t part) const {
    return _checkLegal(part) ? _data[static_cast<size_t>(part)] : nullptr;
}

}  // namespace tw
