/*
 * Holds two independent tables, one of boss skill lists and one of skill ids for pets and species.
 * The accessors reach them through boss() and bossMst(), which build the table on first use, so no
 * explicit set-up call is needed. What they return by pointer or reference points into the table
 * and is valid until classReset of the same class. Optional values let a key be known and yet have
 * no list.
 */
#include "mod/conf/CBossSkill.h"

#include <memory>
#include <optional>

#include "rt/core/Int32.h"

namespace tw {

namespace {

using BossSkillList = CBossSkill::SkillList;

// tower is indexed by floor step, common is keyed by skill-set number, and rand is a plain pool to
// draw from.
struct BossData {
    std::vector<CBossSkill::TowerBoss> tower;
    std::map<int32_t, std::optional<BossSkillList>> common;
    std::vector<BossSkillList> rand;
};

std::unique_ptr<BossData> g_boss;

// classInit must leave g_boss set, as it is dereferenced straight after.
const BossData& boss() {
    if (!g_boss) CBossSkill::classInit();
    return *g_boss;
}

struct BossMstData {
    // A key holding nullopt counts as present in hasPetSkillKey, while _PET_SKILL returns null for
    // it.
    std::map<int32_t, std::optional<std::vector<int32_t>>> petSkill;
    std::map<int32_t, std::vector<int32_t>> special;
};

std::unique_ptr<BossMstData> g_bossMst;

const BossMstData& bossMst() {
    if (!g_bossMst) CMstSkill::classInit();
    return *g_bossMst;
}

}  // namespace

void CBossSkill::classInit() {
    if (g_boss) return;
    // Filled in a local and moved into g_boss at the end, so an exception midway leaves no
    // half-built table and the next access tries again.
    auto d = std::make_unique<BossData>();
    // The row order is the index: each row serves one step of twenty floors, so inserting a row
    // shifts all later ones. In the second row, {23, 6, 26, 6} means skill 23 at level 6 and skill
    // 26 at level 6.
    d->tower = {
        {{{4, 5}, {4, 5}, {1, 5}, {22, 5}}},
        {{{23, 6, 26, 6}, {23, 6, 26, 6}, {23, 6, 22, 8}, {4, 8}}},
        {{{34, 10, 23, 8}, {4, 15}, {2, 10, 23, 5}, {34, 10, 23, 8}}},
        {{{21, 6, 26, 8}, {4, 15}, {3, 20}, {1, 20, 23, 8}}},
        {{{21, 8, 26, 10}, {4, 15}, {4, 15, 3, 25, 41, 5}, {3, 25, 21, 10}}},
        {{{21, 10, 26, 10}, {4, 25}, {4, 20, 3, 20, 41, 5}, {3, 20, 21, 10}}},
        {{{21, 10, 26, 10}, {4, 25, 3, 25, 41, 5}, {4, 20, 3, 25, 41, 5}, {3, 25, 21, 10}}},
        {{{21, 20, 26, 20}, {4, 30, 3, 30, 41, 20}, {4, 30, 3, 30, 41, 20}, {3, 30, 21, 20}}},
        {{{21, 20, 23, 8}, {4, 30, 3, 30, 41, 20}, {4, 30, 3, 30, 61, 18}, {3, 30, 21, 20}}},
        {{{21, 20, 23, 8}, {4, 30, 3, 30, 41, 20}, {4, 30, 67, 12, 61, 18}, {3, 30, 21, 20}}},
    };
    // A list may name a skill twice, as 507 does with skill 1 at levels 8 and 6, so turning the
    // pairs into a map would lose entries.
    d->common = {
        {0, std::nullopt},
        {1, std::nullopt},
        {401, BossSkillList{102, 4}},
        {402, BossSkillList{102, 20}},
        {403, BossSkillList{21, 15}},
        {404, BossSkillList{22, 15}},
        {405, BossSkillList{102, 8}},
        {406, BossSkillList{23, 15}},
        {407, BossSkillList{27, 15}},
        {408, BossSkillList{102, 30}},
        {421, BossSkillList{53, 10, 24, 6}},
        {422, BossSkillList{101, 10, 24, 8}},
        {500, BossSkillList{3, 20, 23, 10}},
        {501, BossSkillList{21, 6, 26, 8}},
        {502, BossSkillList{3, 20, 4, 20}},
        {503, BossSkillList{4, 20, 3, 15}},
        {504, BossSkillList{34, 13, 3, 5}},
        {505, BossSkillList{24, 5}},
        {506, BossSkillList{65, 6, 61, 10}},
        {507, BossSkillList{5, 8, 1, 8, 1, 6}},
        {508, BossSkillList{24, 7, 27, 5}},
        {509, BossSkillList{27, 6, 1, 10}},
        {511, BossSkillList{27, 10}},
        {521, BossSkillList{31001, 15, 102, 20, 27, 15}},
        {601, BossSkillList{31001, 15, 102, 16, 27, 15}},
        {602, BossSkillList{93, 16, 21, 15}},
        {603, BossSkillList{102, 12, 23, 15, 24, 16}},
        {604, BossSkillList{93, 12}},
        {605, BossSkillList{23, 8}},
        {801, BossSkillList{31002, 1}},
        {1101, BossSkillList{31006, 5}},
        {1102, BossSkillList{31006, 10}},
        {1103, BossSkillList{31006, 16}},
        {1104, BossSkillList{31006, 22}},
        {1105, BossSkillList{31006, 30}},
        {1106, BossSkillList{31006, 38}},
        {1107, BossSkillList{31006, 44}},
        {1108, BossSkillList{31006, 50}},
        {1109, BossSkillList{31006, 60}},
        {1121, BossSkillList{31006, 45}},
        {1122, BossSkillList{31006, 65}},
        {1123, BossSkillList{31006, 99}},
    };
    // Same pair layout as above; an entry is drawn whole, so {21, 20, 26, 20} gives both of its
    // skills.
    d->rand = {
        {21, 20, 26, 20}, {4, 30, 3, 30, 41, 20}, {21, 10, 26, 10}, {4, 25},
        {4, 20, 3, 20, 41, 5}, {102, 20}, {21, 15}, {22, 15},
    };
    g_boss = std::move(d);
}

const CBossSkill::TowerBoss& CBossSkill::getTowerBoss(int32_t lvl) {
    const auto& tower = boss().tower;
    // Floor 40 gives index 1 and floor 200 gives 9. Floor 0 gives -1, which is raised to 0, and
    // floor 300 gives 14, which is lowered to 9.
    int32_t idx = rt::toInt32(lvl / 20.0 - 1);
    if (idx < 0) idx = 0;
    if (idx >= static_cast<int32_t>(tower.size())) idx = static_cast<int32_t>(tower.size()) - 1;
    return tower[static_cast<size_t>(idx)];
}

const CBossSkill::SkillList* CBossSkill::common_skill(int32_t n) {
    const auto& c = boss().common;
    auto it = c.find(n);
    // Two cases end in null: a number without an entry, and an entry that holds no list.
    // hasCommonSkill tells them apart.
    if (it == c.end() || !it->second) return nullptr;
    return &*it->second;
}

bool CBossSkill::hasCommonSkill(int32_t n) { return boss().common.count(n) != 0; }
// The count includes the entries 0 and 1 that hold no list.
size_t CBossSkill::commonSkillCount() { return boss().common.size(); }
const std::vector<CBossSkill::SkillList>& CBossSkill::rand_skill() { return boss().rand; }

void CMstSkill::classInit() {
    if (g_bossMst) return;
    auto d = std::make_unique<BossMstData>();
    // These are bare skill ids without levels, unlike the pairs in the boss lists; reading them as
    // pairs would take every second id for a level.
    d->petSkill = {
        {100, std::vector<int32_t>{22}},
        {101, std::vector<int32_t>{24}},
        {102, std::vector<int32_t>{23}},
        {103, std::vector<int32_t>{24, 23}},
        {104, std::vector<int32_t>{22, 41}},
        {105, std::vector<int32_t>{21, 25}},
        {106, std::vector<int32_t>{22, 23}},
        {107, std::vector<int32_t>{24}},
        {108, std::vector<int32_t>{23}},
        {109, std::vector<int32_t>{25, 26, 27}},
        {110, std::vector<int32_t>{21, 25, 34}},
        {111, std::vector<int32_t>{23, 24, 25}},
        {112, std::vector<int32_t>{23, 24, 25, 210}},
        {13111, std::vector<int32_t>{10504}},
        {13112, std::vector<int32_t>{514}},
        {13113, std::vector<int32_t>{10509}},
        {424, std::vector<int32_t>{53}},
        {-1, std::nullopt},
    };
    // The two species share three ids and differ in the second: 106 for 1001 and 69 for 1002.
    d->special = {
        {1001, {105, 106, 67, 68}},
        {1002, {105, 69, 67, 68}},
    };
    g_bossMst = std::move(d);
}

const std::vector<int32_t>* CMstSkill::_PET_SKILL(int32_t key) {
    const auto& p = bossMst().petSkill;
    auto it = p.find(key);
    if (it == p.end() || !it->second) return nullptr;
    return &*it->second;
}

bool CMstSkill::hasPetSkillKey(int32_t key) { return bossMst().petSkill.count(key) != 0; }

const std::vector<int32_t>* CMstSkill::SPECIAL_MST(int32_t mid) {
    const auto& s = bossMst().special;
    auto it = s.find(mid);
    // No optional is needed here, as each species with an entry has a list; null means just that
    // the species has none.
    return it == s.end() ? nullptr : &it->second;
}

const std::map<int32_t, std::vector<int32_t>>& CMstSkill::specialMstAll() { return bossMst().special; }

// Frees the boss lists only; CMstSkill keeps its own table. Pointers taken from common_skill or
// getTowerBoss dangle after this, so fetch them again.
void CBossSkill::classReset() { g_boss.reset(); }
void CMstSkill::classReset() { g_bossMst.reset(); }

}  // namespace tw
