// Every screen and pop-up of the build over the whole game in-process: each
// registered id is opened, hidden, shown again and closed, in two runs with
// the program reset between them; no id whose class is built is left
// without it; and every pop-up closes without acting on it, by a tap outside
// it or by its close button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "GameRun.h"
#include "TempDir.h"

#include "iterface/IUnCacheView.h"
#include "kit/core/components/Button.h"
#include "mod/core/GameUi.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CItem.h"
#include "mod/items/Equip.h"
#include "mod/items/EquipForge.h"
#include "mod/core/ViewIds.h"
#include "mod/pet/VPetEgg.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "rt/core/Reset.h"
#include "rt/display/Stage.h"
#include "ui/view/character/PlayerNameView.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/frame/ScreenNode.h"
#include "ui/view/frame/ViewBase.h"
#include "mod/conf/CTown.h"
#include "mod/town/VTown.h"
#include "ui/view/frame/ViewControl.h"
#include "utl/StageClickUtl.h"

using namespace tw;

namespace {

// The lines of the source tree under src/ (files ending in .h or .cpp) that
// may define a class or register a screen, by file.
std::map<std::string, std::string> registrySourceFiles() {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(TW_SOURCE_DIR) + "/src")) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(e.path());
        std::string line, kept;
        while (std::getline(in, line))
            if (line.find("class ") != std::string::npos || line.find("TW_") != std::string::npos) kept += line + "\n";
        out[e.path().string()] = kept;
    }
    return out;
}

// Classes defined somewhere in the sources ("class Name :" or "class Name {").
std::set<std::string> registryDefinedClasses(const std::map<std::string, std::string>& files) {
    std::set<std::string> out;
    const std::regex def(R"(\bclass\s+(\w+)\s*(?:final\s*)?[:{])");
    for (const auto& [path, text] : files)
        for (std::sregex_iterator it(text.begin(), text.end(), def), end; it != end; ++it) out.insert((*it)[1]);
    return out;
}

// Registrations written in the sources: (macro, id constant, class).
struct RegistryWritten {
    std::string macro, constant, cls;
};
std::vector<RegistryWritten> registryWrittenRegistrations(const std::map<std::string, std::string>& files) {
    std::vector<RegistryWritten> out;
    const std::regex reg(R"(\b(TW_SCREEN|TW_SCREEN_MADE_BY|TW_POPUP)\(\s*(?:ViewIds|PopIds)::(\w+)\s*,\s*(\w+))");
    for (const auto& [path, text] : files) {
        if (path.find("ViewRegistry.h") != std::string::npos) continue;  // the macros' own description
        for (std::sregex_iterator it(text.begin(), text.end(), reg), end; it != end; ++it)
            out.push_back({(*it)[1], (*it)[2], (*it)[3]});
    }
    return out;
}

const ViewIdEntry* registryEntryOf(const auto& table, int id) {
    for (const auto& e : table)
        if (e.id == id) return &e;
    return nullptr;
}

const ViewIdEntry* registryEntryNamed(const auto& table, const std::string& name) {
    for (const auto& e : table)
        if (name == e.name) return &e;
    return nullptr;
}

bool registryNodeRunning(const std::shared_ptr<rt::DisplayObject>& v) {
    auto* n = dynamic_cast<ScreenNode*>(v.get());
    return !n || n->nodeRunning();
}

// A pet of the bag for the pet screens and pop-ups.
std::shared_ptr<tw::Pet> registryPet() {
    auto pet = std::make_shared<tw::Pet>(3, 2);
    pet->init();
    pet->initGrowth();
    tw::PetsBag::addPet(pet, true, true);
    return pet;
}

// A blueprint of the bag for the stone screens and the blueprint picker.
std::shared_ptr<tw::VPetEgg> registryEgg() {
    auto egg = std::make_shared<tw::VPetEgg>();
    egg->color = 3;
    egg->ext_val = rt::Value::array({1, 2, 3});
    egg->initFromEggConfig(10001);
    tw::PetsBag::addEgg(egg, true, true);
    return egg;
}

// What a screen needs to show something (the rest take none): the pet
// screens a pet, the spirit blessing a piece whose skill can be blessed.
rt::Value registryScreenParam(int id) {
    if (id == ViewIds::VIEW_PET_SKILL || id == ViewIds::VIEW_PET_TALENT || id == ViewIds::VIEW_PETFORGE)
        return rt::Value(registryPet());
    if (id == ViewIds::VIEW_PET_EGG) return rt::Value(registryEgg());
    if (id == ViewControl::VIEW_SKILL) {
        auto piece = std::make_shared<tw::Equip>();
        piece->glvl(2);
        piece->skill(1);
        piece->skill_lvl(1);
        piece->flushName();
        return rt::Value(piece);
    }
    // The manor's screens show a manor.
    if (id == ViewIds::VIEW_TOWN || id == ViewIds::VIEW_TOWN_ITEM || id == ViewIds::VIEW_TOWN_PET ||
        id == ViewIds::VIEW_TOWN_TASK) {
        auto town = tw::CTown::getTownData(101);
        town->initFromDb();
        return rt::Value(town);
    }
    return rt::Value(nullptr);
}

// The pop-up of an id on the stage: the cached one, else (one made anew
// for every opening) the newest watched view.
std::shared_ptr<rt::DisplayObject> registryOpened(int id) {
    if (auto v = PopViewControll::cached(id)) return v;
    const auto* list = StageClickUtl::watchList();
    return list && !list->empty() ? list->back() : nullptr;
}

// What a pop-up needs to show something (the rest take the usual 1).
rt::Value registryPopParam(int id) {
    const rt::Value noop = rt::Value(rt::Handler::fn([](rt::Value) {}));
    if (id == PopIds::PET_NAME) return rt::Value::array({rt::Value(registryPet()), noop});
    if (id == PopIds::PET_REBIRTH) return rt::Value::object({{"pet", rt::Value(registryPet())}});
    if (id == PopIds::PET_SELECT)
        return rt::Value::object({{"cb", noop}, {"arr", rt::Value::array({rt::Value(registryPet())})}});
    if (id == PopIds::EGG_SELECT)
        return rt::Value::object({{"cb", noop}, {"arr", rt::Value::array({rt::Value(registryEgg())})}});
    if (id == PopIds::EGG_FORGE) {
        const rt::Value line = rt::Value::object({{"mid", 10001}});
        return rt::Value::object({{"cb", noop},
                                  {"req", rt::Value::object({{"e0", line}, {"c1", line}, {"c2", line}, {"itc", 1}})},
                                  {"data", rt::Value::object()}});
    }
    if (id == PopIds::MSG_LIST)
        return rt::Value::object({{"cb", rt::Value(rt::Handler::fn([](rt::Value) {}))},
                                  {"arr", rt::Value::array({rt::Value("甲"), rt::Value("乙")})},
                                  {"title", rt::Value("选一个")}});
    // The worn-piece detail and the equipment picker show a piece.
    if (id == PopIds::ROLE_EQUIP_DETAIL || id == PopIds::EQP_SELECT) {
        auto piece = std::make_shared<tw::Equip>();
        piece->glvl(2);
        piece->flushName();
        if (id == PopIds::ROLE_EQUIP_DETAIL) return rt::Value(piece);
        return rt::Value::object({{"cb", rt::Value(rt::Handler::fn([](rt::Value) {}))},
                                  {"arr", rt::Value::array({rt::Value(piece)})}});
    }
    // The manor totem shows a manor that has one (without one it closes).
    if (id == PopIds::TOWN_TOTEM) return rt::Value(tw::CTown::getTownData(101));
    // The school's training pop-up shows a training state (without one it closes).
    if (id == PopIds::PET_TRAIN_TIP)
        return rt::Value::object({{"pet", rt::Value(registryPet())}, {"skill", 23}, {"time", 100}, {"cb", noop}});
    // The level-cap raise shows a change record (without one it closes).
    if (id == PopIds::PLAYER_LVMAX)
        return rt::Value::object({{"data", rt::Value::object({{"old_avg", 100}, {"old_maxlv", 0}, {"age", 5},
                                                              {"avg", 120}, {"maxlv", 2}, {"ball", 3}})},
                                  {"con", rt::Value("需要5转")}});
    // The forge preview: a piece and the ten entries of a series.
    if (id == PopIds::EQP_FORGE) {
        auto piece = std::make_shared<tw::Equip>();
        piece->glvl(5);
        piece->flushName();
        return tw::EquipForge::getInst().forgeViewParam(piece, 10101);
    }
    // The material picker: a callback and a list of items.
    if (id == PopIds::MAT_SELECT)
        return rt::Value::object({{"cb", rt::Value(rt::Handler::fn([](rt::Value) {}))},
                                  {"arr", rt::Value::array({rt::Value(tw::CItem::ITEM_PET_TRAIN3->v())})}});
    // The expedition shows a site; the manor's training tip a training.
    if (id == PopIds::PET_ADV) return rt::Value(1001);
    if (id == PopIds::PET_TRAIN_TIP)
        return rt::Value::object({{"pet", rt::Value(registryPet())},
                                  {"skill", rt::Value(202)},
                                  {"time", rt::Value(1)},
                                  {"cb", rt::Value(rt::Handler::fn([] {}))}});
    return rt::Value(1);
}

class ScreenRegistryTest : public ::testing::Test {
protected:
    // A fresh installation up to a loaded new save.
    void start() {
        dir = std::make_unique<peers::TempDir>();
        game = std::make_unique<shell2::GameRun>(dir->path());
        game->newGame("阿宝");
        ASSERT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
        // The notice for players abroad (a device outside China) first.
        for (int i = 0; i < 5 && AlertView::panel().shown(); ++i) AlertView::confirm();
        // A new save opens with the guide's dialogue, which takes the taps
        // beside it until it is read.
        game->readDialogues();
    }
    void walkScreens() {
        for (int id : ViewControl::registeredIds()) {
            SCOPED_TRACE("screen " + std::to_string(id) + " " + ViewControl::registeredClass(id));
            const ViewIdEntry* e = registryEntryOf(ViewIds::all, id);
            ASSERT_TRUE(e) << "an id of the table";
            EXPECT_EQ(ViewControl::registeredClass(id), e->cls) << "registered under the table's class";
            // The screen to leave it for (the save-slot screen from home).
            const int other = id == ViewControl::VIEW_BASIC ? ViewControl::VIEW_LOGIN : ViewControl::VIEW_BASIC;
            ViewControl::switchView(other);
            ASSERT_EQ(ViewControl::cur_view(), other);

            const rt::Value param = registryScreenParam(id);
            ViewControl::switchView(id, param);
            ASSERT_EQ(ViewControl::cur_view(), id) << "open";
            auto v = ViewControl::view(id);
            ASSERT_TRUE(v);
            EXPECT_TRUE(v->stage());
            EXPECT_EQ(v->className(), e->cls);
            game->frames(3);

            ViewControl::switchView(other);
            EXPECT_FALSE(v->stage()) << "hidden";
            EXPECT_FALSE(registryNodeRunning(v)) << "a hidden screen's jobs and listeners pause";
            game->frames(3);

            ViewControl::switchView(id, param);
            EXPECT_EQ(ViewControl::view(id), v) << "shown again: the cached screen";
            EXPECT_TRUE(v->stage());
            EXPECT_TRUE(registryNodeRunning(v));
            game->frames(3);

            ViewControl::pop();
            if (id == ViewControl::VIEW_BASIC) {
                // Home has nothing to go back to: it stays, and is left for another.
                EXPECT_EQ(ViewControl::cur_view(), id);
                ViewControl::switchView(other);
            } else {
                EXPECT_EQ(ViewControl::cur_view(), other) << "closed: back where it was opened from";
            }
            EXPECT_FALSE(v->stage());
        }
        ViewControl::switchView(ViewControl::VIEW_BASIC);
    }
    void walkPopUps() {
        for (int id : PopViewControll::registeredIds()) {
            SCOPED_TRACE("pop-up " + std::to_string(id) + " " + PopViewControll::registeredClass(id));
            const ViewIdEntry* e = registryEntryOf(PopIds::all, id);
            ASSERT_TRUE(e) << "an id of the table";
            ASSERT_TRUE(e->cls) << "an id the table gives a class";
            EXPECT_EQ(PopViewControll::registeredClass(id), e->cls);
            PopViewControll::call(id, registryPopParam(id));
            auto v = registryOpened(id);
            ASSERT_TRUE(v);
            EXPECT_TRUE(v->stage()) << "open";
            EXPECT_EQ(v->className(), e->cls);
            game->frames(3);
            StageClickUtl::remove(v);
            EXPECT_FALSE(v->stage()) << "hidden";
            EXPECT_FALSE(registryNodeRunning(v));
            const bool uncached = dynamic_cast<IUnCacheView*>(v.get()) != nullptr;
            PopViewControll::call(id, registryPopParam(id));
            if (uncached) {
                // Made anew for every opening.
                v = registryOpened(id);
                ASSERT_TRUE(v);
            } else {
                EXPECT_EQ(PopViewControll::cached(id), v) << "shown again: the cached pop-up";
            }
            EXPECT_TRUE(v->stage());
            EXPECT_TRUE(registryNodeRunning(v));
            if (uncached)
                StageClickUtl::remove(v);
            else
                PopViewControll::pop(id);
            EXPECT_FALSE(v->stage()) << "closed";
        }
    }

    void TearDown() override { game.reset(); }

    std::unique_ptr<peers::TempDir> dir;
    std::unique_ptr<shell2::GameRun> game;
};

TEST_F(ScreenRegistryTest, EveryRegisteredIdOpensHidesShowsAndClosesInTwoRuns) {
    std::vector<int> screens, popUps;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        start();
        if (run == 0) {
            screens = ViewControl::registeredIds();
            popUps = PopViewControll::registeredIds();
        } else {
            EXPECT_EQ(ViewControl::registeredIds(), screens) << "the reset put the screens of the build back";
            EXPECT_EQ(PopViewControll::registeredIds(), popUps);
            EXPECT_EQ(ViewControl::registeredClass(901), "") << "nothing of the last run's test classes";
            EXPECT_EQ(PopViewControll::registeredClass(PopIds::BLESS_STONE), "");
        }
        walkScreens();
        walkPopUps();
        if (run == 0) {
            // Classes only this run knows, referring to a local of it.
            auto local = std::make_shared<int>(7);
            ViewControl::registerView(901, [local] { return Component::create<ViewBase>(); });
            PopViewControll::registerView(PopIds::BLESS_STONE, [local] { return Component::create<ViewBase>(); });
        }
        game.reset();  // quits
        rt::resetProgram();
    }
    EXPECT_GE(screens.size(), 6u);
    EXPECT_GE(popUps.size(), 3u);
}

TEST_F(ScreenRegistryTest, NoBuiltClassIsLeftWithoutItsId) {
    start();
    const auto files = registrySourceFiles();
    const std::set<std::string> classes = registryDefinedClasses(files);
    int built = 0;
    for (const auto& e : ViewIds::all) {
        if (!classes.count(e.cls)) continue;
        ++built;
        EXPECT_EQ(ViewControl::registeredClass(e.id), e.cls) << e.name << ": " << e.cls << " is built";
    }
    for (const auto& e : PopIds::all) {
        if (!e.cls || !classes.count(e.cls)) continue;
        ++built;
        EXPECT_EQ(PopViewControll::registeredClass(e.id), e.cls) << e.name << ": " << e.cls << " is built";
    }
    EXPECT_GE(built, 9);
    // Every registration written in a screen's file is in the list of the
    // build (BuiltViews.cpp), under the id it names.
    const auto written = registryWrittenRegistrations(files);
    EXPECT_GE(written.size(), 9u);
    for (const RegistryWritten& w : written) {
        if (w.macro == "TW_POPUP") {
            const ViewIdEntry* e = registryEntryNamed(PopIds::all, w.constant);
            ASSERT_TRUE(e) << w.constant;
            EXPECT_EQ(PopViewControll::registeredClass(e->id), w.cls) << w.cls << " is listed";
        } else {
            const ViewIdEntry* e = registryEntryNamed(ViewIds::all, w.constant);
            ASSERT_TRUE(e) << w.constant;
            EXPECT_EQ(ViewControl::registeredClass(e->id), w.cls) << w.cls << " is listed";
        }
    }
}

// The id table: 42 screens numbered 1 to 43 without 25, pop-ups 11 to 42
// without 25, each id once; the one pop-up without a class is 36.
TEST(ViewIdTable, IdsAreTheRegistrysNumbers) {
    std::set<int> seen;
    int expect = 1;
    for (const auto& e : ViewIds::all) {
        if (expect == 25) ++expect;
        EXPECT_EQ(e.id, expect++) << e.name;
        EXPECT_TRUE(seen.insert(e.id).second);
        ASSERT_TRUE(e.cls);
    }
    EXPECT_EQ(ViewIds::all.size(), 42u);
    EXPECT_EQ(ViewIds::VIEW_POI_TOTEM03_NPCSHOP, 43);
    EXPECT_EQ(ViewIds::VIEW_TASK, 31);
    expect = 11;
    for (const auto& e : PopIds::all) {
        if (expect == 25) ++expect;
        EXPECT_EQ(e.id, expect++) << e.name;
        EXPECT_EQ(e.cls == nullptr, e.id == PopIds::BLESS_STONE) << e.name;
    }
    EXPECT_EQ(PopIds::all.size(), 31u);
    EXPECT_EQ(GameUi::VIEW_FIGHT, ViewControl::VIEW_FIGHT) << "the logic and the screens share the ids";
}

// Every pop-up closes without the player acting on it: a tap outside it
// when it is smaller than the stage, else its close button.
TEST_F(ScreenRegistryTest, EveryPopUpClosesWithoutActingOnIt) {
    start();
    rt::Stage& stage = *App::stage;
    const double sw = stage.stageWidth(), sh = stage.stageHeight();
    for (int id : PopViewControll::registeredIds()) {
        SCOPED_TRACE("pop-up " + std::to_string(id) + " " + PopViewControll::registeredClass(id));
        PopViewControll::call(id, registryPopParam(id));
        auto v = registryOpened(id);
        ASSERT_TRUE(v);
        ASSERT_TRUE(v->stage());
        game->frame();
        const double top = v->y(), bottom = v->y() + v->height();
        if (top > 1 || bottom < sh - 1) {
            // A tap on the stage outside the pop-up's bounds.
            const double y = top > 1 ? top / 2 : (bottom + sh) / 2;
            stage.mouseDown(sw / 2, y);
            stage.mouseUp(sw / 2, y);
        } else {
            rt::Value close = v->getProperty("btnClose");
            auto btn = close.native<Button>();
            ASSERT_TRUE(btn) << "a pop-up as large as the stage has a close button";
            btn->dispatchEvent("select");
        }
        game->frame();
        EXPECT_FALSE(v->stage()) << "closed without acting";
    }
}

TEST_F(ScreenRegistryTest, TheRenamePopUpIsAPanelAt260) {
    start();
    PopViewControll::call(PopIds::PLAYER_NAME, rt::Value(1));
    auto v = std::dynamic_pointer_cast<PlayerNameView>(PopViewControll::cached(PopIds::PLAYER_NAME));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->y(), 260);
    EXPECT_LT(v->height(), App::stage->stageHeight() - 260) << "its bounds are its panel";
    EXPECT_GT(v->height(), v->btn_sure->y() + v->btn_sure->height()) << "the buttons are inside";
    // A tap below it closes it; a tap on its field does not.
    App::stage->mouseDown(320, v->_nickname->y() + 260 + 5);
    App::stage->mouseUp(320, v->_nickname->y() + 260 + 5);
    EXPECT_TRUE(v->stage());
    App::stage->mouseDown(320, 900);
    App::stage->mouseUp(320, 900);
    EXPECT_FALSE(v->stage());
}

// Logic asks for a screen with a parameter; the screen is shown with it.
TEST_F(ScreenRegistryTest, ALogicSwitchCarriesItsParameter) {
    start();
    class RegistryParamView : public ViewBase {
    public:
        void show(const rt::Value& p) override {
            ViewBase::show(p);
            got = p;
        }
        rt::Value got;
    };
    auto v = Component::create<RegistryParamView>();
    ViewControl::registerView(ViewIds::VIEW_TASK, [v] { return v; });
    GameUi::showView(ViewIds::VIEW_TASK, rt::Value(6));
    EXPECT_EQ(ViewControl::cur_view(), ViewIds::VIEW_TASK);
    EXPECT_EQ(v->got.toInt32(), 6);
}

}  // namespace
