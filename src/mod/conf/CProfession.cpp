/*
 * Turns a profession type code into its texts, its change item or a new profession object. The
 * lookups go through one static row table, indexed by type minus 1, and a code outside 1 to 6 gets
 * a fallback text or null. getInst pairs the row with the object from createProfession, so a
 * further type needs a row, a wider bound in professionRow and a factory case.
 */
#include "mod/conf/CProfession.h"

#include "mod/conf/CItem.h"
#include "mod/conf/CMap.h"
#include "mod/skill/PDexFighter.h"
#include "mod/skill/PFighter.h"
#include "mod/skill/PMagic.h"
#include "mod/skill/PPetTrainer.h"
#include "mod/skill/PPoiFighter.h"
#include "mod/skill/PSealMan.h"
#include "rt/core/Int32.h"

namespace tw {

namespace {

struct ProfessionRow {
    const char* name;
    const char* des;
    // Address of the catalogue's pointer, not the pointer itself: the row can be filled before
    // CItem is built, and getTransformItem reads through it after CItem::classInit().
    const ItemObject* const* item;
    int32_t dropMap;       // map whose name tells where the item drops; 0: dropText
    const char* dropText;
};

const ProfessionRow kProfessionRows[] = {
    {"驯兽师", "未来的动物园长", &CItem::ITEM_JOB1, 104, nullptr},
    {"战士", "从战场归来的男人", &CItem::ITEM_JOB2, 108, nullptr},
    {"魔法师", "月薪10w,不打酱油", &CItem::ITEM_JOB3, 111, nullptr},
    {"原始猎人", "你要吃肉吗", &CItem::ITEM_JOB4, 107, nullptr},
    {"苦修者", "天将降大任于苦修者也", &CItem::ITEM_JOB5, 0, "无聊任务"},
    {"乌鲁鲁战士", "精通战斗技巧的乌鲁鲁勇士", &CItem::ITEM_JOB6, 0, "乌鲁鲁庄园兑换"},
};

const ProfessionRow* professionRow(int32_t type) { return type >= 1 && type <= 6 ? &kProfessionRows[type - 1] : nullptr; }

std::shared_ptr<BaseProfession> createProfession(int32_t type) {
    switch (type) {
        case 1: return std::make_shared<PPetTrainer>();
        case 2: return std::make_shared<PFighter>();
        case 3: return std::make_shared<PMagic>();
        case 4: return std::make_shared<PDexFighter>();
        case 5: return std::make_shared<PSealMan>();
        case 6: return std::make_shared<PPoiFighter>();
        default: return nullptr;
    }
}

}  // namespace

std::shared_ptr<BaseProfession> CProfession::getInst(int32_t type, int32_t exp, bool initPlayer) {
    const ProfessionRow* r = professionRow(type);
    if (!r) return nullptr;
    auto pro = createProfession(type);
    pro->name = r->name;
    pro->type = type;
    // Name and type are set before the saved row is loaded; without initPlayer, exp is ignored.
    if (initPlayer) pro->initPlayerPro(exp);
    return pro;
}

std::string CProfession::getName(int32_t type) {
    const ProfessionRow* r = professionRow(type);
    return r ? r->name : "?";
}

std::string CProfession::getDes(int32_t type) {
    const ProfessionRow* r = professionRow(type);
    return r ? r->des : "月薪800";
}

std::string CProfession::getDropDes(int32_t type) {
    const ProfessionRow* r = professionRow(type);
    if (!r) return "?";
    if (r->dropText) return r->dropText;
    // Fetched from the map table each time: the map's display name.
    return CMap::getMapObj(r->dropMap)->name;
}

const ItemObject* CProfession::getTransformItem(int32_t type) {
    const ProfessionRow* r = professionRow(type);
    if (!r) return nullptr;
    CItem::classInit();
    return *r->item;
}

int32_t CProfession::getUpdateSkillCost(int32_t lvl) {
    // Cubic around level 12, worked out in double: level 12 costs 10, level 13 costs 3 * 1 + 10 =
    // 13, level 15 costs 3 * 27 + 10 = 91.
    double d = static_cast<double>(lvl) - 12;
    return rt::toInt32(3 * (d * d * d) + 10);
}

}  // namespace tw
