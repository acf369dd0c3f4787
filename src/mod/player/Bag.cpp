/*
 * Holds the save's carried pieces and decides what becomes of each one that arrives: kept, sold at
 * once, or turned away when there is no room. Pieces come from the saved rows, as new finds, or
 * back from a worn set, and leave by being worn or sold. The list and the saved rows are changed
 * together, and screens are then told to read the list and the count text again. The capacity is
 * cached and worked out anew only when its dirty flag is set.
 */
#include "mod/player/Bag.h"

#include <algorithm>

#include "db/GameDb.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CEquipForge.h"
#include "mod/conf/CLog.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/player/ArmsCtl.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "mod/core/GameUi.h"

namespace tw {

namespace {
// The question in askSell100 names this number too, so the two must change together.
constexpr int32_t kBagSellWindow = 100;
}  // namespace

// Made on first use and kept for the whole run. Both values are built when read, so a screen gets
// the current state after each announcement.
DgStaticSide& Bag::statics() {
    static DgStaticSide* side = [] {
        auto* s = new DgStaticSide();
        s->define("data", [] {
            rt::ValueArray a;
            for (const auto& e : Bag::data.ref()) a.emplace_back(std::static_pointer_cast<rt::NativeObject>(e));
            return rt::Value::array(std::move(a));
        });
        s->define("count_string", [] { return rt::Value(Bag::count_string()); });
        return s;
    }();
    return *side;
}

void Bag::notifyScreens() {
    // Once there is room again, the next loss may be told again.
    if (_full_told && avail()) _full_told = false;
    DgBindingUtils::propertyChanged(&statics(), "data");
    DgBindingUtils::propertyChanged(&statics(), "count_string");
}

void Bag::lostToFullBag() {
    if (_full_told) return;
    _full_told = true;
    // A toast, as a replay's log scrolls past faster than it can be read;
    // the log keeps the line. Set aside from the short toasts: a replay's
    // level-up rewards come at the same time and would lie over it.
    Pop::pop_aside(TEXT_BAG_FULL);
    Log::addLog(TEXT_BAG_FULL, CLog::LOG_EQP_BAG_FULL);
}

// Whatever changes a term of the sum must set the dirty flag, or the old figure stays in use. With
// both bag levels at 0, an age of 23 gives 25 + 4.6, cut to 29, or 9 with set D unlocked.
int32_t Bag::MAX_BAS_CAP() {
    if (PlayerSet::bag_count_dirty) {
        double age = Global::player ? Global::player->age() : 0;
        int32_t d = Global::armsCtl && Global::armsCtl->getUnlockTag(5) ? CCV::INT_20 : 0;
        _count.v(rt::toInt32(CCV::INT_25 + PlayerSet::BAG_LVL() + PlayerSet::BAG_ZLVL() + age / CCV::INT_5 - d));
        PlayerSet::bag_count_dirty = false;
    }
    return _count.v();
}

// Takes every row without a capacity check, so the bag can start out holding more than its limit.
void Bag::init(const rt::Value& rows) {
    for (size_t i = 0; rows.isArray() && i < rows.length(); ++i) {
        auto piece = std::make_shared<Equip>();
        piece->cache_obj(rows[i]);
        data.push_back(piece);
    }
    PlayerSet::bag_count_dirty = true;
    notifyScreens();
}

// With force set, neither the capacity nor the automatic sale applies. A piece that is not new is
// turned away from a full bag before its position or row is touched.
void Bag::aquireEquip(const std::shared_ptr<Equip>& piece, bool isNew, bool force) {
    if (!piece) return;
    if (!force && count() >= MAX_BAS_CAP()) {
        // The loss is told only for a piece the automatic sale would have spared. That sale takes
        // a piece when either its grade or its colour is below its limit: with both limits at 3,
        // grade 5 and colour 2 is still sold.
        if (isNew && !piece->ban_autosell_skill &&
            !(piece->glvl() < PlayerSet::AUTO_SELL_EQP2 || piece->color() < PlayerSet::AUTO_SELL_EQP1))
            lostToFullBag();
        return;
    }
    // Set before the row is written below, so that the row carries the bag's position.
    piece->pos(CEquip::EQUIP_POS_BAG);
    if (isNew) {
        if (!force && !piece->ban_autosell_skill &&
            (piece->glvl() < PlayerSet::AUTO_SELL_EQP2 || piece->color() < PlayerSet::AUTO_SELL_EQP1)) {
            piece->realSell();
            return;
        }
        Pop2NoBack::pop(piece->full_name() + "+1");
        Log::addLog("获得装备: " + piece->full_name(), CLog::LOG_EQP_ADD);
        if (GameDb::eqpDb) GameDb::eqpDb->insertObj(piece->selfValue());
    } else if (GameDb::eqpDb) {
        GameDb::eqpDb->updateObj(piece->selfValue());
    }
    data.push_back(piece);
    notifyScreens();
}

// Pass deleteRow as false when the piece lives on elsewhere, as when it is worn; its row is then
// still needed.
bool Bag::removeEquip(const std::shared_ptr<Equip>& pieceRef, bool deleteRow, bool notify) {
    // The caller may hand in the bag's own element: hold the piece first.
    std::shared_ptr<Equip> piece = pieceRef;
    auto it = std::find(data.ref().begin(), data.ref().end(), piece);
    if (it == data.ref().end()) return false;
    data.erase(it);
    if (deleteRow && GameDb::eqpDb) GameDb::eqpDb->deleteObj(piece->selfValue());
    if (notify) notifyScreens();
    return true;
}

bool Bag::avail() { return count() < MAX_BAS_CAP(); }

int32_t Bag::count() { return static_cast<int32_t>(data.size()); }

std::string Bag::count_string() {
    return rt::numberToString(count()) + " / " + rt::numberToString(MAX_BAS_CAP());
}

// Pieces equal on all four keys keep their order. Only the list in memory is reordered, and
// nothing is announced from here.
void Bag::sort() {
    // Descending on the name (as text), then part, level and grade (as
    // numbers: a level of 10 comes before a level of 9).
    std::stable_sort(data.ref().begin(), data.ref().end(), [](const auto& a, const auto& b) {
        int c = rt::compareUtf16(a->nickname, b->nickname);
        if (c != 0) return c > 0;
        if (a->part() != b->part()) return a->part() > b->part();
        if (a->lvl() != b->lvl()) return a->lvl() > b->lvl();
        return a->glvl() > b->glvl();
    });
}

void Bag::sell100() {
    size_t n = data.size();
    // With 130 pieces the window is indices 30 to 129; with 80 it is the whole bag. Pieces in the
    // window that cannot be sold are not made up for by earlier ones.
    size_t from = n > static_cast<size_t>(kBagSellWindow) ? n - kBagSellWindow : 0;
    std::vector<std::shared_ptr<Equip>> sold;
    for (size_t i = from; i < n; ++i)
        if (isSellable(*data[i])) sold.push_back(data[i]);
    // The pieces are sold at their price; coins above the cap would be
    // lost, so then nothing is sold.
    double total = 0;
    for (const auto& piece : sold) total += piece->price();
    if (Global::checkGoldMax(rt::toInt32(total))) return;
    // The sale works from its own list, since erasing shifts the bag's indices; each piece is
    // therefore searched for afresh.
    for (const auto& piece : sold) {
        if (GameDb::eqpDb) GameDb::eqpDb->deleteObj(piece->selfValue());
        data.erase(std::find(data.ref().begin(), data.ref().end(), piece));
    }
    if (total > 0) Global::gold(Global::gold() + total);
    notifyScreens();
}

void Bag::askSell100() { GameUi::showAlert("确定出售最后100件未锁定或强化的装备?", [] { sell100(); }); }

// Sellable means without a given nickname, unlocked, at level 0, and either of no suit or of one
// whose forge type is 1000 or more.
bool Bag::isSellable(const Equip& piece) {
    return piece.nnickname.empty() && piece.eqplock() == 0 && piece.lvl() == 0 &&
           (piece.sub_type() == 0 || CEquipForge::getForgeType(piece.sub_type()) >= 1000);
}

}  // namespace tw
