// Suit forging: the menu of forge choices by grade and suit, the preview's
// ten entries, the refusals that spend nothing, a forge into a new series
// (suit drawn, quality and extra attributes raised, the suit's base
// attributes at grade 1), a re-forge that never lowers the quality, and the
// quality draw's bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemsFixture.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/items/Equip.h"
#include "mod/items/EquipForge.h"
#include "rt/core/Random.h"

using namespace tw;

namespace {

// Game events of kind 21 (forging) with their data.
struct EquipForgeHeard : rt::ListenerOwner {
    std::vector<bool> results;
    void on(rt::Event& e) {
        auto* g = dynamic_cast<VGameEvent*>(&e);
        if (g && g->etype == VGameEvent::ETYPE_EQPFORGE) results.push_back(g->data.toBoolean());
    }
};

class EquipForgeTest : public itemstest::ItemsTest {
protected:
    void SetUp() override {
        itemstest::ItemsTest::SetUp();
        db = openAndLoad();
        makePlayer();
        makeSets();
        EquipForge::openButtons = [this](const rt::Value& entries, const rt::Value& data) {
            menu = entries;
            menuData = data;
        };
        EquipForge::openForgeView = [this](const rt::Value& param) { preview = param; };
        GameEventCenter::inst().addEventListener(VGameEvent::EVENT_NAME, rt::Handler(&heard, &EquipForgeHeard::on));
    }
    void TearDown() override {
        GameEventCenter::inst().removeEventListener(VGameEvent::EVENT_NAME, rt::Handler(&heard, &EquipForgeHeard::on));
        EquipForge::openButtons = nullptr;
        EquipForge::openForgeView = nullptr;
        db.reset();
        itemstest::ItemsTest::TearDown();
    }
    // A bag piece: part, grade, suit, quality and its extra attributes.
    static std::shared_ptr<Equip> piece(int32_t part, int32_t glvl, int32_t sub = 0, int32_t color = 0,
                                        std::vector<int32_t> ext = {}) {
        auto p = std::make_shared<Equip>();
        p->part(part);
        p->glvl(glvl);
        p->sub_type(sub);
        p->color(color);
        p->lvl(5);
        p->baseAttr = {{"hp", ValueHelp(30)}, {"def", ValueHelp(5)}};
        const char* keys[] = {"atk", "dex", "lucky", "hpr", "crit_rate", "crit_def"};
        for (size_t i = 0; i < ext.size(); ++i) p->extAttr.emplace_back(keys[i], ValueHelp(ext[i]));
        p->flushName();
        p->calculateAtt();
        Bag::aquireEquip(p, true, true);
        return p;
    }
    std::vector<std::string> menuLabels() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < menu.length(); ++i) out.push_back(menu[i]["lb"].toString());
        return out;
    }
    static std::vector<int32_t> extValues(const Equip& p) {
        std::vector<int32_t> out;
        for (const auto& [k, v] : p.extAttr) out.push_back(v.v());
        return out;
    }
    void stock(int n) {
        for (const ItemObject* m : {CItem::ITEM_STONE1, CItem::ITEM_MAT_SOUL_GROUND1, CItem::ITEM_STONE2,
                                    CItem::ITEM_MAT_SOUL_GROUND2, CItem::ITEM_WOOD1})
            Material::addMaterial(m, n, false);
    }

    std::unique_ptr<GameDb> db;
    rt::Value menu, menuData, preview;
    EquipForgeHeard heard;
};

TEST_F(EquipForgeTest, TheMenuOffersTheGroupsThePieceMayJoin) {
    struct Case {
        int32_t glvl, sub;
        std::vector<std::string> labels;
        std::vector<int32_t> codes;
    };
    // A plain piece: the series whose grade it reaches (苍绿 5, 新手 2, 深红
    // 7, 玄黄 11, 尼斯 and 凯瑟琳 13); a suit piece: the next grade and "重铸".
    for (const Case& c : {Case{5, 0, {"苍绿1系", "新手1系"}, {10101, 10501}},
                          Case{13, 0, {"苍绿1系", "深红1系", "玄黄1系", "新手1系", "尼斯1系", "凯瑟琳1系"},
                               {10101, 10301, 10401, 10501, 10601, 10701}},
                          Case{1, 102, {"苍绿2系", "重铸"}, {10102, 10101}},
                          Case{2, 502, {"新手3系", "重铸"}, {10503, 10502}},
                          Case{3, 503, {"重铸"}, {10503}}}) {
        SCOPED_TRACE(c.glvl * 1000 + c.sub);
        menu = rt::Value();
        auto p = piece(CEquip::PART_HEAD, c.glvl, c.sub);
        EquipForge::getInst().tryShowForge(p);
        EXPECT_EQ(menuLabels(), c.labels);
        for (size_t i = 0; i < c.codes.size() && i < menu.length(); ++i) EXPECT_EQ(menu[i]["dy"].toInt32(), c.codes[i]);
        EXPECT_EQ(menuData.native<Equip>(), p);
    }
    // Nothing to offer: the toast; a rune suit (no forge group): nothing at all.
    menu = rt::Value();
    EquipForge::getInst().tryShowForge(piece(CEquip::PART_HEAD, 1));
    EXPECT_TRUE(menu.isUndefined());
    EXPECT_EQ(toasts().back(), "装备阶数太低，没什么可以合成的");
    const size_t before = toasts().size();
    EquipForge::getInst().tryShowForge(piece(CEquip::PART_RING, 3, 10012));
    EXPECT_TRUE(menu.isUndefined());
    EXPECT_EQ(toasts().size(), before);
    // A menu entry opens the preview of its group.
    auto p = piece(CEquip::PART_HEAD, 5);
    EquipForge::getInst().tryShowForge(p);
    ASSERT_EQ(menu.length(), 2u);
    menu[0]["cb"].call({menuData, menu[0]["dy"]});
    ASSERT_TRUE(preview.isArray());
    EXPECT_EQ(preview[9].toInt32(), 10101);
}

TEST_F(EquipForgeTest, ThePreviewCarriesItsTenEntries) {
    auto head = piece(CEquip::PART_HEAD, 6);
    EquipForge::getInst().popForgeView(head, 10101);
    ASSERT_EQ(preview.length(), 10u);
    EXPECT_EQ(preview[0].native<Equip>(), head);
    EXPECT_EQ(preview[1].toString(), "苍绿1系帽子");
    EXPECT_EQ(preview[2].toInt32(), 4) << "the series' head: defence";
    EXPECT_EQ(preview[3].toInt32(), 1) << "and life";
    EXPECT_EQ(preview[4].toInt32(), CItem::ITEM_STONE1->v());
    EXPECT_EQ(preview[5].toInt32(), CItem::ITEM_MAT_SOUL_GROUND1->v());
    EXPECT_EQ(preview[6].toInt32(), 1);
    EXPECT_EQ(preview[7].toInt32(), 1);
    EXPECT_EQ(preview[8]["v"].toInt32(), 20);
    EXPECT_EQ(preview[9].toInt32(), 10101);
    // 新手: the main attributes stay (no ids) and one material.
    EquipForge::getInst().popForgeView(head, 10501);
    EXPECT_EQ(preview[1].toString(), "新手1系帽子");
    EXPECT_TRUE(preview[2].isNull());
    EXPECT_EQ(preview[4].toInt32(), CItem::ITEM_WOOD1->v());
    EXPECT_TRUE(preview[5].isNull());
    // A series without a row opens nothing.
    preview = rt::Value();
    EquipForge::getInst().popForgeView(head, 10801);
    EXPECT_TRUE(preview.isUndefined());
}

TEST_F(EquipForgeTest, RefusalsSpendNothing) {
    stock(1);
    auto low = piece(CEquip::PART_HEAD, 4, 0, 2, {10, 10});
    struct Case {
        std::shared_ptr<Equip> p;
        int32_t g, u;
        std::string toast;  // empty: silent
    };
    auto suit = piece(CEquip::PART_HEAD, 1, 102, 2, {10, 10});
    for (const Case& c : {Case{low, 8, 1, "Err. no suit"}, Case{low, 0, 1, "Err. no suit"},
                          Case{low, 1, 1, "装备阶数不足"},
                          // No path from 10101 to 10301, nor from a plain piece to grade 2.
                          Case{suit, 3, 1, ""}, Case{piece(CEquip::PART_HEAD, 9), 1, 2, ""}}) {
        const size_t before = toasts().size();
        EquipForge::getInst().forgeSuit(c.p, c.g, c.u);
        if (c.toast.empty())
            EXPECT_EQ(toasts().size(), before);
        else
            EXPECT_EQ(toasts().back(), c.toast);
        EXPECT_EQ(Material::getItemNum(CItem::ITEM_STONE1), 1);
        EXPECT_EQ(Material::getItemNum(CItem::ITEM_MAT_SOUL_GROUND1), 1);
    }
    EXPECT_EQ(low->sub_type(), 0);
    EXPECT_EQ(suit->sub_type(), 102);
    EXPECT_TRUE(heard.results.empty());
    // A missing second material: its toast, the first one kept.
    Material::removeMaterial(CItem::ITEM_MAT_SOUL_GROUND1, 1);
    auto ok = piece(CEquip::PART_HEAD, 6, 0, 2, {10, 10});
    EquipForge::getInst().forgeSuit(ok, 1, 1);
    EXPECT_EQ(toasts().back(), "需要" + CItem::getName(CItem::ITEM_MAT_SOUL_GROUND1) + " x1");
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_STONE1), 1);
    EXPECT_EQ(ok->sub_type(), 0);
}

TEST_F(EquipForgeTest, AForgeIntoASeriesDrawsTheSuitAndRaisesTheQuality) {
    stock(1);
    // Grade 6, quality 3, three extra attributes, strengthened to 5.
    auto p = piece(CEquip::PART_HEAD, 6, 0, 3, {100, 50, 10});
    // The suit draw 600 (大地庇护 102), the quality roll 770 x 0.95 = 731 (2),
    // the two base attributes' draws.
    rt::scriptRandom({0.6, 0.95, 0.0, 0.0});
    EquipForge::getInst().forgeSuit(p, 1, 1);
    EXPECT_EQ(p->sub_type(), 102);
    EXPECT_EQ(p->color(), 2) << "the quality starts again from 0 in a new series";
    EXPECT_EQ(extValues(*p), (std::vector<int32_t>{120, 60, 10})) << "the first two raised by 20 %";
    EXPECT_EQ(p->glvl(), 1) << "the forge grade";
    EXPECT_EQ(p->lvl(), 0) << "grade 1 resets the strengthening";
    EXPECT_EQ(p->egrowth.v(), 14) << "6 x 3 / 2 + the series' 5";
    ASSERT_EQ(p->baseAttr.size(), 2u);
    EXPECT_EQ(p->baseAttr[0].first, "def");
    EXPECT_EQ(p->baseAttr[1].first, "hp");
    EXPECT_EQ(p->nickname, "庇护石盔");
    EXPECT_EQ(toasts().back(), "成功合成装备:" + p->nickname + "\n附加属性第0~2条属性提高20%");
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_STONE1), 0);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_MAT_SOUL_GROUND1), 0);
    EXPECT_EQ(heard.results, (std::vector<bool>{true}));
    EXPECT_EQ(p->findOriginGlvl(), 6);
    // The forged piece is saved.
    const int32_t id = p->id();
    db = reopen();
    std::shared_ptr<Equip> back;
    for (const auto& e : Bag::data.ref())
        if (e->id() == id) back = e;
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sub_type(), 102);
    EXPECT_EQ(back->glvl(), 1);
    EXPECT_EQ(extValues(*back), (std::vector<int32_t>{120, 60, 10}));
}

TEST_F(EquipForgeTest, TheQualityStopsAtTheNumberOfExtraAttributes) {
    stock(1);
    auto p = piece(CEquip::PART_HAND, 6, 0, 5, {100, 50});
    // A quality roll of 769 (3) on a piece with two extra attributes.
    rt::scriptRandom({0.0, 0.999, 0.0, 0.0});
    EquipForge::getInst().forgeSuit(p, 1, 1);
    EXPECT_EQ(p->sub_type(), 1) << "a roll at or below the first threshold gives the first suit";
    EXPECT_EQ(p->color(), 2);
    EXPECT_EQ(extValues(*p), (std::vector<int32_t>{120, 60}));
}

TEST_F(EquipForgeTest, AReforgeNeverLowersTheQualityAndRaisesOnlyTheNewRows) {
    stock(2);
    // A 新手 suit piece of grade 1 (group 10501, one suit, one material).
    auto p = piece(CEquip::PART_CLOTH, 1, 501, 2, {100, 100, 100, 100});
    const auto base = p->baseAttr;
    // A quality draw of 1 (roll 270): nothing lower, nothing raised.
    rt::scriptRandom({0.5, 0.3});
    EquipForge::getInst().forgeSuit(p, 5, 1);
    EXPECT_EQ(p->sub_type(), 501);
    EXPECT_EQ(p->color(), 2);
    EXPECT_EQ(extValues(*p), (std::vector<int32_t>{100, 100, 100, 100}));
    EXPECT_EQ(toasts().back(), "成功合成装备:" + p->nickname + "\n附加属性第2~2条属性提高20%");
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_WOOD1), 1);
    // A draw of 3 (roll 899, 新手's bound): the third row only.
    rt::scriptRandom({0.5, 0.999});
    EquipForge::getInst().forgeSuit(p, 5, 1);
    EXPECT_EQ(p->color(), 3);
    EXPECT_EQ(extValues(*p), (std::vector<int32_t>{100, 100, 120, 100}));
    EXPECT_EQ(toasts().back(), "成功合成装备:" + p->nickname + "\n附加属性第2~3条属性提高20%");
    EXPECT_EQ(p->glvl(), 1);
    EXPECT_EQ(p->lvl(), 5) << "a re-forge keeps the strengthening";
    EXPECT_EQ(p->baseAttr[0].second.v(), base[0].second.v());
    EXPECT_EQ(heard.results, (std::vector<bool>{true, true}));
}

TEST_F(EquipForgeTest, GradeTwoKeepsTheBaseAttributes) {
    stock(1);
    auto p = piece(CEquip::PART_HEAD, 1, 1, 1, {100});
    rt::scriptRandom({0.0, 0.0});
    EquipForge::getInst().forgeSuit(p, 1, 2);
    EXPECT_EQ(p->sub_type(), 111);
    EXPECT_EQ(p->glvl(), 2);
    EXPECT_EQ(p->lvl(), 5);
    EXPECT_EQ(p->baseAttr[0].first, "hp");
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_STONE2), 0);
}

TEST_F(EquipForgeTest, TheQualityDrawStaysBelowItsBound) {
    // Luck 0, grade 1, a penalty of 20 (新手): rolls below 900, quality 3 at most.
    rt::scriptRandom({0.999999});
    EXPECT_EQ(EquipForge::getInst().getForgeColor(5, 1), 3);
    rt::scriptRandom({0.0});
    EXPECT_EQ(EquipForge::getInst().getForgeColor(5, 1), 0);
    // 苍绿's penalty of 150 at grade 2: 620 at most, quality 1.
    rt::scriptRandom({0.999999});
    EXPECT_EQ(EquipForge::getInst().getForgeColor(1, 2), 1);
    EXPECT_EQ(EquipForge::getInst().getForgeMaterial(1, 2, 2), CItem::ITEM_MAT_SOUL_GROUND2);
    EXPECT_EQ(EquipForge::getInst().getForgeMaterial(5, 1, 2), nullptr);
    EXPECT_EQ(EquipForge::getInst().getForgeMaterial(2, 1, 1), nullptr);
}

}  // namespace
