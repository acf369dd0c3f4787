#include "mod/mapnpc/MapNpcXLandJump.h"

#include <algorithm>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "mod/advanture/map/MapLogic.h"
#include "mod/conf/CMap.h"
#include "mod/core/GameUi.h"
#include "mod/core/ViewIds.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/log/Pop.h"
#include "mod/mapnpc/MapNpcUi.h"
#include "mod/shop/ShellBank.h"
#include "mod/task/TaskLogic.h"
#include "mod/task/VTask.h"
#include "utl/DBValueHelp.h"

namespace tw {

namespace {

std::string xlandZoneName(int32_t z) {
    const CMap::MapZone* zone = CMap::getMapZoneObj(z);
    return zone ? zone->name : std::string();
}

// Route 1 leads to zone 6, which the zone table does not hold: a route to a
// zone without a record is neither flown nor offered, nor announced.
bool xlandZoneKnown(int32_t z) { return CMap::getMapZoneObj(z) != nullptr; }

bool xlandPay() {
    auto bank = ShellBank::getInst();
    return bank && bank->checkConsume(MapNpcXLandJump::FARE);
}

}  // namespace

std::shared_ptr<MapNpcXLandJump> MapNpcXLandJump::getInst() {
    auto& inst = _inst.ref();
    if (!inst) inst = std::make_shared<MapNpcXLandJump>();
    return inst;
}

MapNpcXLandJump::MapNpcXLandJump() {
    if (GameDb::ext_obj) {
        _npc_lv.v(DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(CDbExt::NPC_LAND_TRAFFIC_LV),
                                         CDbExt::NPC_LAND_TRAFFIC_LV));
        _npc_exp.v(DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(CDbExt::NPC_LAND_TRAFFIC_EXP),
                                          CDbExt::NPC_LAND_TRAFFIC_EXP));
        _active_land_tag.v(GameDb::ext_obj->getXInt(CDbExt::NPC_LAND_TRAFFIC_TAG1, CDbExt::NPC_LAND_TRAFFIC_TAG1));
    }
    GameEventCenter::inst().addEventListener(VGameEvent::EVENT_NAME, rt::Handler(this, &MapNpcXLandJump::onGameEvent));
}

void MapNpcXLandJump::start(const rt::Value&) {
    std::weak_ptr<MapNpcXLandJump> self = getInst();
    MapNpcUi::showByID(DIALOGUE, [self] {
        if (auto s = self.lock()) s->_alertMenu();
    });
}

rt::Value MapNpcXLandJump::menu() {
    rt::Value entries = rt::Value::array();
    constexpr int32_t last = static_cast<int32_t>(std::size(ROUTES)) - 1;
    const int32_t c = MapLogic::getInst().map_zone();
    std::weak_ptr<MapNpcXLandJump> self = getInst();
    for (int32_t i = std::min(_npc_lv.v(), last); i >= 0; --i) {
        const Route route = ROUTES[i];
        if (c == route.z) {
            entries.push(rt::Value::object({{"lb", rt::Value(xlandZoneName(HOME_ZONE))},
                                            {"cb", rt::Handler::fn([self](const rt::Value&, const rt::Value&) {
                                                 if (auto s = self.lock()) s->_goBackLand();
                                             })},
                                            {"dy", rt::Value(route.z)}}));
        } else if (!xlandZoneKnown(route.z)) {
            continue;
        } else if (_active_land_tag.v() & (1 << i)) {
            entries.push(rt::Value::object({{"lb", rt::Value(xlandZoneName(route.z))},
                                            {"cb", rt::Handler::fn([self](const rt::Value&, const rt::Value& z) {
                                                 if (auto s = self.lock()) s->_selectTargetLand(z.toInt32());
                                             })},
                                            {"dy", rt::Value(route.z)}}));
        } else {
            entries.push(rt::Value::object({{"lb", rt::Value(xlandZoneName(route.z))},
                                            {"cb", rt::Handler::fn([self](const rt::Value&, const rt::Value& n) {
                                                 if (auto s = self.lock()) s->_activeTargetLand(n.toInt32());
                                             })},
                                            {"dy", rt::Value(i)}}));
        }
    }
    return entries;
}

void MapNpcXLandJump::_alertMenu() {
    rt::Value entries = menu();
    if (entries.length() == 0) return;
    MapNpcUi::showDynamic(ICON, "注意每次飞行消费2贝壳币\n\n当前里程: " + std::to_string(_npc_exp.v()) + "万里",
                          [entries] { MapNpcUi::popBtn(entries); });
}

void MapNpcXLandJump::_selectTargetLand(int32_t z) {
    for (size_t i = 0; i < std::size(ROUTES); ++i) {
        if (ROUTES[i].z == z && !(_active_land_tag.v() & (1 << i))) {
            Pop::pop(TEXT_CLOSED);
            return;
        }
    }
    if (!xlandZoneKnown(z)) return;
    if (!xlandPay()) return;
    _npc_exp.change(1, 0);
    if (GameDb::ext_obj)
        GameDb::ext_obj->updateObj(CDbExt::NPC_LAND_TRAFFIC_EXP,
                                   DBValueHelp::encodeInt(_npc_exp.v(), CDbExt::NPC_LAND_TRAFFIC_EXP));
    MapLogic::getInst().changeZoneX(z);
    Pop::pop("成功抵达： " + xlandZoneName(z) + "\n欢迎下次再来");
    GameUi::showView(ViewIds::VIEW_MAP);
}

void MapNpcXLandJump::_goBackLand() {
    if (!xlandPay()) return;
    MapLogic::getInst().changeZoneX(HOME_ZONE);
    Pop::pop("成功抵达： " + xlandZoneName(HOME_ZONE) + "\n欢迎下次再来");
}

void MapNpcXLandJump::_activeTargetLand(int32_t i) {
    if (i < 0 || static_cast<size_t>(i) >= std::size(ROUTES) || !xlandZoneKnown(ROUTES[i].z)) return;
    const int32_t t = ROUTES[i].t;
    GameUi::showAlert(TEXT_TASK_ASK, [t] {
        if (auto logic = TaskLogic::inst()) {
            if (!logic->getTaskByType(TASK_FAMILY, t)) {
                logic->appendTask(TASK_FAMILY, t);
                Pop::pop(TEXT_TASK_ADDED);
            }
        }
        GameUi::showView(ViewIds::VIEW_TASK, rt::Value(6));
    });
}

void MapNpcXLandJump::onGameEvent(rt::Event& e) {
    auto* ge = dynamic_cast<VGameEvent*>(&e);
    if (!ge || ge->etype != VGameEvent::ETYPE_TASK_SUC) return;
    auto task = e.data.native<VTask>();
    if (!task || task->config_type != TASK_FAMILY) return;
    for (size_t i = 0; i < std::size(ROUTES); ++i) {
        if (ROUTES[i].t != task->config_subtype) continue;
        _active_land_tag.v(_active_land_tag.v() | (1 << i));
        if (GameDb::ext_obj)
            GameDb::ext_obj->updateXInt(CDbExt::NPC_LAND_TRAFFIC_TAG1, _active_land_tag.v(),
                                        CDbExt::NPC_LAND_TRAFFIC_TAG1);
        // The bit is kept either way; only a route that can be flown is announced.
        if (xlandZoneKnown(ROUTES[i].z)) Pop::pop("成功激活地图路线: " + xlandZoneName(ROUTES[i].z));
    }
}

}  // namespace tw
