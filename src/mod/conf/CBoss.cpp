/*
 * Looks up fixed enemy teams by id. The members sit in constant arrays, and a map built by
 * classInit holds spans over them. Unlike the tables that build themselves on first use, getBoss
 * and hasTeam only call require() on the state, so classInit has to run first, and again after
 * classReset.
 */
#include "mod/conf/CBoss.h"

#include <map>
#include <memory>

#include "mod/conf/ConfTableState.h"

namespace tw {

namespace {

using CBossM = CBoss::Member;

// These arrays need static storage: a Team is a span that owns nothing, so a local array would
// leave it dangling.
constexpr CBossM kCBoss1[] = {{96, 501, nullptr}, {132, 500, nullptr}, {96, 501, nullptr}};
constexpr CBossM kCBoss2[] = {{96, 501, nullptr}, {132, 502, nullptr}, {96, 501, nullptr}, {93, 503, nullptr}};
constexpr CBossM kCBoss3[] = {{133, 501, nullptr}, {133, 0, nullptr}, {133, 501, nullptr}, {133, 0, nullptr}};
// The second member is species 134 with common skill set 402, which CBossSkill lists as skill 102
// at level 20.
constexpr CBossM kCBoss4[] = {{134, 501, nullptr}, {134, 402, nullptr}, {96, 501, nullptr}, {5, 506, nullptr}};
constexpr CBossM kCBoss111[] = {{20121, 521, nullptr}, {20121, 521, nullptr}};
// Skill 1 asks for a random boss skill list, and the template replaces the stats of species 96.
// Teams 402 to 405 use the same species with other templates and no skill set.
constexpr CBossM kCBoss401[] = {{96, 1, &CBoss::LUCK}};
constexpr CBossM kCBoss402[] = {{96, 0, &CBoss::ATTACK}};
constexpr CBossM kCBoss403[] = {{96, 0, &CBoss::ONE_HIT}};
constexpr CBossM kCBoss404[] = {{96, 0, &CBoss::AGILE}};
constexpr CBossM kCBoss405[] = {{96, 0, &CBoss::GUARD}};
constexpr CBossM kCBoss501[] = {{20101, 507, nullptr}};
constexpr CBossM kCBoss502[] = {{9003, 0, nullptr}};
constexpr CBossM kCBoss521[] = {{20121, 602, nullptr}, {20121, 601, nullptr}, {20121, 402, nullptr}};
constexpr CBossM kCBoss611[] = {{20112, 602, nullptr}, {20112, 601, nullptr}};
constexpr CBossM kCBoss621[] = {{20114, 602, nullptr}, {20114, 603, nullptr}};
constexpr CBossM kCBoss631[] = {{20111, 604, nullptr}, {20111, 601, nullptr}};
constexpr CBossM kCBoss641[] = {{10053, 1121, nullptr}, {10053, 1121, nullptr}, {10053, 1121, nullptr}};
constexpr CBossM kCBoss642[] = {{10053, 1122, nullptr}, {10053, 1122, nullptr}, {10053, 1122, nullptr}, {10053, 1122, nullptr}};
constexpr CBossM kCBoss643[] = {{10053, 1123, nullptr}, {10053, 1123, nullptr}, {10053, 1123, nullptr}, {10053, 1123, nullptr}};
constexpr CBossM kCBoss651[] = {{10054, 605, nullptr}, {10054, 605, nullptr}};

// The state and the map pointer must change together, because built() and the guard in classInit
// look only at the state.
ConfTableState g_cbossState{"CBoss"};
std::unique_ptr<std::map<int32_t, CBoss::Team>> g_cbossTeams;

}  // namespace

void CBoss::classInit() {
    if (g_cbossState.built()) return;
    // Ids 0 and 101 hold empty teams: 0 is the fallback of getBoss, and 101 makes hasTeam true
    // although there are no members.
    g_cbossTeams = std::make_unique<std::map<int32_t, Team>>(std::map<int32_t, Team>{
        {0, Team{}},         {1, kCBoss1},         {2, kCBoss2},     {3, kCBoss3},     {4, kCBoss4},     {101, Team{}},
        {111, kCBoss111},     {401, kCBoss401},     {402, kCBoss402}, {403, kCBoss403}, {404, kCBoss404}, {405, kCBoss405},
        {501, kCBoss501},     {502, kCBoss502},     {521, kCBoss521}, {611, kCBoss611}, {621, kCBoss621}, {631, kCBoss631},
        {641, kCBoss641},     {642, kCBoss642},     {643, kCBoss643}, {651, kCBoss651},
    });
    // Marked last, so an exception while the map is being built leaves the state unbuilt.
    g_cbossState.markBuilt();
}

void CBoss::classReset() {
    g_cbossTeams.reset();
    g_cbossState.reset();
}

bool CBoss::built() { return g_cbossState.built(); }

// The returned span stays valid even after classReset, since it points at the constant arrays and
// not into the map.
CBoss::Team CBoss::getBoss(int32_t id) {
    g_cbossState.require();
    auto it = g_cbossTeams->find(id);
    return it == g_cbossTeams->end() ? g_cbossTeams->at(0) : it->second;
}

bool CBoss::hasTeam(int32_t id) {
    g_cbossState.require();
    return g_cbossTeams->count(id) > 0;
}

}  // namespace tw
