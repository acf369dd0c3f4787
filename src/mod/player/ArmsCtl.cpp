/*
 * Owns the four sets and keeps the player in step with the active one. A switch takes the old
 * set's attributes and skills off piece by piece, moves the position, puts the new set's on, and
 * then has BasicSuit work out the suit effects and the player recalculate combat. Putting on or
 * taking off a single piece follows the same path for that piece. Each piece put on through wear
 * must later be taken off through it exactly once, or the player's totals drift. The constructor
 * only loads the sets; no set is active until a switch is made.
 */
#include "mod/player/ArmsCtl.h"

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "db/GameDbSysObj.h"
#include "dragon/binding/DgBindingUtils.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/log/Pop.h"
#include "mod/player/Arms.h"
#include "mod/player/Bag.h"
#include "mod/player/BasicSuit.h"
#include "mod/role/Player.h"

namespace tw {

namespace {
// A set holding this many pieces or more is corrupt: it is emptied.
constexpr size_t kArmsCorrupt = 9;
}  // namespace

ArmsCtl::ArmsCtl() {
    for (int32_t p : {CEquip::EQUIP_POS_PLAYER, CEquip::EQUIP_POS_PLAYER_B, CEquip::EQUIP_POS_PLAYER_C,
                      CEquip::EQUIP_POS_PLAYER_D})
        _arms_dic[p] = std::make_shared<Arms>();
    // Sets A and B are open from the start. C and D start closed and are opened by the two checks
    // at the end, C by a global flag and D by its saved unlock bit.
    _arms_dic[CEquip::EQUIP_POS_PLAYER]->actived = true;
    _arms_dic[CEquip::EQUIP_POS_PLAYER_B]->actived = true;
    for (auto& [p, a] : _arms_dic) a->init(p);
    // The suit skills of the poison land read the worn set through here.
    WornEquipment::source(&ArmsCtl::wornSet);
    checkLockC();
    flushPosX(CEquip::EQUIP_POS_PLAYER_D);
}

const DgProperty* ArmsCtl::findProperty(std::string_view name) const {
    // The active set's pieces (its own "data"); null without an active set.
    static const DgProperty dataProp{[](const DgPropertyHost& h) {
        Arms* a = static_cast<const ArmsCtl&>(h).arms();
        return a ? a->getProperty("data") : rt::Value(nullptr);
    }};
    if (name == "data") return &dataProp;
    return DgPropertyHost::findProperty(name);
}

void ArmsCtl::signal() { DgBindingUtils::propertyChanged(this, "data"); }

// Null until the first switch, because the position starts at 0 and no set has that key.
Arms* ArmsCtl::arms() const {
    auto it = _arms_dic.find(_cur_pos);
    return it == _arms_dic.end() ? nullptr : it->second.get();
}

const std::vector<std::shared_ptr<Equip>>* ArmsCtl::data() const {
    Arms* a = arms();
    return a ? &a->data : nullptr;
}

// The unlock flags share one saved integer, one bit per position from 3 up. Position 5 is bit 2,
// so a word of 4 means only that position is unlocked. Without the save table the word reads as 0
// and everything counts as locked.
bool ArmsCtl::getUnlockTag(int32_t position) const {
    int32_t word = GameDb::ext_obj ? GameDb::ext_obj->getXInt(CDbExt::EQUIP_ARM_TAG, CDbExt::EQUIP_ARM_TAG) : 0;
    return ((word >> ((position - 3) & 31)) & 1) != 0;
}

void ArmsCtl::setUnlocktag(int32_t position) {
    if (GameDb::ext_obj) {
        int32_t word = GameDb::ext_obj->getXInt(CDbExt::EQUIP_ARM_TAG, CDbExt::EQUIP_ARM_TAG);
        word |= static_cast<int32_t>(1u << ((position - 3) & 31));
        GameDb::ext_obj->updateXInt(CDbExt::EQUIP_ARM_TAG, word, CDbExt::EQUIP_ARM_TAG);
    }
    // The bag's capacity depends on the unlock bit of position 5, so the cached figure must be
    // worked out again.
    PlayerSet::bag_count_dirty = true;
    // Must follow the write above, because it opens the set only if it reads the bit back as set.
    flushPosX(position);
}

void ArmsCtl::flushPosX(int32_t position) {
    auto it = _arms_dic.find(position);
    if (it != _arms_dic.end() && getUnlockTag(position)) it->second->actived = true;
}

// Only ever opens set C. When the global flag is off, a set opened earlier stays open.
bool ArmsCtl::checkLockC() {
    Arms& c = *_arms_dic[CEquip::EQUIP_POS_PLAYER_C];
    if (ExtGlobal::equip_bag_C_unlock) c.actived = true;
    return c.actived;
}

void ArmsCtl::initSwitch(bool fromDb) {
    int32_t position = 0;
    if (GameDb::ext_int)
        position = fromDb ? GameDb::ext_int->getValue(CDbExt::EQUIP_BAG_POS)
                          : GameDb::ext_int->getTempExtVal(CDbExt::EQUIP_BAG_POS);
    // A position without a set, such as the 0 used when there is no table, falls back to set A.
    if (!_arms_dic.count(position)) position = CEquip::EQUIP_POS_PLAYER;
    siwtchArms(position, false, false);
}

// Adds the piece's skill and attributes, or takes them off again with the opposite sign. Does
// nothing without a player or a piece.
void ArmsCtl::wear(const std::shared_ptr<Equip>& piece, bool on) {
    Player* p = Global::player.get();
    if (!p || !piece) return;
    p->checkEquipSkillByID(piece->skill(), piece->skill_lvl(), on, 0, 1.0);
    p->add(piece.get(), on ? 1 : -1);
}

// Switching to the position already active does nothing at all, so it cannot be used to refresh
// the set. With save false the stored position is left as it was.
void ArmsCtl::siwtchArms(int32_t position, bool showSuit, bool save) {
    if (position == _cur_pos) return;
    // The old set must come off before the position changes, since arms() looks the set up by that
    // position. On the first switch there is no old set.
    if (Arms* cur = arms())
        for (const auto& piece : cur->data) wear(piece, false);
    _cur_pos = _arms_dic.count(position) ? position : CEquip::EQUIP_POS_PLAYER;
    if (save && GameDb::ext_int) GameDb::ext_int->updateObj(CDbExt::EQUIP_BAG_POS, _cur_pos);
    Arms& next = *_arms_dic[_cur_pos];
    if (next.data.size() < kArmsCorrupt) {
        for (const auto& piece : next.data) wear(piece, true);
        BasicSuit::getInst()->checkPlayerSuit(next.data, showSuit);
        if (Global::player) Global::player->calculateCombat();
    } else {
        // Disarming erases from the set's own list, so the loop walks a copy. These pieces were
        // never put on in this switch, so no attributes are taken off.
        auto worn = next.data;
        for (const auto& piece : worn) next.disarmEquip(piece, true);
    }
    signal();
}

void ArmsCtl::changeEquip(const std::shared_ptr<Equip>& pieceRef) {
    // The caller's pointer may be a screen's selection that the bag's
    // announcement below clears: hold the piece first.
    std::shared_ptr<Equip> piece = pieceRef;
    Arms* cur = arms();
    if (!cur || !cur->actived) {
        Pop::pop("开通vip后可以解锁装备栏C");
        return;
    }
    // Comes before arming so that the place the piece leaves is free for the one it replaces; a
    // full bag could not take that one otherwise. The row is kept, because arming only saves a new
    // position in it.
    Bag::removeEquip(piece, false, true);
    auto old = cur->armEquip(piece);
    if (old) wear(old, false);
    if (piece) wear(piece, true);
    // Runs after both pieces are settled, so the suit count sees the set as it now stands.
    BasicSuit::getInst()->checkPlayerSuit(cur->data, true);
    if (Global::player) Global::player->calculateCombat();
    signal();
}

bool ArmsCtl::disArm(const std::shared_ptr<Equip>& pieceRef, bool toBag) {
    // Holds the piece, since the reference may point into the set's list, which disarming erases
    // from.
    std::shared_ptr<Equip> piece = pieceRef;
    Arms* cur = arms();
    // Attributes come off only after the set has let the piece go. A refusal, for instance with a
    // full bag, leaves the player unchanged.
    if (!cur || !cur->disarmEquip(piece, toBag)) return false;
    wear(piece, false);
    BasicSuit::getInst()->checkPlayerSuit(cur->data, true);
    if (Global::player) Global::player->calculateCombat();
    signal();
    return true;
}

void ArmsCtl::disArmsGroup(int32_t position) {
    auto it = _arms_dic.find(position);
    if (it != _arms_dic.end()) it->second->clear();
}

// Visits sets A, B and C, active or not, and leaves out D. The lists are walked directly, so the
// callback must not put on or take off pieces.
void ArmsCtl::walkAllData(const std::function<void(const std::shared_ptr<Equip>&)>& cb) const {
    if (!cb) return;
    for (int32_t p : {CEquip::EQUIP_POS_PLAYER, CEquip::EQUIP_POS_PLAYER_B, CEquip::EQUIP_POS_PLAYER_C})
        for (const auto& piece : _arms_dic.at(p)->data) cb(piece);
}

// Measures each set by wearing it: switches to it without messages or saving, then reads the
// player's luck. A tie keeps the earlier set, so lucks of 5, 7 and 7 for A, B and C choose B. C
// and D are tried only when open.
void ArmsCtl::findMaxLuckyArms() {
    auto luck = [] { return Global::player ? Global::player->lucky() : 0; };
    siwtchArms(CEquip::EQUIP_POS_PLAYER, false, false);
    int32_t best = CEquip::EQUIP_POS_PLAYER;
    int32_t bestLuck = luck();
    for (int32_t p : {CEquip::EQUIP_POS_PLAYER_B, CEquip::EQUIP_POS_PLAYER_C, CEquip::EQUIP_POS_PLAYER_D}) {
        if (p != CEquip::EQUIP_POS_PLAYER_B && !_arms_dic[p]->actived) continue;
        siwtchArms(p, false, false);
        if (luck() > bestLuck) {
            bestLuck = luck();
            best = p;
        }
    }
    // The trial leaves the last tried set on, so the winner is put back on; if that is the same
    // set, this returns at once.
    siwtchArms(best, false, false);
}

// Copies plain values out of the pieces, so the reader holds no pointers into the set. Parts
// without a piece keep their default entry, and without an active set the whole result is default.
WornSet ArmsCtl::wornSet() {
    WornSet out;
    const auto& ctl = Global::armsCtl.ref();
    Arms* a = ctl ? ctl->arms() : nullptr;
    if (!a) return out;
    for (int32_t part = 0; part < static_cast<int32_t>(out.size()); ++part) {
        if (auto e = a->getEqpByPart(part))
            out[static_cast<size_t>(part)] = WornPiece{e->sub_type(), e->atk(), e->def(), e->dex()};
    }
    return out;
}

}  // namespace tw
