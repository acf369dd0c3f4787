// The end-to-end walk: the real executable, headless, driven by input
// scripts through the screens a player meets, each screen checked in a dump
// of the stage.
//
// A run is a list of steps. A step's actions run at one frame; `settle`
// frames later (kSettle, a second) the stage is dumped and shot
// (<run>-<step>.json/.png in the walk's folder, kept when a check fails) and
// the step's check looks at the dump. Actions are script lines without
// their frame number (see README, "Scripted runs").
//
// Adding to the walk: steps that several runs take are named step lists
// (kNewPlayer, enterSlot(), closeHints(), kZone1, ferryToZone2(), ...); a
// run combines them with its own steps by `+`:
//     enterSlot() + closeHints() + Steps{{"bag", {"tap 320 800"}, check}}
// A test makes a WalkFolder, prepares its save there (PreparedSave.h) and
// calls walk(folder, {runs}). The runs of kWalk share one data directory, in
// order: a screen that lands may add its steps at the end of one of them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../rt/backend/ProcessHelpers.h"
#include "GamePeer.h"
#include "NoServer.h"
#include "PreparedSave.h"
#include "StandInServer.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "db/GameDbSysObj.h"
#include "mod/conf/CItem.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/pet/PetSkillCenter.h"
#include "mod/pet/VPetEgg.h"
#include "mod/player/PetsBag.h"
#include "mod/items/EquipLogic.h"
#include "mod/player/Bag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "utl/DBValueHelp.h"
#include "db/GameDbSysObj.h"
#include "mod/shop/ShellBank.h"
#include "ui/view/bag/EquipTotemView.h"
#include "rt/core/Value.h"
#include "rt/io/Json.h"
#include "rt/render/Surface.h"
#include "db/XGameDbTown.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMap.h"
#include "mod/items/Equip.h"
#include "mod/base/VShopItem.h"
#include "mod/conf/CShop.h"

namespace fs = std::filesystem;

namespace {

// The stage dump of one step, with the questions the checks ask.
class Dump {
public:
    explicit Dump(rt::Value root) : root_(std::move(root)) {}
    // Whether an object of the class is on the stage.
    bool has(const std::string& className) const { return find(root_, className) != nullptr; }
    // Every text under the first object of the class (the whole stage for "").
    std::vector<std::string> texts(const std::string& className = "") const {
        std::vector<std::string> out;
        if (const rt::Value* o = className.empty() ? &root_ : find(root_, className)) collect(*o, out);
        return out;
    }
    // How many objects of the class are on the stage.
    int count(const std::string& className) const { return countIn(root_, className); }
    // The text that follows `label` among the texts under the class's first
    // object (empty when there is none).
    std::string after(const std::string& label, const std::string& className = "") const {
        auto t = texts(className);
        for (size_t i = 0; i + 1 < t.size(); ++i)
            if (t[i] == label) {
                for (size_t j = i + 1; j < t.size(); ++j)
                    if (!t[j].empty() && t[j] != label) return t[j];
            }
        return {};
    }
    // Whether some text under the class's first object contains `part`.
    bool shows(const std::string& part, const std::string& className = "") const {
        for (const auto& t : texts(className))
            if (t.find(part) != std::string::npos) return true;
        return false;
    }

    // Where the objects of the class showing `part` somewhere in their
    // texts are (stage coordinates) and how opaque.
    struct Box {
        double y, height, alpha;
    };
    std::vector<Box> boxes(const std::string& className, const std::string& part) const {
        std::vector<Box> out;
        boxesIn(root_, className, part, out);
        return out;
    }

private:
    static void boxesIn(const rt::Value& o, const std::string& className, const std::string& part,
                        std::vector<Box>& out) {
        if (o["class"].toString() == className) {
            std::vector<std::string> t;
            collect(o, t);
            for (const auto& s : t)
                if (s.find(part) != std::string::npos) {
                    out.push_back({o["y"].toNumber(), o["height"].toNumber(), o["alpha"].toNumber()});
                    break;
                }
        }
        const rt::Value& children = o["children"];
        for (size_t i = 0; i < children.length(); ++i) boxesIn(children[i], className, part, out);
    }
    static const rt::Value* find(const rt::Value& o, const std::string& className) {
        if (o["class"].toString() == className) return &o;
        const rt::Value& children = o["children"];
        for (size_t i = 0; i < children.length(); ++i)
            if (const rt::Value* f = find(children[i], className)) return f;
        return nullptr;
    }
    static int countIn(const rt::Value& o, const std::string& className) {
        int n = o["class"].toString() == className ? 1 : 0;
        const rt::Value& children = o["children"];
        for (size_t i = 0; i < children.length(); ++i) n += countIn(children[i], className);
        return n;
    }
    static void collect(const rt::Value& o, std::vector<std::string>& out) {
        if (o.has("text")) out.push_back(o["text"].toString());
        const rt::Value& children = o["children"];
        for (size_t i = 0; i < children.length(); ++i) collect(children[i], out);
    }
    rt::Value root_;
};

// Frames between a step's actions and its dump (one second).
constexpr int kSettle = 30;

// What a step checks in its dump.
using Check = std::function<void(const Dump&)>;

struct Step {
    std::string name;
    // Script actions without their frame ("tap-text 同意", "type 小明").
    std::vector<std::string> actions;
    Check check;
    // Frames between the actions and the dump.
    int settle = kSettle;
    // The actions end the game: the run stops there, with no dump (the
    // last step of its run). A shot `settle` frames later shows that it did
    // (the walk checks that it was never taken).
    bool ends = false;
};

using Steps = std::vector<Step>;

// The steps of a, then those of b.
Steps operator+(Steps a, const Steps& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct WalkRun {
    std::string name;
    // Options besides --headless, --seed, --frames, --data-dir, --input.
    std::string options;
    Steps steps;
    // Environment settings put before the command ("NAME=value ...").
    std::string env = "";
    // Prepares the save on the data directory before the run (true when done).
    std::function<bool(const fs::path& dataDir)> prepare = nullptr;
};

// What one step of a run saw for a later step to compare with.
std::string& walkCombatBefore() {
    static std::string v;
    return v;
}

// The name of the piece the equipment run strengthened, with its level.
std::string& walkStrengthened() {
    static std::string v;
    return v;
}

// The first screen is up by then.
constexpr int kFirstFrame = 60;

const char* const kPlayer = "小明";

// The pet the pet steps follow (read from the pet bag's card).
std::string& walkPetName() {
    static std::string name;
    return name;
}

// The slot screen's question before a slot is deleted.
std::string deleteQuestion() {
    std::string q = "确定删除：【";
    q += kPlayer;
    q += "】?";
    return q;
}

// The environment of most runs: a Chinese device in China's time zone (no
// notice for players abroad over the home screen).
const std::string kInChina = "LC_ALL=zh_CN.UTF-8 TZ=CST-8";

// ---------------------------------------------------------------------------
// Checks and step lists that runs share.

void onSlotScreen(const Dump& d) { EXPECT_TRUE(d.has("LoginView")); }
void playerOnSlotScreen(const Dump& d) { EXPECT_TRUE(d.shows(kPlayer, "LoginView")); }
void atHome(const Dump& d) { EXPECT_TRUE(d.has("BasicView")); }
void noAlert(const Dump& d) { EXPECT_FALSE(d.has("AlertUI")); }
void nothing(const Dump&) {}

// A fresh installation up to home: the agreement, then a new save named
// kPlayer.
const Steps kNewPlayer = {
    {"consent", {}, [](const Dump& d) {
         EXPECT_TRUE(d.has("UsrDocView"));
         EXPECT_TRUE(d.shows("Morvane个人信息保护指引"));
     }},
    // Tick the box, agree: a new save asks for the player's name.
    {"naming", {"tap-text 我已阅读并同意:", "tap-text 确定"}, [](const Dump& d) {
         EXPECT_FALSE(d.has("UsrDocView"));
         EXPECT_TRUE(d.has("Login2View"));
         EXPECT_TRUE(d.shows("先给你的角色起一个名字："));
     }},
    // The empty name field, the name, confirm: the home screen.
    {"home", {"tap 240 455", std::string("type ") + kPlayer, "tap-text 确定"}, [](const Dump& d) {
         EXPECT_FALSE(d.has("Login2View"));
         EXPECT_TRUE(d.has("BasicView"));
         EXPECT_TRUE(d.shows(kPlayer, "BasicView"));
     }},
};

// From the save-slot screen into slot 1 by its login button (the three are
// alike); `settle` frames for the time away to be fought out, with the
// stage locked.
Steps enterSlot(Check home = atHome, int settle = 600, Check slots = onSlotScreen) {
    return {{"slots", {}, slots}, {"home", {"tap 521 181"}, home, settle}};
}

// The login's hint about the hunting ground (at times twice in a row) closes
// on taps outside its panel.
Steps closeHints(Check first = atHome) {
    return {{"hint", {"tap 320 3"}, first}, {"ready", {"tap 320 3"}, noAlert}};
}
// The same two taps in one step.
const Step kHintsClosed = {"hint", {"tap 320 3", "tap 320 3"}, noAlert};

// Home's "野外冒险": the first zone's map.
const Step kZone1 = {"map", {"tap-text 野外冒险"}, [](const Dump& d) { EXPECT_TRUE(d.has("mA1UI")); }};

// A speech bubble read on by a tap beside it.
const std::vector<std::string> kReadOn = {"tap 320 450"};

// From the first zone's map over the sea: the ferryman's bubble, his fee
// asked, paid; `arrived` checks the second zone's map.
Steps ferryToZone2(Check arrived = [](const Dump& d) { EXPECT_TRUE(d.has("mA2UI")); }) {
    return {
        {"ferry", {"tap-text 英雄岛"}, [](const Dump& d) { EXPECT_TRUE(d.has("DiaView")); }},
        {"fee", kReadOn, [](const Dump& d) { EXPECT_TRUE(d.shows("渡海小费8W")); }},
        {"zone2", {"tap-text 确定"}, arrived},
    };
}

// The energy house of the first launch of an installation, which runs
// without advertising (the agreement takes effect at the next launch): the
// pump is idle, and the video (once its count-down of 100 to 160 seconds
// has run; the walk waits 5,000 frames) and the full-screen offer of a failed draw say that no
// advertisement can be shown; neither promises energy. Ends on the home
// screen.
Steps firstSessionsEnergy() {
    const auto noPromise = [](const Dump& d) {
        EXPECT_TRUE(d.shows("没有合适的广告")) << "said that no advertisement can be shown";
        EXPECT_FALSE(d.shows("请稍后,一大波活力正在路上")) << "no energy promised";
    };
    return {
        // The guide's panel, tapped line after line.
        {"guide", {"tap 600 570", "tap 600 570", "tap 600 570", "tap 600 570", "tap 600 570", "tap 600 570"},
         [](const Dump& d) { EXPECT_FALSE(d.has("DiaView")) << "the guide's dialogue is read"; }},
        {"energy", {"tap-text 活力屋"}, [](const Dump& d) { EXPECT_TRUE(d.has("AdsViews")); }},
        {"video-ready", {}, [](const Dump& d) {
             EXPECT_TRUE(d.shows("激励广告", "AdsViews"));
             EXPECT_TRUE(d.shows("活力泵好像坏了", "AdsViews")) << "no advertisement owes energy";
         }, 5000},
        {"video", {"tap-text 激励广告"}, noPromise},
        // No energy for a luck draw: the offer of a full-screen ad.
        {"draw", {"tap-text 活力 100"}, [](const Dump& d) {
             EXPECT_TRUE(d.shows("没活力了, 要不要看个广告?"));
         }, 60},
        {"offer", {"tap-text 确定"}, noPromise},
        {"energy-home", {"tap 584 52"}, atHome},
    };
}

// The settings screen from home's image, 自动卖装备 set to 绿色; the run
// then ends with the screen open (its frames are done).
Steps settingsChanged() {
    return {
        {"settings", {"tap 573 79"}, [](const Dump& d) {
             ASSERT_TRUE(d.has("SettingView"));
             EXPECT_TRUE(d.shows("灰色", "SettingView"));
         }},
        // 自动卖装备's list, then its 绿色.
        {"list", {"tap 291 363"}, [](const Dump& d) { EXPECT_TRUE(d.shows("绿色")); }, 10},
        {"green", {"tap-text 绿色"}, [](const Dump& d) {
             ASSERT_TRUE(d.has("SettingView"));
             EXPECT_TRUE(d.shows("绿色", "SettingView"));
             EXPECT_FALSE(d.shows("灰色", "SettingView"));
         }},
    };
}

// The settings screen opened again after a restart shows what was set.
Step settingsKept(const char* shown, const char* before) {
    return {"settings-kept", {"tap 573 79"}, [shown, before](const Dump& d) {
                ASSERT_TRUE(d.has("SettingView"));
                EXPECT_TRUE(d.shows(shown, "SettingView")) << "kept over the end of the game";
                EXPECT_FALSE(d.shows(before, "SettingView"));
            }};
}

// ---------------------------------------------------------------------------
// The walk. Runs share one data directory, in order.
const std::vector<WalkRun> kWalk = {
    {"new",
     "",
     kNewPlayer + Steps{
         // Left alone, the party fights on the first map: a minute later the
         // log has told of won fights and stone coins.
         {"fighting", {}, [](const Dump& d) {
              EXPECT_TRUE(d.shows("获得石币", "BasicView"));
          }, 1800},
     }},
    // The game again on the same data: every headless run starts at the same
    // date, so the device says an hour went by (the game refuses a clock
    // that went back).
    {"again",
     "--suspend 0:3600000",
     {
         {"slots", {}, [](const Dump& d) {
              EXPECT_FALSE(d.has("UsrDocView")) << "the agreement was given once";
              EXPECT_TRUE(d.has("LoginView"));
              EXPECT_TRUE(d.shows(kPlayer, "LoginView"));
          }},
         // The login button of slot 1 (the three are alike).
         {"home", {"tap 521 181"}, [](const Dump& d) {
              EXPECT_FALSE(d.has("LoginView"));
              EXPECT_TRUE(d.has("BasicView"));
              EXPECT_TRUE(d.shows(kPlayer, "BasicView"));
              EXPECT_TRUE(d.has("BottomDarkBarView"));
          }},
     }},
    // The save slots once more: deleting a slot asks with its name; 取消
    // keeps it.
    {"keep",
     "--suspend 0:7200000",
     {
         {"slots", {}, [](const Dump& d) { EXPECT_TRUE(d.shows(kPlayer, "LoginView")); }},
         // The delete button of slot 1.
         {"ask", {"tap 106 289"}, [](const Dump& d) {
              EXPECT_TRUE(d.shows(deleteQuestion()));
              EXPECT_TRUE(d.shows("取消"));
          }},
         {"kept", {"tap-text 取消"}, [](const Dump& d) {
              EXPECT_FALSE(d.shows(deleteQuestion()));
              EXPECT_TRUE(d.shows(kPlayer, "LoginView"));
          }},
     }},
    // Into the game and onto the battle screen. A Chinese device in China's
    // time zone gets no notice for players abroad over the home screen.
    {"battle",
     "--suspend 0:10800000",
     // Three hours away: the offline income is fought out first, for some
     // 500 frames.
     enterSlot([](const Dump& d) {
         EXPECT_TRUE(d.has("BasicView"));
         EXPECT_TRUE(d.shows(kPlayer, "BasicView"));
         EXPECT_TRUE(d.shows("G", "BasicView")) << "the stone coins";
         EXPECT_TRUE(d.shows(" / ", "BasicView")) << "the equipment bag's fill";
         EXPECT_TRUE(d.shows("百人道场【", "BasicView"));
     }) + Steps{
         // The help menu opens from its caption; a tap outside closes it.
         {"help", {"tap-text 帮助"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("PopBtnView"));
              EXPECT_TRUE(d.shows("前往论坛", "PopBtnView"));
          }},
         // The crossed swords of the bottom strip.
         {"battle", {"tap 320 100", "tap 66 800"}, [](const Dump& d) {
              EXPECT_FALSE(d.has("PopBtnView"));
              EXPECT_FALSE(d.has("BasicView"));
              EXPECT_TRUE(d.has("FightView"));
              EXPECT_TRUE(d.shows("地图: ", "FightView"));
              EXPECT_TRUE(d.shows("剩余经验", "FightView"));
          }},
         // A fight on (one goes on from frame 890 to 970 of this run; this
         // dump is at 910): the round counter runs, the player and the
         // enemies have cards.
         {"fight", {}, [](const Dump& d) {
              EXPECT_TRUE(d.shows(" / 100", "FightView"));
              EXPECT_TRUE(d.shows(kPlayer, "FightView")) << "the player's card";
              EXPECT_GE(d.count("FightRoleView"), 2) << "the player's card and an enemy's";
          }, 190},
         {"log", {"tap-text 战报"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("FightReportView"));
              EXPECT_TRUE(d.shows("攻击", "FightReportView"));
          }},
     },
     kInChina},
    // The energy screen from its button on the home screen: the two draws
    // with their prices and the banner switch.
    {"energy",
     "--suspend 0:14400000",
     enterSlot() + Steps{
         {"energy", {"tap-text 活力屋"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("AdsViews"));
              EXPECT_TRUE(d.shows("活力 50", "AdsViews"));
              EXPECT_TRUE(d.shows("活力 100", "AdsViews"));
              EXPECT_TRUE(d.shows("广告显示", "AdsViews"));
          }},
     },
     kInChina},
    // Two minutes of fights on the first map, then the daily tasks from
    // their button on the home screen: the three slots with their progress;
    // the first one, done by now, is handed in.
    {"tasks",
     "--suspend 0:18000000",
     enterSlot() + Steps{
         // A tap beside the hint that may greet the player, the crossed
         // swords; the battle screen's close button leads home.
         {"fights", {"tap 320 100", "tap 66 800"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("FightView"));
              EXPECT_TRUE(d.shows("地图: ", "FightView"));
          }, 3600},
         {"back", {"tap 584 52"}, [](const Dump& d) { EXPECT_TRUE(d.has("BasicView")); }},
         {"tasks", {"tap-text 无聊任务"}, [](const Dump& d) {
              EXPECT_FALSE(d.shows("该功能暂未开放"));
              ASSERT_TRUE(d.has("DailyTaskView"));
              EXPECT_TRUE(d.shows("无聊任务", "DailyTaskView"));
              int rows = 0;
              for (const auto& t : d.texts("DailyTaskView"))
                  if (t.find("( ") != std::string::npos && t.find(" / ") != std::string::npos) ++rows;
              EXPECT_GE(rows, 3) << "three tasks with their progress";
              EXPECT_GE(d.count("Button"), 7) << "a refresh and a hand-in button a row, and the close button";
          }},
         // The first row's 提交, then the question's 确定.
         {"ask", {"tap 446 324"}, [](const Dump& d) { EXPECT_TRUE(d.shows("确认提交任务?")); }, 10},
         {"handed", {"tap-text 确定"}, [](const Dump& d) {
              EXPECT_FALSE(d.shows("确认提交任务?"));
              EXPECT_TRUE(d.shows("获得:")) << "the prize's toast";
              EXPECT_FALSE(d.shows("条件不满足"));
              EXPECT_TRUE(d.has("DailyTaskView"));
          }, 10},
     },
     kInChina},
    // Six hours on, the bag is full of what the fights dropped: the bag
    // from its count on the home screen, a piece's tip, wearing it, the
    // comparison with the worn piece, a sale, and the energy stone's menu.
    {"bag",
     "--suspend 0:21600000",
     enterSlot([](const Dump& d) {
         EXPECT_TRUE(d.has("BasicView"));
         walkCombatBefore() = d.after("战力", "BasicView");
         EXPECT_FALSE(walkCombatBefore().empty());
     }) + Steps{
         // The login's hint about the hunting ground first.
         {"bag", {"tap-text 取消", "tap-text 25 / 25"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("BagAllView"));
              EXPECT_TRUE(d.has("BagEquipView"));
              EXPECT_TRUE(d.shows("25 / 25", "BagEquipView"));
          }},
         // The third row, an off-hand piece (another one stands two rows on).
         {"tip", {"tap-text 下一个", "tap-text 下一个", "tap-text 下一个"}, [](const Dump& d) {
              EXPECT_TRUE(d.shows("副手", "EqpTipView")) << "the selected piece's tip";
              EXPECT_FALSE(d.shows("已装备", "BagEquipView"));
          }},
         {"wear", {"tap-text 装备"}, [](const Dump& d) {
              EXPECT_TRUE(d.shows("24 / 25", "BagEquipView")) << "the piece left the bag for the set";
          }},
         // The next off-hand piece beside the worn one.
         {"compare", {"tap-text 显示对比", "tap-text 下一个"}, [](const Dump& d) {
              EXPECT_TRUE(d.shows("已装备", "BagEquipView")) << "the worn piece of the part beside the selected one";
              EXPECT_EQ(d.count("EqpTipView"), 2);
          }},
         // The piece may be worth keeping: the game asks first.
         {"sell", {"tap-text 卖"}, [](const Dump& d) {
              EXPECT_TRUE(d.shows("确定出售【副手】?"));
              EXPECT_TRUE(d.shows("24 / 25", "BagEquipView"));
          }},
         {"sold", {"tap-text 确定"}, [](const Dump& d) {
              EXPECT_TRUE(d.shows("23 / 25", "BagEquipView"));
          }},
         // The close button.
         {"home2", {"tap 584 52"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("BasicView"));
              EXPECT_NE(d.after("战力", "BasicView"), walkCombatBefore()) << "the worn piece counts";
          }},
         {"energy", {"tap-text 活力屋"}, [](const Dump& d) { EXPECT_TRUE(d.has("AdsViews")); }},
         {"stone", {"tap-text 活力石"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("MaterialPopView"));
              EXPECT_TRUE(d.shows("活力石  : ", "MaterialPopView"));
              EXPECT_TRUE(d.shows("批量出售", "MaterialPopView"));
          }},
     },
     kInChina},
    // The dojo from its button on the home screen: its dialog starts the
    // tower, a floor is won on the battle screen, and the dialog's 重置 puts
    // the tower back on floor 1.
    {"towers",
     "--suspend 0:25200000",
     enterSlot([](const Dump& d) {
         EXPECT_TRUE(d.has("BasicView"));
         EXPECT_TRUE(d.shows("百人道场【1 层】", "BasicView"));
     }) + Steps{
         // A tap beside the hint that may greet the player, the dojo button.
         {"dojo", {"tap 320 100", "tap 170 379"}, [](const Dump& d) {
              EXPECT_FALSE(d.shows("该功能暂未开放"));
              ASSERT_TRUE(d.has("TowerResetView"));
              EXPECT_TRUE(d.shows("挑战百人道场?", "TowerResetView"));
              EXPECT_TRUE(d.shows("扫荡1层", "TowerResetView")) << "both sweeps stay on floor 1";
          }},
         {"climb", {"tap-text 挑战"}, [](const Dump& d) {
              EXPECT_FALSE(d.has("TowerResetView"));
              ASSERT_TRUE(d.has("FightView"));
              EXPECT_TRUE(d.shows("百人道场", "FightView"));
              EXPECT_FALSE(d.shows("百人道场1层", "FightView")) << "the first floor is won";
          }, 1800},
         {"back", {"tap 584 52"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("BasicView"));
              EXPECT_FALSE(d.shows("百人道场【1 层】", "BasicView"));
          }},
         {"again", {"tap 170 379"}, [](const Dump& d) { EXPECT_TRUE(d.has("TowerResetView")); }},
         {"ask", {"tap-text 重置"}, [](const Dump& d) {
              EXPECT_FALSE(d.has("TowerResetView"));
              EXPECT_TRUE(d.shows("确认将百人层数重置为1"));
          }},
         {"reset", {"tap-text 确定"}, [](const Dump& d) {
              EXPECT_FALSE(d.shows("确认将百人层数重置为1"));
              EXPECT_TRUE(d.shows("百人道场【1 层】", "BasicView"));
          }, 10},
     },
     kInChina},
    // Minutes later: a piece deposited from the bag's menu, another
    // strengthened by itself up to a target from the bag's 强化, the synthesis
    // refused for the low grades the first map drops, and the suit list
    // from the help menu.
    {"equip",
     "--suspend 0:25400000",
     enterSlot() + Steps{
         {"bag", {"tap-text 取消", "tap-text 25 / 25"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("BagEquipView"));
          }},
         // The second piece goes to store A for its price.
         {"deposit", {"tap-text 下一个", "tap-text 下一个", "tap-text 更多", "tap-text 寄存A"}, [](const Dump& d) {
              EXPECT_TRUE(d.shows("寄存价格 :  2500 G"));
          }},
         {"deposited", {"tap-text 确定"}, [](const Dump& d) {
              EXPECT_TRUE(d.shows("24 / 25", "BagEquipView")) << "the piece left the bag for the store";
          }, 10},
         // The first row, then 强化.
         {"strength", {"tap 165 215", "tap-text 强化"}, [](const Dump& d) {
              ASSERT_TRUE(d.has("EqpStrengthView"));
              EXPECT_EQ(d.after("成功率", "EqpStrengthView"), "70.0%");
              EXPECT_TRUE(d.shows("手动", "EqpStrengthView"));
          }},
         // The target 10 from the list that opens above the box, then 强化:
         // the loop runs until the target or the coins run out.
         {"auto", {"tap 290 730"}, [](const Dump& d) { EXPECT_TRUE(d.shows("21")); }, 20},
         {"target", {"tap-text 10"}, [](const Dump& d) { EXPECT_TRUE(d.has("EqpStrengthView")); }, 20},
         {"strengthened", {"tap 508 731"}, [](const Dump& d) {
              ASSERT_TRUE(d.has("EqpStrengthView"));
              EXPECT_TRUE(d.shows("手动", "EqpStrengthView")) << "the loop is over";
              auto tip = d.texts("EqpTipView");
              ASSERT_FALSE(tip.empty());
              EXPECT_NE(tip[0].find(" (+"), std::string::npos) << tip[0];
              walkStrengthened() = tip[0];
          }, 900},
         // A tap on the dark background closes the pop-up (synthesis waits
         // for a minute of play).
         {"closed", {"tap 320 200"}, [](const Dump& d) { EXPECT_FALSE(d.has("EqpStrengthView")); }, 450},
         {"forge", {"tap-text 更多", "tap-text 合成"}, [](const Dump& d) {
              EXPECT_TRUE(d.shows("装备阶数太低，没什么可以合成的")) << "grade 1 pieces join no series";
          }},
         {"suits", {"tap 584 52", "tap-text 帮助", "tap-text 套装介绍"}, [](const Dump& d) {
              ASSERT_TRUE(d.has("SuitDesView"));
              EXPECT_TRUE(d.shows("新手系1", "SuitDesView"));
              EXPECT_TRUE(d.shows("要求: 装备阶数>=2", "SuitDesView"));
              EXPECT_FALSE(d.shows("该功能暂未开放"));
          }},
     },
     kInChina},
    // The slot opened again: the strengthened piece keeps its level.
    {"equip2",
     "--suspend 0:25700000",
     enterSlot() + Steps{
         {"bag", {"tap-text 取消", "tap-text 25 / 25", "tap 165 215"}, [](const Dump& d) {
              auto tip = d.texts("EqpTipView");
              ASSERT_FALSE(tip.empty());
              EXPECT_EQ(tip[0], walkStrengthened());
          }},
     },
     kInChina},
    // The pets caught while away: the paw button opens the pet bag, the
    // place menu puts the first pet into the party, the battle screen shows
    // it fighting, and renaming it shows the new name.
    {"pets",
     "--suspend 0:28800000",
     enterSlot([](const Dump& d) {
         EXPECT_TRUE(d.has("BasicView"));
         EXPECT_FALSE(d.shows("0 / 5", "BasicView")) << "pets were caught";
     }) + Steps{
         // The paw of the bottom strip (a tip the home screen may show
         // first goes with the first tap).
         {"bag", {"tap 320 800", "tap 320 800"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("PetsBagView"));
              ASSERT_TRUE(d.has("PetTipView")) << "the first pet's card";
              EXPECT_TRUE(d.shows("忠诚", "PetTipView"));
              const auto card = d.texts("PetTipView");
              ASSERT_FALSE(card.empty());
              walkPetName() = card.front();
              EXPECT_FALSE(walkPetName().empty());
              EXPECT_TRUE(d.shows(walkPetName(), "PetsBagView")) << "listed";
          }},
         {"places", {"tap-text 出战"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("PopBtnView"));
              EXPECT_TRUE(d.shows("出战A", "PopBtnView"));
          }},
         {"party", {"tap-text 出战A"}, [](const Dump& d) {
              EXPECT_FALSE(d.has("PopBtnView"));
              EXPECT_TRUE(d.shows("休息", "PetsBagView"));
              EXPECT_TRUE(d.shows("已出战", "PetTipView"));
          }},
         // The close button, then the crossed swords: the pet fights in the
         // next fight.
         {"battle", {"tap 584 52", "tap 66 800"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("FightView"));
              EXPECT_TRUE(d.shows(walkPetName(), "FightView")) << "the pet's card";
          }, 400},
         // Back, the paw, "更多", "改名": the name field.
         {"naming", {"tap 584 52", "tap 320 800", "tap-text 更多", "tap-text 改名"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("PetNameView"));
              EXPECT_TRUE(d.shows(walkPetName(), "PetNameView"));
          }},
         {"renamed",
          {"tap 320 333", "key backspace", "key backspace", "key backspace", "key backspace", "key backspace",
           "key backspace", "key backspace", "key backspace", "key backspace", "key backspace", "key backspace",
           "key backspace", "type 阿福", "tap-text 改名"},
          [](const Dump& d) {
              EXPECT_FALSE(d.has("PetNameView"));
              EXPECT_EQ(d.texts("PetTipView").front(), "阿福") << "the name erased and typed anew";
              EXPECT_TRUE(d.shows("阿福", "PetsBagView"));
          }},
         // "更多", "技能": the pet's skill screen; the first free slot's
         // "学习" (of three) opens the skill-book picker.
         {"skills", {"tap-text 更多", "tap-text 技能"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("PetSkillView"));
              EXPECT_TRUE(d.shows("学习", "PetSkillView"));
          }},
         {"book", {"tap 476 278"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("MaterialSelectView"));
              EXPECT_FALSE(d.shows("该功能暂未开放"));
          }},
     },
     kInChina},
    // The convenience store from its button: quick fight bought with one of
    // the day's uses. Then the settings from 设定: the healing threshold
    // changed to 80%, kept when the screen is left.
    {"shops",
     "--suspend 0:32400000",
     enterSlot() + closeHints() + Steps{
         {"store", {"tap-text 便利商店"}, [](const Dump& d) {
              EXPECT_FALSE(d.shows("该功能暂未开放"));
              ASSERT_TRUE(d.has("GoldShopView"));
              EXPECT_TRUE(d.shows("快速战斗", "GoldShopView"));
              EXPECT_EQ(d.after("快速战斗", "GoldShopView"), "0 G") << "no quick fight running";
              EXPECT_TRUE(d.shows("剩余: ", "GoldShopView")) << "the stone coins";
          }},
         // The quick fight's 购买 (the lucky draw's stands above it).
         {"quick", {"tap 505 478"}, [](const Dump& d) {
              EXPECT_TRUE(d.shows("快速战斗 +20分钟"));
              EXPECT_TRUE(d.shows("剩余20分钟", "GoldShopView"));
          }},
         // The close button, the settings image.
         {"settings", {"tap 584 52", "tap 573 79"}, [](const Dump& d) {
              EXPECT_FALSE(d.shows("该功能暂未开放"));
              ASSERT_TRUE(d.has("SettingView"));
              EXPECT_TRUE(d.shows("40%", "SettingView")) << "a new save heals below 40%";
              EXPECT_TRUE(d.shows("版本: ", "SettingView"));
          }},
         // The list of thresholds opens over the screen.
         {"list", {"tap-text 40%"}, [](const Dump& d) { EXPECT_TRUE(d.shows("80%")); }},
         {"chosen", {"tap-text 80%"}, [](const Dump& d) {
              EXPECT_TRUE(d.shows("80%", "SettingView"));
              EXPECT_FALSE(d.shows("40%", "SettingView"));
          }},
         {"left", {"tap 584 52"}, [](const Dump& d) { EXPECT_TRUE(d.has("BasicView")); }},
     },
     kInChina},
    // The game again: the settings screen shows the threshold chosen before.
    {"settings",
     "--suspend 0:36000000",
     // The hour away is fought out first.
     enterSlot(atHome, 900) + closeHints() + Steps{
         {"settings", {"tap 573 79"}, [](const Dump& d) {
              ASSERT_TRUE(d.has("SettingView"));
              EXPECT_TRUE(d.shows("80%", "SettingView"));
              EXPECT_FALSE(d.shows("40%", "SettingView"));
          }},
     },
     kInChina},
    // The world map: the first zone boss is behind the player (a prepared
    // save, with the ferry's fare). Home, "野外冒险", over the sea for the
    // ferry fee, a map of the other zone, its battle.
    {"world",
     "--suspend 0:39600000",
     enterSlot() + closeHints() + Steps{
         {"map", {"tap-text 野外冒险"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("MapView"));
              EXPECT_TRUE(d.shows("1.马瑞斯渔岛", "MapView"));
              EXPECT_TRUE(d.shows("胜率：", "MapView"));
              EXPECT_TRUE(d.shows("快捷入口", "MapView")) << "a zone boss was beaten";
              EXPECT_TRUE(d.has("mA1UI"));
          }},
         // The quick entries: "伐木" opens the lumber yard's expedition
         // pop-up for its fee (the home log below shows it).
         {"quick", {"tap-text 快捷入口"}, [](const Dump& d) {
              EXPECT_TRUE(d.shows("天赋boss"));
              EXPECT_TRUE(d.shows("伐木"));
              EXPECT_TRUE(d.shows("快捷入口每次使用收费2W石币"));
          }},
         {"quick-wood", {"tap-text 伐木"}, [](const Dump& d) {
              EXPECT_FALSE(d.shows("天赋boss"));
              EXPECT_FALSE(d.shows("该功能暂未开放"));
              ASSERT_TRUE(d.has("PetAdvantureView"));
              EXPECT_TRUE(d.shows("派遣宠物", "PetAdvantureView"));
              EXPECT_TRUE(d.shows("伐木许可证", "PetAdvantureView"));
          }},
         // A tap outside its panel closes it.
         {"quick-closed", {"tap 320 3"}, [](const Dump& d) { EXPECT_FALSE(d.has("PetAdvantureView")); }},
         {"ferry", {"tap-text 英雄岛"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("DiaView"));
              EXPECT_TRUE(d.shows("给点辛苦钱"));
          }},
         {"fee", {"tap 320 450"}, [](const Dump& d) {
              EXPECT_FALSE(d.has("DiaView"));
              EXPECT_TRUE(d.shows("渡海小费8W"));
          }},
         {"crossed", {"tap-text 确定"}, [](const Dump& d) {
              EXPECT_FALSE(d.shows("渡海小费8W"));
              EXPECT_TRUE(d.has("mA2UI"));
              EXPECT_TRUE(d.shows("2.英雄岛", "MapView"));
              EXPECT_TRUE(d.shows("海主人2", "MapView"));
          }},
         // Home by the close button (a tap beside the hunting ground's hint
         // first, which may come up meanwhile): the log tells of the fare.
         {"paid", {"tap 320 3", "tap 584 52"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("BasicView"));
              EXPECT_TRUE(d.shows("扣除石币：80000", "BasicView"));
              EXPECT_TRUE(d.shows("扣除石币：20000", "BasicView")) << "the quick entry's fee";
          }},
         {"zone1", {"tap 320 3", "tap-text 野外冒险"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("mA2UI"));
              EXPECT_TRUE(d.shows("2.英雄岛", "MapView"));
          }},
         // The caption lets the tap through to its map's mark.
         {"choice", {"tap 320 3", "tap-text Lv.122"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("MapSelectView"));
              EXPECT_TRUE(d.shows("Lv.122 英雄战场渡口", "MapSelectView"));
              EXPECT_TRUE(d.shows("掉落材料:", "MapSelectView"));
          }},
         // The party sets off on the chosen map and meets its monsters (the
         // fight may be over already: the report tells whom it met).
         {"enter", {"tap-text 进入"}, [](const Dump& d) {
              EXPECT_FALSE(d.has("MapSelectView"));
              EXPECT_TRUE(d.has("FightView"));
              EXPECT_TRUE(d.shows("地图: Lv.122 英雄战场渡口", "FightView"));
          }, 300},
         {"met", {"tap-text 战报"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("FightReportView"));
              EXPECT_TRUE(d.shows("穿山甲", "FightReportView")) << "the map's monsters";
          }},
     },
     kInChina,
     [](const fs::path& data) {
         tw::test::PreparedSave save;
         save.dataDir = data.string();
         save.wallMs = shell2::GameRun::kWall + 10.5 * 3600000.0;
         save.gold = 200000;
         save.bossStep = 1;
         return save.write();
     }},
    // A new start resumes on the chosen map.
    {"world-again",
     "--suspend 0:43200000",
     enterSlot() + closeHints() + Steps{
         {"battle", {"tap 66 800"}, [](const Dump& d) {
              EXPECT_TRUE(d.has("FightView"));
              EXPECT_TRUE(d.shows("地图: Lv.122 英雄战场渡口", "FightView"));
          }},
     },
     kInChina},
};
// ---------------------------------------------------------------------------

// The script of a run and its frame count.
std::string scriptOf(const WalkRun& run, int& frames) {
    std::string s = "# walk: " + run.name + "\n";
    int frame = kFirstFrame;
    for (size_t i = 0; i < run.steps.size(); ++i) {
        const Step& step = run.steps[i];
        // The first step looks at the first screen as it comes up.
        if (i > 0 || !step.actions.empty()) {
            s += "# " + step.name + "\n";
            for (const auto& a : step.actions) s += std::to_string(frame) + " " + a + "\n";
            frame += step.settle;
        }
        std::string file = run.name + "-" + step.name;
        if (step.ends) {
            s += std::to_string(frame) + " shot " + file + "-after-the-end.png\n";
            break;
        }
        s += std::to_string(frame) + " dump " + file + ".json\n";
        s += std::to_string(frame) + " shot " + file + ".png\n";
    }
    frames = frame + 1;
    return s;
}

// The folder of a walk: the data directory and each run's script, log,
// dumps and pictures. Removed at the end of the test unless something
// failed or threw (then it stays for a look).
class WalkFolder {
public:
    // The built-in addresses name the local stand-in, which may be running
    // on this machine: a walk reaches only the servers it starts.
    explicit WalkFolder(const std::string& name) : path_(testproc::tempDir(name)) {
        nameServer(tw::test::kNoServerWebApi, false);
    }
    ~WalkFolder() {
        if (!::testing::Test::HasFailure() && std::uncaught_exceptions() == 0) fs::remove_all(path_);
    }
    WalkFolder(const WalkFolder&) = delete;
    WalkFolder& operator=(const WalkFolder&) = delete;

    const fs::path& path() const { return path_; }
    fs::path data() const { return path_ / "data"; }
    // The data directory's settings.conf names the (fake) server: added to
    // what is there, or in place of it.
    void nameServer(const std::string& webApiHost, bool add = true) const {
        fs::create_directories(data());
        std::ofstream(data() / "settings.conf", add ? std::ios::app : std::ios::trunc)
            << "web_api_host=" << webApiHost << "\n"
            << "game_server_host=127.0.0.1\ngame_server_port=" << tw::test::kNoServerPort << "\n";
    }

private:
    fs::path path_;
};

// Runs the executable over the walk's script of `run` in `dir`; false (with
// the log) when it failed.
::testing::AssertionResult runWalk(const fs::path& dir, const WalkRun& run) {
    std::string exe = std::string(TW_BINARY_DIR) + "/app/tarnwick";
    if (!fs::exists(exe)) return ::testing::AssertionFailure() << "no executable at " << exe;
    int frames = 0;
    std::ofstream(dir / (run.name + ".txt")) << scriptOf(run, frames);
    std::string cmd = "cd '" + dir.string() + "' && " + run.env + " '" + exe + "' --headless --seed 5 --frames " +
                      std::to_string(frames) + " --data-dir data --input " + run.name + ".txt " + run.options + " > " +
                      run.name + ".log 2>&1";
    int r = std::system(cmd.c_str());
    if (WIFEXITED(r) && WEXITSTATUS(r) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the run failed (" << r << "):\n" << testproc::slurp(dir / (run.name + ".log"));
}

// Checks each step of a run that went through against its dump.
void checkSteps(const fs::path& dir, const WalkRun& run) {
    rt::json::Limits deep;
    deep.maxDepth = 4096;
    for (const Step& step : run.steps) {
        if (step.ends) {
            EXPECT_FALSE(fs::exists(dir / (run.name + "-" + step.name + "-after-the-end.png")))
                << "step " << step.name << ": the game did not end at its actions";
            break;
        }
        SCOPED_TRACE("step " + step.name + " (" + (dir / (run.name + "-" + step.name)).string() + ".json/.png)");
        std::string json = testproc::slurp(dir / (run.name + "-" + step.name + ".json"));
        ASSERT_FALSE(json.empty());
        step.check(Dump(rt::json::parse(json, deep)));
    }
}

// The runs in order on the folder's data directory: each one's save
// prepared, its script run through the executable, its steps checked
// against their dumps. A run that does not go through stops the walk.
// True when every run went through and every check held.
bool walk(const WalkFolder& folder, const std::vector<WalkRun>& runs) {
    for (const WalkRun& run : runs) {
        SCOPED_TRACE("run " + run.name);
        if (run.prepare && !run.prepare(folder.data())) {
            ADD_FAILURE() << "the save was not prepared";
            return false;
        }
        const auto ran = runWalk(folder.path(), run);
        EXPECT_TRUE(ran);
        if (!ran) return false;
        checkSteps(folder.path(), run);
    }
    return !::testing::Test::HasFailure();
}

// The game-server settings' defaults the build compiled in (the fake
// server must share the keys).
std::string serverDefault(const std::string& key) {
    std::ifstream in(std::string(TW_SOURCE_DIR) + "/cmake/server-defaults.conf");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return {};
}
// The keys the fake server shares with the executable.
std::vector<std::string> serverKeys() {
    return {serverDefault("net_request_key"), serverDefault("net_reply_key1"), serverDefault("net_reply_key2"),
            serverDefault("app_key")};
}

}  // namespace

TEST(Walk, FreshInstallToHomeBackThroughTheSlotScreenAndOnToTheBattle) {
    WalkFolder folder("walk");
    walk(folder, kWalk);
}

// A fresh installation's first launch runs without advertising: its energy
// house says so at the video and at the offer of a failed draw, and
// promises no energy (it used to promise "一大波活力" that never came). A
// setting changed on the settings screen is kept when the game ends with
// the screen open: by the end of the run's frames, and by the exit key's
// 确定 (both read 灰色 again after the restart).
TEST(Walk, AFirstSessionsEnergyHouseAndASettingKeptOverTheGamesEnd) {
    WalkFolder folder("walk-first");
    const Step hints = {"hint", {"tap 320 3", "tap 320 3"}, nothing};
    const std::vector<WalkRun> runs = {
        {"first", "", kNewPlayer + firstSessionsEnergy() + settingsChanged(), kInChina},
        {"exitkey",
         "--suspend 0:3600000",
         enterSlot() + Steps{
             hints,
             settingsKept("绿色", "灰色"),
             {"list", {"tap 291 363"}, nothing, 10},
             {"blue", {"tap-text 蓝色"}, [](const Dump& d) {
                  EXPECT_TRUE(d.shows("蓝色", "SettingView"));
              }},
             {"exit", {"key back"}, [](const Dump& d) { EXPECT_TRUE(d.shows("退出游戏")); }},
             {"confirm", {"tap-text 确定"}, nothing, kSettle, true},
         },
         kInChina},
        {"after", "--suspend 0:7200000", enterSlot() + Steps{hints, settingsKept("蓝色", "灰色")}, kInChina},
    };
    walk(folder, runs);
}

// The runs of the online rule: a new player, then `awayMs` of device time
// away (more than three days since the last word from the server): fighting
// stops and the game asks to go online; saying yes reaches the server named
// in the settings and the stage is given back; an hour later nothing is
// asked.
namespace {
std::vector<WalkRun> onlineRuleRuns(long long awayMs) {
    const std::string gate = "每3天至少需要打开狩猎场联网1次才能继续战斗";
    return {
        {"new", "", kNewPlayer},
        {"offline",
         "--suspend 0:" + std::to_string(awayMs),
         {
             {"asked", {"tap 521 181"}, [gate](const Dump& d) { EXPECT_TRUE(d.shows(gate)); }},
             {"online", {"tap-text 确定"}, [gate](const Dump& d) {
                  EXPECT_FALSE(d.shows(gate));
                  EXPECT_FALSE(d.shows("请稍后"));
                  EXPECT_FALSE(d.shows("服务器通信中"));
                  EXPECT_FALSE(d.shows("Err."));
                  EXPECT_TRUE(d.has("BasicView"));
              }, 600},
         }},
        {"fights",
         "--suspend 0:" + std::to_string(awayMs + 3600000),
         {
             // The last word from the server is an hour old: no question.
             {"home", {"tap 521 181"}, [gate](const Dump& d) {
                  EXPECT_FALSE(d.shows(gate));
                  EXPECT_FALSE(d.shows("请稍后"));
                  EXPECT_TRUE(d.has("BasicView"));
              }},
         }},
    };
}
}  // namespace

// Four days away, with the (fake) server named in settings.conf.
TEST(Walk, TheOnlineRuleIsMetThroughTheServerNamedInTheSettings) {
    constexpr long long kDays4 = 4LL * 24 * 3600 * 1000;
    // Headless runs start on 2026-01-01 00:00 UTC; the second one four days on.
    const long long serverNow = (1767225600000LL + kDays4) / 1000 + 5;
    tw::peers::GamePeer peer(serverKeys(), {"--timestamp", std::to_string(serverNow)});
    ASSERT_TRUE(peer.up());
    WalkFolder folder("walk-online");
    folder.nameServer(peer.webApiHost());
    // The game went through the web API to the server: a session, then 302
    // (read only when the runs passed: a read waits for the line).
    if (!walk(folder, onlineRuleRuns(kDays4))) return;
    std::vector<std::string> lines;
    for (int i = 0; i < 4; ++i) lines.push_back(peer.nextLine());
    EXPECT_NE(lines[0].find("\"http\""), std::string::npos);
    EXPECT_NE(lines[3].find("\"cmd\": 302"), std::string::npos);
}

// Three days and an hour away, with the local server (server/, what `make
// run` starts) instead of a fake, its clock at the game's date: the save
// gets its id on the server (the hill's hint asks no more).
TEST(Walk, TheOnlineRuleIsMetWithTheLocalServer) {
    constexpr long long kAway = (3LL * 24 + 1) * 3600 * 1000;
    tw::peers::StandInServer server((1767225600000LL + kAway) / 1000 + 5);
    ASSERT_TRUE(server.up());
    WalkFolder folder("walk-local-server");
    folder.nameServer(server.webApiHost());
    if (!walk(folder, onlineRuleRuns(kAway))) return;
    // One account on the server, the save's: a heading and its line.
    const tw::peers::ProcessResult accounts = server.command({"accounts"});
    EXPECT_EQ(accounts.exitCode, 0) << accounts.err;
    EXPECT_EQ(std::count(accounts.out.begin(), accounts.out.end(), '\n'), 2) << accounts.out;
}

// Four days away with no server: the online question answered 取消 leaves
// "请重新启动游戏" over a stage that takes no tap. The back key's "退出游戏"
// stands above it (drawn after the lock's panel, so its title shows) and is
// answered: 取消 returns to the lock, 确定 ends the game there and then, its
// save closed as an exit closes it (no journal left beside it); the next
// start opens the slot.
TEST(Walk, TheExitQuestionAboveTheLockOfTheOnlineRuleEndsTheGame) {
    constexpr long long kDays4 = 4LL * 24 * 3600 * 1000;
    WalkFolder folder("walk-exit-lock");
    const std::string restart = "请重新启动游戏";
    // Whether `over` is drawn after `under` (the dump is in drawing order).
    const auto drawnOver = [](const Dump& d, const std::string& over, const std::string& under) {
        const auto t = d.texts();
        const auto o = std::find(t.begin(), t.end(), over), u = std::find(t.begin(), t.end(), under);
        return o != t.end() && u != t.end() && o > u;
    };
    const std::vector<WalkRun> runs = {
        {"new", "", kNewPlayer},
        {"locked",
         "--suspend 0:" + std::to_string(kDays4),
         {
             {"asked", {"tap 521 181"}, [](const Dump& d) { EXPECT_TRUE(d.shows("每3天至少需要打开狩猎场联网1次")); }},
             {"refused", {"tap-text 取消"}, [&](const Dump& d) { EXPECT_TRUE(d.shows(restart)); }},
             {"question", {"key back"}, [&](const Dump& d) {
                  EXPECT_TRUE(drawnOver(d, "退出游戏", restart)) << "the question above the lock's panel";
              }},
             {"kept", {"tap-text 取消"}, [&](const Dump& d) {
                  EXPECT_FALSE(d.shows("退出游戏"));
                  EXPECT_TRUE(d.shows(restart)) << "the lock holds";
              }},
             // A tap on the home screen's 狩猎场 is kept from it.
             {"still", {"tap 470 255"}, [&](const Dump& d) {
                  EXPECT_TRUE(d.shows(restart));
                  EXPECT_FALSE(d.has("PvpHillView"));
              }},
             {"again", {"key back"}, [&](const Dump& d) { EXPECT_TRUE(drawnOver(d, "退出游戏", restart)); }},
             {"end", {"tap-text 确定"}, nothing, kSettle, true},
         },
         kInChina},
    };
    if (!walk(folder, runs)) return;
    EXPECT_TRUE(fs::exists(folder.data() / "os1.m"));
    EXPECT_FALSE(fs::exists(folder.data() / "os1.m-wal")) << "the save closed";
    // The next start opens the slot (the question asks again).
    walk(folder, {{"next",
                   "--suspend 0:" + std::to_string(kDays4 + 60000),
                   {{"slots", {}, playerOnSlotScreen},
                    {"asked", {"tap 521 181"}, [](const Dump& d) {
                         EXPECT_TRUE(d.has("BasicView"));
                         EXPECT_TRUE(d.shows("每3天至少需要打开狩猎场联网1次"));
                     }}},
                   kInChina}});
}

// A new save on a machine whose locale names no language, in China's time
// zone: once the guide's dialogue is read (taps on its panel), the first tap
// on the home screen's "设定" is answered. The notice for players abroad,
// which took that tap, is not shown (the time zone decides when the
// language is unknown).
TEST(Walk, TheFirstTapOnTheHomeScreenIsAnswered) {
    WalkFolder folder("walk-first-tap");
    const std::string abroad = "如果是海外玩家";
    const WalkRun run{
        "new",
        "",
        kNewPlayer + Steps{
            // The guide's panel, tapped line after line.
            {"guide",
             {"tap 600 570", "tap 600 570", "tap 600 570", "tap 600 570", "tap 600 570", "tap 600 570"},
             [&](const Dump& d) {
                 EXPECT_FALSE(d.has("DiaView")) << "the guide's dialogue is read";
                 EXPECT_FALSE(d.shows(abroad));
             }},
            {"settings", {"tap 573 79"}, [&](const Dump& d) {
                 EXPECT_TRUE(d.shows("该功能暂未开放") || d.has("SettingView")) << "the tap on 设定 was answered";
             }, 3},
        },
        "env -u LANGUAGE LC_ALL=C.UTF-8 TZ=Asia/Shanghai"};
    walk(folder, {run});
}

// A headless run opens no page in the desktop's browser: help's 前往论坛,
// confirmed, says "无法打开网页", and the page opener on the run's PATH (one
// that notes each address it is given and shows nothing) is never started.
// The executable itself tells its headless runs so.
TEST(Walk, AHeadlessRunOpensNoPageAndSaysSo) {
    WalkFolder folder("walk-no-page");
    const fs::path bin = folder.path() / "bin";
    const fs::path asked = folder.path() / "opener-ran";
    fs::create_directories(bin);
    {
        std::ofstream opener(bin / "xdg-open");
        opener << "#!/bin/sh\necho \"$@\" >> '" << asked.string() << "'\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const WalkRun run{
        "new",
        "",
        kNewPlayer + Steps{
            // The guide's panel, tapped line after line.
            {"guide",
             {"tap 600 570", "tap 600 570", "tap 600 570", "tap 600 570", "tap 600 570", "tap 600 570"},
             [](const Dump& d) { EXPECT_FALSE(d.has("DiaView")) << "the guide's dialogue is read"; }},
            {"help", {"tap-text 帮助", "tap-text 前往论坛"}, [](const Dump& d) {
                 EXPECT_TRUE(d.shows("确定前往攻略网站?"));
             }, 10},
            {"forum", {"tap-text 确定"}, [](const Dump& d) {
                 EXPECT_TRUE(d.shows("无法打开网页"));
                 EXPECT_TRUE(d.has("BasicView")) << "the game goes on";
             }, 10},
        },
        kInChina + " PATH='" + bin.string() + "':\"$PATH\""};
    walk(folder, {run});
    EXPECT_FALSE(fs::exists(asked)) << "the opener ran: " << testproc::slurp(asked);
}

// The hill: "狩猎场" on the home screen asks the (fake) server named in the
// settings for its seats, the reply opens the hill screen; a seat's 抢
// sends the player's snapshot and the reply's opponent is fought as a
// best-of-three on the battle screen, which tells the standing between the
// fights.
TEST(Walk, TheHillOpensFromHomeAndASeatIsChallengedOnTheBattleScreen) {
    // Headless runs start on 2026-01-01 00:00 UTC.
    const long long serverNow = 1767225600000LL / 1000 + 5;
    const std::string seats =
        R"({"list":[{"name":"青草<b>坡</b>","star":2,"is_vip":0,"min_fight_point":0,"max_fight_point":2000000000,)"
        R"("count":1,"count_max":5,"left_time":5400}],"pos":0,"prise":150})";
    const std::string snapshot =
        R"({"role":{"b":{"nickname":"霸王","lvl":1,"hp":2000,"mp":0,"atk":1,"def":0,"dex":1,"crit_size":0,)"
        R"("crit_rate":0,"crit_def":0,"hpr":0,"mpr":0,"atk0":0,"def0":0,"dex0":0,"hp0":0},"age":0,"mid":0,)"
        R"("ride_mid":0,"pro_type":0,"pro":[],"skills":[],"cs":[],"hpset":0.5},"k":{"d_lucky":7}})";
    const std::string script = R"({"201":[{"body":)" + seats + R"(}],"202":[{"body":{"state":1,"battle_id":77,)" +
                               R"("tar_id":9,"star":1.5,"target_data":)" + snapshot + R"(}}],"203":[{"body":{"state":1}}]})";
    tw::peers::GamePeer peer(serverKeys(), {"--timestamp", std::to_string(serverNow), "--script", script});
    ASSERT_TRUE(peer.up());
    WalkFolder folder("walk-hill");
    folder.nameServer(peer.webApiHost());
    const std::vector<WalkRun> runs = {
        {"new", "", kNewPlayer},
        {"hill",
         "--suspend 0:60000",
         {
             {"home", {"tap 521 181"}, [](const Dump& d) { EXPECT_TRUE(d.has("BasicView")); }, 300},
             {"seats", {"tap 320 100", "tap-text 狩猎场"}, [](const Dump& d) {
                  EXPECT_FALSE(d.shows("该功能暂未开放"));
                  ASSERT_TRUE(d.has("PvpHillView"));
                  EXPECT_TRUE(d.shows("青草<b>坡</b> x2.0", "PvpHillView")) << "the seat's name as text";
                  EXPECT_TRUE(d.shows("当前积分：150", "PvpHillView"));
                  EXPECT_TRUE(d.shows("后清场结算", "PvpHillView"));
              }, 600},
             // The first fight of the series runs on the battle screen: the
             // hill's title, the opponent's card, the hill's 200 rounds.
             {"challenge", {"tap-text 抢"}, [](const Dump& d) {
                  EXPECT_FALSE(d.has("PvpHillView"));
                  ASSERT_TRUE(d.has("FightView"));
                  EXPECT_TRUE(d.shows("地图: 狩猎场", "FightView"));
                  EXPECT_TRUE(d.shows("霸王", "FightView")) << "the opponent's card";
                  EXPECT_TRUE(d.shows(" / 200", "FightView"));
              }, 300},
             // Between the fights the battle screen tells the series'
             // standing (a toast, in the middle of its time on screen).
             {"standing", {}, [](const Dump& d) {
                  ASSERT_TRUE(d.has("FightView"));
                  EXPECT_TRUE(d.shows("地图: 狩猎场", "FightView"));
                  EXPECT_TRUE(d.shows("当前战况: 1局1胜 \n3局2胜为胜利")) << "the first fight is won";
              }, 305},
             // Two won fights take the seat: back on the hill it is the
             // player's, and home the log tells of the series.
             {"result", {}, [](const Dump& d) {
                  EXPECT_FALSE(d.shows("地图: 狩猎场", "FightView")) << "the series is over";
              }, 1495},
             {"seat", {"tap 584 52"}, [](const Dump& d) {
                  ASSERT_TRUE(d.has("PvpHillView"));
                  EXPECT_TRUE(d.shows("当前：青草<b>坡</b>x2.0", "PvpHillView"));
              }},
             {"log", {"tap 584 52"}, [](const Dump& d) {
                  ASSERT_TRUE(d.has("BasicView"));
                  EXPECT_TRUE(d.shows("恭喜,你挑战【霸王】,获胜", "BasicView"));
              }},
         }},
    };
    walk(folder, runs);
}

// A player past the first rebirth (a prepared save) types a gift code on the
// settings screen: it reaches the (fake) game server named in the settings,
// cleaned of what a code cannot hold, the reward is announced and the field
// emptied.
TEST(Walk, AGiftCodeTypedOnTheSettingsScreenReachesTheServer) {
    tw::peers::GamePeer peer(serverKeys(), {"--script", R"({"303":[{"body":{"state":1,"type":19994,"subtype":0,"val":3}}]})"});
    ASSERT_TRUE(peer.up());
    WalkFolder folder("walk-gift");
    fs::create_directories(folder.data());
    shell2::prepareSave(folder.data().string(), kPlayer, [] {
        tw::Global::player->age(1);
        tw::Global::player->save();
    });
    folder.nameServer(peer.webApiHost());
    const std::string typed = "ab-12 CD";
    std::vector<std::string> typing = {"tap 208 160"};
    for (int i = 0; i < 16; ++i) typing.push_back("key backspace");
    typing.push_back("type " + typed);
    const WalkRun run{
        "gift",
        "--suspend 0:3600000",
        enterSlot(atHome, 600, playerOnSlotScreen) + Steps{
            {"settings", {"tap 573 79"}, [](const Dump& d) {
                 ASSERT_TRUE(d.has("SettingView"));
                 EXPECT_TRUE(d.shows("使用礼品码", "SettingView")) << "open after the first rebirth";
             }},
            {"typed", typing, [&](const Dump& d) { EXPECT_TRUE(d.shows(typed, "SettingView")); }},
            {"sent", {"tap-text 使用礼品码"}, [&](const Dump& d) {
                 EXPECT_FALSE(d.shows("输入有误"));
                 EXPECT_FALSE(d.shows("礼品码为空或字符错误"));
                 EXPECT_FALSE(d.shows(typed, "SettingView")) << "emptied once sent";
                 EXPECT_FALSE(d.shows("使用失败"));
             }, 600},
            // The reward, three quick fights, counts in the store.
            {"store", {"tap 584 52", "tap-text 便利商店"}, [](const Dump& d) {
                 ASSERT_TRUE(d.has("GoldShopView"));
                 EXPECT_TRUE(d.shows("+3次)", "GoldShopView"));
             }},
        },
        kInChina};
    if (!walk(folder, {run})) return;
    // The server's log: the code as a code is sent.
    std::string code;
    for (int i = 0; i < 50 && peer.hasLine(); ++i) {
        rt::Value v = rt::json::parse(peer.nextLine());
        if (v["cmd"].toNumber() == 303) code = v["req"]["code"].toString();
    }
    EXPECT_EQ(code, "ab12CD");
}

// The settings screen of a save that has its account on the server shows
// the account's id in the gift-code field (as every save that went online
// once does). A tap at the end of the id puts the caret there, so the id's
// ten digits are taken back one by one; the code typed in its place is what
// reaches the local server, which grants its diamonds once: the same code
// again is "used".
TEST(Walk, AGiftCodeTypedOverTheShownAccountIdIsGrantedOnceByTheLocalServer) {
    const long long serverNow = (1767225600000LL + 3600000) / 1000 + 5;
    tw::peers::StandInServer server(serverNow);
    ASSERT_TRUE(server.up());
    std::ofstream(server.dataDir() + "/gift_codes.txt", std::ios::app) << "WELCOME100 100 0 100\n";
    WalkFolder folder("walk-gift-id");
    fs::create_directories(folder.data());
    // An id the server never gave out, with its token: the server takes the
    // save's account as it comes (a save of a wiped server).
    const std::string id = "1298480001";
    shell2::prepareSave(folder.data().string(), kPlayer, [&id] {
        tw::Global::player->age(1);
        tw::Global::player->save();
        tw::GameDb::sys->updateObj(tw::CDbExt::SYS_NID, rt::Value(std::stod(id)));
        tw::GameDb::sys->updateObj(tw::CDbExt::SYS_NTOKEN2, rt::Value("0123456789abcdef0123456789abcdef"));
    });
    folder.nameServer(server.webApiHost());
    const std::string code = "WELCOME100";
    // The field's text lies at its left; 360 is past the id's end.
    std::vector<std::string> erase = {"tap 360 160"};
    for (size_t i = 0; i < id.size(); ++i) erase.push_back("key backspace");
    const auto fieldShows = [](const Dump& d, const std::string& text) {
        const auto t = d.texts("SettingView");
        return std::find(t.begin(), t.end(), text) != t.end();
    };
    const WalkRun run{
        "gift",
        "--suspend 0:3600000",
        enterSlot(atHome, 600, playerOnSlotScreen) + Steps{
            {"settings", {"tap 573 79"}, [&](const Dump& d) {
                 ASSERT_TRUE(d.has("SettingView"));
                 EXPECT_TRUE(d.shows("使用礼品码", "SettingView"));
                 EXPECT_TRUE(fieldShows(d, id)) << "the field shows the account's id";
             }},
            {"erased", erase, [&](const Dump& d) {
                 EXPECT_FALSE(d.shows(id.substr(0, 3), "SettingView")) << "every digit of the id taken back";
                 EXPECT_TRUE(fieldShows(d, "")) << "an empty field";
             }},
            {"typed", {"type " + code}, [&](const Dump& d) {
                 EXPECT_TRUE(fieldShows(d, code)) << "the code alone, not the code in front of the id";
             }},
            {"granted", {"tap-text 使用礼品码"}, [&](const Dump& d) {
                 EXPECT_TRUE(d.shows("钻石兑换成功"));
                 EXPECT_FALSE(d.shows("使用失败"));
                 EXPECT_FALSE(d.shows(code, "SettingView")) << "emptied once sent";
             }, 40},
            // A second after the answer the same code again: used.
            {"used", {"tap 360 160", "type " + code, "tap-text 使用礼品码"}, [](const Dump& d) {
                 EXPECT_TRUE(d.shows("使用失败,礼品码错误或已经使用过"));
                 EXPECT_TRUE(d.shows("前往获取礼品码?"));
             }, 20},
            {"closed", {"tap-text 取消"}, [](const Dump& d) {
                 EXPECT_FALSE(d.has("AlertUI"));
                 EXPECT_TRUE(d.has("SettingView"));
             }},
        },
        kInChina};
    if (!walk(folder, {run})) return;
    // The server holds the account with the code's diamonds, paid once.
    const tw::peers::ProcessResult accounts = server.command({"accounts"});
    ASSERT_EQ(accounts.exitCode, 0) << accounts.err;
    const size_t at = accounts.out.find(id);
    ASSERT_NE(at, std::string::npos) << accounts.out;
    std::istringstream line(accounts.out.substr(at, accounts.out.find('\n', at) - at));
    std::string account;
    long long diamonds = -1;
    line >> account >> diamonds;
    EXPECT_EQ(diamonds, 100) << accounts.out;
}

// A save prepared at level 80 with the pearls of its rebirth: the character
// screen shows its attributes and its bonuses, the rebirth screen its bank;
// reborn, it chooses a profession on the free choice and sees its skills,
// and the character screen shows it at rebirth 1 with the bonus on its
// attack and its elements open.
TEST(Walk, APreparedSaveIsRebornThroughTheScreensAndTakesAProfession) {
    WalkFolder folder("walk-rebirth");
    tw::Config::resPath = TW_RES_DIR "/";
    shell2::prepareSave(folder.data().string(), {kPlayer, 80, 0, true});
    tw::Config::resPath.clear();
    // What the steps read for later steps: the bonus this rebirth banks on
    // attack, defence and dexterity.
    static int bonus[3];
    const WalkRun run{
        "rebirth",
        "",
        enterSlot() + Steps{
            // The person button of the bottom bar.
            {"info", {"tap 190 800"}, [](const Dump& d) {
                 EXPECT_TRUE(d.has("InfoView"));
                 EXPECT_TRUE(d.shows("Lv.8", "InfoView"));
                 EXPECT_TRUE(d.shows(" , 0 转", "InfoView"));
                 EXPECT_TRUE(d.has("RoleEquipView")) << "the worn equipment first";
                 EXPECT_FALSE(d.after("攻击：", "InfoView").empty());
             }},
            {"buffs", {"tap-text 状态"}, [](const Dump& d) { EXPECT_TRUE(d.has("RoleBuffView")); }},
            {"rebirth", {"tap-text 转生"}, [](const Dump& d) {
                 EXPECT_TRUE(d.has("RebirthView"));
                 EXPECT_TRUE(d.shows("确定 1 转", "RebirthView"));
                 const char* names[] = {"攻击：", "防御：", "敏捷："};
                 for (int i = 0; i < 3; ++i) {
                     std::string line = d.after(names[i], "RebirthView");
                     ASSERT_EQ(line.rfind("(0)  +", 0), 0u) << line;
                     bonus[i] = std::stoi(line.substr(6));
                 }
                 EXPECT_GT(bonus[0] + bonus[1] + bonus[2], 0);
             }},
            {"ask", {"tap-text 确定 1 转"}, [](const Dump& d) { EXPECT_TRUE(d.shows("确定")); }},
            {"reborn", {"tap-text 确定"}, [](const Dump& d) {
                 EXPECT_TRUE(d.has("CreateRoleView")) << "the free profession choice";
                 EXPECT_TRUE(d.shows("驯兽师", "CreateRoleView"));
             }, 60},
            // The rebirth's dialogue first.
            {"choose", {"tap-text 点击继续...", "tap-text 驯兽师"}, [](const Dump& d) {
                 EXPECT_TRUE(d.shows("是否确定转职为驯兽师"));
             }},
            {"chosen", {"tap-text 确定"}, [](const Dump& d) { EXPECT_TRUE(d.has("BasicView")); }},
            {"info2", {"tap 190 800"}, [](const Dump& d) {
                 EXPECT_TRUE(d.shows("Lv.1 , 1 转", "InfoView"));
                 // The banked bonus on a new character's level-1 attack,
                 // defence and dexterity (130, 150, 65).
                 EXPECT_EQ(d.after("攻击：", "InfoView"), std::to_string(130 + bonus[0]));
                 EXPECT_EQ(d.after("防御：", "InfoView"), std::to_string(150 + bonus[1]));
                 EXPECT_EQ(d.after("敏捷：", "InfoView"), std::to_string(65 + bonus[2]));
             }},
            {"souls", {"tap-text 相克"}, [](const Dump& d) {
                 EXPECT_TRUE(d.has("RoleSoulView"));
                 EXPECT_TRUE(d.shows("地0", "RoleSoulView"));
             }},
            {"skills", {"tap-text 职业"}, [](const Dump& d) {
                 EXPECT_TRUE(d.has("ProfessionView"));
                 EXPECT_TRUE(d.shows("宠物攻击加强 Lv.0", "ProSkillView"));
             }},
        },
        kInChina};
    walk(folder, {run});
}

// A player past the zone bosses with coins for the ferries meets the map's
// NPCs by their captions on the zone maps: each answers with its dialogue,
// its pop-up or its screen, none says it is not open.
TEST(Walk, TheMapNpcsAnswerFromTheirZoneMapHotspots) {
    WalkFolder folder("walk-npcs");
    tw::Config::resPath = TW_RES_DIR "/";
    shell2::prepareSave(folder.data().string(), {kPlayer, 120, 0, false});
    tw::test::PreparedSave save;
    save.dataDir = folder.data().string();
    save.wallMs = shell2::GameRun::kWall - 60000.0;
    save.gold = 5000000;
    save.bossStep = 4;
    ASSERT_TRUE(save.write());
    tw::Config::resPath.clear();
    auto notOpen = [](const Dump& d) { EXPECT_FALSE(d.shows("该功能暂未开放")); };
    const WalkRun run{
        "npcs",
        "",
        enterSlot() + closeHints(nothing) + Steps{
            kZone1,
            // Zone 1: the guide's task tree.
            {"nnman", {"tap-text 新手指引"}, [&](const Dump& d) {
                 notOpen(d);
                 EXPECT_TRUE(d.shows("找到我就是你的幸运", "DiaView"));
             }},
            {"nnman-2", kReadOn, [](const Dump&) {}, 10},
            {"nnman-3", kReadOn, [](const Dump&) {}, 10},
            {"nnman-tree", kReadOn, [](const Dump& d) { EXPECT_TRUE(d.has("NManView")); }},
            // Zone 2 by the ferry.
            {"ferry2", {"tap 320 3", "tap-text 英雄岛"}, [](const Dump& d) { EXPECT_TRUE(d.has("DiaView")); }},
            {"fee2", kReadOn, [](const Dump& d) { EXPECT_TRUE(d.shows("渡海小费8W")); }},
            {"zone2", {"tap-text 确定"}, [](const Dump& d) { EXPECT_TRUE(d.has("mA2UI")); }},
            {"material", {"tap-text 奇怪商人"}, [&](const Dump& d) {
                 notOpen(d);
                 EXPECT_TRUE(d.has("DiaView"));
             }},
            {"shop", kReadOn, [](const Dump& d) { EXPECT_TRUE(d.has("NpcShopView")); }},
            {"ballt", {"tap 320 3", "tap-text 大海贝"}, [&](const Dump& d) {
                 notOpen(d);
                 EXPECT_TRUE(d.has("BallTotemDetailView"));
             }},
            // The trial's caption stands above its mark: the mark itself.
            {"talent", {"tap 320 3", "tap 603 470"}, [&](const Dump& d) {
                 notOpen(d);
                 EXPECT_TRUE(d.shows("是否需要刷新", "DiaView"));
             }},
            // Zone 3 by the ferry.
            {"ferry3", {"tap 320 450", "tap 320 3", "tap-text 海主人2"}, [](const Dump& d) {
                 EXPECT_TRUE(d.has("DiaView"));
             }},
            {"fee3", kReadOn, [](const Dump& d) { EXPECT_TRUE(d.has("AlertUI")); }},
            {"zone3", {"tap-text 确定"}, [](const Dump& d) { EXPECT_TRUE(d.has("mA3UI")); }},
            {"black", {"tap-text 黑魔法师"}, [&](const Dump& d) {
                 notOpen(d);
                 EXPECT_TRUE(d.shows("黑魔法", "DiaView"));
             }},
            {"protalent", {"tap 320 450", "tap 320 3", "tap-text 职业进阶"}, [&](const Dump& d) {
                 notOpen(d);
                 EXPECT_TRUE(d.shows("技能点", "DiaView"));
             }},
            {"petc", {"tap 320 450", "tap 320 3", "tap-text 流浪苦修者"}, [&](const Dump& d) {
                 notOpen(d);
                 EXPECT_TRUE(d.shows("苦修者", "DiaView"));
             }},
            {"material2", {"tap 320 450", "tap 320 3", "tap-text 流浪商人"}, [&](const Dump& d) {
                 notOpen(d);
                 EXPECT_TRUE(d.shows("童叟无欺", "DiaView"));
             }},
            {"airline", {"tap 320 450", "tap 320 3", "tap-text 红龙航空"}, [&](const Dump& d) {
                 notOpen(d);
                 EXPECT_TRUE(d.shows("红飞龙航空", "DiaView"));
             }},
            // Zones 4 and 5 by the ferries at the maps' right ends (both
            // ferry buttons of a zone say "海主人": by place).
            {"ferry4", {"tap 320 450", "tap 320 3", "tap 1130 575"}, [](const Dump& d) {
                 EXPECT_TRUE(d.has("DiaView"));
             }},
            {"fee4", kReadOn, [](const Dump& d) { EXPECT_TRUE(d.has("AlertUI")); }},
            {"zone4", {"tap-text 确定"}, [](const Dump& d) { EXPECT_TRUE(d.has("mA4UI")); }},
            {"ferry5", {"tap 1433 536"}, [](const Dump& d) { EXPECT_TRUE(d.has("DiaView")); }},
            {"fee5", kReadOn, [](const Dump& d) { EXPECT_TRUE(d.has("AlertUI")); }},
            {"zone5", {"tap-text 确定"}, [](const Dump& d) { EXPECT_TRUE(d.has("mA5UI")); }},
            {"eskill", {"tap-text 尼斯附魔"}, [&](const Dump& d) {
                 notOpen(d);
                 EXPECT_TRUE(d.has("NpcEqpSkillView"));
             }},
            // The store keeper's caption stands above him: the figure itself.
            {"gshopup", {"tap 320 3", "tap 1149 613"}, [&](const Dump& d) {
                 notOpen(d);
                 EXPECT_TRUE(d.shows("刮刮卡", "DiaView"));
             }},
        },
        kInChina};
    walk(folder, {run});
}

// A prepared save with two pets of one species and the first zone boss
// beaten: the pet bag's menu opens the devour screen on the first pet,
// whose picker offers the other; on the second zone's map (over the sea for
// the ferry fee) the dark elf's caption starts the pet rebirth NPC's
// dialogue, whose pet picker leads to the rebirth pop-up.
TEST(Walk, TheDevourScreenFromThePetMenuAndTheDarkElfOnTheSecondZone) {
    WalkFolder folder("walk-petforge");
    fs::create_directories(folder.data());
    shell2::prepareSave(folder.data().string(), kPlayer, [] {
        tw::Global::player->age(1);
        tw::Global::player->save();
        tw::GlobalGold::gold(300000);
        tw::GameDb::ext_int->updateObj(tw::CDbExt::ADV_BOSS_STEP, 1);
        for (int32_t color : {1, 2}) {
            auto p = std::make_shared<tw::Pet>(21, color);
            p->init();
            p->initGrowth();
            tw::PetsBag::addPet(p, true, true);
        }
    });
    const WalkRun run{
        "petforge",
        "--suspend 0:3600000",
        enterSlot() + Steps{
            kHintsClosed,
            {"bag", {"tap 320 800"}, [](const Dump& d) { EXPECT_TRUE(d.has("PetsBagView")); }},
            {"menu", {"tap-text 更多"}, [](const Dump& d) { EXPECT_TRUE(d.shows("吞噬")); }},
            {"forge", {"tap-text 吞噬"}, [](const Dump& d) {
                 ASSERT_TRUE(d.has("PetForgeView"));
                 EXPECT_TRUE(d.shows("宠物吞噬", "PetForgeView"));
                 EXPECT_TRUE(d.shows(" Lv.1/Lv.140", "PetForgeView"));
                 EXPECT_TRUE(d.shows("添加宠物", "PetForgeView"));
             }},
            {"pick", {"tap-text 添加宠物"}, [](const Dump& d) {
                 EXPECT_TRUE(d.has("PetSelectView"));
                 EXPECT_TRUE(d.shows("盾 龟", "PetSelectView"));
             }},
            {"home2", {"tap 320 3", "tap 584 52", "tap 584 52"}, [](const Dump& d) { EXPECT_TRUE(d.has("BasicView")); }},
            {"map", {"tap 320 3", "tap-text 野外冒险"}, [](const Dump& d) { EXPECT_TRUE(d.has("mA1UI")); }},
        } + ferryToZone2([](const Dump& d) {
            EXPECT_TRUE(d.has("mA2UI"));
            EXPECT_TRUE(d.shows("黑精灵", "mA2UI"));
        }) + Steps{
            // The caption stands above its mark: the mark itself is tapped.
            {"elf", {"tap 518 400"}, [](const Dump& d) {
                 EXPECT_TRUE(d.has("DiaView"));
                 EXPECT_TRUE(d.shows("宠物转生可以让宠物突破等级限制"));
                 EXPECT_FALSE(d.shows("该功能暂未开放"));
             }},
            {"elf2", {"tap 320 450"}, [](const Dump& d) { EXPECT_TRUE(d.shows("不过要先打败我才行!")); }},
            {"elfpets", {"tap 320 450"}, [](const Dump& d) { EXPECT_TRUE(d.has("PetSelectView")); }},
            // The first pet, confirmed: the rebirth pop-up names it and
            // offers its first rebirth.
            {"rebirth", {"tap 165 230", "tap-text 确定"}, [](const Dump& d) {
                 ASSERT_TRUE(d.has("PetRebirthView"));
                 EXPECT_TRUE(d.shows("确定1转", "PetRebirthView"));
                 EXPECT_FALSE(d.shows("该功能暂未开放"));
             }},
        },
        kInChina};
    walk(folder, {run});
}

// Players with coins and shells (prepared saves): on the first zone's map
// "杉木图腾" opens the ring totem, whose upgrade asks first and then offers
// the pets; on a map of 尼斯, "勇者图腾" opens the rune slots, where a slot
// is strengthened with shells.
TEST(Walk, TheTotemsOpenFromTheirMapHotspots) {
    // Two saves: one on the first zone's map, one on a map of 尼斯.
    struct Leg {
        const char* name;
        int32_t map;
        Steps steps;
    };
    const std::vector<Leg> legs = {
        {"totems-ring",
         0,
         enterSlot() + Steps{
             {"map", {"tap 320 3", "tap-text 野外冒险"}, [](const Dump& d) {
                  EXPECT_TRUE(d.has("MapView"));
                  EXPECT_TRUE(d.has("mA1UI"));
              }},
             {"ring", {"tap 320 3", "tap-text 杉木图腾"}, [](const Dump& d) {
                  ASSERT_TRUE(d.has("RingTotemDetailView"));
                  EXPECT_TRUE(d.shows("Lv.0", "RingTotemDetailView"));
              }},
             {"upgrade", {"tap-text 升级图腾"}, [](const Dump& d) {
                  EXPECT_TRUE(d.shows("请选择一只不超过100级的宠物挑战boss"));
              }},
             // Confirmed, the pet pick list opens.
             {"pick", {"tap-text 确定"}, [](const Dump& d) { EXPECT_TRUE(d.has("PetSelectView")); }},
         }},
        {"totems-runes",
         424,
         enterSlot() + Steps{
             {"map", {"tap 320 3", "tap-text 野外冒险"}, [](const Dump& d) {
                  EXPECT_TRUE(d.has("MapView"));
                  EXPECT_TRUE(d.has("mA4UI"));
              }},
             {"totem", {"tap 320 3", "tap-text 勇者图腾"}, [](const Dump& d) {
                  ASSERT_TRUE(d.has("EquipTotemView"));
                  EXPECT_TRUE(d.shows(tw::EquipTotemView::TEXT_EMPTY, "EquipTotemView"));
              }},
             // The first slot's bar opens its page.
             {"slot", {"tap 470 170"}, [](const Dump& d) {
                  EXPECT_TRUE(d.shows("槽位1 (+0)", "EquipTotemView"));
              }},
             {"ask", {"tap-text 强化"}, [](const Dump& d) { EXPECT_TRUE(d.shows("该操作消耗5贝壳币")); }},
             {"strengthened", {"tap-text 确定"}, [](const Dump& d) {
                  EXPECT_TRUE(d.shows("槽位1 (+1)", "EquipTotemView"));
              }},
         }},
    };
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.name);
        WalkFolder folder(std::string("walk-") + leg.name);
        fs::create_directories(folder.data());
        tw::Config::resPath = TW_RES_DIR "/";
        const int32_t map = leg.map;
        shell2::prepareSave(folder.data().string(), kPlayer, [map] {
            tw::GlobalGold::gold(2000000);
            tw::GameDb::ext_obj->updateXInt(tw::CDbExt::SHELL_BANK_LVL, 13, tw::CDbExt::SHELL_BANK_LVL);
            tw::ShellBank::create()->addGold(100);
            if (map) tw::GameDb::ext_int->updateObj(tw::CDbExt::ADV_MAP_LVL, map);
        });
        tw::Config::resPath.clear();
        if (!walk(folder, {{leg.name, "--suspend 0:3600000", leg.steps, kInChina}})) return;
    }
}


// The goblin of the mountain zone and its forge, from their captions on the
// zone map: a prepared save whose last map lies in that zone (so the map
// screen shows it), two minutes before the run.
TEST(Walk, TheGoblinAndItsForgeOpenFromTheirCaptionsOnTheZoneMap) {
    WalkFolder folder("walk-goblin");
    tw::Config::resPath = TW_RES_DIR "/";
    {
        shell2::GameRun game(folder.data().string());
        game.clock = std::make_shared<rt::ManualClock>(0, shell2::GameRun::kWall - 120000.0);
        rt::setClock(game.clock);
        game.newGame(kPlayer);
        game.readDialogues();
        tw::GameDb::ext_int->updateObj(tw::CDbExt::ADV_MAP_LVL, 1101);
        game.frames(3);
        game.quit();
    }
    tw::Config::resPath.clear();
    const WalkRun run{
        "goblin",
        "",
        enterSlot() + Steps{
            kHintsClosed,
            {"map", {"tap-text 野外冒险"}, [](const Dump& d) {
                 EXPECT_TRUE(d.has("MapView"));
                 EXPECT_TRUE(d.has("mX1UI"));
             }},
            {"goblin", {"tap-text 乌鲁鲁地精"}, [](const Dump& d) {
                 ASSERT_TRUE(d.has("MapTotem03View"));
                 EXPECT_TRUE(d.shows("Lv.0 ( exp. 0 / 30 )", "MapTotem03View"));
                 EXPECT_TRUE(d.shows("tip1. 当前没有契约加成效果", "MapTotem03View"));
             }},
            {"exchange", {"tap-text 契约商店"}, [](const Dump& d) {
                 ASSERT_TRUE(d.has("MapTotem03ItemView"));
                 EXPECT_TRUE(d.shows("刷新 2/3", "MapTotem03ItemView")) << "the first opening drew the requests";
             }},
            {"back", {"tap 320 100", "tap 584 52"}, [](const Dump& d) {
                 EXPECT_FALSE(d.has("MapTotem03View"));
                 EXPECT_TRUE(d.has("MapView"));
             }},
            {"forge", {"tap-text 修克"}, [](const Dump& d) { EXPECT_TRUE(d.has("DiaView")); }},
            {"blessings", {"tap 320 450", "tap 320 450", "tap 320 450"}, [](const Dump& d) {
                 ASSERT_TRUE(d.has("MapTotem03NPCView"));
                 EXPECT_TRUE(d.shows("地精灵融合", "MapTotem03NPCView"));
                 EXPECT_TRUE(d.shows("Lv.0", "MapTotem03NPCView"));
             }},
            {"bench", {"tap 535 237"}, [](const Dump& d) {
                 ASSERT_TRUE(d.has("MapTot03ForgeView"));
                 EXPECT_TRUE(d.shows("选择想升级的石头", "MapTot03ForgeView"));
             }},
        },
        kInChina};
    walk(folder, {run});
}


// A player past the second zone boss, with coins for the talks and the
// ferries (a prepared save): the pet lover "小豆丁" on the first zone map
// asks for his pet, and the wood-bead crafter "木造匠人" across two seas
// talks and offers his beads; a bead without inputs names what is missing
// and the menu stays.
TEST(Walk, TheMapsPetLoverAndWoodBeadCrafterAreReachedFromTheirZoneMaps) {
    WalkFolder folder("walk-npcs");
    shell2::prepareSave(folder.data().string(), kPlayer, [] {
        tw::GlobalGold::gold(2000000);
        tw::GameDb::ext_int->updateObj(tw::CDbExt::ADV_BOSS_STEP, 2);
    });
    const WalkRun run{
        "npcs",
        "--suspend 0:3600000",
        // Long enough on the home screen for the pet lover's first request
        // (the game has run more than 30 s).
        enterSlot(atHome, 900) + Steps{
            {"map", {"tap 320 3", "tap 320 3", "tap-text 野外冒险"}, [](const Dump& d) {
                 EXPECT_TRUE(d.has("mA1UI"));
                 EXPECT_TRUE(d.shows("小豆丁", "MapView"));
             }},
            {"talk", {"tap-text 小豆丁"}, [](const Dump& d) {
                 EXPECT_TRUE(d.shows("(对话5次可刷新兑换任务)"));
                 EXPECT_FALSE(d.shows("该功能暂未开放"));
             }},
            {"no-baby", {"tap-text 确定"}, [](const Dump& d) { EXPECT_TRUE(d.shows("别想蒙混过关")); }},
            // Over two seas: the ferryman's bubble, then the fare.
        } + ferryToZone2() + Steps{
            {"ferry2", {"tap-text 海主人2"}, [](const Dump& d) { EXPECT_TRUE(d.has("DiaView")); }},
            {"fare2", {"tap 320 450"}, [](const Dump& d) { EXPECT_FALSE(d.has("DiaView")); }},
            {"zone3", {"tap-text 确定"}, [](const Dump& d) {
                 EXPECT_TRUE(d.has("mA3UI"));
                 EXPECT_TRUE(d.shows("木造匠人", "MapView"));
             }},
            {"crafter", {"tap-text 木造匠人"}, [](const Dump& d) {
                 EXPECT_TRUE(d.has("DiaView"));
                 EXPECT_TRUE(d.shows("祖传的手艺哟,\n要不要帮你做个红宝石?\n每次收费1贝壳币"));
             }},
            {"more", {"tap 320 450"}, [](const Dump& d) { EXPECT_TRUE(d.shows("木3 x10 + 石4 x1---> 木珠子1", "DiaView")); }},
            {"menu", {"tap 320 450"}, [](const Dump& d) {
                 EXPECT_FALSE(d.has("DiaView"));
                 EXPECT_TRUE(d.shows("合成木珠子1"));
                 EXPECT_TRUE(d.shows("自动合木珠3"));
             }},
            {"bead", {"tap-text 合成木珠子1"}, [](const Dump& d) {
                 EXPECT_TRUE(d.shows("合成木珠子2")) << "the menu stays open";
                 EXPECT_TRUE(d.shows("需要黑木3 x10")) << "no wood: the material's own message";
                 EXPECT_FALSE(d.shows("该功能暂未开放"));
             }},
        },
        kInChina};
    walk(folder, {run});
}

// The manor: a player of 40 rebirths on the zone of the carpenters' manor
// (a prepared save with its 30 tokens, the goods' prices and a pet that
// knows what the school asks) taps the manor on the map and joins, buys in
// its shop, leaves the pet at the school (the (fake) server's clock starts
// it); three hours later, by a later server clock, the pet is collected
// and the player leaves the manor.
TEST(Walk, TheMapsManorIsJoinedItsShopAndSchoolUsedAndLeft) {
    const long long t0 = 1767225600000LL / 1000;
    WalkFolder folder("walk-manor");
    fs::create_directories(folder.data());
    shell2::prepareSave(folder.data().string(), kPlayer, [] {
        tw::Global::player->age(40);
        tw::Global::player->save();
        tw::Material::addMaterial(tw::CItem::ITEM_STONE2, 30, false);
        tw::Material::addMaterial(tw::CItem::ITEM_WOOD1, 300, false);
        tw::Material::addMaterial(tw::CItem::ITEM_WOOD2, 100, false);
        tw::Material::addMaterial(tw::CItem::ITEM_ADS_ENERGY, 20, false);
        // The carpenters' manor at level 3 (its row outlives memberships).
        tw::GameDb::town->updateTown(103, 3, 0);
        // The zone of the carpenters' manor (the map screen opens on the
        // current map's zone).
        for (const auto* m : tw::CMap::allMaps())
            if (m->normal && m->zone.v() == 2) {
                tw::GameDb::ext_int->updateObj(tw::CDbExt::ADV_MAP_LVL, m->index);
                break;
            }
        auto pet = std::make_shared<tw::Pet>(3, 2);
        pet->init();
        pet->changeNickname(std::string("学徒乌奇"));
        pet->skills = {{4001, 10}, {10113, 3}};
        tw::PetsBag::addPet(pet, true, true);
        pet->save();
    });
    // The fake server with its clock at t, named in place of what the
    // settings named before.
    auto peerAt = [&](long long t) {
        auto peer = std::make_unique<tw::peers::GamePeer>(serverKeys(), std::vector<std::string>{"--timestamp", std::to_string(t)});
        folder.nameServer(peer->webApiHost(), false);
        return peer;
    };
    {
        auto peer = peerAt(t0 + 3605);
        ASSERT_TRUE(peer->up());
        const WalkRun run{
            "manor",
            "--suspend 0:3600000",
            enterSlot(atHome, 600, playerOnSlotScreen) + Steps{
                {"map", {"tap 320 3", "tap 320 3", "tap-text 野外冒险"}, [](const Dump& d) {
                     EXPECT_TRUE(d.has("mA3UI"));
                     EXPECT_TRUE(d.shows("木匠庄园", "MapView"));
                 }},
                // The manor's house under its caption.
                {"offer", {"tap 563 560"}, [](const Dump& d) {
                     EXPECT_FALSE(d.shows("该功能暂未开放"));
                     EXPECT_TRUE(d.shows("加入 木匠庄园?"));
                 }},
                {"joined", {"tap-text 确定"}, [](const Dump& d) {
                     ASSERT_TRUE(d.has("TownView"));
                     EXPECT_TRUE(d.shows("木匠庄园 Lv.3", "TownView"));
                     EXPECT_TRUE(d.shows("声望: 0", "TownView"));
                 }},
                {"shop", {"tap-text 庄园商店"}, [](const Dump& d) {
                     ASSERT_TRUE(d.has("TownShopItemView"));
                     EXPECT_TRUE(d.shows("10/10", "TownShopItemView"));
                 }},
                // The third row: ten boards for 300 and 100 of two woods.
                {"bought", {"tap 498 511"}, [](const Dump& d) {
                     ASSERT_TRUE(d.has("TownShopItemView"));
                     EXPECT_TRUE(d.shows("9/10", "TownShopItemView"));
                     EXPECT_FALSE(d.shows("声望不足"));
                 }},
                {"school", {"tap 584 52", "tap 498 570"}, [](const Dump& d) {
                     ASSERT_TRUE(d.has("TownShopPetView"));
                     EXPECT_FALSE(d.has("PetTrainTipView"));
                 }},
                {"pick", {"tap 498 195"}, [](const Dump& d) { EXPECT_TRUE(d.has("PetSelectView")); }},
                {"ask", {"tap 165 231", "tap-text 确定"}, [](const Dump& d) { EXPECT_TRUE(d.shows("将开始学习", "")); }},
                {"verify", {"tap-text 确定"}, [](const Dump& d) { EXPECT_TRUE(d.shows("需要1次网络验证", "")); }},
                {"training", {"tap-text 确定"}, [](const Dump& d) {
                     ASSERT_TRUE(d.has("PetTrainTipView"));
                     EXPECT_TRUE(d.shows("学徒乌奇Lv.1", "PetTrainTipView"));
                 }, 300},
            },
            kInChina};
        if (!walk(folder, {run})) return;
    }
    {
        auto peer = peerAt(t0 + 10805);
        ASSERT_TRUE(peer->up());
        const WalkRun run{
            "manor-later",
            "--suspend 0:10800000",
            enterSlot(atHome, 900) + Steps{
                {"manor", {"tap 320 3", "tap 320 3", "tap-text 野外冒险", "tap 563 560"}, [](const Dump& d) {
                     ASSERT_TRUE(d.has("TownView"));
                     EXPECT_TRUE(d.shows("宠物训练完成, 请前往宠物店查看", "TownView"));
                 }},
                {"done", {"tap 498 570"}, [](const Dump& d) {
                     ASSERT_TRUE(d.has("PetTrainTipView"));
                     EXPECT_TRUE(d.shows("训练完成", "PetTrainTipView"));
                 }},
                {"verify", {"tap-text 确认"}, [](const Dump& d) { EXPECT_TRUE(d.shows("需要1次网络验证", "")); }},
                {"collected", {"tap-text 确定"}, [](const Dump& d) {
                     EXPECT_FALSE(d.has("PetTrainTipView"));
                     EXPECT_FALSE(d.shows("稍后再试"));
                 }, 300},
                {"back", {"tap 584 52"}, [](const Dump& d) {
                     ASSERT_TRUE(d.has("TownView"));
                     EXPECT_TRUE(d.shows("空闲( 可以把宠物寄放在宠物店学习技能 )", "TownView"));
                 }},
                // The reputation tasks (the button beside the caption of the
                // same words) and the manor's totem.
                {"tasks", {"tap 498 390"}, [](const Dump& d) { EXPECT_TRUE(d.has("TownTaskView")); }},
                {"town", {"tap 584 52"}, [](const Dump& d) { EXPECT_TRUE(d.has("TownView")); }},
                {"totem", {"tap-text 图腾"}, [](const Dump& d) { EXPECT_TRUE(d.has("TownTotemDetailView")); }},
                {"untotem", {"tap 320 3"}, [](const Dump& d) {
                     EXPECT_FALSE(d.has("TownTotemDetailView"));
                     EXPECT_TRUE(d.has("TownView"));
                 }},
                {"leave", {"tap-text 退出庄园"}, [](const Dump& d) {
                     EXPECT_TRUE(d.shows("退出庄园会重置剩余的声望、剩余升级经验", ""));
                 }},
                {"sure", {"tap-text 确定"}, [](const Dump& d) { EXPECT_TRUE(d.shows("确定退出庄园?", "")); }},
                {"left", {"tap-text 确定"}, [](const Dump& d) {
                     EXPECT_FALSE(d.has("TownView"));
                     EXPECT_TRUE(d.shows("成功退出庄园... 重置剩余声望、升级经验值"));
                 }},
            },
            kInChina};
        walk(folder, {run});
    }
}


// A player of twenty rebirths (a prepared save with two pets, the shells of
// a draw, an expedition ticket and its trainers' levels) opens the pet bag,
// then rider training from the further functions: a draw, a trainer's
// page, the picker; the pet trains. The lumber yard's quick entry sends the
// other pet away. After an hour away the game starts again with the
// training where it was: ten diamonds on the (fake) game server finish it
// and the pet is collected with its skill; the expedition is ended through
// the server's online check and pays its materials.
TEST(Walk, RiderTrainingAndAnExpeditionFromAPreparedSave) {
    constexpr long long kAway = 3600000;
    const long long serverNow = (1767225600000LL + 2 * kAway) / 1000 + 5;
    tw::peers::GamePeer peer(serverKeys(), {"--timestamp", std::to_string(serverNow), "--script",
                                            R"({"402":[{"body":{"state":0,"diamond":78,"content":[]}}]})"});
    ASSERT_TRUE(peer.up());
    WalkFolder folder("walk-rider");
    fs::create_directories(folder.data());
    shell2::prepareSave(folder.data().string(), kPlayer, [] {
        tw::Global::player->age(20);
        tw::Global::player->save();
        auto make = [](const char* name, bool wood) {
            auto p = std::make_shared<tw::Pet>(3, 2);
            p->init();
            p->initGrowth();
            tw::PetsBag::addPet(p, true, true);
            p->changeNickname(name);
            if (wood) {
                p->skills.emplace_back(4001, 1);
                tw::PetSkillCenter::changeEquipedSkill(p.get(), rt::Value::array({rt::Value(0)}));
            }
            p->save();
        };
        make("小白", false);
        make("小黑", true);
        tw::Material::addMaterial(tw::CItem::ITEM_PET_TRAIN1, 2, false);
        tw::Material::addMaterial(tw::CItem::TICKET_1, 2, false);
        tw::GlobalGold::gold(200000);
        tw::GameDb::ext_int->updateObj(tw::CDbExt::ADV_BOSS_STEP, 1);
        // Every trainer of the first shell's draw is open to this affinity.
        rt::Value lv = rt::Value::object();
        for (int id : {301, 302, 303, 304, 305, 306, 307, 308, 309}) lv.set(std::to_string(id), rt::Value(3));
        tw::GameDb::ext_obj->updateObj(tw::CDbExt::PET_RIDER_TRAINER, lv);
    });
    folder.nameServer(peer.webApiHost());
    const Steps start = enterSlot(atHome, 600, playerOnSlotScreen) + closeHints();
    const Steps send = start + Steps{
        // The pet bag lists both pets.
        {"bag", {"tap 320 800"}, [](const Dump& d) {
             ASSERT_TRUE(d.has("PetsBagView"));
             EXPECT_TRUE(d.shows("小白", "PetsBagView"));
             EXPECT_TRUE(d.shows("小黑", "PetsBagView"));
         }},
        {"more", {"tap 584 52", "tap 575 800"}, [](const Dump& d) { EXPECT_TRUE(d.shows("宠物训练", "OtherView")); }},
        {"rider", {"tap-text 宠物训练"}, [](const Dump& d) {
             ASSERT_TRUE(d.has("PetRiderView"));
             EXPECT_TRUE(d.shows("Lv.27", "PetRiderView")) << "the affinity";
         }},
        {"drawn", {"tap-text 换一批"}, [](const Dump& d) {
             EXPECT_EQ(d.count("PetRiderView"), 1);
             EXPECT_FALSE(d.shows("请点击", "PetRiderView"));
         }},
        // The first trainer's page, then the picker with the bag's pets.
        {"page", {"tap 553 235"}, [](const Dump& d) { EXPECT_TRUE(d.shows("开始训练")); }},
        {"picker", {"tap-text 开始训练"}, [](const Dump& d) { EXPECT_TRUE(d.has("PetSelectView")); }},
        {"picked", {"tap 164 232", "tap 318 655"}, [](const Dump& d) {
             EXPECT_FALSE(d.has("PetSelectView"));
             EXPECT_TRUE(d.shows("正在训练 : ", "PetRiderView"));
             EXPECT_TRUE(d.shows("小白", "PetRiderView"));
         }},
        {"counting", {}, [](const Dump& d) { EXPECT_TRUE(d.shows("秒( 需要保持在线 )", "PetRiderView")); }, 60},
        // The lumber yard's quick entry: the other pet goes away for the
        // ticket.
        {"map", {"tap 584 52", "tap-text 野外冒险"}, [](const Dump& d) { EXPECT_TRUE(d.has("MapView")); }},
        {"wood", {"tap-text 快捷入口", "tap-text 伐木"}, [](const Dump& d) {
             EXPECT_TRUE(d.has("PetAdvantureView"));
         }},
        {"choose", {"tap-text 派遣宠物"}, [](const Dump& d) {
             EXPECT_TRUE(d.has("PetSelectView"));
             EXPECT_TRUE(d.shows("小黑", "PetSelectView"));
             EXPECT_FALSE(d.shows("小白", "PetSelectView")) << "training, not idle";
         }},
        {"ticket", {"tap 164 232", "tap 318 655"}, [](const Dump& d) { EXPECT_TRUE(d.shows("伐木许可证")); }},
        {"sent", {"tap-text 确定"}, [](const Dump& d) { EXPECT_TRUE(d.shows("成功派遣宠物开始探索")); }},
    };
    const Steps back = start + Steps{
        // The training goes on from where the game stopped.
        {"rider", {"tap 575 800", "tap-text 宠物训练"}, [](const Dump& d) {
             ASSERT_TRUE(d.has("PetRiderView"));
             EXPECT_TRUE(d.shows("正在训练 : ", "PetRiderView"));
             EXPECT_TRUE(d.shows("加速", "PetRiderView"));
         }},
        {"quick", {"tap-text 加速"}, [](const Dump& d) { EXPECT_TRUE(d.shows("10钻石消除冷却")); }},
        {"paid", {"tap-text 确定"}, [](const Dump& d) {
             EXPECT_TRUE(d.shows("学会了 : ", "PetRiderView"));
             EXPECT_FALSE(d.shows("正在训练 : ", "PetRiderView"));
         }, 300},
        {"collected", {"tap-text 领取"}, [](const Dump& d) { EXPECT_TRUE(d.shows("换一批", "PetRiderView")); }},
        {"site", {"tap 584 52", "tap-text 野外冒险", "tap-text 快捷入口", "tap-text 伐木"}, [](const Dump& d) {
             ASSERT_TRUE(d.has("PetAdvantureView"));
             EXPECT_TRUE(d.shows("小黑", "PetAdvantureView"));
         }},
        {"end", {"tap-text 结束探索"}, [](const Dump& d) { EXPECT_TRUE(d.has("AlertUI")); }},
        {"ended", {"tap-text 确定"}, [](const Dump& d) { EXPECT_FALSE(d.has("PetAdvantureView")); }, 300},
        // The pet is back and the site free again.
        {"free", {"tap-text 快捷入口", "tap-text 伐木"}, [](const Dump& d) {
             ASSERT_TRUE(d.has("PetAdvantureView"));
             EXPECT_TRUE(d.shows("派遣宠物", "PetAdvantureView"));
             EXPECT_FALSE(d.shows("小黑", "PetAdvantureView"));
         }},
    };
    walk(folder, {{"rider-send", "--suspend 0:" + std::to_string(kAway), send, kInChina},
                  {"rider-back", "--suspend 0:" + std::to_string(2 * kAway), back, kInChina}});
}


// A save with a stone blueprint and an orange pet: the pet bag's stone tab
// opens the stone-making screen on the blueprint; the further functions open
// the totem screen, whose first totem takes the pet into its boss fight.
TEST(Walk, AStoneBlueprintOpensTheMakingScreenAndATotemTakesAPetIntoItsBossFight) {
    WalkFolder folder("walk-totem");
    fs::create_directories(folder.data());
    shell2::prepareSave(folder.data().string(), kPlayer, [] {
        auto egg = std::make_shared<tw::VPetEgg>();
        egg->color = 3;
        egg->ext_val = rt::Value::array({1, 2, 3});
        egg->initFromEggConfig(10001);
        tw::PetsBag::addEgg(egg, true, true);
        auto pet = std::make_shared<tw::Pet>(3, 4);
        pet->init();
        pet->initGrowth();
        tw::PetsBag::addPet(pet, true, true);
        pet->lvl(50);
        pet->save();
    });
    const WalkRun run{
        "totem",
        "--suspend 0:60000",
        enterSlot(atHome, 300, playerOnSlotScreen) + Steps{
            {"stones", {"tap 320 800", "tap-text 幻"}, [](const Dump& d) {
                 ASSERT_TRUE(d.has("PetsBagView"));
                 EXPECT_TRUE(d.shows("孵化", "PetsBagView"));
             }},
            {"making", {"tap-text 孵化"}, [](const Dump& d) {
                 ASSERT_TRUE(d.has("PetEggStartView"));
                 EXPECT_TRUE(d.shows("合成完美度 50.0% ~ 70%", "PetEggStartView"));
                 EXPECT_TRUE(d.shows("材料宠3", "PetEggStartView"));
             }},
            {"totems", {"tap 584 52", "tap 584 52", "tap 575 800", "tap-text 宠物图腾"}, [](const Dump& d) {
                 ASSERT_TRUE(d.has("PetTotemView"));
                 EXPECT_TRUE(d.shows("Lv.0", "PetTotemView"));
             }},
            {"detail", {"tap 121 310"}, [](const Dump& d) {
                 ASSERT_TRUE(d.has("PetTotemDetailView"));
                 EXPECT_TRUE(d.shows("挑战升级", "PetTotemDetailView"));
             }},
            {"ask", {"tap-text 挑战升级"}, [](const Dump& d) { EXPECT_TRUE(d.shows("确定")); }},
            {"pick", {"tap-text 确定"}, [](const Dump& d) { EXPECT_TRUE(d.has("PetSelectView")); }},
            {"fight", {"tap 165 232", "tap-text 确定"}, [](const Dump& d) {
                 ASSERT_TRUE(d.has("FightView"));
                 EXPECT_TRUE(d.shows("[BOSS] 图腾BOSS"));
             }, 60},
        },
        kInChina};
    walk(folder, {run});
}

// A player of 20 rebirths whose ball totem stands at its first blueprint
// step, with one blueprint: on the second zone's map "大海贝" opens the
// totem, whose upgrade asks for a level-4 blueprint and opens the picker.
TEST(Walk, TheBallTotemsBlueprintStepOpensTheBlueprintPicker) {
    WalkFolder folder("walk-balltotem");
    fs::create_directories(folder.data());
    shell2::prepareSave(folder.data().string(), kPlayer, [] {
        tw::Global::player->age(20);
        tw::Global::player->save();
        tw::GlobalGold::gold(300000);
        tw::GameDb::ext_int->updateObj(tw::CDbExt::ADV_BOSS_STEP, 1);
        tw::GameDb::ext_obj->updateObj(tw::CDbExt::AGE_BALL_TOTEM_LV,
                                       tw::DBValueHelp::encodeInt(1, tw::CDbExt::AGE_BALL_TOTEM_LV));
        auto egg = std::make_shared<tw::VPetEgg>();
        egg->color = 3;
        egg->ext_val = rt::Value::array({1, 2, 3});
        egg->initFromEggConfig(10001);
        tw::PetsBag::addEgg(egg, true, true);
    });
    const WalkRun run{
        "balltotem",
        "--suspend 0:3600000",
        enterSlot() + Steps{kHintsClosed, kZone1} + ferryToZone2() + Steps{
            {"totem", {"tap 320 3", "tap-text 大海贝"}, [](const Dump& d) { EXPECT_TRUE(d.has("BallTotemDetailView")); }},
            {"ask", {"tap-text 升级图腾"}, [](const Dump& d) { EXPECT_TRUE(d.shows("提交1只任意4级幻化石图纸")); }},
            {"picker", {"tap-text 确定"}, [](const Dump& d) {
                 EXPECT_TRUE(d.has("PetEggSelectView"));
                 EXPECT_FALSE(d.shows("该功能暂未开放"));
             }},
        },
        kInChina};
    walk(folder, {run});
}

// Back after five hours: the slot opens on the home screen with the offline
// replay under way. Its count-down shows over the screen while taps are
// locked out ("野外冒险" opens nothing until the replay is fought out), and a
// level-up reward raised meanwhile rests beside the count-down, not under
// it. Afterwards the home screen takes taps again.
TEST(Walk, TheReturnReplayShowsItsCountDownAndTheRewardBesideIt) {
    fs::path dir = testproc::tempDir("walk-return");
    auto countDownAndRewards = [](const Dump& d, int* rewards) {
        ASSERT_TRUE(d.has("BasicView"));
        auto down = d.boxes("Pop", "领取离线收益:");
        ASSERT_EQ(down.size(), 1u) << "the count-down shows";
        EXPECT_TRUE(d.shows("最多累计3.5小时"));
        EXPECT_EQ(down[0].alpha, 1);
        // A toast's box in the dump holds its label's, which reaches past the
        // panel; the panels of these two-line texts are the toast's height.
        for (const auto& r : d.boxes("Pop", "奖励你 5000G")) {
            if (r.alpha < 0.85) continue;  // coming in or leaving
            ++*rewards;
            EXPECT_TRUE(r.y >= down[0].y + tw::Pop::HEIGHT || r.y + tw::Pop::HEIGHT <= down[0].y)
                << "the reward at " << r.y << " lies over the count-down at " << down[0].y;
        }
        // A full bag's toast (the replay's fights fill both bags) likewise.
        for (const char* full : {"背包容量不足", "宠物背包已满"})
            for (const auto& r : d.boxes("Pop", full)) {
                if (r.alpha < 0.85) continue;
                EXPECT_TRUE(r.y >= down[0].y + tw::Pop::HEIGHT || r.y + tw::Pop::HEIGHT <= down[0].y)
                    << full << " at " << r.y << " lies over the count-down at " << down[0].y;
            }
    };
    static int rewards = 0;
    rewards = 0;
    std::vector<Step> watch = {
        {"slots", {}, [](const Dump& d) { EXPECT_TRUE(d.has("LoginView")); }},
        {"replay", {"tap 521 181"}, [&](const Dump& d) { countDownAndRewards(d, &rewards); }},
        {"locked", {"tap-text 野外冒险"}, [&](const Dump& d) {
             EXPECT_FALSE(d.has("mA1UI")) << "the tap is locked out";
             countDownAndRewards(d, &rewards);
         }},
    };
    for (int i = 0; i < 24; ++i)
        watch.push_back({"watch" + std::to_string(i), {}, [&](const Dump& d) { countDownAndRewards(d, &rewards); }, 20});
    watch.push_back({"after", {}, [](const Dump& d) {
                         EXPECT_TRUE(d.has("BasicView"));
                         EXPECT_TRUE(d.boxes("Pop", "领取离线收益:").empty()) << "the replay is fought out";
                     }, 300});
    watch.push_back({"map", {"tap-text 野外冒险"}, [](const Dump& d) { EXPECT_TRUE(d.has("mA1UI")); }});
    const std::vector<WalkRun> runs = {
        {"new", "", {kWalk[0].steps[0], kWalk[0].steps[1], kWalk[0].steps[2]}},
        {"return", "--suspend 0:18000000", watch},
    };
    for (const WalkRun& run : runs) {
        SCOPED_TRACE("run " + run.name);
        ASSERT_TRUE(runWalk(dir, run));
        checkSteps(dir, run);
    }
    EXPECT_GT(rewards, 0) << "a level-up reward showed during the replay";
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

// A player opens the character cards for the first time: the hint that
// greets them is wider than the stage and wraps inside its panel, so no
// line runs off the stage's edges (it used to be cut at both).
TEST(Walk, ALongToastWrapsInsideTheStage) {
    WalkFolder folder("walk-longtoast");
    fs::create_directories(folder.data());
    shell2::prepareSave(folder.data().string(), kPlayer, [] {});
    const WalkRun run{
        "longtoast",
        "--suspend 0:60000",
        enterSlot() + Steps{
            kHintsClosed,
            {"more", {"tap 575 800"}, [](const Dump& d) { EXPECT_TRUE(d.shows("角色卡", "OtherView")); }},
            // At rest one second after the tap.
            {"cards", {"tap-text 角色卡"}, [dir = folder.path()](const Dump& d) {
                 ASSERT_TRUE(d.has("PlayerFaceView"));
                 EXPECT_TRUE(d.shows("完成解锁任务可以解锁角色卡", "Pop"));
                 const std::string png = testproc::slurp(dir / "longtoast-cards.png");
                 auto shot = rt::render::Surface::decodePng(reinterpret_cast<const uint8_t*>(png.data()), png.size());
                 ASSERT_TRUE(shot);
                 // The toast rests at y 390: its text lines lie from 440
                 // down. Bright text pixels show in the middle and none within
                 // 18 points of either edge.
                 auto bright = [&](int x, int y) {
                     const uint32_t p = shot->getPixel32(x, y);
                     return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200;
                 };
                 int middle = 0, edges = 0;
                 for (int y = 440; y < 560; ++y) {
                     for (int x = 100; x < 540; ++x) middle += bright(x, y);
                     for (int x = 0; x < 18; ++x) edges += bright(x, y) + bright(639 - x, y);
                 }
                 EXPECT_GT(middle, 200) << "the hint is shown";
                 EXPECT_EQ(edges, 0) << "no line runs off the stage";
             }},
        },
        kInChina};
    walk(folder, {run});
}

// A new save left for five hours: the replay's fights fill the equipment
// bag and the pet bag within seconds and then drop pieces and catch pets
// that find no room. Once the bags are full no float announces a piece or a
// pet (none comes), and a toast says the bag is full.
bool& walkFullBagTold() {
    static bool v = false;
    return v;
}

TEST(Walk, AFullBagDuringTheReplayFloatsNoGainThatDidNotCome) {
    WalkFolder folder("walk-fullbag");
    fs::create_directories(folder.data());
    shell2::prepareSave(folder.data().string(), kPlayer, nullptr);
    // A float of a gain (the message log's lines are all one text).
    auto noFalseGain = [](const Dump& d) {
        walkFullBagTold() = walkFullBagTold() || d.shows("背包容量不足");
        if (!d.shows("25 / 25", "BasicView")) return;
        for (const auto& t : d.texts()) {
            EXPECT_FALSE(t.size() > 2 && t.compare(t.size() - 2, 2, "+1") == 0) << "a piece floats: " << t;
            if (d.shows("5 / 5", "BasicView")) {
                EXPECT_NE(t.rfind("获得宠物", 0), 0u) << "a pet floats: " << t;
            }
        }
    };
    walkFullBagTold() = false;
    Steps steps = enterSlot(
        [](const Dump& d) {
            ASSERT_TRUE(d.has("BasicView"));
            EXPECT_TRUE(d.shows("领取离线收益")) << "the replay runs";
        },
        60);
    // Half a second apart for twelve seconds: the bags fill in the first
    // three, and a gain made just before may float up to three seconds
    // more (it waits up to a second for its row, then rises for two).
    for (int i = 0; i < 24; ++i)
        steps.push_back({"r" + std::to_string(i), {}, i < 10 ? std::function<void(const Dump&)>([](const Dump& d) {
                             walkFullBagTold() = walkFullBagTold() || d.shows("背包容量不足");
                         })
                                                          : std::function<void(const Dump&)>(noFalseGain),
                         15});
    steps.push_back({"full", {}, [](const Dump& d) {
                         EXPECT_TRUE(d.shows("领取离线收益")) << "the replay still runs";
                         EXPECT_TRUE(d.shows("25 / 25", "BasicView"));
                         EXPECT_TRUE(d.shows("5 / 5", "BasicView"));
                         EXPECT_TRUE(walkFullBagTold()) << "a toast told of the full bag";
                     }, 1});
    walk(folder, {{"fullbag", "--suspend 0:18000000", steps, kInChina}});
}

// The dojo from the home screen, then home again: while the party climbs,
// the home screen shows it where the home screen has its place for the
// dojo: the floor on the dojo button rises and the log tells each floor won.
TEST(Walk, TheDojosClimbShowsOnTheHomeScreen) {
    WalkFolder folder("walk-dojo");
    shell2::SaveSpec spec;
    spec.name = kPlayer;
    spec.lvl = 30;
    shell2::prepareSave(folder.data().string(), spec);
    const WalkRun run{
        "dojo",
        "",
        enterSlot(
            [](const Dump& d) {
                ASSERT_TRUE(d.has("BasicView"));
                EXPECT_TRUE(d.shows("百人道场【1 层】", "BasicView"));
            },
            300) +
            Steps{
                kHintsClosed,
            {"dojo", {"tap 170 379"}, [](const Dump& d) { EXPECT_TRUE(d.has("TowerResetView")); }},
            // 挑战, then the battle screen's close button: home, and the
            // party climbs on.
            {"home2", {"tap-text 挑战", "tap 584 52"}, [](const Dump& d) { EXPECT_TRUE(d.has("BasicView")); }},
            {"climbing", {}, [](const Dump& d) {
                 ASSERT_TRUE(d.has("BasicView"));
                 EXPECT_FALSE(d.shows("百人道场【1 层】", "BasicView")) << "the floor rose";
                 EXPECT_TRUE(d.shows("挑战百人道场成功,通过: ", "BasicView")) << "the floors won, in the log";
             }, 1500},
        },
        kInChina};
    walk(folder, {run});
}

// A new player's party on a map far above it (a prepared save): every fight
// is lost. The home screen's log says so after every fight, the battle
// screen names the map, and the map screen counts no win.
TEST(Walk, AMapThatIsLostShowsItsLossesOnTheHomeScreen) {
    WalkFolder folder("walk-lost");
    fs::create_directories(folder.data());
    shell2::prepareSave(folder.data().string(), kPlayer, [] {
        tw::GameDb::ext_int->updateObj(tw::CDbExt::ADV_MAP_LVL, 112);
    });
    const WalkRun run{
        "lost",
        "--suspend 0:60000",
        enterSlot(atHome, 300) + Steps{
            {"losing", {"tap 320 3", "tap 320 3"}, [](const Dump& d) {
                 ASSERT_TRUE(d.has("BasicView"));
                 EXPECT_TRUE(d.shows("==战斗失败==", "BasicView"));
                 EXPECT_FALSE(d.shows("获得石币", "BasicView")) << "nothing won";
             }, 1200},
            {"battle", {"tap 66 800"}, [](const Dump& d) {
                 ASSERT_TRUE(d.has("FightView"));
                 EXPECT_TRUE(d.shows("地图: Lv.120", "FightView"));
             }},
            {"map", {"tap 584 52", "tap-text 野外冒险"}, [](const Dump& d) {
                 ASSERT_TRUE(d.has("MapView"));
                 EXPECT_TRUE(d.shows("胜率：0%", "MapView"));
             }},
        },
        kInChina};
    walk(folder, {run});
}

namespace {

// The objects of a dump (a file of the walk) under the first object of the
// class, depth first, each with its text and bounds.
struct DumpObject {
    std::string cls, text;
    double x = 0, y = 0, w = 0, h = 0;
};
std::vector<DumpObject> dumpObjects(const fs::path& file, const std::string& className) {
    rt::json::Limits deep;
    deep.maxDepth = 4096;
    const rt::Value root = rt::json::parse(testproc::slurp(file), deep);
    std::vector<DumpObject> out;
    std::function<void(const rt::Value&, bool)> walk = [&](const rt::Value& o, bool in) {
        in = in || o["class"].toString() == className;
        if (in)
            out.push_back({o["class"].toString(), o.has("text") ? o["text"].toString() : std::string(),
                           o["x"].toNumber(), o["y"].toNumber(), o["width"].toNumber(), o["height"].toNumber()});
        const rt::Value& children = o["children"];
        for (size_t i = 0; i < children.length(); ++i) walk(children[i], in);
    };
    walk(root, false);
    return out;
}

// The screen's list window: the largest scroll-clipped box under the
// class is not in the dump, so the list's frame is its List object.
const DumpObject* dumpFind(const std::vector<DumpObject>& objects, const std::string& cls, const std::string& text = "") {
    for (const auto& o : objects)
        if (o.cls == cls && (text.empty() || o.text == text)) return &o;
    return nullptr;
}

}  // namespace

// A full bag (a prepared save with 25 pieces): the bag screen lists six
// rows; the wheel brings the 25th piece into the list, a tap selects it and
// "卖" sells it after the game's question.
TEST(Walk, TheTwentyFifthPieceOfAFullBagIsScrolledToAndSold) {
    WalkFolder folder("walk-fullbag");
    std::string lastName;
    shell2::prepareSave(folder.data().string(), kPlayer, [&lastName] {
        while (!tw::Bag::data.ref().empty()) tw::Bag::removeEquip(tw::Bag::data.ref().front(), true, true);
        for (int i = 1; i <= 25; ++i) {
            auto e = std::make_shared<tw::Equip>();
            e->part(i % 8);
            e->glvl(i);
            e->color(2);
            e->baseAttr = {{"hp", tw::ValueHelp(30 * i)}, {"def", tw::ValueHelp(5 * i)}};
            e->flushName();
            e->calculateAtt();
            tw::Bag::aquireEquip(e, true, true);
            lastName = e->nickname + " " + std::to_string(i);
        }
    });
    ASSERT_FALSE(lastName.empty());
    // Seven notches of three lines: the list's last line.
    std::vector<std::string> toEnd(7, "wheel 150 430 -3");
    const WalkRun run{
        "fullbag",
        "--suspend 0:3600000",
        enterSlot() + Steps{
            kHintsClosed,
            {"bag", {"tap-text 25 / 25"}, [lastName](const Dump& d) {
                 EXPECT_TRUE(d.has("BagEquipView"));
                 EXPECT_TRUE(d.shows("25 / 25", "BagEquipView"));
             }},
            {"scrolled", toEnd, [](const Dump& d) { EXPECT_TRUE(d.has("BagEquipView")); }},
            {"picked", {"tap-text " + lastName}, [lastName](const Dump& d) {
                 EXPECT_EQ(d.after(lastName, "EqpTipView"), "生命") << "the 25th piece's tip";
             }},
            {"ask", {"tap-text 卖"}, [](const Dump& d) { EXPECT_TRUE(d.shows("确定出售【")); }},
            {"sold", {"tap-text 确定"}, [lastName](const Dump& d) {
                 EXPECT_TRUE(d.shows("24 / 25", "BagEquipView"));
                 EXPECT_FALSE(d.shows(lastName, "BagEquipView")) << "the 25th piece left the bag";
             }},
        },
        kInChina};
    if (!walk(folder, {run})) return;
    // Before the wheel the 25th piece had no row in the list's window; after
    // it, its row lies inside the list.
    auto before = dumpObjects(folder.path() / "fullbag-bag.json", "BagEquipView");
    auto after = dumpObjects(folder.path() / "fullbag-scrolled.json", "BagEquipView");
    const DumpObject* list = dumpFind(after, "List");
    ASSERT_TRUE(list);
    auto within = [list](const DumpObject* o) {
        return o && o->y >= list->y - 1 && o->y + o->h <= list->y + list->h + 1;
    };
    EXPECT_FALSE(within(dumpFind(before, "Label", lastName))) << "six rows shown, the 25th not among them";
    EXPECT_TRUE(within(dumpFind(after, "Label", lastName))) << "the wheel brought it into the list";
}

// The exchange shop of "奇怪商人" on the second zone (a prepared save with
// the coins for the ferry and the draws and every price of the shop's
// goods): "换一批" until the batch holds more than six goods (the list's
// scroll bar shows), the wheel to the list's end, and "买" on the last row
// buys one of the last goods. The draws follow the run's seed, so a first
// run finds the batch and the last row's button, and a second run from the
// same save repeats the same taps and buys.
TEST(Walk, AnNpcShopsBatchOfMoreThanSixGoodsIsScrolledAndItsLastGoodBought) {
    WalkFolder folder("walk-npcshop");
    shell2::prepareSave(folder.data().string(), kPlayer, [] {
        tw::Global::player->lvl(120);
        tw::Global::player->save();
        tw::GlobalGold::gold(50000000);
        tw::GameDb::ext_int->updateObj(tw::CDbExt::ADV_BOSS_STEP, 4);
        // Shell coins in a bank that holds them, and every other price.
        tw::GameDb::ext_obj->updateXInt(tw::CDbExt::SHELL_BANK_LVL, 13, tw::CDbExt::SHELL_BANK_LVL);
        tw::ShellBank::create();
        for (const auto& [threshold, offer] : tw::CShop::NPC_SHOP(9001)->items)
            for (auto [item, n] : {std::make_pair(offer->cost_item1, offer->price1()),
                                   std::make_pair(offer->cost_item2, offer->price2())}) {
                if (!item) continue;
                if (item == tw::CItem::ITAG_SHELL) tw::ShellBank::getInst()->addGold(n * 20);
                else tw::Material::addMaterial(item, n * 20, false);
            }
    });
    const fs::path dir = folder.path();
    fs::copy(dir / "data", dir / "data-again", fs::copy_options::recursive);
    Steps steps = enterSlot() + closeHints(nothing) + Steps{kZone1} + ferryToZone2() + Steps{
        {"merchant", {"tap-text 奇怪商人"}, [](const Dump& d) { EXPECT_TRUE(d.has("DiaView")); }},
        {"shop", kReadOn, [](const Dump& d) { EXPECT_TRUE(d.has("NpcShopView")); }},
    };
    // Six paid batches, each looked at from the list's end (two notches of
    // three lines reach it).
    constexpr int kBatches = 6;
    for (int k = 1; k <= kBatches; ++k)
        steps.push_back({"batch" + std::to_string(k),
                         {"tap-text 换一批", "tap-text 确定", "wheel 300 450 -3", "wheel 300 450 -3"},
                         [](const Dump& d) { EXPECT_TRUE(d.has("NpcShopView")); }});
    if (!walk(folder, {{"npcshop", "--suspend 0:3600000", steps, kInChina}})) return;
    // The first batch of more than six goods: its list shows a scroll bar.
    int batch = 0;
    std::vector<DumpObject> shown;
    for (int k = 1; k <= kBatches && !batch; ++k) {
        shown = dumpObjects(dir / ("npcshop-batch" + std::to_string(k) + ".json"), "NpcShopView");
        if (dumpFind(shown, "VScrollBar")) batch = k;
    }
    ASSERT_GT(batch, 0) << "no batch of more than six goods in " << kBatches << " draws";
    // The last row: the lowest "买" in the list, and its stock beside it.
    const DumpObject* list = dumpFind(shown, "List");
    ASSERT_TRUE(list);
    const DumpObject* buy = nullptr;
    for (const auto& o : shown)
        if (o.cls == "Button" && o.text == "买" && o.y + o.h <= list->y + list->h + 1 && (!buy || o.y > buy->y)) buy = &o;
    ASSERT_TRUE(buy);
    auto stockAt = [](const std::vector<DumpObject>& objects, double y0, double y1) {
        for (const auto& o : objects)
            if (o.text.rfind("库存: ", 0) == 0 && o.y >= y0 && o.y < y1) return std::stoi(o.text.substr(std::string("库存: ").size()));
        return -1;
    };
    const double rowTop = buy->y - 10, rowBottom = buy->y + buy->h + 10;
    const int stock = stockAt(shown, rowTop, rowBottom);
    ASSERT_GT(stock, 0) << "the last goods' stock";
    // Again from the same save: the same batches, then the last row's "买".
    fs::remove_all(dir / "data");
    fs::rename(dir / "data-again", dir / "data");
    Steps again(steps.begin(), steps.begin() + static_cast<long>(steps.size() - kBatches + batch));
    const std::string tap = "tap " + std::to_string(static_cast<int>(buy->x + buy->w / 2)) + " " +
                            std::to_string(static_cast<int>(buy->y + buy->h / 2));
    again.push_back({"buy", {tap}, [](const Dump& d) { EXPECT_TRUE(d.has("NpcShopView")); }});
    if (!walk(folder, {{"npcshop2", "--suspend 0:3600000", again, kInChina}})) return;
    auto before = dumpObjects(dir / ("npcshop2-batch" + std::to_string(batch) + ".json"), "NpcShopView");
    auto after = dumpObjects(dir / "npcshop2-buy.json", "NpcShopView");
    EXPECT_EQ(stockAt(before, rowTop, rowBottom), stock) << "the second run drew the same batch";
    EXPECT_EQ(stockAt(after, rowTop, rowBottom), stock - 1) << "one of the last goods bought";
}
