// A new game in-process with an empty bag and the party at rest, for the
// tests of the bag's screens and the screens behind its buttons.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Config.h"
#include "GameRun.h"
#include "TempDir.h"
#include "kit_ui/Golden.h"
#include "mod/advanture/Advanture.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/player/Bag.h"
#include "rt/render/Surface.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/BasicView.h"
#include "ui/view/frame/ViewControl.h"

namespace tw::test {

class BagGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::resPath = TW_RES_DIR "/";
        game->newGame("阿宝");
        home = std::dynamic_pointer_cast<BasicView>(ViewControl::view(ViewControl::VIEW_BASIC));
        ASSERT_TRUE(home);
        for (int i = 0; i < 5 && AlertView::panel().shown(); ++i) AlertView::confirm();
        game->readDialogues();
        // The party keeps still: nothing drops or levels meanwhile.
        Advanture::setPause(true);
        Global::gold(0);
        while (!Bag::data.ref().empty()) Bag::removeEquip(Bag::data.ref().front(), true, true);
    }
    void TearDown() override { Config::resPath.clear(); }

    // A piece in the bag: part, grade, colour, skill and level, lock.
    static std::shared_ptr<Equip> piece(int32_t part, int32_t glvl, int32_t color = 2, int32_t skill = 0,
                                        int32_t skillLvl = 0, int32_t lock = 0) {
        auto e = std::make_shared<Equip>();
        e->part(part);
        e->glvl(glvl);
        e->color(color);
        e->skill(skill);
        e->skill_lvl(skillLvl);
        e->eqplock(lock);
        e->baseAttr = {{"hp", ValueHelp(30 * glvl)}, {"def", ValueHelp(5 * glvl)}};
        e->flushName();
        e->calculateAtt();
        Bag::aquireEquip(e, true, true);
        return e;
    }
    static void press(const std::shared_ptr<rt::EventDispatcher>& b) { b->dispatchEvent("select"); }
    // The frame as the player sees it, for the gallery.
    void shot(const std::string& name) {
        // The floating gains and toasts of the set-up have gone by then.
        game->frames(120);
        rt::render::Surface s(640, 960, false);
        game->stage->drawTo(s);
        expectGolden(s, name, "game");
    }

    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
    std::shared_ptr<BasicView> home;
};

}  // namespace tw::test
