/*
 * Turns the id of a tapped map element into an action. checkNpc compares the id with a fixed list,
 * then opens a pop-up or screen, calls a town or shop service, or starts an NPC object through
 * startKept or startMade, which both get it from maker. Functions installed in the static services
 * come before the built-in fallbacks. canStart tests the same ids without starting anything, so a
 * new or changed id has to be edited in both lists.
 */
#include "mod/mapnpc/MapNpcCenter.h"

#include "kit/core/managers/LangManager.h"
#include "mod/advanture/eggtower/EggTowerHelper.h"
#include "mod/advanture/map/MapAdventure.h"
#include "mod/advanture/pettower/PetTowerAdvanture.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CMap.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/ViewIds.h"
#include "mod/log/Pop.h"
#include "mod/mapTotem/MapTotem03.h"
#include "mod/mapTotem/MapTotem03Forge.h"
#include "mod/mapnpc/MapNpc.h"
#include "mod/mapnpc/MapNpcBlack.h"
#include "mod/mapnpc/MapNpcEqpSkill.h"
#include "mod/mapnpc/MapNpcNMan.h"
#include "mod/mapnpc/MapNpcPetRebirth.h"
#include "mod/mapnpc/MapNpcPetTalent.h"
#include "mod/mapnpc/MapNpcProfessionAdvance.h"
#include "mod/mapnpc/MapNpcXLandJump.h"
#include "mod/mapnpc/MapNpcUpgradeNpc.h"
#include "mod/mapnpc/MapNpcWBallMan.h"
#include "mod/role/Player.h"
#include "mod/shop/NpcShop.h"

namespace tw {

namespace {

void npcCenterNotOpen() { Pop::pop(MapNpcCenter::TEXT_NOT_OPEN); }

void npcCenterPop(int32_t id, const rt::Value& param) { GameUi::openPop(id, param); }

// A dialogue, then the shop it leads to (the shop not open: only the toast).
void npcCenterOpenShop(int32_t shop) {
    if (MapNpcCenter::services.openShop)
        MapNpcCenter::services.openShop(shop);
    else
        NpcShop::getInst().openShop(shop);
}

// The shop id is captured by value because the bubble may call open after this function has
// returned. Without a dialogue service the shop opens at once.
void npcCenterShop(int32_t dialogue, int32_t shop) {
    const auto& s = MapNpcCenter::services;
    auto open = [shop] { npcCenterOpenShop(shop); };
    if (s.dialogue)
        s.dialogue(dialogue, open);
    else
        open();
}

void npcCenterTown(int32_t town) {
    if (MapNpcCenter::services.checkTown)
        MapNpcCenter::services.checkTown(town);
    else
        npcCenterNotOpen();
}

}  // namespace

// An installed maker wins over the built-in class. The result is a copy of the factory, not an
// NPC: nothing is created until the caller runs it, which lets canStart ask for a maker without
// starting one. npc must be a real entry, since Count lies one past the end of the makers array.
MapNpcCenter::Maker MapNpcCenter::maker(Npc npc) {
    const Maker& m = services.makers[static_cast<size_t>(npc)];
    if (m) return m;
    switch (npc) {
        case Npc::NMan: return [] { return std::make_shared<MapNpcNMan>(); };
        case Npc::UpgradeNpc: return [] { return std::make_shared<MapNpcUpgradeNpc>(); };
        case Npc::MapNpc: return [] { return std::make_shared<MapNpc>(); };
        case Npc::WBallMan: return [] { return std::make_shared<MapNpcWBallMan>(); };
        case Npc::PetTalent: return [] { return std::make_shared<MapNpcPetTalent>(); };
        case Npc::PetRebirth: return [] { return std::make_shared<MapNpcPetRebirth>(); };
        case Npc::Black: return [] { return std::make_shared<MapNpcBlack>(); };
        case Npc::ProSealMan: return [] { return std::make_shared<MapNpcProSealMan>(); };
        case Npc::ProfessionAdvance: return [] { return std::make_shared<MapNpcProfessionAdvance>(); };
        case Npc::ProFight2: return [] { return std::make_shared<MapNpcProFight2>(); };
        // getInst() hands out the object held in the class's per-save slot, so the enchanter's
        // level and experience carry over between taps although startMade stores nothing.
        case Npc::EqpSkill: return [] { return std::static_pointer_cast<IMapNpc>(MapNpcEqpSkill::getInst()); };
        case Npc::XLandJump: return [] { return std::static_pointer_cast<IMapNpc>(MapNpcXLandJump::getInst()); };
        case Npc::Totem03: return [] { return std::static_pointer_cast<IMapNpc>(MapTotem03::inst()); };
        case Npc::Totem03Forge: return [] { return std::static_pointer_cast<IMapNpc>(MapTotem03Forge::inst()); };
        default: return nullptr;
    }
}

// field is one of the dispatcher's own members, passed by reference so the first tap can fill it.
// Later taps reuse that object and no longer ask maker, so a maker installed afterwards has no
// effect on it. If the maker yields null, field stays empty and the next tap tries again.
void MapNpcCenter::startKept(std::shared_ptr<IMapNpc>& field, Npc npc, const rt::Value& obj) {
    if (!field) {
        if (Maker m = maker(npc)) field = m();
    }
    if (!field) {
        npcCenterNotOpen();
        return;
    }
    // The object stays alive for its own start, whatever the start does to
    // the dispatcher.
    std::shared_ptr<IMapNpc> keep = field;
    keep->start(obj);
}

// The local pointer is the only reference taken here, and it goes when start returns. An NPC that
// waits for a dialogue must therefore be held by its own callback, as MapNpcNMan does, or by its
// class.
void MapNpcCenter::startMade(Npc npc, const rt::Value& obj) {
    Maker m = maker(npc);
    std::shared_ptr<IMapNpc> made = m ? m() : nullptr;
    if (!made) {
        npcCenterNotOpen();
        return;
    }
    made->start(obj);
}

bool MapNpcCenter::canStart(const std::string& id) {
    // Tests that a factory exists, not that it succeeds: a maker that later returns null still
    // counts as startable here.
    auto made = [](Npc npc) { return maker(npc) != nullptr; };
    if (id == "role") {
        const CMap::MapObj* cur = MapAdventure::map_obj();
        return cur && CMap::getMapObj(cur->index) && GameUi::hasPop(PopIds::MAP_SELECT);
    }
    if (id == "boss_rebirth") return made(Npc::PetRebirth);
    // Without a shop service the exchange shop of NpcShop opens.
    if (id == "material" || id == "material2") return true;
    if (id == "npcExp1") return made(Npc::MapNpc);
    if (id == "ptot3") return GameUi::hasView(ViewIds::VIEW_EQUIP_TOTEM);
    if (id == "black") return made(Npc::Black);
    if (id == "pettower") return PetTowerHelp::inst.ref() != nullptr;
    if (id == "protalent") return made(Npc::ProfessionAdvance);
    // A player of age 19 fails 19 > 19 and would get the age toast, which counts as a proper
    // answer, so the result is true; a missing player is treated likewise. From age 20 on, the
    // reset service or the reset helper must be there.
    if (id == "petegg0")
        return !(Global::player && Global::player->age() > EGG_AGE - 1) || static_cast<bool>(services.resetEggTower) ||
               Global::eggtower_reset_helper.ref() != nullptr;
    if (id == "petadv1") return GameUi::hasPop(PopIds::PET_ADV);
    if (id == "woodball") return made(Npc::WBallMan);
    if (id == "petc") return made(Npc::ProSealMan);
    if (id == "town03" || id == "town04" || id == "town02" || id == "town11") return static_cast<bool>(services.checkTown);
    if (id == "town") return static_cast<bool>(services.currentTown);
    if (id == "neqp0") return GameUi::hasPop(PopIds::RING_TOTEM);
    if (id == "ballt") return GameUi::hasPop(PopIds::BALL_TOTEM);
    // Both parts are needed because MapNpcEqpSkill::start does nothing but open this pop-up.
    if (id == "eskill1") return made(Npc::EqpSkill) && GameUi::hasPop(PopIds::NPC_ESKILL);
    if (id == "ageNpc1") return made(Npc::Totem03) && GameUi::hasView(ViewIds::VIEW_POI_TOTEM03);
    if (id == "gshopup") return made(Npc::UpgradeNpc);
    if (id == "xland1") return made(Npc::XLandJump);
    if (id == "jobf21") return made(Npc::ProFight2);
    if (id == "nnman") return made(Npc::NMan);
    if (id == "ageNpc2") return made(Npc::Totem03Forge) && GameUi::hasView(ViewIds::VIEW_POI_TOTEM03_NPCSHOP);
    // Ids with PetTExp also need the fight service, while PetTEft ids do not; an id holding both
    // pieces is decided by this line.
    if (id.find("PetTExp") != std::string::npos) return made(Npc::PetTalent) && MapNpcPetTalent::service.fight;
    if (id.find("PetTEft") != std::string::npos) return made(Npc::PetTalent);
    return false;
}

bool MapNpcCenter::checkNpc(const std::string& id) {
    const rt::Value none(nullptr);
    if (id == "role") {
        // The marker opens the choice for the map being explored; with none
        // (or an event map, which has no choice), nothing opens.
        const CMap::MapObj* cur = MapAdventure::map_obj();
        const CMap::MapObj* row = cur ? CMap::getMapObj(cur->index) : nullptr;
        if (row) npcCenterPop(PopIds::MAP_SELECT, rt::Value(row->index));
        return true;
    }
    if (id == "boss_rebirth") {
        // The id itself is passed because MapNpcPetRebirth::start ignores an object that is not
        // its own id string.
        startKept(_npc_pet_rebirth, Npc::PetRebirth, rt::Value(id));
        return true;
    }
    if (id == "material") {
        npcCenterShop(DIALOGUE_MATERIAL, SHOP_MATERIAL);
        return true;
    }
    if (id == "material2") {
        npcCenterShop(DIALOGUE_MATERIAL2, SHOP_MATERIAL2);
        return true;
    }
    if (id == "npcExp1") {
        startKept(_npc_logic, Npc::MapNpc, none);
        return true;
    }
    if (id == "ptot3") {
        // Its screen opens, yet the id answers false: the tap then falls
        // through the map screen's other tests, which ignore it.
        GameUi::showView(ViewIds::VIEW_EQUIP_TOTEM);
        // The outcome is read back from shownView: if another view is still current, the screen
        // did not open and the toast says so.
        if (GameUi::shownView() != ViewIds::VIEW_EQUIP_TOTEM) npcCenterNotOpen();
        return false;
    }
    if (id == "black") {
        startKept(_npc_black, Npc::Black, none);
        return true;
    }
    if (id == "pettower") {
        // With no tower helper the tap does nothing and shows no toast, yet still counts as
        // handled; canStart answers false in that case.
        if (auto& help = PetTowerHelp::inst.ref()) help->openTipView();
        return true;
    }
    if (id == "protalent") {
        startKept(_pro_npc, Npc::ProfessionAdvance, none);
        return true;
    }
    if (id == "petegg0") {
        if (Global::player && Global::player->age() > EGG_AGE - 1) {
            if (services.resetEggTower)
                services.resetEggTower();
            else if (const auto& help = Global::eggtower_reset_helper.ref())
                help->resetTower();
            else
                npcCenterNotOpen();
        } else {
            Pop::pop(langFormat(TEXT_EGG_AGE, EGG_AGE));
        }
        return true;
    }
    if (id == "petadv1") {
        npcCenterPop(PopIds::PET_ADV, rt::Value(PET_ADV_ID));
        return true;
    }
    if (id == "woodball") {
        startKept(_wball_npc, Npc::WBallMan, none);
        return true;
    }
    if (id == "petc") {
        startKept(_petc_npc, Npc::ProSealMan, none);
        return true;
    }
    if (id == "town03") {
        // The offsets added to CCV::INT_100 do not follow the digits in the ids: town03, town04,
        // town02 and town11 take the first to fourth place in that order.
        npcCenterTown(CCV::INT_100 + CCV::INT_1);
        return true;
    }
    if (id == "town04") {
        npcCenterTown(CCV::INT_100 + CCV::INT_2);
        return true;
    }
    if (id == "town02") {
        npcCenterTown(CCV::INT_100 + CCV::INT_3);
        return true;
    }
    if (id == "town11") {
        npcCenterTown(CCV::INT_100 + CCV::INT_4);
        return true;
    }
    if (id == "town") {
        if (services.currentTown)
            services.currentTown();
        else
            npcCenterNotOpen();
        return true;
    }
    if (id == "neqp0") {
        npcCenterPop(PopIds::RING_TOTEM, rt::Value(1));
        return true;
    }
    if (id == "ballt") {
        npcCenterPop(PopIds::BALL_TOTEM, rt::Value(1));
        return true;
    }
    if (id == "eskill1") {
        startMade(Npc::EqpSkill, rt::Value(id));
        return true;
    }
    if (id == "ageNpc1") {
        startMade(Npc::Totem03, none);
        return true;
    }
    if (id == "gshopup") {
        startMade(Npc::UpgradeNpc, none);
        return true;
    }
    if (id == "xland1") {
        startMade(Npc::XLandJump, rt::Value(id));
        return true;
    }
    if (id == "jobf21") {
        startMade(Npc::ProFight2, none);
        return true;
    }
    if (id == "nnman") {
        startMade(Npc::NMan, none);
        return true;
    }
    if (id == "ageNpc2") {
        startMade(Npc::Totem03Forge, none);
        return true;
    }
    // These two match a piece of the id rather than the whole, so ids with different surrounding
    // text end up here. They share one kept object, and the full id goes to its start.
    if (id.find("PetTExp") != std::string::npos || id.find("PetTEft") != std::string::npos) {
        startKept(_npc_pet_talent, Npc::PetTalent, rt::Value(id));
        return true;
    }
    return false;
}

}  // namespace tw
