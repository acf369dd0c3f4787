/*
 * Serves a fixed table of trainers by id, plus one list of trainer ids for each colour from 0 to
 * 6. The data accessors go through criderData, which builds both on first use, so no start-up call
 * is needed. built() only reports the state and does not trigger a build. After classReset the
 * next access builds again, and references or pointers handed out before it are invalid.
 */
#include "mod/conf/CPetRiderTrainer.h"

#include <array>
#include <memory>

#include "mod/conf/ConfTableState.h"

namespace tw {

namespace {

struct CRiderRow {
    int32_t id, color, reqLvl, maxLvl;
    int32_t fav[2];  // 0: no second species
    int32_t skill, type;
    const char* name;
};

// In the order the trainers are added; it fixes the order of each colour list.
constexpr CRiderRow kRiderRows[] = {
    {301, 1, 0, 3, {1, 2}, 202, 1, "小佐斯"},
    {302, 2, 2, 5, {2, 3}, 202, 1, "佐斯"},
    {303, 3, 8, 7, {3, 4}, 202, 1, "老佐斯"},
    {304, 1, 0, 3, {5, 23}, 201, 1, "小山姆"},
    {305, 2, 5, 5, {31}, 201, 1, "山姆"},
    {306, 3, 15, 7, {41}, 201, 1, "山姆大叔"},
    {307, 0, 0, 3, {64}, 205, 1, "钱小小"},
    {308, 2, 10, 5, {84}, 205, 1, "钱小朵"},
    {313, 3, 20, 7, {83}, 205, 1, "钱朵朵"},
    {314, 5, 60, 10, {64}, 205, 1, "钱泰朵"},
    {309, 0, 0, 3, {35}, 206, 1, "小B"},
    {310, 3, 25, 5, {51}, 206, 1, "小鹿"},
    {311, 5, 35, 7, {105}, 206, 2, "炼金博士"},
    {312, 5, 40, 8, {103}, 201, 1, "老山姆"},
    {315, 1, 10, 3, {61}, 203, 1, "猴小六"},
    {316, 3, 25, 5, {61}, 203, 1, "猴二"},
    {317, 4, 55, 7, {61}, 203, 1, "猴大"},
    {318, 5, 100, 8, {61}, 203, 1, "绿虎大师"},
    {319, 6, 95, 9, {82}, 201, 1, "蒂姆"},
    {320, 6, 90, 8, {101}, 202, 1, "佐迪"},
    {321, 6, 75, 12, {64}, 205, 1, "钱先生"},
    {322, 1, 5, 5, {55}, 207, 1, "伊格"},
    {323, 2, 10, 3, {54}, 207, 1, "伊卡鲁"},
};

struct CRiderData {
    std::map<int32_t, CPetRiderTrainer::Row> data;
    // Indexed directly by colour, so its size must stay one above the highest colour in the table,
    // now 6.
    std::array<std::vector<int32_t>, 7> randList;
};

ConfTableState g_criderState("CPetRiderTrainer");
std::unique_ptr<CRiderData> g_criderData;

// Both entry points build the same table, once, on first use.
const CRiderData& criderData() {
    if (!g_criderState.built()) {
        auto d = std::make_unique<CRiderData>();
        for (const CRiderRow& r : kRiderRows) {
            std::vector<int32_t> fav;
            // Skips the zero filler of one-species rows: {31} is stored as 31, 0 and yields a list
            // holding just 31.
            for (int32_t m : r.fav)
                if (m != 0) fav.push_back(m);
            d->data[r.id] = CPetRiderTrainer::Row{r.color, r.reqLvl, r.maxLvl, fav, r.skill, r.type, r.name};
            // The colour is not range-checked here; a value outside 0 to 6 in the table would
            // write out of bounds. Colour 1 collects 301, 304, 315, 322.
            d->randList[static_cast<size_t>(r.color)].push_back(r.id);
        }
        g_criderData = std::move(d);
        g_criderState.markBuilt();
    }
    return *g_criderData;
}

}  // namespace

void CPetRiderTrainer::classReset() {
    g_criderData.reset();
    g_criderState.reset();
}

bool CPetRiderTrainer::built() { return g_criderState.built(); }

const std::map<int32_t, CPetRiderTrainer::Row>& CPetRiderTrainer::data() { return criderData().data; }

const std::vector<int32_t>* CPetRiderTrainer::getColorList(int32_t color) {
    const CRiderData& d = criderData();
    // Checked before the cast, because a negative colour would turn into a huge index. Callers
    // must expect null.
    if (color < 0 || color >= static_cast<int32_t>(d.randList.size())) return nullptr;
    return &d.randList[static_cast<size_t>(color)];
}

int32_t CPetRiderTrainer::getColorListRanMax(int32_t color) {
    const std::vector<int32_t>* list = getColorList(color);
    // Thirty per trainer of that colour: colour 1 has four, giving 120. A colour out of range
    // gives 0, so check before using the result as a divisor.
    return list ? 30 * static_cast<int32_t>(list->size()) : 0;
}

}  // namespace tw
