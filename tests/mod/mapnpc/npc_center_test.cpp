// The NPC dispatcher in a loaded game: every one of its ids against
// recording fakes (NPC objects, pop-ups, screens, dialogues, shops, manors),
// which objects it keeps and which it makes per tap, the NPCs not built yet
// (a toast), the egg tower's rebirth gate and the marker without a map.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "InGameTest.h"
#include "mod/advanture/map/MapAdventure.h"
#include "mod/advanture/pettower/PetTowerAdvanture.h"
#include "mod/advanture/tower/TowerHelper.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/mapnpc/MapNpcCenter.h"
#include "mod/mapnpc/MapNpcNMan.h"
#include "mod/mapnpc/MapNpcUpgradeNpc.h"
#include "mod/core/GlobalGold.h"
#include "mod/role/Player.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/PopViewControll.h"
#include "utl/StageClickUtl.h"
#include "mod/task/TaskNMan.h"

using namespace tw;

namespace {

using CenterNpc = MapNpcCenter::Npc;

// These strings go into the log lines that the tests compare word for word, so an enumerator
// without its own case would be logged as "?" and no expected "make" entry would match it.
const char* npcName(CenterNpc n) {
    switch (n) {
        case CenterNpc::MapNpc: return "MapNpc";
        case CenterNpc::PetRebirth: return "PetRebirth";
        case CenterNpc::PetTalent: return "PetTalent";
        case CenterNpc::Black: return "Black";
        case CenterNpc::WBallMan: return "WBallMan";
        case CenterNpc::ProSealMan: return "ProSealMan";
        case CenterNpc::ProfessionAdvance: return "ProfessionAdvance";
        case CenterNpc::UpgradeNpc: return "UpgradeNpc";
        case CenterNpc::ProFight2: return "ProFight2";
        case CenterNpc::NMan: return "NMan";
        case CenterNpc::EqpSkill: return "EqpSkill";
        case CenterNpc::XLandJump: return "XLandJump";
        case CenterNpc::Totem03: return "Totem03";
        case CenterNpc::Totem03Forge: return "Totem03Forge";
        default: return "?";
    }
}

// Writes "<class>#<serial> start <arg>" for every start.
struct RecordingNpc : IMapNpc {
    // The log is borrowed, not owned: it belongs to the fixture, which outlives the dispatchers
    // declared inside a test body and the NPC objects they keep.
    RecordingNpc(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    void start(const rt::Value& obj) override {
        // A null argument is written as "null", so a row can tell an NPC started with nothing
        // ("MapNpc#1 start null") from one that is handed the tapped id ("PetRebirth#1 start
        // boss_rebirth").
        log->push_back(name + " start " + (obj.isNullish() ? std::string("null") : obj.toString()));
    }
    std::vector<std::string>* log;
    std::string name;
};

class NpcCenterTest : public test::InGameTest {
protected:
    // All seams write into this one list, so it also proves the order between them, such as "make"
    // before "start" or "dialogue 101" before "shop 9001".
    std::vector<std::string> log;
    // The callback of the last dialogue, held back until closeDialogue runs it; it is empty when
    // nothing is waiting.
    std::function<void()> lastClose;
    // The id last given to switchView, which currentView reports back, so the two fakes stay
    // consistent with each other.
    int shown = 0;
    // Objects made so far per class. A missing key starts at 0 and is raised before use, so the
    // first serial is 1. The counts belong to the test and not to a dispatcher, so a second
    // dispatcher carries on with #2.
    std::map<CenterNpc, int> made;

    // Every seam of the dispatcher records into `log`.
    void installFakes() {
        // The makers are indexed by enumerator value, so this relies on the values running from 0
        // without gaps and on Count being last.
        for (size_t i = 0; i < static_cast<size_t>(CenterNpc::Count); ++i) {
            CenterNpc n = static_cast<CenterNpc>(i);
            // n is captured by value because the maker runs long after this loop step has ended;
            // each maker must keep its own class.
            MapNpcCenter::services.makers[i] = [this, n] {
                std::string name = std::string(npcName(n)) + "#" + std::to_string(++made[n]);
                log.push_back("make " + name);
                return std::make_shared<RecordingNpc>(&log, name);
            };
        }
        // The dialogue does not close by itself: whatever the dispatcher does on closing stays
        // undone until the test calls closeDialogue, which lets a test look at the state in
        // between.
        MapNpcCenter::services.dialogue = [this](int32_t id, std::function<void()> onClose) {
            log.push_back("dialogue " + std::to_string(id));
            lastClose = std::move(onClose);
        };
        MapNpcCenter::services.openShop = [this](int32_t shop) { log.push_back("shop " + std::to_string(shop)); };
        MapNpcCenter::services.resetEggTower = [this] { log.push_back("egg reset"); };
        MapNpcCenter::services.checkTown = [this](int32_t t) { log.push_back("town " + std::to_string(t)); };
        MapNpcCenter::services.currentTown = [this] { log.push_back("current town"); };
        // True tells the caller that the pop-up opened. Tests that return false here instead get
        // the "not open" toast for ids such as "role" and "ballt".
        GameUi::callPop = [this](int id, const rt::Value& p) {
            log.push_back("pop " + std::to_string(id) + " " + p.toString());
            return true;
        };
        GameUi::switchView = [this](int id, const rt::Value&) {
            log.push_back("view " + std::to_string(id));
            shown = id;
        };
        GameUi::currentView = [this] { return shown; };
        // Only the title is recorded; the answer callback is dropped, so the trial cave is offered
        // but never entered.
        PetTowerHelp::showTip = [this](std::function<void(int32_t)>, const std::string& title, const std::string&) {
            log.push_back("tip " + title);
        };
    }
    void closeDialogue() {
        // The callback is taken out and the member cleared before the call, because the callback
        // may open another dialogue and store a new one; clearing afterwards would lose it. The
        // explicit nullptr is needed since a moved-from std::function has no guaranteed state.
        auto cb = std::move(lastClose);
        lastClose = nullptr;
        if (cb) cb();
    }
};

// Each id, its answer and what it started, in the order of the dispatcher's
// list; the NPC objects are the first of their class in this dispatcher.
TEST_F(NpcCenterTest, EveryIdStartsItsService) {
    installFakes();
    ASSERT_TRUE(MapAdventure::map_obj());
    // The marker's pop-up gets the index of the map being explored, so the expected text is built
    // from the live map rather than from a fixed number.
    const std::string cur = std::to_string(MapAdventure::map_obj()->index);
    // Twenty rebirths is the lowest count at which "petegg0" reaches its reset; one less and its
    // row would log nothing.
    Global::player->age(20);
    struct Row {
        const char* id;
        bool handled;
        std::vector<std::string> log;
    };
    // Two things are easy to get wrong here: "ptot3" switches the view and yet answers false, and
    // the town arguments do not follow the numbers in the ids (town03 gives 101, town04 102,
    // town02 103, town11 104).
    const std::vector<Row> rows = {
        {"role", true, {"pop 14 " + cur}},
        {"boss_rebirth", true, {"make PetRebirth#1", "PetRebirth#1 start boss_rebirth"}},
        {"material", true, {"dialogue 101"}},
        {"material2", true, {"dialogue 102"}},
        {"npcExp1", true, {"make MapNpc#1", "MapNpc#1 start null"}},
        {"ptot3", false, {"view 40"}},
        {"black", true, {"make Black#1", "Black#1 start null"}},
        {"pettower", true, {"tip 宠物试练洞窟 当前处在第1层（1~10层）"}},
        {"protalent", true, {"make ProfessionAdvance#1", "ProfessionAdvance#1 start null"}},
        {"petegg0", true, {"egg reset"}},
        {"petadv1", true, {"pop 23 1001"}},
        {"woodball", true, {"make WBallMan#1", "WBallMan#1 start null"}},
        {"petc", true, {"make ProSealMan#1", "ProSealMan#1 start null"}},
        {"town03", true, {"town 101"}},
        {"town04", true, {"town 102"}},
        {"town02", true, {"town 103"}},
        {"town11", true, {"town 104"}},
        {"town", true, {"current town"}},
        {"neqp0", true, {"pop 34 1"}},
        {"ballt", true, {"pop 35 1"}},
        {"eskill1", true, {"make EqpSkill#1", "EqpSkill#1 start eskill1"}},
        {"ageNpc1", true, {"make Totem03#1", "Totem03#1 start null"}},
        {"gshopup", true, {"make UpgradeNpc#1", "UpgradeNpc#1 start null"}},
        {"xland1", true, {"make XLandJump#1", "XLandJump#1 start xland1"}},
        {"jobf21", true, {"make ProFight2#1", "ProFight2#1 start null"}},
        {"nnman", true, {"make NMan#1", "NMan#1 start null"}},
        {"ageNpc2", true, {"make Totem03Forge#1", "Totem03Forge#1 start null"}},
        {"PetTExp1", true, {"make PetTalent#1", "PetTalent#1 start PetTExp1"}},
    };
    ASSERT_EQ(rows.size(), 28u);
    // One dispatcher serves all the rows. Each NPC class occurs in a single row, so every object
    // is #1 whether its class is kept or made per tap.
    MapNpcCenter center;
    for (const Row& r : rows) {
        // Cleared per row so that each comparison sees only what its own id did; the serials in
        // made are left alone.
        log.clear();
        EXPECT_EQ(center.checkNpc(r.id), r.handled) << r.id;
        EXPECT_EQ(log, r.log) << r.id;
    }
    // The shops open when their dialogue closes.
    log.clear();
    // The rows above stop at the open dialogue. Here each one is closed before the next tap, since
    // a second dialogue would overwrite the stored callback.
    center.checkNpc("material");
    closeDialogue();
    center.checkNpc("material2");
    closeDialogue();
    EXPECT_EQ(log, (std::vector<std::string>{"dialogue 101", "shop 9001", "dialogue 102", "shop 9002"}));
}

TEST_F(NpcCenterTest, SevenNpcsAreKeptOthersAreMadePerTap) {
    installFakes();
    MapNpcCenter center;
    // Back-to-back taps cover one case and the alternating "black" and "gshopup" the other:
    // Black#1 must survive a tap on a different NPC in between, while the second "gshopup" has to
    // make UpgradeNpc#2.
    for (const char* id : {"woodball", "woodball", "nnman", "nnman", "black", "gshopup", "black", "gshopup"})
        center.checkNpc(id);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "make WBallMan#1", "WBallMan#1 start null", "WBallMan#1 start null",  //
                       "make NMan#1", "NMan#1 start null", "make NMan#2", "NMan#2 start null",  //
                       "make Black#1", "Black#1 start null",                                    //
                       "make UpgradeNpc#1", "UpgradeNpc#1 start null",                          //
                       "Black#1 start null",                                                    //
                       "make UpgradeNpc#2", "UpgradeNpc#2 start null"}));
    // Another dispatcher (a new map screen) makes its own.
    log.clear();
    // Kept objects belong to the dispatcher instance. The first one already used WBallMan#1, so a
    // "make WBallMan#2" here shows that nothing is shared between the two.
    MapNpcCenter other;
    other.checkNpc("woodball");
    EXPECT_EQ(log, (std::vector<std::string>{"make WBallMan#2", "WBallMan#2 start null"}));
}

TEST_F(NpcCenterTest, TalentIdsAreFoundInsideAnyNameCaseSensitively) {
    installFakes();
    MapNpcCenter center;
    struct Row {
        const char* id;
        bool handled;
    };
    // "PetTExp" or "PetTEft" may stand anywhere in the id, and an id holding both still starts the
    // NPC once. The refused rows cover wrong case, the empty id, and "town12", which shows that
    // the known id "town" is not matched as a prefix.
    for (const Row& r : std::vector<Row>{{"xPetTExp9", true},
                                         {"PetTEft2", true},
                                         {"aPetTEftPetTExp", true},
                                         {"pettexp1", false},
                                         {"PETTEFT", false},
                                         {"town12", false},
                                         {"", false},
                                         {"m100", false},
                                         {"b1", false}})
        EXPECT_EQ(center.checkNpc(r.id), r.handled) << r.id;
    // The talent NPC is made once and then reused, and it receives the whole id, not just the part
    // that matched. The refused ids leave no entry at all.
    EXPECT_EQ(log, (std::vector<std::string>{"make PetTalent#1", "PetTalent#1 start xPetTExp9",
                                             "PetTalent#1 start PetTEft2", "PetTalent#1 start aPetTEftPetTExp"}));
}

TEST_F(NpcCenterTest, TheEggTowerWaitsForTwentyRebirths) {
    installFakes();
    MapNpcCenter center;
    Global::player->age(19);
    // The refusal still answers true: the id was recognised and the player was told why, even
    // though no reset was called.
    EXPECT_TRUE(center.checkNpc("petegg0"));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(lastToast(), "该功能需要主角20转后开放");
    Global::player->age(20);
    EXPECT_TRUE(center.checkNpc("petegg0"));
    EXPECT_EQ(log, std::vector<std::string>{"egg reset"});
}

// Without the NPCs of later work, each of their ids answers with the toast;
// the built ones (the guide, the store upgrade, the trial cave) run.
TEST_F(NpcCenterTest, NpcsNotBuiltYetSayNotOpen) {
    std::vector<int32_t> spoken;
    // No makers are faked in this test, so the real NPC objects run. Only their dialogues are
    // caught, and the close callbacks are dropped, so neither the store fee nor the task tree is
    // reached.
    MapNpcNMan::dialogue = [&](int32_t id, std::function<void()>) { spoken.push_back(id); };
    MapNpcUpgradeNpc::dialogue = [&](int32_t id, std::function<void()>) { spoken.push_back(id); };
    GameUi::callPop = [](int, const rt::Value&) { return false; };
    Global::player->age(20);
    MapNpcCenter center;
    for (const char* id : {"ballt", "eskill1", "role"}) {
        // Emptied before each tap so that a toast left by the previous id cannot satisfy the check
        // below.
        Pop::_insts_list.clear();
        EXPECT_TRUE(center.checkNpc(id)) << id;
        EXPECT_EQ(lastToast(), MapNpcCenter::TEXT_NOT_OPEN) << id;
    }
    EXPECT_TRUE(spoken.empty());
    EXPECT_TRUE(center.checkNpc("gshopup"));
    EXPECT_TRUE(center.checkNpc("nnman"));
    EXPECT_EQ(spoken, (std::vector<int32_t>{MapNpcUpgradeNpc::DIALOGUE_OFFER, MapNpcNMan::DIALOGUE_TASKS}));
    // The egg tower's reset offer is the open save's reset helper's dialog.
    std::vector<std::string> towers;
    TowerHelper::showTower = [&](const std::string& kind, int32_t, int32_t, int32_t) { towers.push_back(kind); };
    Pop::_insts_list.clear();
    EXPECT_TRUE(center.checkNpc("petegg0"));
    EXPECT_EQ(towers, std::vector<std::string>{"eggtower"});
    // With 20 rebirths neither the rebirth refusal nor the "not open" toast may appear beside the
    // offer.
    EXPECT_TRUE(game->toasts().empty());
}

// canStart answers as checkNpc acts: every id with everything built, and
// exactly the ids that toast when nothing of later work is built.
TEST_F(NpcCenterTest, CanStartAnswersAsTheTapActs) {
    const std::vector<std::string> ids = {
        "role",    "boss_rebirth", "material", "material2", "npcExp1", "ptot3",  "black",   "pettower",
        "protalent", "petegg0",    "petadv1",  "woodball",  "petc",    "town03", "town04",  "town02",
        "town11",  "town",         "neqp0",    "ballt",     "eskill1", "ageNpc1", "gshopup", "xland1",
        "jobf21",  "nnman",        "ageNpc2",  "PetTExp1"};
    ASSERT_EQ(ids.size(), 28u);
    Global::player->age(20);
    // The "built" queries and the calls themselves are faked to agree that nothing opens; if they
    // disagreed, canStart and the tap would be judged against different games.
    GameUi::popBuilt = [](int) { return false; };
    GameUi::viewBuilt = [](int) { return false; };
    GameUi::callPop = [](int, const rt::Value&) { return false; };
    GameUi::switchView = [](int, const rt::Value&) {};
    MapNpcNMan::dialogue = [](int32_t, std::function<void()>) {};
    MapNpcUpgradeNpc::dialogue = [](int32_t, std::function<void()>) {};
    MapNpcCenter center;
    for (const std::string& id : ids) {
        Pop::_insts_list.clear();
        center.checkNpc(id);
        const bool toasted = lastToast() == MapNpcCenter::TEXT_NOT_OPEN;
        // Compared in both directions: canStart may neither promise an id that toasts nor refuse
        // one that works.
        EXPECT_EQ(MapNpcCenter::canStart(id), !toasted) << id;
    }
    // The loop only proves that the two agree, so these three pin the answer itself to true.
    EXPECT_TRUE(MapNpcCenter::canStart("gshopup"));
    EXPECT_TRUE(MapNpcCenter::canStart("nnman"));
    EXPECT_TRUE(MapNpcCenter::canStart("pettower"));
    installFakes();
    GameUi::popBuilt = [](int) { return true; };
    GameUi::viewBuilt = [](int) { return true; };
    // This includes "ptot3", for which checkNpc returns false: canStart tells whether the service
    // is available, not what the tap will return.
    for (const std::string& id : ids) EXPECT_TRUE(MapNpcCenter::canStart(id)) << id;
    for (const char* id : {"town12", "m100", "", "pettexp1"}) EXPECT_FALSE(MapNpcCenter::canStart(id)) << id;
    // Below twenty rebirths the egg tower answers with its own toast.
    MapNpcCenter::services.resetEggTower = nullptr;
    EXPECT_TRUE(MapNpcCenter::canStart("petegg0")) << "the open save's reset helper";
    Global::eggtower_reset_helper.ref().reset();
    Global::player->age(19);
    // At 19 rebirths the missing helper does not matter, because the tap ends at the rebirth toast
    // before any reset. At 20 the tap would need the helper, so the answer turns false.
    EXPECT_TRUE(MapNpcCenter::canStart("petegg0"));
    Global::player->age(20);
    EXPECT_FALSE(MapNpcCenter::canStart("petegg0"));
}

// Every row of the map NPCs built here, with the game's own screens and
// hooks, read through its bubbles as a player would: none answers
// "该功能暂未开放".
TEST_F(NpcCenterTest, TheBuiltNpcRowsOpenTheirServices) {
    // Ample gold and rebirths, well above the egg tower's 20, keep the player's own state from
    // being what stops a service.
    GlobalGold::gold(1000000);
    Global::player->age(200);
    MapNpcCenter center;
    for (const char* id : {"material", "material2", "black", "protalent", "petc", "ballt", "eskill1", "xland1",
                           "jobf21", "nnman", "gshopup", "PetTExp1", "boss_rebirth", "npcExp1", "woodball"}) {
        Pop::_insts_list.clear();
        EXPECT_TRUE(center.checkNpc(id)) << id;
        // Several services start only when their dialogue closes, so the bubbles are read through
        // before the toasts are checked; a tap alone would miss a late "not open".
        game->readDialogues();
        game->frames(2);
        // Other toasts are allowed, for instance a refusal that names a missing requirement; only
        // the "not open" text fails the row.
        for (const auto& t : game->toasts()) EXPECT_NE(t, MapNpcCenter::TEXT_NOT_OPEN) << id;
        StageClickUtl::removeAll();
        SUIHelp::resetAll();
    }
    // The absence of a toast would also hold if a tap did nothing, so these three confirm that
    // pop-ups really were created.
    EXPECT_TRUE(PopViewControll::cached(PopIds::BALL_TOTEM));
    EXPECT_TRUE(PopViewControll::cached(PopIds::NPC_ESKILL));
    EXPECT_TRUE(PopViewControll::cached(PopIds::NPC_SHOP));
}

// Each tap on the guide loads its task tree afresh.
TEST_F(NpcCenterTest, TheGuideLoadsAFreshTreeEachTap) {
    std::function<void()> close;
    MapNpcNMan::dialogue = [&](int32_t, std::function<void()> onClose) { close = std::move(onClose); };
    // Holding both trees keeps the first alive, so the second cannot be given the same address and
    // the pointer comparison below stays meaningful.
    std::vector<std::shared_ptr<TaskNMan>> trees;
    MapNpcNMan::openTasks = [&](std::shared_ptr<TaskNMan> t) { trees.push_back(std::move(t)); };
    MapNpcCenter center;
    for (int i = 0; i < 2; ++i) {
        center.checkNpc("nnman");
        // Calling an empty std::function throws, so the test stops here if the guide did not open
        // its dialogue.
        ASSERT_TRUE(close);
        close();
    }
    ASSERT_EQ(trees.size(), 2u);
    EXPECT_NE(trees[0], trees[1]);
}

// Mend: the marker without a map being explored opens nothing.
TEST_F(NpcCenterTest, TheMarkerWithoutAMapDoesNothing) {
    installFakes();
    // The fakes are already in place, so a pop-up opened despite the missing map would show up in
    // the log.
    MapAdventure::resetClass();
    ASSERT_FALSE(MapAdventure::map_obj());
    MapNpcCenter center;
    Pop::_insts_list.clear();
    // The id still counts as handled without a map; it simply passes in silence, with neither the
    // pop-up nor a toast.
    EXPECT_TRUE(center.checkNpc("role"));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(game->toasts().empty());
}

}  // namespace
