/*
 * Goes through the open save's tables and extension values with the same readers the game's
 * modules use, and sorts what it finds into two outcomes: a returned text that keeps the save
 * closed, or a note that lets it open. SaveCheck::unreadable runs the parts one after another with
 * one shared list of notes and stops at the first refusal; the notes reach the crash log only when
 * no part refused. The small helpers at the top decide between the outcomes: a code is accepted, a
 * plain whole number other than 0 refuses, and anything else is noted. Tables or extension values
 * that are absent raise no objection.
 */
#include "mod/core/SaveCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <utility>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbInternal.h"
#include "db/GameDbSysObj.h"
#include "db/SaveEnv.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CPetEgg.h"
#include "mod/conf/CTown.h"
#include "mod/items/Equip.h"
#include "mod/mapTotem/MapTot03Effect.h"
#include "mod/mapTotem/MapTotem03.h"
#include "mod/mapTotem/MapTotem03Forge.h"
#include "mod/pet/PetRiderTrain.h"
#include "mod/pet/VPetEgg.h"
#include "mod/town/VTown.h"
#include "rt/core/Number.h"
#include "rt/core/Uncaught.h"
#include "rt/sql/SQLConnection.h"
#include "utl/DBValueHelp.h"
#include "utl/XDBValueHelp.h"

namespace tw {

namespace {

// The places a piece can be in; a row elsewhere is selected by no module.
constexpr std::array<int32_t, 8> kSaveCheckPlaces = {
    CEquip::EQUIP_POS_BAG,     CEquip::EQUIP_POS_PLAYER,   CEquip::EQUIP_POS_PLAYER_B, CEquip::EQUIP_POS_PLAYER_C,
    CEquip::EQUIP_POS_PLAYER_D, CEquip::EQUIP_POS_STORE, CEquip::EQUIP_POS_STORE2,   CEquip::EQUIP_POS_TOTEM};
// Valid part numbers run from 0 to 7.
constexpr int32_t kSaveCheckParts = 8;
// The int32 range is held as doubles so that a stored number is compared before it is converted;
// converted first, 2147483648 would wrap to a negative value and pass for another number.
constexpr double kSaveCheckIntMin = -2147483648.0;
constexpr double kSaveCheckIntMax = 2147483647.0;
// Nine automatic tasks of three bits each.
constexpr double kSaveCheckTaskBits = 134217727.0;
// Records named in one crash-log line, at most.
constexpr size_t kSaveCheckShown = 10;

// For columns stored as plain numbers. Text is refused even when it spells a number, and so are
// fractions, infinities and NaN. Callers rely on this test having passed before they use toInt32.
bool saveCheckWhole(const rt::Value& v, double lo, double hi) {
    if (!v.isNumber()) return false;
    const double d = v.toNumber();
    return std::isfinite(d) && d == std::trunc(d) && d >= lo && d <= hi;
}

// A value in a coded field that is no code but a plain whole number within
// lo..hi (0 aside, which the load reads as it is): not what the game
// writes, yet it may be what the player has. The load reads it as 0, and
// the next write of the record would put the 0 over it.
bool saveCheckPlain(const rt::Value& v, double lo, double hi) {
    // Codes leave first, so a code whose text happens to parse as a number is never taken for a
    // plain one.
    if (DBValueHelp::isCode(v)) return false;
    // Starting from NaN makes null, lists, objects and empty text fail the isfinite test below
    // without a branch of their own.
    double d = std::nan("");
    // A number stored as text counts too: both 12 and "12" are plain within 1..20, while 1.5,
    // "abc" and 0 are not.
    if (v.isNumber()) d = v.toNumber();
    else if (v.isString() && !v.asString().empty()) d = rt::stringToNumber(v.asString());
    return std::isfinite(d) && d == std::trunc(d) && d >= lo && d <= hi && d != 0;
}

// For messages only: an id that is no number shows as "?", so several such records look alike in
// the log.
std::string saveCheckId(const rt::Value& id) {
    return id.isNumber() ? rt::numberToString(id.toNumber()) : std::string("?");
}

// Asked before a table is selected from, since a save may lack it. A closed or absent connection
// also answers false, which the callers then treat as a table without rows.
bool saveCheckTableExists(const char* table) {
    auto& utl = GameDb::_utl.ref();
    if (!utl || !utl->isOpen()) return false;
    auto find = utl->statement("SELECT name FROM sqlite_master WHERE type='table' AND name=:n;");
    find->parameters = rt::Value::object({{":n", table}});
    find->execute();
    auto r = find->getResult();
    return r && r->data.isArray() && r->data.length() > 0;
}

// Null stands for a missing table. The callers loop up to rows.length() without testing for it, so
// null has to count as zero rows.
rt::Value saveCheckRows(const char* table) {
    if (!saveCheckTableExists(table)) return rt::Value(nullptr);
    return GameDb::_utl.ref()->selectTable(table);
}

// Records read as none or as their default, by what was done, in the order
// first met: one line for each, naming the records.
class SaveCheckGroups {
public:
    void add(const std::string& what, const std::string& record) {
        // A linear search over a vector keeps the order in which the texts were first met, which a
        // sorted map would lose.
        auto it = std::find_if(_groups.begin(), _groups.end(), [&](const auto& g) { return g.first == what; });
        // The insertion may move the vector's storage, so the iterator is taken anew from insert
        // before it is used below.
        if (it == _groups.end()) it = _groups.insert(_groups.end(), {what, {}});
        it->second.push_back(record);
    }
    // "<kind> #a, #b and 3 more: <what>".
    void writeTo(SaveCheck::Notes& notes, const std::string& kind) const {
        for (const auto& [what, records] : _groups) {
            std::string line = kind + " ";
            // With 12 records the line names the first ten and ends in "and 2 more"; with exactly
            // ten nothing is added.
            for (size_t i = 0; i < records.size() && i < kSaveCheckShown; ++i)
                line += (i ? ", #" : "#") + records[i];
            if (records.size() > kSaveCheckShown)
                line += " and " + std::to_string(records.size() - kSaveCheckShown) + " more";
            notes.push_back(line + ": " + what);
        }
    }

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> _groups;
};

// The refusal shown to the player for one piece; what names the field that could not be read.
std::string saveCheckPiece(const rt::Value& id, const char* what) {
    return "装备 #" + saveCheckId(id) + " 的" + what + "无法读取";
}

// An attribute list of a piece: pairs that cannot be read are left out, and
// a list that is no list reads as none; a pair of a known attribute whose
// value is a plain number refuses. True when the list reads as written.
std::optional<bool> saveCheckAttrs(const rt::Value& list) {
    // A missing list is normal for a piece without such attributes and earns no note.
    if (list.isNullish()) return true;
    if (!list.isArray()) return false;
    // An odd length means a last entry without its partner: of five entries the loop checks (0,1)
    // and (2,3), and the fifth alone makes the list not whole.
    bool whole = list.length() % 2 == 0;
    // Written as i + 1 < length because length - 1 would wrap around for an empty list.
    for (size_t i = 0; i + 1 < list.length(); i += 2) {
        if (Equip::attrPairReadable(list[i], list[i + 1])) continue;
        const bool known = list[i].isString() && CEquip::ATT_NAME(list[i].asString()).has_value();
        // Three results are told apart here: nullopt refuses the save, false is noted, true is
        // silent. A known attribute with a plain 50 refuses; an unknown name with the same 50 is
        // only left out.
        if (known && saveCheckPlain(list[i + 1], kSaveCheckIntMin, kSaveCheckIntMax)) return std::nullopt;
        whole = false;
    }
    return whole;
}

}  // namespace

// Stops at the first piece that refuses. The groups are written out only after the last row, so a
// refusal leaves no equipment notes behind.
std::optional<std::string> SaveCheck::equipment(Notes& notes) {
    rt::Value rows = saveCheckRows("XGameDbEquip");
    std::array<rt::Value, kSaveCheckPlaces.size()> places;
    // The places are encoded once and compared with the stored text as it stands. A pos holding
    // the plain number of a valid place therefore matches none of them and refuses.
    for (size_t i = 0; i < places.size(); ++i) places[i] = XDBValueHelp::encodeInt(kSaveCheckPlaces[i]);
    SaveCheckGroups groups;
    for (size_t r = 0; r < rows.length(); ++r) {
        const rt::Value& row = rows[r];
        const rt::Value& id = row["id"];
        // Written back under a wrapped id, it would overwrite another piece.
        if (!saveCheckWhole(id, 1, kSaveCheckIntMax)) return saveCheckPiece(id, "编号");
        // In a place no list selects, or of no part of the eight, the piece
        // would be shown nowhere.
        bool placed = false;
        for (const rt::Value& p : places) placed = placed || (row["pos"].isString() && row["pos"].strictEquals(p));
        if (!placed) return saveCheckPiece(id, "位置");
        // Unlike the columns below, the part is expected as a plain number, so a code here
        // refuses.
        if (!saveCheckWhole(row["part"], 0, kSaveCheckParts - 1)) return saveCheckPiece(id, "部位");
        bool zeroed = false;
        for (const char* col : {"color", "glvl", "lvl", "skill", "skill_lvl", "sub_type", "growth", "eqplock"}) {
            // Only the form is checked: any code passes, whatever number it holds.
            if (DBValueHelp::isCode(row[col])) continue;
            // A plain 12 refuses at once; a 0, a fraction or stray text only marks the piece, and
            // one mark covers all of these columns.
            if (saveCheckPlain(row[col], kSaveCheckIntMin, kSaveCheckIntMax)) return saveCheckPiece(id, "数值");
            zeroed = true;
        }
        const auto base = saveCheckAttrs(row["base_attr"]);
        const auto ext = saveCheckAttrs(row["ext_attr"]);
        // This tests whether the optionals are empty, which is a refusal, and must come before
        // they are dereferenced for the bool below.
        if (!base || !ext) return saveCheckPiece(id, "属性");
        // Past this point the piece is accepted; it can still join several groups, one for each
        // kind of loss.
        const std::string rec = saveCheckId(id);
        if (zeroed) groups.add("values that are no codes read as 0", rec);
        if (!*base || !*ext) groups.add("attributes that cannot be read left out", rec);
        if (!row["nnickname"].isNullish() && !row["nnickname"].isString())
            groups.add("a name that is no text read as none", rec);
    }
    groups.writeTo(notes, "equipment");
    return std::nullopt;
}

// Rows are independent, and one row can give a note for its level and another for its task levels.
std::optional<std::string> SaveCheck::manors(Notes& notes) {
    rt::Value rows = saveCheckRows("XGameDbTown");
    for (size_t r = 0; r < rows.length(); ++r) {
        const rt::Value& row = rows[r];
        const rt::Value& id = row["id"];
        const std::string name = "manor " + saveCheckId(id);
        // No manor reads a row of another id.
        if (!saveCheckWhole(id, kSaveCheckIntMin, kSaveCheckIntMax) || !CTown::isTown(id.toInt32())) {
            notes.push_back(name + " left aside: no manor has this id");
            continue;
        }
        const std::string refused = "庄园记录 " + saveCheckId(id) + " 无法读取";
        const rt::Value& lvl = row["lvl"];
        const rt::Value& tlvl = row["tlvl"];
        // Both fields are tested for a refusal before either is noted.
        if (saveCheckPlain(lvl, 1, CTown::max_town_lvl + 1)) return refused;
        if (saveCheckPlain(tlvl, 1, kSaveCheckTaskBits)) return refused;
        // Decoding is reached only for a real code. The module's own reader is then compared with
        // the raw decoded number: if they differ, the reader has replaced the value, and that is
        // what the note reports.
        if (!DBValueHelp::isCode(lvl))
            notes.push_back(name + "'s level read as 1: it cannot be read");
        else if (VTown::levelOf(lvl) != DBValueHelp::decodeInt(lvl, CDbExt::DMASK_TOWN))
            notes.push_back(name + "'s level read as 1: the game gives levels 1 to 9");
        if (!DBValueHelp::isCode(tlvl))
            notes.push_back(name + "'s automatic task levels read as none: they cannot be read");
        else if (VTown::taskLevelsOf(tlvl) != DBValueHelp::decodeInt(tlvl, CDbExt::DMASK_TOWN))
            notes.push_back(name + "'s automatic task levels the game never gives read as 0");
    }
    return std::nullopt;
}

// Checks the id, then the task, then its start, and returns as soon as one reads as none, because
// the later values mean nothing without the earlier ones.
std::optional<std::string> SaveCheck::joinedManor(Notes& notes) {
    auto& ext = GameDb::ext_obj.ref();
    if (!ext) return std::nullopt;
    const char* refused = "所加入庄园的记录无法读取";
    // Read as none, an id of no manor lets the player join again (the join
    // writes over it); a plain number of a manor would be the membership.
    const rt::Value id = ext->getTempExtVal(CDbExt::TOWN_ID);
    if (!DBValueHelp::isCode(id)) {
        // A plain 102 would be a membership and refuses; a plain 105 lies outside the range and is
        // only noted.
        if (saveCheckPlain(id, 101, 104)) return refused;
        notes.push_back("the joined manor read as none: its id cannot be read");
        return std::nullopt;
    }
    const int32_t tid = DBValueHelp::decodeInt(id, CDbExt::TOWN_ID);
    // A proper code for 0 means no manor was joined, which is no loss and gets no note.
    if (tid == 0) return std::nullopt;
    if (!CTown::isTown(tid)) {
        notes.push_back("the joined manor read as none: its id names no manor");
        return std::nullopt;
    }
    const rt::Value task = ext->getTempExtVal(CDbExt::TOWN_TASKID);
    if (!DBValueHelp::isCode(task)) {
        // Task ids count from 1, so the size of the task table is also the highest id.
        if (saveCheckPlain(task, 1, static_cast<double>(std::size(CTown::_town_task)))) return refused;
        notes.push_back("the manor task read as none: it cannot be read");
        return std::nullopt;
    }
    const int32_t taskId = DBValueHelp::decodeInt(task, CDbExt::TOWN_TASKID);
    if (taskId == 0) return std::nullopt;
    // taskOf answers 0 for an id it does not accept.
    if (VTown::taskOf(taskId) == 0) {
        notes.push_back("the manor task read as none: it names no task");
        return std::nullopt;
    }
    // Counted from 0, the task pays its longest time at once.
    if (!DBValueHelp::isCode(ext->getTempExtVal(CDbExt::TOWN_TASKTIME)))
        notes.push_back("the manor task's start read as 0: it cannot be read");
    return std::nullopt;
}

// Never refuses; it returns an optional only to fit the list of parts in unreadable. The colour
// read is part of the group's text, so blueprints that end in different colours get separate
// lines.
std::optional<std::string> SaveCheck::blueprints(Notes& notes) {
    rt::Value rows = saveCheckRows("XGameDbPetEgg");
    SaveCheckGroups groups;
    for (size_t r = 0; r < rows.length(); ++r) {
        const rt::Value& row = rows[r];
        // Never written after the blueprint is made: the stored colour stays.
        if (!saveCheckWhole(row["color"], CPetEgg::COLOR_MIN, CPetEgg::COLOR_MAX))
            groups.add("a colour the game never gives read as " + std::to_string(VPetEgg::colorOf(row["color"])),
                       saveCheckId(row["id"]));
    }
    groups.writeTo(notes, "blueprint");
    return std::nullopt;
}

// Three separate records are checked in turn: the totem, its contracts and the forge. One that is
// absent or unreadable does not stop the check of the next.
std::optional<std::string> SaveCheck::goblin(Notes& notes) {
    auto& ext = GameDb::ext_obj.ref();
    if (!ext) return std::nullopt;
    const rt::Value totem = ext->getTempExtVal(CDbExt::NPC_BUILD_WBALL);
    if (!totem.isNullish() && !totem.isObject()) {
        notes.push_back("the goblin's record read as none: it is not a record");
    } else if (totem.isObject()) {
        const char* refused = "乌鲁鲁地精的记录无法读取";
        const rt::Value& lv = totem["lvla"];
        // Only the level and the experience can refuse here; a refresh clock that is no code is
        // noted further down, even when it is a plain number.
        if (saveCheckPlain(lv, 1, MapTotem03::LV_MAX) || saveCheckPlain(totem["xp"], 1, kSaveCheckIntMax))
            return refused;
        if (!DBValueHelp::isCode(lv))
            notes.push_back("the goblin's level read as 0: it cannot be read");
        else if (MapTotem03::levelOf(lv) != DBValueHelp::decodeInt(lv, CDbExt::NPC_BUILD_WBALL))
            notes.push_back("the goblin's level read as 0: it never reaches it");
        if (!DBValueHelp::isCode(totem["xp"])) notes.push_back("the goblin's experience read as 0: it cannot be read");
        if (!DBValueHelp::isCode(totem["ti"]))
            notes.push_back("the goblin's refresh clock read as 0: it cannot be read");
        if (!totem["req"].isNullish() && !MapTotem03::requestsReadable(totem["req"]))
            notes.push_back("the goblin's requests read as none: it cannot have drawn them");
    }

    const rt::Value efts = ext->getTempExtVal(CDbExt::NPC_BUILD_WBALL_EFTs);
    if (!efts.isNullish() && !efts.isArray()) {
        notes.push_back("the goblin's contracts read as none: they are not a list");
    } else if (efts.isArray()) {
        // The contracts were paid with a pet the goblin keeps.
        const auto plainOrCode = [](const rt::Value& v) {
            return DBValueHelp::isCode(v) || saveCheckPlain(v, kSaveCheckIntMin, kSaveCheckIntMax);
        };
        // MAX_SAVED counts list entries, two to a contract, and entries past it are not examined,
        // so a plain number there cannot refuse the save.
        const size_t n = std::min(efts.length(), MapTot03Effect::MAX_SAVED);
        bool skipped = false;
        for (size_t i = 0; i + 1 < n; i += 2) {
            const rt::Value& a = efts[i];
            const rt::Value& b = efts[i + 1];
            if (DBValueHelp::isCode(a) && DBValueHelp::isCode(b)) continue;
            // At least one half is a plain number here. A code beside a plain 5 refuses, since
            // both halves can still be told; a code beside null or 0 is left out.
            if (plainOrCode(a) && plainOrCode(b)) return std::string("乌鲁鲁地精契约的记录无法读取");
            skipped = true;
        }
        if (skipped) notes.push_back("the goblin's contracts that cannot be read left out");
        // A list that is too long is reported as such; the odd-length note is for lists that were
        // not cut.
        if (efts.length() > MapTot03Effect::MAX_SAVED)
            notes.push_back("the goblin's contracts past the third left out: it keeps three at most");
        else if (n % 2 != 0)
            notes.push_back("the goblin's contract entry without its pair left out");
    }

    const rt::Value forge = ext->getTempExtVal(CDbExt::MAPNPC_AGESKILLFORGE);
    if (!forge.isNullish() && !forge.isObject()) {
        notes.push_back("the forge's proficiency read as none: it is not a record");
    } else if (forge.isObject()) {
        bool skipped = false;
        for (const auto& key : forge.asObject()->keys()) {
            if (MapTotem03Forge::entryReadable(key, forge[key])) continue;
            // The keys are skill numbers written as text. Key "12" with a plain 30 could be real
            // proficiency and refuses; key "abc" names no skill, so its entry is left out whatever
            // it holds.
            const double skill = rt::stringToNumber(key);
            const bool named = !key.empty() && std::isfinite(skill) && skill == std::trunc(skill);
            if (named && saveCheckPlain(forge[key], 1, kSaveCheckIntMax)) return std::string("修克的记录无法读取");
            skipped = true;
        }
        if (skipped) notes.push_back("the forge's proficiency entries that cannot be read left out");
    }
    return std::nullopt;
}

std::optional<std::string> SaveCheck::riderTrainers(Notes& notes) {
    auto& ext = GameDb::ext_obj.ref();
    if (!ext) return std::nullopt;
    // Plain numbers as the game writes them: nothing here is read as 0 that
    // a later write could take from the player.
    for (const auto& [key, what] : {std::pair<int32_t, const char*>{CDbExt::PET_RIDER_TRAINER, "levels"},
                                    std::pair<int32_t, const char*>{CDbExt::PET_RIDER_TRAINER_EXP, "experience"}}) {
        const rt::Value v = ext->getTempExtVal(key);
        if (v.isNullish()) continue;
        const std::string name = std::string("the pet trainers' ") + what;
        if (!v.isObject()) {
            notes.push_back(name + " read as none: it is not a record");
            continue;
        }
        // Counted afresh for each of the two records, so levels and experience each get their own
        // line.
        size_t skipped = 0;
        for (const auto& k : v.asObject()->keys())
            if (!PetRiderTrain::savedEntry(k, v[k])) ++skipped;
        if (skipped)
            notes.push_back(name + ": " + std::to_string(skipped) + (skipped > 1 ? " entries" : " entry") +
                            " that cannot be read left out");
    }
    return std::nullopt;
}

std::string SaveCheck::slotPlayerText(int32_t slot, const std::string& name) {
    return "存档" + std::to_string(slot) + "的角色是 " + name;
}

std::optional<std::string> SaveCheck::unreadable() {
    Notes notes;
    // The order decides which refusal the player sees when several records are bad. A new part
    // needs the same signature and a place in this list, or it is never run.
    for (auto part : {&equipment, &manors, &joinedManor, &blueprints, &goblin, &riderTrainers})
        if (auto why = part(notes)) return why;
    // usingIndex is a hook that may be unset; the log then names slot 1.
    const int32_t slot = SaveEnv::usingIndex ? SaveEnv::usingIndex() : 1;
    for (const auto& note : notes) rt::recordHandledNote("save slot " + std::to_string(slot), note);
    return std::nullopt;
}

}  // namespace tw
