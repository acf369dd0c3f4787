/*
 * Turns a constant table of incident rows into a map keyed by id plus a vector that keeps the
 * table's order, on the first lookup or row request. The vector points into the map, so both are
 * built and dropped together. Records handed out stay valid until classReset, after which the next
 * call builds new ones.
 */
#include "mod/conf/CMapIncident.h"

#include <map>
#include <memory>

namespace tw {

namespace {

struct CMapIncidentRow {
    int32_t id;
    int32_t src;
    int32_t tar;
    int32_t rate;
    const char* des;
};

// id, source map (-1: none), event map, weight, description.
const CMapIncidentRow kCMapIncidentRows[] = {
    {1001, 108, 10001, 40, "Lv.80地图几率出现驯兽指导员"},
    {1002, 111, 10002, 40, "Lv.110地图几率出现战士指导员"},
    {1003, 112, 10003, 40, "Lv.120地图几率出现法师指导员"},
    {1004, 213, 10004, 40, "Lv.122地图几率出现猎人指导员"},
    {1005, 322, 10005, 40, "虎岭地图几率出现苦修者"},
    {1101, -1, 1004, 30, "所有地图有几率遇到宝箱怪"},
    {2001, 109, 12001, 12, "几率遇到窃贼"},
    {2002, 214, 12002, 8, "几率遇到窃贼X"},
    {2003, 322, 12003, 3, "几率遇到窃贼X"},
    {2004, 425, 12004, 2, "几率遇到窃贼X"},
    {12101, 1108, 13111, 40, "乌鲁鲁峰有几率找到宠物巢穴(可以抓带有毒克星技能的宠物, 在该技能光环作用下, 敌方如果发动毒精灵技能可能导致攻击完全失效)"},
    {12102, 1108, 13112, 40, "乌鲁鲁峰有几率找到宠物巢穴(可以抓带有强制攻击技能的宠物, 战斗前10回合, 该宠物即使在出战C位置也能主动进攻或者释放技能)"},
    {12103, 1108, 13113, 40, "乌鲁鲁峰有几率找到宠物巢穴(可以抓带有特殊伐木技能的宠物)"},
};

struct CMapIncidentTables {
    std::map<int32_t, CMapIncident::VDymMapObj> list;
    std::vector<const CMapIncident::VDymMapObj*> order;
};

std::unique_ptr<CMapIncidentTables> g_cmapIncident;

}  // namespace

void CMapIncident::classInit() {
    if (g_cmapIncident) return;
    auto t = std::make_unique<CMapIncidentTables>();
    for (const CMapIncidentRow& r : kCMapIncidentRows) {
        VDymMapObj o;
        o.incident_id = r.id;
        o.rate = r.rate;
        // Incident 1101 stores its -1 unchanged, so a reader of src_map_id has to treat -1 as no
        // source map.
        o.src_map_id = ValueHelpConst(r.src);
        o.tar_map_id = ValueHelpConst(r.tar);
        o.des = r.des;
        // A repeated id would replace the earlier record, and order would then list the surviving
        // one twice.
        t->list.insert_or_assign(r.id, std::move(o));
    }
    // Runs once the map is full. Nodes of a std::map keep their address, so these pointers survive
    // the move into the global.
    for (const CMapIncidentRow& r : kCMapIncidentRows) t->order.push_back(&t->list.at(r.id));
    g_cmapIncident = std::move(t);
}

void CMapIncident::classReset() { g_cmapIncident.reset(); }

const CMapIncident::VDymMapObj* CMapIncident::getData(int32_t pIId) {
    classInit();
    auto it = g_cmapIncident->list.find(pIId);
    return it == g_cmapIncident->list.end() ? nullptr : &it->second;
}

std::string CMapIncident::getDes(int32_t pIId) {
    const VDymMapObj* o = getData(pIId);
    return o ? o->des : std::string();
}

const std::vector<const CMapIncident::VDymMapObj*>& CMapIncident::rows() {
    classInit();
    return g_cmapIncident->order;
}

}  // namespace tw
