#include "mod/core/SaveCheck.h"

#include <array>
#include <cmath>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbInternal.h"
#include "db/GameDbSysObj.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CPetEgg.h"
#include "mod/conf/CTown.h"
#include "mod/mapTotem/MapTotem03.h"
#include "rt/core/Number.h"
#include "rt/sql/SQLConnection.h"
#include "utl/DBValueHelp.h"
#include "utl/XDBValueHelp.h"

namespace tw {

namespace {

// The places a piece can be in; a row elsewhere is selected by no module.
constexpr std::array<int32_t, 8> kSaveCheckPlaces = {
    CEquip::EQUIP_POS_BAG,     CEquip::EQUIP_POS_PLAYER,   CEquip::EQUIP_POS_PLAYER_B, CEquip::EQUIP_POS_PLAYER_C,
    CEquip::EQUIP_POS_PLAYER_D, CEquip::EQUIP_POS_STORE, CEquip::EQUIP_POS_STORE2,   CEquip::EQUIP_POS_TOTEM};
constexpr int32_t kSaveCheckParts = 8;
constexpr int32_t kSaveCheckFirstManor = 101;
constexpr int32_t kSaveCheckLastManor = 104;
// The contract effects a save holds: two numbers each, three at most.
constexpr size_t kSaveCheckMaxEffectNumbers = 6;

bool saveCheckWhole(const rt::Value& v, double lo, double hi) {
    if (!v.isNumber()) return false;
    const double d = v.toNumber();
    return std::isfinite(d) && d == std::trunc(d) && d >= lo && d <= hi;
}

bool saveCheckTableExists(const char* table) {
    auto& utl = GameDb::_utl.ref();
    if (!utl || !utl->isOpen()) return false;
    auto find = utl->statement("SELECT name FROM sqlite_master WHERE type='table' AND name=:n;");
    find->parameters = rt::Value::object({{":n", table}});
    find->execute();
    auto r = find->getResult();
    return r && r->data.isArray() && r->data.length() > 0;
}

rt::Value saveCheckRows(const char* table) {
    if (!saveCheckTableExists(table)) return rt::Value(nullptr);
    return GameDb::_utl.ref()->selectTable(table);
}

// An attribute list as the equipment table writes it: key, code, key, code.
bool saveCheckAttrs(const rt::Value& list) {
    if (!list.isArray() || list.length() % 2 != 0) return false;
    for (size_t i = 0; i < list.length(); i += 2) {
        if (!list[i].isString() || !CEquip::ATT_NAME(list[i].asString())) return false;
        if (!DBValueHelp::isCode(list[i + 1])) return false;
    }
    return true;
}

std::string saveCheckPiece(const rt::Value& id, const char* what) {
    return "装备 #" + (id.isNumber() ? rt::numberToString(id.toNumber()) : std::string("?")) + " 的" + what + "无法读取";
}

}  // namespace

std::optional<std::string> SaveCheck::equipment() {
    rt::Value rows = saveCheckRows("XGameDbEquip");
    std::array<rt::Value, kSaveCheckPlaces.size()> places;
    for (size_t i = 0; i < places.size(); ++i) places[i] = XDBValueHelp::encodeInt(kSaveCheckPlaces[i]);
    for (size_t r = 0; r < rows.length(); ++r) {
        const rt::Value& row = rows[r];
        const rt::Value& id = row["id"];
        if (!saveCheckWhole(id, 1, 2147483647)) return saveCheckPiece(id, "编号");
        bool placed = false;
        for (const rt::Value& p : places) placed = placed || (row["pos"].isString() && row["pos"].strictEquals(p));
        if (!placed) return saveCheckPiece(id, "位置");
        if (!saveCheckWhole(row["part"], 0, kSaveCheckParts - 1)) return saveCheckPiece(id, "部位");
        for (const char* col : {"color", "glvl", "lvl", "skill", "skill_lvl", "sub_type", "growth", "eqplock"})
            if (!DBValueHelp::isCode(row[col])) return saveCheckPiece(id, "数值");
        if (!saveCheckAttrs(row["base_attr"]) || !saveCheckAttrs(row["ext_attr"])) return saveCheckPiece(id, "属性");
        if (!row["nnickname"].isNullish() && !row["nnickname"].isString()) return saveCheckPiece(id, "名字");
    }
    return std::nullopt;
}

std::optional<std::string> SaveCheck::manors() {
    rt::Value rows = saveCheckRows("XGameDbTown");
    for (size_t r = 0; r < rows.length(); ++r) {
        const rt::Value& row = rows[r];
        const rt::Value& id = row["id"];
        const std::string name =
            "庄园记录 " + (id.isNumber() ? rt::numberToString(id.toNumber()) : std::string("?")) + " 无法读取";
        if (!saveCheckWhole(id, kSaveCheckFirstManor, kSaveCheckLastManor)) return name;
        if (!DBValueHelp::isCode(row["lvl"]) || !DBValueHelp::isCode(row["tlvl"])) return name;
        const int32_t lvl = DBValueHelp::decodeInt(row["lvl"], CDbExt::DMASK_TOWN);
        if (lvl < 1 || lvl > CTown::max_town_lvl + 1) return name;
        // Three bits a task for the nine tasks, each at most the top level.
        const auto tlvl = static_cast<uint32_t>(DBValueHelp::decodeInt(row["tlvl"], CDbExt::DMASK_TOWN));
        if (tlvl >> 27 != 0) return name;
        for (int n = 0; n < 9; ++n)
            if (static_cast<int32_t>((tlvl >> (3 * n)) & 7u) > CTown::getAutoTaskMaxLvl()) return name;
    }
    return std::nullopt;
}

std::optional<std::string> SaveCheck::joinedManor() {
    auto& ext = GameDb::ext_obj.ref();
    if (!ext) return std::nullopt;
    const char* bad = "所加入庄园的记录无法读取";
    const rt::Value id = ext->getTempExtVal(CDbExt::TOWN_ID);
    const rt::Value task = ext->getTempExtVal(CDbExt::TOWN_TASKID);
    const rt::Value time = ext->getTempExtVal(CDbExt::TOWN_TASKTIME);
    // Read as 0, any of them would drop the membership or the running task.
    for (const rt::Value* v : {&id, &task, &time})
        if (!DBValueHelp::isCode(*v)) return bad;
    // No manor (0) or one of the manors; no task (0) or one of the nine.
    const int32_t tid = DBValueHelp::decodeInt(id, CDbExt::TOWN_ID);
    if (tid != 0 && (tid < kSaveCheckFirstManor || tid > kSaveCheckLastManor)) return bad;
    const int32_t taskId = DBValueHelp::decodeInt(task, CDbExt::TOWN_TASKID);
    if (taskId != 0 && !CTown::getTaskName(taskId)) return bad;
    return std::nullopt;
}

std::optional<std::string> SaveCheck::blueprints() {
    rt::Value rows = saveCheckRows("XGameDbPetEgg");
    for (size_t r = 0; r < rows.length(); ++r) {
        const rt::Value& row = rows[r];
        // One slot per colour step, and the making screen shows every slot
        // with nothing to scroll: a colour the game never gives has slots
        // that could be neither seen nor filled.
        if (!saveCheckWhole(row["color"], CPetEgg::COLOR_MIN, CPetEgg::COLOR_MAX)) {
            const rt::Value& id = row["id"];
            return "幻化石图纸 #" + (id.isNumber() ? rt::numberToString(id.toNumber()) : std::string("?")) +
                   " 的品质无法读取";
        }
    }
    return std::nullopt;
}

std::optional<std::string> SaveCheck::goblin() {
    auto& ext = GameDb::ext_obj.ref();
    if (!ext) return std::nullopt;
    const rt::Value totem = ext->getTempExtVal(CDbExt::NPC_BUILD_WBALL);
    if (!totem.isNullish()) {
        const char* bad = "乌鲁鲁地精的记录无法读取";
        if (!totem.isObject()) return bad;
        for (const char* k : {"lvla", "xp", "ti"})
            if (!DBValueHelp::isCode(totem[k])) return bad;
        const int32_t lv = DBValueHelp::decodeInt(totem["lvla"], CDbExt::NPC_BUILD_WBALL);
        if (lv < 0 || lv > MapTotem03::LV_MAX) return bad;
        const rt::Value& req = totem["req"];
        if (!req.isNullish()) {
            // Three numbers a request, and never more requests than the
            // goblin draws (its list shows them all, with nothing to scroll).
            if (!req.isArray() || req.length() % 3 != 0 || req.length() > 3 * MapTotem03::REQ_COUNT) return bad;
            for (size_t i = 0; i < req.length(); ++i)
                if (!DBValueHelp::isCode(req[i])) return bad;
        }
    }
    const rt::Value efts = ext->getTempExtVal(CDbExt::NPC_BUILD_WBALL_EFTs);
    if (!efts.isNullish()) {
        const char* bad = "乌鲁鲁地精契约的记录无法读取";
        if (!efts.isArray() || efts.length() % 2 != 0 || efts.length() > kSaveCheckMaxEffectNumbers) return bad;
        for (size_t i = 0; i < efts.length(); ++i)
            if (!DBValueHelp::isCode(efts[i])) return bad;
    }
    const rt::Value forge = ext->getTempExtVal(CDbExt::MAPNPC_AGESKILLFORGE);
    if (!forge.isNullish()) {
        const char* bad = "修克的记录无法读取";
        if (!forge.isObject()) return bad;
        for (const auto& key : forge.asObject()->keys()) {
            const double id = rt::stringToNumber(key);
            if (!std::isfinite(id) || id != std::trunc(id) || !DBValueHelp::isCode(forge[key])) return bad;
        }
    }
    return std::nullopt;
}

std::optional<std::string> SaveCheck::riderTrainers() {
    auto& ext = GameDb::ext_obj.ref();
    if (!ext) return std::nullopt;
    // Trainer id -> level, and trainer id -> experience: whole numbers that
    // only grow from 0 (a level above a trainer's top is lowered on loading).
    const auto readable = [&ext](int32_t key) {
        const rt::Value v = ext->getTempExtVal(key);
        if (v.isNullish()) return true;
        if (!v.isObject()) return false;
        for (const auto& k : v.asObject()->keys()) {
            const double id = rt::stringToNumber(k);
            if (!std::isfinite(id) || id != std::trunc(id) || id < 1 || id > 2147483647) return false;
            if (!saveCheckWhole(v[k], 0, 2147483647)) return false;
        }
        return true;
    };
    if (!readable(CDbExt::PET_RIDER_TRAINER)) return std::string("宠物训练师的等级无法读取");
    if (!readable(CDbExt::PET_RIDER_TRAINER_EXP)) return std::string("宠物训练师的经验无法读取");
    return std::nullopt;
}

std::string SaveCheck::slotPlayerText(int32_t slot, const std::string& name) {
    return "存档" + std::to_string(slot) + "的角色是 " + name;
}

std::optional<std::string> SaveCheck::unreadable() {
    if (auto why = equipment()) return why;
    if (auto why = manors()) return why;
    if (auto why = joinedManor()) return why;
    if (auto why = blueprints()) return why;
    if (auto why = goblin()) return why;
    return riderTrainers();
}

}  // namespace tw
