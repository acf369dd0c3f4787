/*
 * Runs one strengthening attempt on a piece of equipment and rewrites the piece's level and base
 * attributes when the outcome changes them. forgeUp settles the price first, then rolls, and hands
 * a change of level to _calForgeEqp with a delta of 1 or -1. That helper takes a worn piece off
 * the player before touching it and puts it back afterwards. The outcome goes out as a game event,
 * the finished attempt as a property change on statics().
 */
#include "mod/items/Forge.h"

#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CLog.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/items/Equip.h"
#include "mod/items/Material.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/player/Arms.h"
#include "mod/player/ArmsCtl.h"
#include "mod/player/Bag.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "utl/CAttrHelp.h"
#include "utl/TimeHelp.h"

namespace tw {

DgStaticSide& Forge::statics() {
    static DgStaticSide* side = [] {
        auto* s = new DgStaticSide();
        s->define("forgeevent", [] { return rt::Value(); });
        return s;
    }();
    return *side;
}

const ItemObject* Forge::protection(int32_t lvl) {
    if (lvl >= 8 && lvl <= 12) return CItem::ITEM_EQP_FORGE1;
    if (lvl >= 13 && lvl <= 16) return CItem::ITEM_EQP_FORGE2;
    if (lvl >= 17 && lvl <= 19) return CItem::ITEM_EQP_FORGE3;
    return nullptr;
}

bool Forge::forgeUp(Equip* piece) {
    if (!piece) return false;
    const int32_t v = piece->lvl();
    if (v > 15 && !TimeHelp::checkLogicTime(300, true)) return false;
    // With the setting on, levels 8 to 19 require a material, and lacking it stops the attempt
    // before coins are taken.
    const ItemObject* m = (v >= 8 && PlayerSet::EQP_FORGE_ITEM) ? protection(v) : nullptr;
    if (m && !Material::preCheckComsumable(m, 1)) {
        GameUi::showView(ViewIds::VIEW_SETTING);
        return false;
    }
    // Coins go before the material, so a shortage of coins leaves the material in stock.
    if (!Global::consumableGold(piece->strength_gold())) return false;
    if (m && !Material::checkComsumable(m, 1)) return false;
    Arms* arms = Global::armsCtl ? Global::armsCtl->arms() : nullptr;
    const bool worn = arms && arms->checkEquipDressed(piece);
    if (rt::random() * 100 <= piece->strength_rate()) {
        Pop::pop(TEXT_OK + piece->nickname);
        _calForgeEqp(piece, worn, 1);
        GameEventCenter::inst().createEvent(EVENT_STRENGTHEN, rt::Value(true));
    } else {
        GameEventCenter::inst().createEvent(EVENT_STRENGTHEN, rt::Value(false));
        // A failure keeps the level when a material was paid, at levels 1 and 10, and otherwise in
        // about 75 of 100 cases.
        if (m || v == 10 || v == 1 || rt::random() * 100 > 25) {
            Pop::pop(TEXT_FAIL + piece->nickname);
        } else if (v > 0) {
            _calForgeEqp(piece, worn, -1);
            Pop::pop(TEXT_LOST + piece->nickname + TEXT_LOST_TAIL);
            Log::addLog(piece->nickname_html + TEXT_LOST_TAIL, CLog::LOG_EQP_STR);
        }
    }
    DgBindingUtils::propertyChanged(&statics(), "forgeevent");
    return true;
}

void Forge::_calForgeEqp(Equip* piece, bool worn, int32_t delta) {
    // The old attributes must leave the player before they change, or the later add would not
    // match what was taken off.
    if (worn && Global::player) Global::player->add(piece, -1);
    piece->reset();
    piece->lvl(piece->lvl() + delta);
    // With glvl 10 and a growth value of 2 the step is 1 + 10 * 3 / 2 + 2 = 18. The strengthening
    // level plays no part, so a loss takes back what a gain added.
    const int32_t step =
        rt::toInt32(CCV::INT_1 + piece->glvl() * static_cast<double>(CCV::INT_3) / CCV::INT_2 + piece->egrowth.v());
    for (auto& [key, holder] : piece->baseAttr) {
        // The scale table is indexed by attribute id (hp 1 x3, mp, atk, def x2).
        auto type = CAttrHelp::ARRT_2_NUM().find(key);
        double scale = 1;
        if (type != CAttrHelp::ARRT_2_NUM().end() && type->second >= 0 &&
            static_cast<size_t>(type->second) < CEquip::ATT_SCALE_SIZE.size())
            scale = CEquip::ATT_SCALE_SIZE[static_cast<size_t>(type->second)];
        holder.v(rt::toInt32(holder.v() + static_cast<double>(delta) * step * scale));
    }
    piece->calculateAtt();
    piece->save();
    if (worn && Global::player) Global::player->add(piece, 1);
    if (delta > 0) Log::addLog(TEXT_OK + piece->nickname_html, CLog::LOG_EQP_STR);
    if (worn && Global::armsCtl)
        DgBindingUtils::propertyChanged(Global::armsCtl.ref().get(), "data");
    else
        DgBindingUtils::propertyChanged(&Bag::statics(), "data");
}

}  // namespace tw
