// The devour screen and the pet rebirth pop-up over the whole game
// in-process: the devour screen reached from the pet bag's menu, its texts
// from the rules' edges, a devour through the picker and the question; the
// rebirth pop-up's rows, button and hand-back to the rebirth NPC. Each is
// drawn for the gallery.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Config.h"
#include "GameRun.h"
#include "TempDir.h"
#include "kit_ui/Golden.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "mod/advanture/Advanture.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/mapnpc/MapNpcPetRebirth.h"
#include "mod/mapnpc/MapNpcUi.h"
#include "mod/pet/PetForge.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "rt/core/Random.h"
#include "rt/display/TextField.h"
#include "rt/render/Surface.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/BasicView.h"
#include "ui/view/frame/DiaView.h"
#include "ui/view/pets/PetForgeView.h"
#include "ui/view/pets/PetRebirthView.h"
#include "ui/view/pets/PetSelectView.h"
#include "ui/view/pets/PetsBagView.h"
#include "ui/view/frame/PopBtnView.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/frame/ViewControl.h"
#include "utl/StageClickUtl.h"

using namespace tw;

namespace {

// Each test gets its own fixture object, and so its own game in its own directory. A test makes
// pets with pet(), brings a view up through the view or pop-up controller, lets frames pass, then
// reads the view's public fields. What the fixture sets in static members is shared by the whole
// process.
class PetForgeViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::resPath = TW_RES_DIR "/";
        game->newGame("阿宝");
        ASSERT_TRUE(ViewControl::view(ViewControl::VIEW_BASIC));
        // The count bounds the loop: an alert that stays up after five confirmations leaves the
        // loop instead of hanging the run.
        for (int i = 0; i < 5 && AlertView::panel().shown(); ++i) AlertView::confirm();
        game->readDialogues();
        Advanture::setPause(true);
        // Devouring opens after the player's first rebirth.
        Global::player->age(1);
        // The pets' growth draws are the same in every run.
        rt::seedRandom(7);
    }
    // The path is a static and outlives the fixture, so it is emptied here. TearDown runs before
    // the members are destroyed, so the game is still alive at this point.
    void TearDown() override { Config::resPath.clear(); }

    // The growth draws come from the generator seeded in SetUp, so the order of the pet() calls in
    // a test decides the numbers each pet gets. The level is set last, and recalculateAll() then
    // works from it.
    static std::shared_ptr<Pet> pet(int32_t mid, int32_t color, int32_t lvl = 1) {
        auto p = std::make_shared<Pet>(mid, color);
        p->init();
        p->initGrowth();
        PetsBag::addPet(p, true, true);
        p->lvl(lvl);
        p->recalculateAll();
        return p;
    }
    // Sends the event straight to the button, with no mouse position or hit test. A press
    // therefore doesn't prove that the button can be reached on the screen.
    static void press(const std::shared_ptr<rt::EventDispatcher>& b) { b->dispatchEvent("select"); }
    static std::string shown(const std::shared_ptr<Label>& l) { return l->textField()->text(); }
    std::string lastToast() const {
        auto t = shell2::GameRun::toasts();
        return t.empty() ? std::string() : t.back();
    }
    // Opens the devour screen as a player does: the bag, the pet, "更多",
    // "吞噬".
    std::shared_ptr<PetForgeView> openFromBag(const std::shared_ptr<Pet>& main) {
        // Returns null when the bag, its menu or the devour screen does not turn up, so a caller
        // has to assert the result before using it.
        ViewControl::switchView(ViewControl::VIEW_PETS, rt::Value(main));
        game->frames(2);
        auto bag = std::dynamic_pointer_cast<PetsBagView>(ViewControl::current());
        if (!bag) return nullptr;
        press(bag->btn_ext);
        game->frame();
        auto menu = shell2::GameRun::findOnStage<PopBtnView>(game->stage);
        if (!menu) return nullptr;
        // Children that are no buttons cast to null and are skipped. The local pointer keeps the
        // button alive while its own handler runs, even if that handler takes the menu apart.
        for (int i = 0; i < menu->numChildren(); ++i) {
            auto b = std::dynamic_pointer_cast<Button>(menu->getChildAt(i));
            if (b && b->visible() && b->label() == "吞噬") press(b);
        }
        game->frames(2);
        return std::dynamic_pointer_cast<PetForgeView>(ViewControl::current());
    }
    void shot(const std::string& name) {
        game->frames(60);
        rt::render::Surface s(640, 960, false);
        game->stage->drawTo(s);
        expectGolden(s, name, "game");
    }

    // Must stay declared before the game: members are built in order and destroyed in reverse, so
    // the directory is there when the game takes its path and until the game is gone.
    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
};

TEST_F(PetForgeViewsTest, TheNumbersOfTheScreen) {
    struct Exp {
        int32_t v;
        const char* text;
    };
    // 50000 is the last value written in full. From 50001 on it is divided by 10000 and rounded to
    // one decimal: 1234567 gives 123.4567, shown as 123.5.
    for (const Exp& e : {Exp{0, "+0"}, Exp{50000, "+50000"}, Exp{50001, "+5.0 W"}, Exp{1234567, "+123.5 W"}})
        EXPECT_EQ(PetForgeView::expText(e.v), e.text) << e.v;
    EXPECT_EQ(PetForgeView::growthText(0), "");
    // The growth is held in tenths: 123 reads 12.3, and 20 keeps its decimal as 2.0. Zero gives an
    // empty text, not +0.
    EXPECT_EQ(PetForgeView::growthText(123), "+12.3");
    EXPECT_EQ(PetForgeView::growthText(20), "+2.0");
    // The bar: at least 15 thousandths, nothing at ten raises.
    EXPECT_DOUBLE_EQ(PetForgeView::barWidth(0, 0, 1000), 15);
    // With a full width of 1000 the result equals the bonus itself, so the edge is plain: 15 still
    // gives the minimum, 16 is the first value drawn as it is.
    EXPECT_DOUBLE_EQ(PetForgeView::barWidth(0, 15, 1000), 15);
    EXPECT_DOUBLE_EQ(PetForgeView::barWidth(0, 16, 1000), 16);
    EXPECT_DOUBLE_EQ(PetForgeView::barWidth(9, 500, 1000), 500);
    EXPECT_DOUBLE_EQ(PetForgeView::barWidth(10, 500, 1000), 0);
}

TEST_F(PetForgeViewsTest, TheBagsMenuOpensTheScreenWhichDevoursThroughThePicker) {
    auto main = pet(21, 1, 30);
    // Set before the screen opens, so that its first drawing already has a bonus below the bar's
    // minimum.
    main->extLvFailBonus.v(7);
    auto view = openFromBag(main);
    ASSERT_TRUE(view) << "current view " << ViewControl::cur_view();
    EXPECT_EQ(view->pet(), main);
    EXPECT_EQ(shown(view->_nickname), main->nickname + " Lv.30/Lv." + std::to_string(main->max_lvl()));
    EXPECT_EQ(view->_nickname2->text(), "---");
    EXPECT_TRUE(view->btn_sure->disabled());
    EXPECT_EQ(view->failBonusTxt->text(), "7") << "the real value under the 15 drawn";
    ASSERT_TRUE(view->failBonus->scrollRect());
    // 455 is the bar's full width, so the minimum of 15 thousandths comes to 6.825.
    EXPECT_NEAR(view->failBonus->scrollRect()->width, 15 / 1000.0 * 455, 0.01);
    EXPECT_EQ(view->atk1->text(), "-");
    EXPECT_EQ(view->_exp->text(), "+0");
    // No pet of the species to eat: the picker says so and opens nothing.
    press(view->_btn_cost);
    game->frame();
    EXPECT_EQ(lastToast(), "没有【盾 龟】可以用于吞噬");

    // Colour 2 against the main pet's 1, so that the devour has a colour change to show at the
    // end.
    auto food = pet(21, 2, 40);
    press(view->_btn_cost);
    game->frames(2);
    auto picker = std::dynamic_pointer_cast<PetSelectView>(PopViewControll::cached(PopIds::PET_SELECT));
    // A cached pop-up may exist without being shown; only its stage tells that it is open.
    ASSERT_TRUE(picker && picker->stage());
    // The choice goes straight to the view's callback; no row of the picker is clicked.
    view->select_pet_cb(rt::Value(food));
    StageClickUtl::removeAll();
    EXPECT_EQ(view->_nickname2->text(), food->nickname + "Lv.40");
    EXPECT_FALSE(view->btn_sure->disabled());
    EXPECT_EQ(view->atk1->text(), food->gatk());
    // The expected texts are asked from the rules with the same two pets, so these checks hold
    // whatever growth was drawn.
    EXPECT_EQ(view->_exp->text(), PetForgeView::expText(PetForge::getInst().getExp(food.get())));
    EXPECT_EQ(view->atk2->text(), PetForge::getInst().getTargetAttrString(main.get(), food.get(), "atk"));
    shot("PetForgeView.png");
    // The longest texts of a row fit its label.
    for (const char* t : {"<font color='#77ff00'>C+ --> S++ ( +12 )</font>",
                          "<font color='#77ff00'>D --> S++ ( +100 )</font>", "S++ (215/220)"}) {
        view->hp2->setText(t);
        EXPECT_LE(view->hp2->textField()->textWidth() + 4, view->hp2->width()) << t;
    }
    view->flushRank();

    // The devour: the price question, then the screen shows the main pet
    // afresh.
    GlobalGold::gold(1000000);
    // 700 frames of 100 ms make 70 seconds of game time.
    for (int i = 0; i < 700; ++i) game->frame(100);  // past the first minute of the run
    press(view->btn_sure);
    game->frame();
    ASSERT_TRUE(AlertView::panel().shown());
    AlertView::confirm();
    game->frames(2);
    // The local pointer still owns the eaten pet, so its id can be read after the bag has let it
    // go.
    EXPECT_FALSE(PetsBag::getPetById(food->id()));
    EXPECT_EQ(main->color(), 2);
    EXPECT_EQ(view->_nickname2->text(), "---");
    EXPECT_TRUE(view->btn_sure->disabled());
    // The eaten pet must not stay selected, or the next press would work on a pet that is no
    // longer in the bag.
    EXPECT_FALSE(view->cost_pet());
}

TEST_F(PetForgeViewsTest, TenRaisesShowNoBlessingAndNoPetGoesBack) {
    auto main = pet(21, 1, 30);
    main->ext_lvl.v(10);
    // Without the ten raises this bonus would draw 300 / 1000 * 455 = 136.5, so the empty bar
    // below comes from the raises alone.
    main->extLvFailBonus.v(300);
    ViewControl::switchView(ViewControl::VIEW_PETFORGE, rt::Value(main));
    game->frames(2);
    auto view = std::dynamic_pointer_cast<PetForgeView>(ViewControl::current());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->failBonusTxt->text(), "");
    EXPECT_DOUBLE_EQ(view->failBonus->scrollRect()->width, 0);
    // Puts a known screen before the next switch, so that going back has a definite place to end.
    ViewControl::switchView(ViewControl::VIEW_BASIC);
    game->frames(2);
    ViewControl::switchView(ViewControl::VIEW_PETFORGE, rt::Value(nullptr));
    game->frames(2);
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC) << "no pet: back at once";
}

TEST_F(PetForgeViewsTest, TheRebirthPopUpMarksTheLevelsReachedAndHandsThePetBack) {
    auto npc = std::make_shared<MapNpcPetRebirth>();
    auto p = pet(3, 2, 1);
    // One rebirth done: the first row counts as reached, the second is the open one, and the
    // button stands at that row and names the second rebirth.
    p->age(1);
    PopViewControll::call(PopIds::PET_REBIRTH, rt::Value::object({{"pet", rt::Value(p)}, {"ctl", rt::Value(npc)}}));
    game->frames(2);
    auto view = std::dynamic_pointer_cast<PetRebirthView>(PopViewControll::cached(PopIds::PET_REBIRTH));
    ASSERT_TRUE(view && view->stage());
    EXPECT_DOUBLE_EQ(view->y(), PetRebirthView::PANEL_Y);
    EXPECT_EQ(shown(view->lb0), p->nickname + "( 1转 )");
    EXPECT_EQ(view->t0->color().toNumber(), PetRebirthView::COLOR_DONE);
    EXPECT_EQ(view->t1->color().toNumber(), PetRebirthView::COLOR_OPEN);
    EXPECT_TRUE(view->btn1->visible());
    EXPECT_DOUBLE_EQ(view->btn1->y(), view->t1->y() + 25);
    EXPECT_EQ(view->btn1->label(), "确定2转");
    EXPECT_EQ(view->t3->text(), PetRebirthView::AGE4_ANY);
    shot("PetRebirthView.png");
    // The fourth level's lines wrap within their labels, left of the button.
    for (const char* line : {PetRebirthView::AGE4_ANY, PetRebirthView::AGE4_BY_ID[1]}) {
        // Both samples overwrite the row's real text, which is why the view is refreshed after the
        // loop.
        view->t3->setText(line);
        EXPECT_LE(view->t3->textField()->textHeight() + 4, view->t3->height()) << line;
        EXPECT_LE(view->t3->x() + view->t3->width(), view->btn1->x());
    }
    view->flushUI(nullptr);
    // The button hands the pet to the NPC (its offer starts with a
    // requirement: level 155) and closes the pop-up.
    press(view->btn1);
    game->frame();
    EXPECT_FALSE(view->stage());
    EXPECT_EQ(lastToast(), MapNpcPetRebirth::TEXT_LVL);
    // The pet is at level 1, so the NPC answers with its level requirement, yet it keeps the pet
    // it was handed.
    EXPECT_EQ(npc->select_pet(), p);
}

TEST_F(PetForgeViewsTest, FourRebirthsShowEveryRowGreenAndNoButton) {
    auto npc = std::make_shared<MapNpcPetRebirth>();
    auto p = pet(3, 2, 1);
    p->age(4);
    PopViewControll::call(PopIds::PET_REBIRTH, rt::Value::object({{"pet", rt::Value(p)}, {"ctl", rt::Value(npc)}}));
    game->frames(2);
    auto view = std::dynamic_pointer_cast<PetRebirthView>(PopViewControll::cached(PopIds::PET_REBIRTH));
    ASSERT_TRUE(view);
    for (const auto& t : {view->t0, view->t1, view->t2, view->t3})
        EXPECT_EQ(t->color().toNumber(), PetRebirthView::COLOR_DONE);
    // With all four rows reached there is no further rebirth for the button to offer.
    EXPECT_FALSE(view->btn1->visible());
    StageClickUtl::removeAll();
    // The fourth level's line by the pet's id at three rebirths and more.
    EXPECT_EQ(PetRebirthView::age4Line(3, 10), "4转: 天赋各属性上限+1000; 攻.防+17%, 敏+18%") << "int(11) mod 3 = 2";
    // The arguments are the rebirths and the pet's id. The id times 1.1 is cut, not rounded: 9.9
    // becomes 9 with remainder 0, where rounding to 10 would give remainder 1 and another line.
    EXPECT_EQ(PetRebirthView::age4Line(3, 9), "4转: 天赋各属性上限+1000; 攻.敏+17%, 防+18%") << "int(9.9) mod 3 = 0";
    EXPECT_EQ(PetRebirthView::age4Line(4, 20), "4转: 天赋各属性上限+1000; 防.敏+17%,攻+18%") << "int(22) mod 3 = 1";
    // Id 10 has a line of its own at three rebirths; at two it still gets the general one.
    EXPECT_EQ(PetRebirthView::age4Line(2, 10), PetRebirthView::AGE4_ANY);
}

}  // namespace
