// The save-slot screen's backup side over the whole game in-process: the
// time of the last backup, the markers of saves not written for a while,
// the once-per-run backup reminder with its boundaries, and the chat link.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScreenTest.h"

#include "db/FileDbHelp.h"
#include "db/GameDb.h"
#include "db/XGameDbPet.h"
#include "dragon/core/DgCache.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "mod/core/Global.h"
#include "mod/role/Pet.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/LoginView.h"
#include "ui/view/frame/ViewControl.h"
#include "utl/StringUtlMine.h"
#include "utl/TimeHelp.h"
#include "game/ui/AlertUI.h"

using namespace tw;
namespace fs = std::filesystem;

namespace {

// The slot screen of the launch after a new save (without the generated
// asset files).
class LoginViewTest : public test::ScreenTest {
protected:
    void SetUp() override {
        game->newGame("阿宝");
        game->relaunch();
        settle();
        slots = current<LoginView>();
        ASSERT_TRUE(slots);
    }
    std::string slot1() { return FileDbHelp::inst->pathOf("1", 1); }
    // Sets the save's write time to `ageMs` before the device's now.
    void ageFile(double ageMs) {
        using namespace std::chrono;
        fs::remove(slot1() + "-wal");
        double target = game->clock->wallMs() - ageMs;
        auto sys = system_clock::time_point(duration_cast<system_clock::duration>(milliseconds(static_cast<long long>(target))));
        fs::last_write_time(slot1(), fs::file_time_type::clock::now() + (sys - system_clock::now()));
    }
    bool reminderShown() {
        auto a = AlertView::panel().shown();
        return a && a->txt->text() == "该存档超过5天没备份了,是否备份?";
    }

    std::shared_ptr<LoginView> slots;
};

TEST_F(LoginViewTest, SlotsShowTheLastBackupAndTheMarkersOfOldSaves) {
    EXPECT_EQ(slots->binfo1->text(), "---") << "never backed up";
    EXPECT_EQ(slots->binfo2->text(), "") << "a free slot";
    double t = game->clock->wallMs() - 5000;
    DgCache::cSetData("netbksave1", rt::Value(t));
    slots->flushNick();
    EXPECT_EQ(slots->binfo1->text(), TimeString::formatDate(&t));

    struct Row {
        double ageMs;
        bool marked;
    };
    for (const Row& r : {Row{LoginView::OFF_MARK_MS - 2000, false}, Row{LoginView::OFF_MARK_MS + 2000, true}}) {
        ageFile(r.ageMs);
        slots->flushOffTime();
        EXPECT_EQ(slots->q1->visible(), r.marked) << r.ageMs;
        EXPECT_FALSE(slots->q2->visible()) << "no file";
    }
}

TEST_F(LoginViewTest, BackupReminderBoundariesAndOncePerRun) {
    // Slot 3 with a file of its own: only its size and the stamp count.
    DgCache::cSetData("3", rt::Value("丙"));
    std::string p3 = FileDbHelp::inst->pathOf("3", 1);
    struct Row {
        size_t bytes;
        double lastAgoMs;  // < 0: never backed up
        bool due;
    };
    const Row rows[] = {
        {30000, -1, false},
        {30001, -1, true},
        {30001, LoginView::BACKUP_REMIND_MS, false},
        {30001, LoginView::BACKUP_REMIND_MS + 1, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.bytes) + " / " + std::to_string(r.lastAgoMs));
        std::ofstream(p3, std::ios::binary | std::ios::trunc) << std::string(r.bytes, 'x');
        DgCache::cSetData("netbksave3",
                          r.lastAgoMs < 0 ? rt::Value(nullptr) : rt::Value(game->clock->wallMs() - r.lastAgoMs));
        EXPECT_EQ(LoginView::backupDue(3), r.due);
    }
    EXPECT_FALSE(LoginView::backupDue(2)) << "no file";

    // The first press asks and does not enter; the next press of this run
    // does not ask again.
    DgCache::cSetData("netbksave3", rt::Value(nullptr));
    slots->tipBk("丙", 3);
    EXPECT_TRUE(reminderShown());
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_LOGIN);
    AlertView::cancel();
    slots->tipBk("丙", 3);
    EXPECT_FALSE(reminderShown());
}

// A played save the reminder is due for: the harness's slot entry (of
// reenterSlot, PreparedSave and the load benchmark) answers 取消 and presses
// 登陆 again, as a player does, and the game loads; no backup is made.
TEST_F(LoginViewTest, TheHarnessEntersASlotPastTheBackupReminder) {
    game->enterSlot(1);
    ASSERT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
    settle();
    GameDb::petDb->checkTable();
    for (int i = 0; i < 200; ++i) {
        auto pet = std::make_shared<Pet>(1 + i % 6, i % 5);
        pet->init();
        pet->initGrowth();
        GameDb::petDb->insertPet(rt::Value(std::static_pointer_cast<rt::NativeObject>(pet)));
    }
    game->frames(30);
    game->relaunch();
    ASSERT_TRUE(LoginView::backupDue(1)) << fs::file_size(slot1()) << " bytes, never backed up";
    game->enterSlot(1);
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
    EXPECT_TRUE(Global::_inited);
    EXPECT_FALSE(shell2::GameRun::backupReminder()) << "answered";
    EXPECT_TRUE(DgCache::cGetData("netbksave1").isNullish()) << "no backup asked for";
}

// A stored name is never refused at entry: a cloud restore can bring one of
// 17 or more characters, which the slot shows cut to 15.
TEST_F(LoginViewTest, AStoredNameOfAnyLengthEntersItsSlot) {
    const std::string name = "一二三四五六七八九十甲乙丙丁戊己庚";  // 17 characters
    DgCache::cSetData("2", rt::Value(name));
    slots->flushNick();
    EXPECT_EQ(slots->nick2->text(), StringUtlMine::trimStrLen(name));
    slots->getTextAndLogin(2);
    for (int i = 0; i < 10 && ViewControl::cur_view() != ViewControl::VIEW_BASIC; ++i) game->frame();
    for (const std::string& t : game->toasts()) EXPECT_NE(t, "名字太长了");
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
    EXPECT_EQ(DgCache::getUid(2).toString(), name) << "the slot keeps its stored name";
}

}  // namespace
