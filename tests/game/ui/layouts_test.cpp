// The layouts of the home, login, settings and dialog screens: every named
// field of the catalogue is built with its component type and its text,
// the dialog buttons carry their closing names, and each layout, drawn
// with the generated asset files, matches its picture in the gallery
// (tests/game/golden, one PNG per layout).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/KitFixture.h"
#include "kit_ui/Golden.h"

#include "Config.h"
#include "game/ui/AdsUI.h"
#include "game/ui/AlertExtUI.h"
#include "game/ui/AlertUI.h"
#include "game/ui/BBViewUI.h"
#include "game/ui/BigMsgUI.h"
#include "game/ui/CreateRoleUI.h"
#include "game/ui/DiaUI.h"
#include "game/ui/LoginFirstUI.h"
#include "game/ui/LoginUI.h"
#include "game/ui/MsgListUI.h"
#include "game/ui/PetNameUI.h"
#include "game/ui/PlayerFaceDetailUI.h"
#include "game/ui/PlayerFaceUI.h"
#include "game/ui/PlayerLvlMaxUI.h"
#include "game/ui/PopSaverSelectUI.h"
#include "game/ui/PopSaverUI.h"
#include "game/ui/PriDocUI.h"
#include "game/ui/SettingUI.h"
#include "game/ui/SkillDesUI.h"
#include "game/ui/SkillTipUI.h"
#include "game/ui/FightReportUI.h"
#include "game/ui/FightTipUI.h"
#include "game/ui/fightUI.h"
#include "game/ui/nv/Basic2UI.h"
#include "ui/view/EqpTipView.h"
#include "ui/view/FightRoleView.h"
#include "ui/view/PetTipView.h"
#include "rt/io/Xml.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/AssetManager.h"
#include "kit/core/managers/DialogManager.h"
#include "kit/core/managers/ImageDomain.h"
#include "kit/core/managers/LoaderManager.h"
#include "kit/core/managers/ResLoader.h"
#include "rt/display/TextField.h"
#include "rt/net/Net.h"
#include "rt/render/Surface.h"
#include "ui/SUIHelp.h"

using namespace tw;

namespace {

// One named field: its name, the component class the catalogue gives and,
// where the catalogue quotes one, the text or label it shows first.
struct FieldRow {
    const char* name;
    const char* type;
    const char* text = nullptr;
};

struct LayoutRow {
    const char* layout;
    const char* base;  // ViewBase, View or Dialog
    std::function<std::shared_ptr<Component>()> make;
    std::vector<FieldRow> fields;
    // Fields that are dialog buttons, with their closing name.
    std::vector<std::pair<const char*, const char*>> named = {};
    // What the controller does before the layout is first seen (the gallery).
    std::function<void(Component&)> firstLook = nullptr;
};

template <class T>
std::shared_ptr<Component> make() {
    return Component::create<T>();
}

const std::vector<LayoutRow>& catalogue() {
    static const std::vector<LayoutRow> rows = {
        {"Basic2UI", "ViewBase", make<Basic2UI>,
         {{"nickname", "Label", "我是大魔王我怕谁啊真的"}, {"lvl", "Label", "999"}, {"combat", "Label", "1234567"},
          {"gold", "Label", "1234, 5678,901 G"}, {"help", "Image"}, {"setting", "Image"},
          {"map2", "Button", "野外冒险"}, {"pvp", "Button", "狩猎场"}, {"tower", "Button", "百人道场"},
          {"mtask", "Button", "无聊任务"}, {"shop", "Button", "便利商店"}, {"ads", "Button", "活力屋"},
          {"tip1", "Image"}, {"tip2", "Image"}, {"basic_bg", "Image"}, {"basic_log_bg", "Image"},
          {"info", "TextArea"}, {"bottombar", "Box"}, {"fightBtn", "Image"}, {"role", "Image"}, {"pet", "Image"},
          {"bag", "Image"}, {"other", "Image"}, {"pets_num", "Label", "199 / 999"},
          {"bag_num", "Label", "199 / 999"}}},
        {"BBViewUI", "View", make<BBViewUI>, {{"bg_img", "Image"}, {"lb", "Label", "label"}}},
        {"LoginUI", "ViewBase", make<LoginUI>,
         {{"nick1", "TextInput", "角色名"}, {"q1", "Image"}, {"btn1", "Button", "登陆"}, {"del1", "Button", "删除"},
          {"bk1", "Button", "备份"}, {"binfo1", "Label", "2015-07-06 19:49备份"},
          {"nick2", "TextInput", "角色名"}, {"q2", "Image"}, {"btn2", "Button", "登陆"}, {"del2", "Button", "删除"},
          {"bk2", "Button", "备份"}, {"binfo2", "Label", "2015-07-06 19:49备份"},
          {"nick3", "TextInput", "角色名"}, {"q3", "Image"}, {"btn3", "Button", "登陆"}, {"del3", "Button", "删除"},
          {"bk3", "Button", "备份"}, {"binfo3", "Label", "2015-07-06 19:49备份"},
          {"btnBk", "Button", "网络同步"}, {"qq", "Label"}}},
        {"LoginFirstUI", "ViewBase", make<LoginFirstUI>,
         {{"nick1", "TextInput", "角色名"}, {"btn", "Button", "确定"}}},
        {"CreateRoleUI", "ViewBase", make<CreateRoleUI>,
         {{"btn1", "Button", "驯兽师"}, {"btn2", "Button", "战士"}, {"btn3", "Button", "法师"},
          {"btn4", "Button", "猎人"}, {"btn5", "Button", "苦修者"}, {"btnClose", "Button"}}},
        {"SettingUI", "ViewBase", make<SettingUI>,
         {{"giftcode", "TextInput"}, {"usecode", "Button", "使用礼品码"}, {"auto_hp", "ComboBox"},
          {"beqp", "Button", "装备"}, {"bpet", "Button", "宠物"}, {"bother", "Button", "其他"}, {"geqp", "Box"},
          {"sell_eqp1", "ComboBox"}, {"sell_eqp2", "ComboBox"}, {"selleqp", "CheckBox", "装备出售确认"},
          {"eqp_forge", "CheckBox", "装备强化失败防降级"}, {"sell_eqp3", "CheckBox", "保留精灵装备不出售"},
          {"sell_eqp6", "CheckBox", "保留高级滋润.光精灵装备"}, {"sell_eqp4", "CheckBox", "保留所有兽环"},
          {"sell_eqp5", "CheckBox", "保留特殊装备"}, {"gpet", "Box"}, {"sell_pet", "ComboBox"},
          {"sell_egg", "ComboBox"}, {"sellpet", "CheckBox", "出售二次确认"}, {"sortPet", "CheckBox", "背包排序"},
          {"petegg", "CheckBox", "显示宠物幻化效果"}, {"rename4", "CheckBox", "橙满改名"},
          {"sell_pet_x4", "CheckBox", "出售未改名"}, {"rename5", "CheckBox", "金满改名"}, {"gother", "Box"},
          {"pop_gold", "CheckBox", "冒泡石币"}, {"show_offline_log", "CheckBox", "离线隐藏战报"},
          {"offX", "ComboBox"}, {"ver", "Label", "label"}, {"qq", "Label"}, {"btnClose", "Button"}},
         {},
         // The layout stacks the equipment and pet groups; the screen opens
         // on the equipment group.
         [](Component& c) { static_cast<SettingUI&>(c).gpet->setVisible(false); }},
        {"PriDocUI", "ViewBase", make<PriDocUI>,
         {{"chk", "CheckBox", "我已阅读并同意:"}, {"doc1", "Label", "用户协议、"}, {"doc2", "Label", "隐私政策"},
          {"btnYes", "Button", "确定"}, {"btnNo", "Button", "退出"}},
         {{"btnYes", "yes"}, {"btnNo", "no"}}},
        {"PopSaverUI", "Dialog", make<PopSaverUI>,
         {{"zqvnick", "TextInput"}, {"zqvpass", "TextInput"}, {"btnZqvl", "Button", "登陆"},
          {"btnZqvr", "Button", "注册"}}},
        {"PopSaverSelectUI", "Dialog", make<PopSaverSelectUI>,
         {{"n1", "Label"}, {"d1", "Label", "2015-07-03 19:03 ( 7天 )"}, {"btn1", "Button", "读取"},
          {"n2", "Label"}, {"d2", "Label", "2015-07-07 19:55"}, {"btn2", "Button", "读取"},
          {"n3", "Label"}, {"d3", "Label", "2015-07-07 19:55"}, {"btn3", "Button", "读取"},
          {"btnClose", "Button"}}},
        {"PlayerFaceUI", "ViewBase", make<PlayerFaceUI>, {{"list", "List"}, {"btnClose", "Button"}}},
        {"PlayerFaceDetailUI", "ViewBase", make<PlayerFaceDetailUI>,
         {{"nickname", "Label", "label"}, {"detail", "TextArea"}, {"btn", "Button", "激活"},
          {"btnTask", "Button", "升级任务"}}},
        {"AdsUI", "ViewBase", make<AdsUI>,
         {{"gold", "Label", "1"}, {"adscount", "Label", "0"}, {"chk_enable_ads", "CheckBox", "广告显示"},
          {"adlife_cd", "Label", "0"}, {"rand1", "Button", "label"}, {"rand2", "Button", "label"},
          {"chk_mult", "CheckBox", "10倍使用活力"}, {"addBall", "Button", "活力石"},
          {"addBall2", "Button", "测试广告"}, {"btnClose", "Button"}}},
        {"AlertUI", "Dialog", make<AlertUI>,
         {{"txt", "Label", "label"}, {"btnYes", "Button", "确定"}, {"btnNo", "Button", "取消"}},
         {{"btnYes", "yes"}, {"btnNo", "no"}}},
        {"AlertExtUI", "Dialog", make<AlertExtUI>,
         {{"txt", "Label", "label"}, {"btnYes", "Button", "挑战"}, {"btnNo", "Button", "取消"},
          {"des", "Label", "楼层越高掉落幻境暴龙图纸(boss地图加成很高)品质越好"}, {"btn1", "Button", "扫荡1"},
          {"btn2", "Button", "扫荡2"}, {"btn3", "Button", "重置"}, {"lbreset", "Label", "03:05:19 重置冷却中"},
          {"cd2", "Label", "累积可扫荡次数+2"}},
         {{"btnYes", "yes"}, {"btnNo", "no"}, {"btn1", "yes"}, {"btn2", "yes"}, {"btn3", "yes"}}},
        {"DiaUI", "Dialog", make<DiaUI>, {{"icon", "Image"}, {"msg", "Label", "label"}}},
        {"BigMsgUI", "Dialog", make<BigMsgUI>,
         {{"_msg_box", "Box"}, {"_msg", "Label", "label"}, {"_bar", "VScrollBar"}}},
        {"SkillTipUI", "Dialog", make<SkillTipUI>,
         {{"nickname", "Label", "label"}, {"skill_des", "Label", "提高我方全体攻击力"},
          {"skill_type", "Label", "30%触发 ( 50气 )"}}},
        {"SkillDesUI", "ViewBase", make<SkillDesUI>,
         {{"titleLb", "Label", "套装说明"}, {"detail", "TextArea"}, {"btnClose", "Button"}}},
        {"MsgListUI", "ViewBase", make<MsgListUI>, {{"title", "Label", "label"}, {"bag_list", "List"}}},
        {"PetNameUI", "ViewBase", make<PetNameUI>,
         {{"_nickname", "TextInput", "TextInput"}, {"btn_clear", "Button", "还原"}, {"btn_sure", "Button", "改名"}}},
        {"PlayerLvlMaxUI", "View", make<PlayerLvlMaxUI>,
         {{"lb0", "Label", "突破等级上限"}, {"t0", "Label", "388转Lv.140 平均转生等级139.99 / 140"},
          {"t1", "Label", "285转Lv.140 平均转生等级141.99 / 142"}, {"t2", "Label", "give back 40000 ball"},
          {"btn1", "Button", "提升上限"}, {"t3", "Label", "要求 : 百人塔 > 700 层, 2000贝壳币"}}},
        {"FightRoleUI", "View", make<FightRoleUI>,
         {{"buff", "Label"}, {"mname", "Label", "超级可怕的人"}, {"icon", "Image"}, {"icon2", "Image"},
          {"bhp", "Image"}, {"bmp", "Image"}, {"hp", "Label", "00000"}, {"mp", "Label", "10000"},
          {"lvl", "Label", "Lv.801"}}},
        {"fightUI", "ViewBase", make<fightUI>,
         {{"pstate", "LinkButton", "当前地图：  玛丽娜斯渔村 "}, {"lvl", "LinkButton", "Lv.120"},
          {"escape", "Button", "逃跑"}, {"fightreport", "Button", "战报"}, {"round", "Label", "999 / 999"},
          {"i1", "FightRoleView"}, {"i2", "FightRoleView"}, {"i3", "FightRoleView"}, {"i4", "FightRoleView"},
          {"ei1", "FightRoleView"}, {"ei2", "FightRoleView"}, {"ei3", "FightRoleView"}, {"ei4", "FightRoleView"},
          {"restlb", "Label", "原地休息ing..."}, {"btnClose", "Button"}},
         {{"pstate", "pstate"}, {"lvl", "pet"}},
         // The rest message shows between fights.
         [](Component& c) { static_cast<fightUI&>(c).restlb->setVisible(true); }},
        {"FightTipUI", "Dialog", make<FightTipUI>, {{"nickname", "Label", "label"}, {"msg", "Label", "label"}}},
        {"FightReportUI", "View", make<FightReportUI>, {{"info", "TextArea", "343434"}, {"btnClose", "Button"}}},
        {"petTipUI", "View", make<petTipUI>,
         {{"tip2", "Container"}, {"nickname", "Label", "机暴机器机器"}, {"hp1", "Label", "A"},
          {"atk1", "Label", "A"}, {"eatt0", "Label", "技能槽"}, {"eatt1", "Label", "技能槽"},
          {"hp", "Label", "300000"}, {"eatt2", "Label", "技能槽"}, {"eval2", "Label", "---"},
          {"atk", "Label", "300"}, {"eqped", "Label", "已出战"}, {"def1", "Label", "A"}, {"def", "Label", "300"},
          {"dex1", "Label", "A"}, {"dex", "Label", "300"}, {"lvl", "Label", "Lv. 140 / 140"},
          {"soul", "Label", "--"}, {"hp2", "Label", "+300%"}, {"atk2", "Label", "+20%"},
          {"def2", "Label", "+1999%"}, {"dex2", "Label", "+15%"}, {"eval1", "Label", "---"},
          {"eval0", "Label", "---"}, {"loyal", "Label", "99"}, {"talent", "Label", "--"},
          {"talent2", "Label", "--"}}},
        {"eqptipUI", "View", make<eqptipUI>,
         {{"tip2", "Container"}, {"nickname", "Label", "粗糙的帽子"}, {"att1", "Label", "生命"},
          {"att2", "Label", "攻击力"}, {"eatt0", "Label", "生命"}, {"eatt1", "Label", "生命"},
          {"eatt2", "Label", "生命"}, {"eatt3", "Label", "生命"}, {"val1", "Label", "+300"},
          {"eval1", "Label", "+300"}, {"eatt4", "Label", "生命"}, {"eval4", "Label", "+300"},
          {"val2", "Label", "+300"}, {"eval2", "Label", "+300"}, {"eval0", "Label", "+30000"},
          {"eval3", "Label", "+300"}, {"eqped", "Label", "已装备"}, {"skill", "Label", "滋润精灵Lv1"},
          {"suit", "Label", "新手庇护套装 [3]"}, {"gold", "Label", "50g"}, {"eatt5", "Label", "生命"},
          {"eval5", "Label", "+300"}}},
    };
    return rows;
}

bool isBaseOf(const Component& c, const std::string& base) {
    if (base == "Dialog") return dynamic_cast<const Dialog*>(&c) != nullptr;
    if (base == "ViewBase") return dynamic_cast<const ViewBase*>(&c) != nullptr;
    return dynamic_cast<const View*>(&c) != nullptr && dynamic_cast<const ViewBase*>(&c) == nullptr &&
           dynamic_cast<const Dialog*>(&c) == nullptr;
}

// The shown text of a field: a label's text, a button's label.
std::string shownText(const rt::Value& field) {
    if (auto b = field.native<Button>()) return b->label();
    if (auto l = field.native<Label>()) return l->text();
    return {};
}

bool isInside(const rt::DisplayObject* o, const rt::DisplayObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// The stage, the UI services and the generated asset files.
class LayoutsTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        ResLoader::clearAllResLoaded();
        ImageDomain::current().clear();
        Config::resPath = TW_RES_DIR "/";
        Config::stage_w = 640;
        Config::stage_h = 960;
        bool done = false;
        App::loader->loadAssets(rt::ValueArray{rt::Value("assets/comp.swf"), rt::Value("assets/nmp.swf")},
                                Handler(rt::Handler::fn([&done]() { done = true; })));
        for (int i = 0; i < 400 && !done; ++i) {
            rt::net::waitForActivity(10);
            rt::net::pollAll();
        }
        ASSERT_TRUE(done);
        ASSERT_TRUE(App::asset->hasClass("png.comp.btn_a1"));
    }
    void TearDown() override {
        SUIHelp::resetAll();
        ResLoader::clearAllResLoaded();
        ImageDomain::current().clear();
        Config::resPath.clear();
        Config::stage_w = 0;
        Config::stage_h = 0;
        KitFixture::TearDown();
    }
};

TEST_F(LayoutsTest, EveryFieldOfTheCatalogueIsBuiltWithItsTypeAndText) {
    for (const LayoutRow& row : catalogue()) {
        SCOPED_TRACE(row.layout);
        auto ui = row.make();
        ASSERT_TRUE(ui);
        EXPECT_EQ(ui->className(), row.layout);
        EXPECT_TRUE(isBaseOf(*ui, row.base)) << row.base;
        std::vector<const void*> seen;
        for (const FieldRow& f : row.fields) {
            SCOPED_TRACE(f.name);
            ASSERT_TRUE(ui->hasProperty(f.name));
            rt::Value v = ui->getProperty(f.name);
            ASSERT_TRUE(v.isNative());
            auto comp = v.native<Component>();
            ASSERT_TRUE(comp);
            EXPECT_EQ(comp->className(), f.type);
            EXPECT_TRUE(isInside(comp.get(), ui.get())) << "the field is part of the built tree";
            if (f.text) {
                EXPECT_EQ(shownText(v), f.text);
            }
            for (const void* p : seen) EXPECT_NE(p, comp.get()) << "two fields share one component";
            seen.push_back(comp.get());
        }
        for (const auto& [field, name] : row.named) {
            EXPECT_EQ(ui->getProperty(field).native<Component>()->name(), name) << field;
        }
    }
}

TEST_F(LayoutsTest, CatalogueDetailsOfTheSettingsLoginAndMessageLayouts) {
    auto set = Component::create<SettingUI>();
    // Both first groups stand (the controller picks one); the third is hidden.
    EXPECT_TRUE(set->geqp->visible());
    EXPECT_TRUE(set->gpet->visible());
    EXPECT_FALSE(set->gother->visible());
    EXPECT_EQ(set->sell_eqp2->selectedIndex(), 14);
    EXPECT_EQ(set->sell_eqp2->selectedLabel().toString(), "14阶");
    EXPECT_EQ(set->sell_eqp1->selectedLabel().toString(), "绿色");
    EXPECT_EQ(set->auto_hp->labels(), "0%,20%,40%,60%,80%");
    EXPECT_EQ(set->offX->labels(), "x1,x1.25,x1.5,x1.75,x2,x2.25,x2.5,x3,x4");

    auto saver = Component::create<PopSaverUI>();
    EXPECT_TRUE(saver->zqvpass->asPassword());
    EXPECT_FALSE(saver->zqvnick->asPassword());

    auto login = Component::create<LoginUI>();
    EXPECT_NE(login->nick1.get(), login->nick2.get());
    EXPECT_EQ(login->nick2->text(), login->nick1->text());
    EXPECT_EQ(login->nick1->name(), "nick1");
    EXPECT_NE(login->nick2->name(), "nick1");
    EXPECT_NE(login->nick3->name(), "nick1");

    auto big = Component::create<BigMsgUI>();
    EXPECT_EQ(big->_msg->width(), 557);
    EXPECT_EQ(big->_msg_box->width(), 547);
    EXPECT_EQ(big->_msg->parent(), big->_msg_box.get());

    auto home = Component::create<Basic2UI>();
    EXPECT_FALSE(home->tip1->visible());
    EXPECT_EQ(home->pets_num->parent(), home->bottombar.get());
}

TEST_F(LayoutsTest, DialogButtonsCloseWithTheirNames) {
    stage().addChild(App::dialog);
    for (const char* which : {"yes", "no"}) {
        auto alert = Component::create<AlertUI>();
        rt::Value got;
        alert->setCloseHandler(std::make_shared<Handler>(rt::Handler::fn([&got](rt::Value type) { got = type; })));
        alert->popup();
        frame();
        ASSERT_TRUE(alert->isPopup());
        auto btn = std::string(which) == "yes" ? alert->btnYes : alert->btnNo;
        rt::Point at = btn->localToGlobal({btn->width() / 2, btn->height() / 2});
        stage().mouseMove(at.x, at.y);
        stage().mouseDown(at.x, at.y);
        stage().mouseUp(at.x, at.y);
        frame();
        EXPECT_FALSE(alert->isPopup()) << which;
        EXPECT_EQ(got.toString(), which);
    }
}

// The embedded controllers are made without arguments from their runtime
// path, as the layouts that embed them build them.
TEST_F(LayoutsTest, EmbeddedControllersBuildFromTheirRuntimePath) {
    View::registerViewClass<FightRoleView>("ui.view.FightRoleView");
    View::registerViewClass<PetTipView>("ui.view.PetTipView");
    View::registerViewClass<EqpTipView>("ui.view.EqpTipView");
    struct Row {
        const char* tag;
        const char* path;
    };
    for (const Row& r : {Row{"FightRole", "ui.view.FightRoleView"}, Row{"petTip", "ui.view.PetTipView"},
                         Row{"eqptip", "ui.view.EqpTipView"}}) {
        auto xml = rt::parseXml(std::string("<") + r.tag + " runtime=\"" + r.path + "\" x=\"5\"/>");
        auto c = View::createComp(xml);
        ASSERT_TRUE(c) << r.path;
        EXPECT_EQ("ui.view." + c->className(), r.path);
        EXPECT_EQ(c->x(), 5);
    }
    auto tip = View::createComp(rt::parseXml(R"(<petTip runtime="ui.view.PetTipView"/>)"));
    auto pet = std::dynamic_pointer_cast<PetTipView>(tip);
    ASSERT_TRUE(pet);
    EXPECT_FALSE(pet->touch_hide());
    EXPECT_TRUE(pet->tip2 && pet->talent2);
    EXPECT_TRUE(Component::create<PetTipView>(true)->touch_hide());
    auto eqp = std::dynamic_pointer_cast<EqpTipView>(View::createComp(rt::parseXml(R"(<eqptip runtime="ui.view.EqpTipView"/>)")));
    ASSERT_TRUE(eqp);
    // The screen finds the extra-attribute rows by composed names.
    for (int n = 0; n < 6; ++n) {
        EXPECT_TRUE(eqp->getProperty("eatt" + std::to_string(n)).isNative()) << n;
        EXPECT_TRUE(eqp->getProperty("eval" + std::to_string(n)).isNative()) << n;
    }
    View::viewClassMap().clear();
}

// The gallery: each layout over the full-stage background, drawn headless.
// Dialogs and panels stand centred, as the dialog manager shows them.
TEST_F(LayoutsTest, GalleryMatchesTheGoldenPictures) {
    for (const LayoutRow& row : catalogue()) {
        SCOPED_TRACE(row.layout);
        while (stage().numChildren() > 0) stage().removeChildAt(0);
        SUIHelp::addBg();
        auto ui = row.make();
        if (row.firstLook) row.firstLook(*ui);
        if (ui->height() < 960 || ui->width() < 640) {
            ui->setX((640 - ui->width()) / 2);
            ui->setY((960 - ui->height()) / 2);
        }
        stage().addChild(ui);
        frame();
        frame();
        rt::render::Surface shot(640, 960, false);
        stage().drawTo(shot);
        expectGolden(shot, std::string(row.layout) + ".png", "game");
    }
}

}  // namespace
