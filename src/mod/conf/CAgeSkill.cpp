#include "mod/conf/CAgeSkill.h"

#include <memory>
#include <unordered_map>

#include "mod/conf/CSkill.h"
#include "rt/core/Int32.h"

namespace tw {

namespace {

struct Row {
    int32_t id;
    int32_t a, b, mi, ma;
};

constexpr int32_t X = CSkill::XSKILL_TAG;

// In registration order; row 0 is the fallback.
constexpr Row kRows[] = {
    {0, 30, 250, 0, 1},
    {X + 6131, 10, 100, 0, 20}, {X + 6132, 10, 100, 0, 20}, {X + 6133, 10, 100, 0, 20},
    {X + 6134, 10, 100, 0, 20}, {X + 6137, 10, 150, 0, 20}, {X + 6140, 5, 150, 0, 30},
    {X + 6138, 5, 150, 0, 30},  {X + 6139, 5, 150, 0, 30},  {X + 6141, 3, 150, 2, 30},
    {X + 6145, 3, 100, 2, 30},  {X + 6142, 10, 120, 1, 15}, {X + 6143, 3, 100, 1, 20},
    {X + 6144, 5, 150, 0, 20},  {X + 6146, 10, 200, 3, 20}, {X + 6149, 8, 150, 3, 20},
    {X + 6136, 5, 150, 2, 20},  {X + 6150, 20, 100, 2, 20}, {X + 6151, 5, 150, 2, 20},
    {X + 6157, 10, 100, 2, 20}, {X + 6156, 10, 100, 2, 20}, {X + 6158, 10, 150, 2, 20},
    {X + 6159, 10, 100, 2, 20},
    {12104, 10, 100, 0, 50}, {12105, 10, 100, 0, 50}, {12106, 10, 100, 0, 50}, {12107, 10, 100, 0, 50},
    {12108, 10, 100, 0, 50}, {12109, 10, 100, 0, 50}, {12110, 10, 100, 0, 50}, {12111, 10, 100, 0, 50},
    {12112, 10, 100, 0, 50}, {12113, 10, 100, 0, 50}, {12114, 10, 100, 0, 50},
};

struct Data {
    std::unordered_map<int32_t, Row> rows;
};

std::unique_ptr<Data> g_data;

const Row& row(int32_t id) {
    if (!g_data) CAgeSkill::classInit();
    auto it = g_data->rows.find(id);
    if (it == g_data->rows.end()) it = g_data->rows.find(0);
    return it->second;
}

}  // namespace

void CAgeSkill::classInit() {
    if (g_data) return;
    g_data = std::make_unique<Data>();
    for (const Row& r : kRows) registSkill(r.id, r.a, r.b, r.mi, r.ma);
}

void CAgeSkill::registSkill(int32_t id, int32_t a, int32_t b, int32_t mi, int32_t ma) {
    if (!g_data) classInit();
    g_data->rows[id] = Row{id, a, b, mi, ma};
}

int32_t CAgeSkill::getMaxLv(int32_t id) { return row(id).ma; }
int32_t CAgeSkill::getMinLv(int32_t id) { return row(id).mi; }

int32_t CAgeSkill::getReqVal(int32_t id, int32_t lvl) {
    const Row& r = row(id);
    double l = lvl;
    return rt::toInt32(l * (l * r.a) + l * r.b + 500);
}

void CAgeSkill::classReset() {
    g_data.reset();
}

}  // namespace tw
