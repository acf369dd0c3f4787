// STAND-IN: see CMapIncident.h.
#include "mod/conf/CMapIncident.h"

#include <map>

namespace tw {

std::string CMapIncident::getDes(int32_t pIId) {
    static const std::map<int32_t, const char*> des = {
        {1001, "Lv.80地图几率出现驯兽指导员"},
        {1002, "Lv.110地图几率出现战士指导员"},
        {1003, "Lv.120地图几率出现法师指导员"},
        {1004, "Lv.122地图几率出现猎人指导员"},
        {1005, "虎岭地图几率出现苦修者"},
        {1101, "所有地图有几率遇到宝箱怪"},
        {2001, "几率遇到窃贼"},
        {2002, "几率遇到窃贼X"},
        {2003, "几率遇到窃贼X"},
        {2004, "几率遇到窃贼X"},
        {12101, "乌鲁鲁峰有几率找到宠物巢穴(可以抓带有毒克星技能的宠物, 在该技能光环作用下, "
                "敌方如果发动毒精灵技能可能导致攻击完全失效)"},
        {12102, "乌鲁鲁峰有几率找到宠物巢穴(可以抓带有强制攻击技能的宠物, 战斗前10回合, "
                "该宠物即使在出战C位置也能主动进攻或者释放技能)"},
        {12103, "乌鲁鲁峰有几率找到宠物巢穴(可以抓带有特殊伐木技能的宠物)"},
    };
    auto it = des.find(pIId);
    return it == des.end() ? std::string() : it->second;
}

}  // namespace tw
