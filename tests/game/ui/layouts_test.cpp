// Every layout of the game: each field of the generated catalogue is built
// with its component type and its text, the dialog buttons carry their
// closing names, and each layout, drawn with the generated asset files,
// matches its picture in the gallery (tests/game/golden, one PNG per
// layout).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/KitFixture.h"
#include "kit_ui/Golden.h"

#include "Config.h"
#include "mod/conf/CColor.h"
#include "game/LayoutChecks.h"
#include "game/ui/gameLayouts.h"
#include "ui/view/bag/EqpTipView.h"
#include "ui/view/frame/FightRoleView.h"
#include "ui/view/pets/PetTipView.h"
#include "rt/io/Xml.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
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

// What the generated catalogue cannot know: the closing names the dialog
// buttons must carry, and what the controller does before the layout is
// first seen (the gallery).
struct LayoutExtras {
    std::vector<std::pair<const char*, const char*>> named = {};
    std::function<void(Component&)> firstLook = nullptr;
};

const std::map<std::string, LayoutExtras>& extras() {
    static const std::map<std::string, LayoutExtras> rows = {
        // The layout stacks the equipment and pet groups; the screen opens
        // on the equipment group.
        {"SettingUI", {{}, [](Component& c) { static_cast<SettingUI&>(c).gpet->setVisible(false); }}},
        // The running task's cover lies over the list; the screen shows the
        // list first (no task).
        {"TownTaskUI", {{}, [](Component& c) { static_cast<TownTaskUI&>(c).gp->setVisible(false); }}},
        {"PriDocUI", {{{"btnYes", "yes"}, {"btnNo", "no"}}}},
        {"AlertUI", {{{"btnYes", "yes"}, {"btnNo", "no"}}}},
        {"AlertExtUI", {{{"btnYes", "yes"}, {"btnNo", "no"}, {"btn1", "yes"}, {"btn2", "yes"}, {"btn3", "yes"}}}},
        // The talent screen opens on its first tab.
        {"PetTalentUI", {{}, [](Component& c) { static_cast<PetTalentUI&>(c)._pool->setVisible(false); }}},
        // The skill screen shows the top of its slot box.
        {"petsSkillUI", {{}, [](Component& c) {
             auto& ui = static_cast<petsSkillUI&>(c);
             ui.box->setScrollRect(rt::Rectangle{0, 0, ui.box->width(), ui.box->height()});
         }}},
        // The dojo's label with a three-digit floor, and the log with a name
        // of every quality.
        {"Basic2UI", {{}, [](Component& c) {
             auto& home = static_cast<Basic2UI&>(c);
             home.tower->setLabel(" 百人道场【100 层】 ");
             std::string log = "==战斗胜利==";
             for (size_t q = 0; q < CColor::NAME7.size(); ++q)
                 log += "<br>获得装备: " + CColor::getColorText(std::string(CColor::NAME7[q]) + "的帽子", q) + " 3";
             home.info->setText(log);
         }}},
        // The rider screen opens on its trainer list; the training and the
        // trainer's page are its other states, and the hint shows only over
        // an empty list.
        {"PetRiderUI", {{}, [](Component& c) {
             auto& ui = static_cast<PetRiderUI&>(c);
             ui.state2->setVisible(false);
             ui.state3->setVisible(false);
             ui.lbtip->setVisible(false);
         }}},
        // The expedition panel shows the controls of a free site.
        {"PetAdvUI", {{}, [](Component& c) {
             auto& ui = static_cast<PetAdvUI&>(c);
             ui.btn3->setVisible(false);
             ui.chkbox->setVisible(false);
         }}},
        // The empty-list text shows only when the list holds no wish.
        {"SealWishUI", {{}, [](Component& c) { static_cast<SealWishUI&>(c).lbnul->setVisible(false); }}},
        // The rest message shows between fights.
        {"fightUI", {{{"pstate", "pstate"}, {"lvl", "pet"}},
                     [](Component& c) { static_cast<fightUI&>(c).restlb->setVisible(true); }}},
    };
    return rows;
}

const LayoutExtras& extrasOf(const std::string& layout) {
    static const LayoutExtras none;
    auto it = extras().find(layout);
    return it == extras().end() ? none : it->second;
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
    ASSERT_FALSE(gameLayouts().empty());
    for (const LayoutEntry& entry : gameLayouts()) {
        SCOPED_TRACE(entry.name);
        auto ui = layout_checks::checkLayout(entry);
        ASSERT_TRUE(ui);
        for (const auto& [field, name] : extrasOf(entry.name).named) {
            EXPECT_EQ(ui->getProperty(field).native<Component>()->name(), name) << field;
        }
    }
    // Every extra names a layout and fields of the catalogue.
    for (const auto& [layout, extra] : extras()) {
        auto it = std::find_if(gameLayouts().begin(), gameLayouts().end(),
                               [&name = layout](const LayoutEntry& e) { return name == e.name; });
        ASSERT_NE(it, gameLayouts().end()) << layout;
        for (const auto& [field, name] : extra.named)
            EXPECT_TRUE(std::any_of(it->fields.begin(), it->fields.end(),
                                    [&wanted = field](const LayoutField& f) { return std::string(f.name) == wanted; }))
                << layout << "." << field;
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

TEST_F(LayoutsTest, CatalogueDetailsOfThePetLayouts) {
    View::viewClassMap().clear();
    auto bag = Component::create<petsBagUI>();
    ASSERT_TRUE(bag->tip1 && bag->tip2);
    EXPECT_NE(bag->tip1.get(), bag->tip2.get());
    EXPECT_TRUE(bag->tip1->visible());
    EXPECT_FALSE(bag->tip2->visible());
    EXPECT_FALSE(bag->tip1->touch_hide()) << "made without arguments";
    ASSERT_TRUE(View::viewClassMap().count("ui.view.PetTipView"));
    auto second = Component::create<petsBagUI>();
    EXPECT_TRUE(View::viewClassMap().count("ui.view.PetTipView"));
    EXPECT_TRUE(second->tip2 && second->tip2 != bag->tip2);
    View::viewClassMap().clear();

    auto talent = Component::create<PetTalentUI>();
    EXPECT_TRUE(talent->_texp->visible());
    EXPECT_TRUE(talent->_pool->visible());
    EXPECT_FALSE(talent->_tskill->visible());
    EXPECT_EQ(talent->_tab->labels(), "天赋,技能,技能池");
    auto select = Component::create<PetSelectUI>();
    EXPECT_EQ(select->getProperty("btnClose").isNative(), false) << "the base wires no close button of the picker";
    EXPECT_EQ(select->btnClose2->skin(), "png.comp.btn_close");
    auto forge = Component::create<PetForgeUI>();
    EXPECT_EQ(forge->btn_sure->label(), "吞  噬");
    EXPECT_EQ(forge->failBonus->width(), 455);
    auto skills = Component::create<petsSkillUI>();
    EXPECT_EQ(skills->box->width(), 260);
    EXPECT_EQ(skills->box->height(), 492);
    EXPECT_LT(skills->s0->y(), skills->s1->y()) << "s0 stands first whatever the field order";
    auto rebirth = Component::create<petrebirthUI>();
    EXPECT_EQ(rebirth->t0->text(), "1转: 攻.防.血.敏+10%; 技能等级上限+1 ");
    auto tip = Component::create<petTipUI>();
    EXPECT_FALSE(tip->hp1->isHtml());
    EXPECT_TRUE(tip->nickname->isHtml());
    EXPECT_TRUE(tip->loyal->isHtml());
}

// A list's gaps are given as spaceY and then spaceX; the rider hint holds
// real double quotes (its layout text escapes them once).
TEST_F(LayoutsTest, ListGapsAreSpaceYThenSpaceXAndTheRiderHintHoldsQuotes) {
    struct Gaps {
        const char* layout;
        const char* list;
        int spaceY, spaceX;
    };
    const Gaps cases[] = {
        {"NManTaskUI", "list", 10, 20},     {"NpcShopUI", "bag_list", 10, 20},
        {"LandStoneNpcShopUI", "bag_list", 25, 20}, {"PvpHillUI", "list", 3, 4},
        {"BagMatUI", "bag_list", 7, 15},    {"EquipSelectUI", "bag_list", 2, 20},
        {"MatSelectUI", "bag_list", 1, 8},  {"PetRiderUI", "bag_list", 30, 20},
    };
    for (const Gaps& c : cases) {
        SCOPED_TRACE(c.layout);
        auto it = std::find_if(gameLayouts().begin(), gameLayouts().end(),
                               [&](const LayoutEntry& e) { return std::string(e.name) == c.layout; });
        ASSERT_NE(it, gameLayouts().end());
        auto ui = it->make();
        auto list = ui->getProperty(c.list).native<List>();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->spaceY(), c.spaceY);
        EXPECT_EQ(list->spaceX(), c.spaceX);
    }
    auto rider = Component::create<PetRiderUI>();
    EXPECT_EQ(rider->lbtip->text(), "请点击\"换一批\"按钮刷新训练NPC");
    EXPECT_EQ(rider->lbtip->text().find("&quot;"), std::string::npos);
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

// The bag's layouts register the tip's runtime class themselves, and the
// texts over slots and cells let a tap through to them.
TEST_F(LayoutsTest, BagLayoutsBuildTheirTipsAndLetTextTapsThrough) {
    View::viewClassMap().clear();
    auto bag = Component::create<BagEquipUI>();
    EXPECT_TRUE(std::dynamic_pointer_cast<EqpTipView>(bag->tip1));
    EXPECT_TRUE(bag->tip1->visible());
    EXPECT_FALSE(bag->tip2->visible());
    EXPECT_TRUE(bag->tip1->getProperty("eatt5").isNative()) << "the whole tip layout";
    View::viewClassMap().clear();
    auto detail = Component::create<RoleEquipDetailUI>();
    EXPECT_TRUE(std::dynamic_pointer_cast<EqpTipView>(detail->tip1));

    auto role = Component::create<RoleEquipUI>();
    stage().addChild(role);
    frame();
    for (int k = 0; k < 8; ++k) {
        auto t = role->getProperty("t" + std::to_string(k)).native<Component>();
        auto i = role->getProperty("i" + std::to_string(k)).native<Component>();
        ASSERT_TRUE(t && i) << k;
        rt::Point at = t->localToGlobal({t->width() / 2, t->height() / 2});
        EXPECT_EQ(stage().hitTarget(at.x, at.y).get(), i.get()) << "slot " << k;
    }
    stage().removeChild(role.get());
    View::viewClassMap().clear();
}

// A component's box (its own width and height) in stage coordinates.
rt::Rectangle layoutsBox(rt::DisplayObject& o) {
    rt::Point p = o.localToGlobal({0, 0});
    rt::Point q = o.localToGlobal({o.width() / std::abs(o.scaleX()), o.height() / std::abs(o.scaleY())});
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x), std::abs(q.y - p.y)};
}

// The part of a component's box that its ancestors' scroll rects let show
// (and take taps): a list's spare row below its last visible one is clipped
// away. Empty when nothing of it shows.
rt::Rectangle layoutsShownBox(rt::DisplayObject& o) {
    rt::Rectangle b = layoutsBox(o);
    for (rt::DisplayObject* a = o.parent(); a; a = a->parent()) {
        const auto& r = a->scrollRect();
        if (!r) continue;
        rt::Point p = a->localToGlobal({r->x, r->y});
        rt::Point q = a->localToGlobal({r->x + r->width, r->y + r->height});
        const double x0 = std::max(b.x, std::min(p.x, q.x)), y0 = std::max(b.y, std::min(p.y, q.y));
        const double x1 = std::min(b.x + b.width, std::max(p.x, q.x));
        const double y1 = std::min(b.y + b.height, std::max(p.y, q.y));
        b = {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
    }
    return b;
}

void layoutsButtons(rt::DisplayObject& o, std::vector<std::shared_ptr<Button>>& out) {
    if (!o.visible()) return;
    if (auto b = std::dynamic_pointer_cast<Button>(o.shared_from_this())) {
        out.push_back(b);
        return;
    }
    if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i) layoutsButtons(*c->getChildAt(i), out);
}

// No two buttons of a layout lie on each other (a tap on one would hit the
// other): the battle screen's "战报" used to cover its close button.
TEST_F(LayoutsTest, NoButtonCoversAnother) {
    for (const LayoutEntry& entry : gameLayouts()) {
        SCOPED_TRACE(entry.name);
        while (stage().numChildren() > 0) stage().removeChildAt(0);
        auto ui = entry.make();
        if (const auto& look = extrasOf(entry.name).firstLook) look(*ui);
        stage().addChild(ui);
        frame();
        frame();
        std::vector<std::shared_ptr<Button>> buttons;
        layoutsButtons(*ui, buttons);
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                rt::Rectangle a = layoutsShownBox(*buttons[i]), b = layoutsShownBox(*buttons[j]);
                bool apart = a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0 || a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                             b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << "\"" << buttons[i]->label() << "\" (" << buttons[i]->name() << ") and \""
                                   << buttons[j]->label() << "\" (" << buttons[j]->name() << ")";
            }
    }
}

// WCAG contrast of two opaque colours (0xRRGGBB).
double layoutsContrast(uint32_t a, uint32_t b) {
    auto lum = [](uint32_t c) {
        double out = 0;
        const double weights[] = {0.2126, 0.7152, 0.0722};
        for (int i = 0; i < 3; ++i) {
            double v = ((c >> (16 - 8 * i)) & 0xFF) / 255.0;
            v = v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            out += weights[i] * v;
        }
        return out;
    };
    double x = lum(a), y = lum(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Names in the home screen's log are coloured by their quality; every
// quality colour, the grey one included, reads on the log's background as
// drawn (the log's own white text too).
TEST_F(LayoutsTest, EveryQualityColourReadsOnTheHomeLog) {
    while (stage().numChildren() > 0) stage().removeChildAt(0);
    SUIHelp::addBg();
    auto home = Component::create<Basic2UI>();
    stage().addChild(home);
    frame();
    frame();
    rt::render::Surface shot(640, 960, false);
    stage().drawTo(shot);
    // Points of the log without text, spread over its area.
    rt::Point a = home->info->localToGlobal({home->info->width() * 0.3, home->info->height() * 0.5});
    rt::Point b = home->info->localToGlobal({home->info->width() * 0.7, home->info->height() * 0.8});
    for (const rt::Point& at : {a, b}) {
        uint32_t bg = shot.getPixel32(static_cast<int>(at.x), static_cast<int>(at.y)) & 0xFFFFFF;
        for (size_t q = 0; q < CColor::_COLOR.size(); ++q) {
            uint32_t c = static_cast<uint32_t>(std::stoul(std::string(CColor::_COLOR[q]).substr(1), nullptr, 16));
            EXPECT_GE(layoutsContrast(c, bg), 4.0) << CColor::NAME7[q] << " on " << std::hex << bg;
        }
        EXPECT_GE(layoutsContrast(0xFFFFFF, bg), 7.0) << "the log's white text";
    }
}

// Where names coloured by quality stand in the lists and cards: the layout,
// the list whose cells hold the label (none for a card), the label, and
// whether the label's own colour is checked instead (the grade letters that
// stand beside such names). `prepare` shows what the screen shows first.
struct QualityPlace {
    const char* layout;
    const char* list;
    const char* label;
    bool ownColour = false;
    std::function<void(Component&)> prepare = nullptr;
};

const std::vector<QualityPlace>& qualityPlaces() {
    static const std::vector<QualityPlace> rows = {
        {"petsBagUI", "bag_list", "eqp"},
        {"PetSelectUI", "bag_list", "eqp"},
        {"BagEquipUI", "bag_list", "eqp"},
        {"EquipSelectUI", "bag_list", "eqp"},
        {"StorePetUI", "bag_list", "eqp"},
        {"StoreEquipUI", "bag_list", "eqp"},
        {"petTipUI", nullptr, "nickname"},
        {"petTipUI", nullptr, "lvl"},
        {"petTipUI", nullptr, "hp1", true},
        {"petTipUI", nullptr, "dex1", true},
        {"pet2tipUI", nullptr, "nickname"},
        {"pet2tipUI", nullptr, "eatt0", true},
        {"eqptipUI", nullptr, "nickname"},
        {"petsSkillUI", nullptr, "nickname"},
        {"PetForgeUI", nullptr, "_nickname"},
        {"LandStoneForgeUI", nullptr, "_nickname"},
        // The pet in training, on the rider screen's training page.
        {"PetRiderUI", nullptr, "l2", false, [](Component& c) {
             auto& ui = static_cast<PetRiderUI&>(c);
             ui.state1->setVisible(false);
             ui.state2->setVisible(true);
         }},
    };
    return rows;
}

double layoutsColourOf(const std::string_view hex) {
    return static_cast<double>(std::stoul(std::string(hex.substr(hex[0] == '#' ? 1 : 2)), nullptr, 16));
}

// Every list and card that shows names coloured by quality: behind each such
// label (drawn without it, so only what lies under it is sampled), in a
// selected and an unselected cell, every quality colour reads; the grade
// letters beside the names read in their own colour.
TEST_F(LayoutsTest, EveryQualityColourReadsOnItsListOrCard) {
    for (const QualityPlace& place : qualityPlaces()) {
        SCOPED_TRACE(std::string(place.layout) + "." + place.label);
        auto entry = std::find_if(gameLayouts().begin(), gameLayouts().end(),
                                  [&](const LayoutEntry& e) { return std::string(e.name) == place.layout; });
        ASSERT_NE(entry, gameLayouts().end());
        while (stage().numChildren() > 0) stage().removeChildAt(0);
        SUIHelp::addBg();
        auto ui = entry->make();
        if (const auto& look = extrasOf(entry->name).firstLook) look(*ui);
        if (place.prepare) place.prepare(*ui);
        if (ui->displayHeight() < 960 || ui->displayWidth() < 640) {
            ui->setX((640 - ui->displayWidth()) / 2);
            ui->setY((960 - ui->displayHeight()) / 2);
        }
        stage().addChild(ui);
        std::vector<std::shared_ptr<Label>> labels;
        if (place.list) {
            auto list = ui->getProperty(place.list).native<List>();
            ASSERT_TRUE(list);
            list->setArray(rt::Value::array({1, 2, 3}));
            list->setSelectedIndex(0);
            frame();
            for (int i : {0, 1}) {
                auto cell = list->getCell(i);
                ASSERT_TRUE(cell);
                labels.push_back(std::dynamic_pointer_cast<Label>(cell->getChildByName(place.label)));
            }
        } else {
            labels.push_back(ui->getProperty(place.label).native<Label>());
        }
        std::vector<uint32_t> colours;
        std::vector<rt::Rectangle> boxes;
        for (const auto& label : labels) {
            ASSERT_TRUE(label);
            boxes.push_back(label->getBounds(&stage()));
            label->setVisible(false);
        }
        if (place.ownColour)
            colours.push_back(static_cast<uint32_t>(labels.front()->color().toNumber()));
        else
            for (const auto& c : CColor::_COLOR) colours.push_back(static_cast<uint32_t>(layoutsColourOf(c)));
        frame();
        frame();
        rt::render::Surface shot(640, 960, false);
        stage().drawTo(shot);
        for (const rt::Rectangle& box : boxes) {
            for (double f : {0.2, 0.5, 0.8}) {
                const int x = static_cast<int>(box.x + box.width * f), y = static_cast<int>(box.y + box.height / 2);
                const uint32_t bg = shot.getPixel32(x, y) & 0xFFFFFF;
                for (uint32_t c : colours)
                    EXPECT_GE(layoutsContrast(c, bg), 4.0)
                        << std::hex << c << " on " << bg << " at " << std::dec << x << "," << y;
            }
        }
    }
}

// The gallery: each layout over the full-stage background, drawn headless.
// Dialogs and panels stand centred, as the dialog manager shows them.
TEST_F(LayoutsTest, GalleryMatchesTheGoldenPictures) {
    for (const LayoutEntry& entry : gameLayouts()) {
        SCOPED_TRACE(entry.name);
        while (stage().numChildren() > 0) stage().removeChildAt(0);
        SUIHelp::addBg();
        auto ui = entry.make();
        if (const auto& look = extrasOf(entry.name).firstLook) look(*ui);
        // A zone map (far wider than the stage) is shown whole, scaled down to
        // the stage's width; a panel a point or two wider stays as it is.
        if (ui->width() > 960) ui->setScale(620 / ui->width());
        if (ui->displayHeight() < 960 || ui->displayWidth() < 640) {
            ui->setX((640 - ui->displayWidth()) / 2);
            ui->setY((960 - ui->displayHeight()) / 2);
        }
        stage().addChild(ui);
        frame();
        frame();
        rt::render::Surface shot(640, 960, false);
        stage().drawTo(shot);
        expectGolden(shot, std::string(entry.name) + ".png", "game");
    }
}

}  // namespace
