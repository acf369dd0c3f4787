/*
 * Answers level range and requirement queries from a hash table that is filled from a constant
 * array on first use. The getters all go through ageSkillRow, which builds the table if needed and
 * falls back to row 0. registSkill can add or replace rows afterwards, but classReset drops those
 * too, and the next build restores only the constant rows.
 */
#include "mod/conf/CAgeSkill.h"

#include <memory>
#include <unordered_map>

#include "mod/conf/CSkill.h"
#include "rt/core/Int32.h"

namespace tw {

namespace {

// mi and ma bound the level; a is the quadratic and b the linear coefficient in getReqVal.
struct AgeSkillRow {
    int32_t id;
    int32_t a, b, mi, ma;
};

constexpr int32_t AGE_X = CSkill::XSKILL_TAG;

// In registration order; ageSkillRow 0 is the fallback.
constexpr AgeSkillRow kAgeSkillRows[] = {
    {0, 30, 250, 0, 1},
    {AGE_X + 6131, 10, 100, 0, 20}, {AGE_X + 6132, 10, 100, 0, 20}, {AGE_X + 6133, 10, 100, 0, 20},
    {AGE_X + 6134, 10, 100, 0, 20}, {AGE_X + 6137, 10, 150, 0, 20}, {AGE_X + 6140, 5, 150, 0, 30},
    {AGE_X + 6138, 5, 150, 0, 30},  {AGE_X + 6139, 5, 150, 0, 30},  {AGE_X + 6141, 3, 150, 2, 30},
    {AGE_X + 6145, 3, 100, 2, 30},  {AGE_X + 6142, 10, 120, 1, 15}, {AGE_X + 6143, 3, 100, 1, 20},
    {AGE_X + 6144, 5, 150, 0, 20},  {AGE_X + 6146, 10, 200, 3, 20}, {AGE_X + 6149, 8, 150, 3, 20},
    {AGE_X + 6136, 5, 150, 2, 20},  {AGE_X + 6150, 20, 100, 2, 20}, {AGE_X + 6151, 5, 150, 2, 20},
    {AGE_X + 6157, 10, 100, 2, 20}, {AGE_X + 6156, 10, 100, 2, 20}, {AGE_X + 6158, 10, 150, 2, 20},
    {AGE_X + 6159, 10, 100, 2, 20},
    {12104, 10, 100, 0, 50}, {12105, 10, 100, 0, 50}, {12106, 10, 100, 0, 50}, {12107, 10, 100, 0, 50},
    {12108, 10, 100, 0, 50}, {12109, 10, 100, 0, 50}, {12110, 10, 100, 0, 50}, {12111, 10, 100, 0, 50},
    {12112, 10, 100, 0, 50}, {12113, 10, 100, 0, 50}, {12114, 10, 100, 0, 50},
};

struct AgeSkillData {
    std::unordered_map<int32_t, AgeSkillRow> rows;
};

std::unique_ptr<AgeSkillData> g_ageSkillData;

// The reference points into the table and dies with classReset. Row 0 must stay registered, since
// the fallback is dereferenced without a check.
const AgeSkillRow& ageSkillRow(int32_t id) {
    if (!g_ageSkillData) CAgeSkill::classInit();
    auto it = g_ageSkillData->rows.find(id);
    if (it == g_ageSkillData->rows.end()) it = g_ageSkillData->rows.find(0);
    return it->second;
}

}  // namespace

void CAgeSkill::classInit() {
    if (g_ageSkillData) return;
    // The pointer is set before the loop because registSkill calls classInit while it is null; the
    // other order would recurse without end.
    g_ageSkillData = std::make_unique<AgeSkillData>();
    for (const AgeSkillRow& r : kAgeSkillRows) registSkill(r.id, r.a, r.b, r.mi, r.ma);
}

void CAgeSkill::registSkill(int32_t id, int32_t a, int32_t b, int32_t mi, int32_t ma) {
    // Loading the constant rows first lets the row given here win over a constant one with the
    // same id.
    if (!g_ageSkillData) classInit();
    g_ageSkillData->rows[id] = AgeSkillRow{id, a, b, mi, ma};
}

int32_t CAgeSkill::getMaxLv(int32_t id) { return ageSkillRow(id).ma; }
int32_t CAgeSkill::getMinLv(int32_t id) { return ageSkillRow(id).mi; }

int32_t CAgeSkill::getReqVal(int32_t id, int32_t lvl) {
    const AgeSkillRow& r = ageSkillRow(id);
    double l = lvl;
    // Worked in double, so large levels do not overflow int32 midway. For row 0 at level 2: 2 * (2
    // * 30) + 2 * 250 + 500 = 1120.
    return rt::toInt32(l * (l * r.a) + l * r.b + 500);
}

void CAgeSkill::classReset() {
    g_ageSkillData.reset();
}

}  // namespace tw
