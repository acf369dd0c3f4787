// The attribute effect centre: every effect kind applied and removed leaves
// the game as it was; the rules' cases; the effect texts; extra attributes.
#include <gtest/gtest.h>

#include <sstream>

#include "CharShell.h"
#include "iterface/IValue.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CProTalent.h"
#include "mod/conf/CSkill.h"
#include "mod/player/EquipTotem.h"
#include "mod/skill/CSkillCommon.h"
#include "utl/ValueHelpConst.h"

using namespace tw;

namespace {

// Stands in for the worn totem and tallies how often it is switched on and off. The round-trip
// test needs only that the two tallies agree, so a removal that skipped the switch-off would show
// as on being larger than off.
struct CountingTotem : EquipTotem {
    int on = 0, off = 0;
    // The conditional yields the member itself, so the single increment lands on either on or off.
    void ActiveFromOut(bool flag) override { ++(flag ? on : off); }
};

// Builds a player with three pets and keeps handles to them, so a test can compare their figures
// before and after an effect. snapshot() turns the state into one string; two equal strings then
// mean that nothing recorded in it moved.
class AttrCenterTest : public shell2::CharShellTest {
protected:
    void SetUp() override {
        CharShellTest::SetUp();
        player = makePlayer();
        // The places are filled out of order, so the index in pets is not the place: pets[1]
        // stands in place 3 and was made with 13, pets[2] stands in place 2 and was made with 12.
        for (int place : {1, 3, 2}) {
            auto pet = makePet(10 + place);
            pets.push_back(pet);
            player->changePetState(pet, place);
        }
        // Held by the fixture as well as by Global, so the tallies can still be read through the
        // CountingTotem type.
        totem = std::make_shared<CountingTotem>();
        Global::equip_totem = totem;
        ExtAttrs::inst = std::make_shared<ExtAttrs>();
        // Needs the new ExtAttrs of the line before. The luck set here is what gives sub-type 523
        // its extra 5 in zone 3 later on.
        ExtAttrs::inst->equip_totem_pet_add->lucky(300);  // 5 tenths of a percent
    }

    // The commas keep neighbouring figures apart: without them 1 and 23 would read the same as 12
    // and 3. Luck is read through BaseAttr explicitly, which bypasses an override in a role class
    // and records the base figure.
    static void stats(std::ostringstream& o, BaseAttr& a) {
        o << a.hp() << ',' << a.mp() << ',' << a.atk() << ',' << a.def() << ',' << a.dex() << ','
          << a.BaseAttr::lucky() << ',' << a.crit_size() << ',' << a.crit_rate() << ',' << a.crit_def() << ','
          << a.hpr() << ',' << a.mpr() << ';';
    }
    // Entries at 0 are left out on purpose. Taking a skill-level effect off leaves its key in the
    // map with value 0, so printing it would make a correct round trip look like a change. The map
    // is ordered by id, which keeps the text stable.
    static void levels(std::ostringstream& o, const std::map<int32_t, ValueHelp>& m) {
        for (const auto& [id, h] : m)
            if (h.v() != 0) o << id << '=' << h.v() << ' ';
        o << ';';
    }
    // Records a role's own figures, its percentage set, combat and extra skill levels. The dynamic
    // skills enter by number only, not by id.
    void role(std::ostringstream& o, BaseUserRole& r) {
        stats(o, r);
        stats(o, *r.attr_rate());
        o << r.combat() << ';';
        levels(o, r._skill_ext_lvl);
        o << r.dynamic_skill_list().size() << '\n';
    }
    // Everything an effect may touch, as text.
    std::string snapshot() {
        std::ostringstream o;
        role(o, *player);
        for (auto& p : pets) role(o, *p);
        o << player->skill_common->ex_pet_exp.v() << ',' << player->skill_common->ex_pet_exp2.v() << '\n';
        AttrCenter& c = *AttrCenter::getInst();
        // The shared sets are listed by pointer so that one loop can print them all. Their order
        // is fixed, because two snapshots are compared character by character.
        for (BaseAttr* a : {&c.all_attr_percent(), &c.all_attr(), &c.fpet_all_attr(), &c.pet_equip_all_attr(),
                            &c.land05_attr(), &c.land03x_attr(), &c.land_poi_attr(), BossAdditionAttr::getInst().get()})
            stats(o, *a);
        levels(o, c.all_skill_ext_lvl());
        o << '\n';
        using E = ExtGlobal;
        // A new effect that writes another ExtGlobal value has to be added here, or the round-trip
        // test can't notice what it leaves behind. The ticket list counts by its size.
        o << E::ex_mst_exp() << ',' << E::ex_mst_gold() << ',' << E::ex_white_rate() << ',' << E::map_mid_hp() << ','
          << E::ex_mst_atk() << ',' << E::ex_mst_lvl_1() << ',' << E::map_mid_mp() << ',' << E::ex_soul_scale() << ','
          << E::annoy_pvp << ',' << E::freshman_task_add.v() << ',' << E::freshman_exp3.v() << ','
          << E::auto_eat_low_egg.v() << ',' << E::ex_drop_win_egg_map.v() << ',' << E::auto_rename_same_eqp << ','
          << E::ADV_TICKET_FREE.size() << ',' << E::tower_auto_luck << ',' << E::tour_mst_def.v() << ','
          << E::tour_mst_hp.v() << ',' << E::tour_ex_ball1.v() << ',' << E::tour_ex_ball2.v() << ','
          << E::tour_ex_ball3.v() << ',' << E::tour_ex_ball4.v() << ',' << E::eqp_totem_add.v() << ','
          << E::eqp_totem_min.v() << ',' << E::tower_eqp_attr_type.v() << ',' << E::tower_eqp_attr_type_add.v() << ','
          << E::tower_gold_reduce.v() << ',' << E::ex_mst_hp() << '\n';
        SolidGlobal& s = *Global::solid_global;
        o << s.tower_neck_lvl() << ',' << s.eqp_skill_down() << ',' << s.tower_saodanglvl_add() << ','
          << s.tower_reset_time_plus.v() << '\n';
        // Covers zones 0 to ZONES - 1, since one effect may reach several zones: 506 shows up in
        // zones 3 and 4 in the handler cases.
        for (int z = 0; z < DropItemsPlug::ZONES; ++z)
            o << DropItemsPlug::getInst()->doubleRate(z) << '/' << DropItemsPlug::getInst()->tripleRate(z) << ' ';
        o << ExtAttrs::inst->_eqp_tot_x3_luck_drop_flag.v() << ',' << ExtAttrs::inst->_eqp_tot_x4_luck_drop_flag.v();
        // Watches incident 1001 alone, the id that everyKind() passes with sub-type 101. Another
        // id there would go unseen by the snapshot.
        o << ',' << (MapIncident::inst()->state(1001) > 0 ? "on" : "off");
        return o.str();
    }

    struct Eft {
        int32_t type, type2, value;
    };
    // Every kind of effect the centre knows (and a few it does not).
    std::vector<Eft> everyKind() const {
        // Types 13 and 17 have no handler, so for them applying and removing must both change
        // nothing.
        std::vector<Eft> list = {{1, 3, 100},  {1, 6, 7},    {1, 99, 5},   {4, 1001, 2},  {6, 604, 10}, {7, 3, 20},
                                 {8, 1, 10},   {8, 3, 5},    {9, 4, 10},   {14, 4, 50},   {14, 6, 9},   {15, 1, 1},
                                 {18, 5, 2},   {19, 501, 5}, {19, 502, 1}, {19, 503, 2},  {19, 505, 1}, {31, 1, 30},
                                 {33, 3, 1000}, {34, 1, 500}, {101, 2001, 5}, {13, 1, 1},  {17, 1, 1}};
        for (int32_t sub : {21,  22,  24,  25,  26,  27,  28,  31,  32,  33,  34,  35,  36,  37,  38,   101,  201,
                            504, 506, 507, 508, 509, 511, 512, 513, 514, 515, 516, 517, 518, 519, 520,  521,  522,
                            523, 524, 525, 530, 531, 532, 533, 534, 535, 1001, 1004, 1005})
            list.push_back({5, sub, sub == 101 ? 1001 : 12});
        // The class state is asked for only after init(). The skill kind joins the list when class
        // 2 has been built, so the length of the list is not fixed.
        VSkillData::init();
        if (VSkillData::classState(2) == VSkillData::ClassState::Built) list.push_back({3, 2, 3});
        return list;
    }

    std::shared_ptr<Player> player;
    std::vector<std::shared_ptr<Pet>> pets;
    std::shared_ptr<CountingTotem> totem;
};

// Checks the kinds first singly, then together, because kinds that write the same value can only
// disturb each other when they overlap.
TEST_F(AttrCenterTest, EveryKindAppliedAndRemovedLeavesEverythingAsItWas) {
    AttrCenter& c = *AttrCenter::getInst();
    for (const Eft& e : everyKind()) {
        // Taken anew for each kind, so a kind that leaves something behind fails under its own
        // type and does not drag the following ones down with it.
        std::string before = snapshot();
        c.addAttr(player.get(), e.type, e.type2, e.value, true);
        c.addAttr(player.get(), e.type, e.type2, e.value, false);
        EXPECT_EQ(snapshot(), before) << "type " << e.type << " sub-type " << e.type2;
    }
    // All at once, then removed in the same order and in reverse order.
    std::string before = snapshot();
    auto list = everyKind();
    for (const Eft& e : list) c.addAttr(player.get(), e.type, e.type2, e.value, true);
    // Guards the comparisons around it: if applying did nothing at all, the before and after texts
    // would match trivially.
    EXPECT_NE(snapshot(), before);
    // First in, first out is the harder order for kinds that set a value. Sub-type 31 ends while
    // 32, applied after it, still runs.
    for (const Eft& e : list) c.addAttr(player.get(), e.type, e.type2, e.value, false);
    EXPECT_EQ(snapshot(), before);
    for (const Eft& e : list) c.addAttr(player.get(), e.type, e.type2, e.value, true);
    // Last in, first out, where each effect ends before the ones it was laid over.
    for (auto it = list.rbegin(); it != list.rend(); ++it) c.addAttr(player.get(), it->type, it->type2, it->value, false);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(totem->on, totem->off);
}

// These kinds replace a value where others add to it, so a removal can't simply subtract. It has
// to find out which of the remaining sources counts now.
TEST_F(AttrCenterTest, SettingKindsPutBackWhatTheyReplaced) {
    AttrCenter& c = *AttrCenter::getInst();
    // Two soul potions overlapping: the later counts while both run.
    c.addAttr(player.get(), 5, 31, 1);
    EXPECT_EQ(ExtGlobal::ex_soul_scale(), 45);
    c.addAttr(player.get(), 5, 32, 1);
    EXPECT_EQ(ExtGlobal::ex_soul_scale(), 15);
    // Ending the earlier potion must not disturb the later one. Had 31 simply put back the value
    // it found, the scale would be 30 here while 32 still calls for 15.
    c.addAttr(player.get(), 5, 31, 1, false);
    EXPECT_EQ(ExtGlobal::ex_soul_scale(), 15);
    c.addAttr(player.get(), 5, 32, 1, false);
    EXPECT_EQ(ExtGlobal::ex_soul_scale(), 30);
    // A removal of an effect that was never applied changes nothing (it
    // used to store the negated value).
    c.addAttr(player.get(), 5, 36, 3);
    // A removal has to match the value as well as the sub-type: 3 was applied, so taking off 4
    // leaves 3 standing.
    c.addAttr(player.get(), 5, 36, 4, false);
    EXPECT_EQ(ExtGlobal::auto_eat_low_egg.v(), 3);
    c.addAttr(player.get(), 5, 36, 3, false);
    EXPECT_EQ(ExtGlobal::auto_eat_low_egg.v(), 0);
    // Permanent values: stored, capped, and back when their source ends.
    c.addAttr(player.get(), 19, 501, 15);
    EXPECT_EQ(Global::solid_global->tower_neck_lvl(), 22);
    // The later source wins even though its result is lower: 22 gives way to 10. When it ends, the
    // 15 applied first is still in force and 22 returns.
    c.addAttr(player.get(), 19, 501, 5);
    EXPECT_EQ(Global::solid_global->tower_neck_lvl(), 10);
    c.addAttr(player.get(), 19, 501, 5, false);
    EXPECT_EQ(Global::solid_global->tower_neck_lvl(), 22);
    // A value of 30 is asked for, 10 is stored.
    c.addAttr(player.get(), 5, 519, 30);
    EXPECT_EQ(ExtGlobal::tower_gold_reduce.v(), 10);
    c.addAttr(player.get(), 5, 517, 4);
    EXPECT_EQ(ExtGlobal::tower_eqp_attr_type.v(), 6);
    EXPECT_EQ(ExtGlobal::tower_eqp_attr_type_add.v(), 4);
    // 517 and 518 write the same type field, which goes from 6 to 2 and back to 6. The addition of
    // 4 that came with 517 must be there again too.
    c.addAttr(player.get(), 5, 518, 2);
    EXPECT_EQ(ExtGlobal::tower_eqp_attr_type.v(), 2);
    c.addAttr(player.get(), 5, 518, 2, false);
    EXPECT_EQ(ExtGlobal::tower_eqp_attr_type.v(), 6);
    EXPECT_EQ(ExtGlobal::tower_eqp_attr_type_add.v(), 4);
}

// The steps share one player and one centre, and many effects are left on. Later figures therefore
// build on earlier steps, and moving a step can change what the next ones expect.
TEST_F(AttrCenterTest, CasesOfTheHandlers) {
    AttrCenter& c = *AttrCenter::getInst();
    int32_t atk = player->atk();
    // Combat is worked out before each change, so that the dirty mark read afterwards speaks for
    // that change.
    player->calculateCombat();
    c.addAttr(player.get(), 1, 3, 100);
    EXPECT_EQ(player->atk(), atk + 100);
    EXPECT_TRUE(player->dirty());
    player->calculateCombat();
    c.addAttr(player.get(), 1, 3, 100, false);
    EXPECT_EQ(player->atk(), atk);
    EXPECT_TRUE(player->dirty());
    // Type 14: the player (now marked dirty), each fighting pet and both sets.
    player->calculateCombat();
    int32_t combat = player->combat();
    std::vector<int32_t> defs;
    for (auto& p : pets) defs.push_back(p->def());
    c.addAttr(player.get(), 14, 4, 50);
    EXPECT_TRUE(player->dirty());
    // No calculateCombat() comes between, so combat() itself has to deliver the new figure.
    EXPECT_GT(player->combat(), combat);
    for (size_t i = 0; i < pets.size(); ++i) EXPECT_EQ(pets[i]->def(), defs[i] + 50);
    // An absolute 50 holds only because nothing before this point gave defence to either set.
    EXPECT_EQ(c.all_attr().def(), 50);
    EXPECT_EQ(c.fpet_all_attr().def(), 50);
    // Type 8 through a pooled scratch record that goes back reset.
    size_t idle = DgObjectPool::idleCount<BaseAttr>();
    c.addAttr(player.get(), 8, 1, 10);
    EXPECT_EQ(player->attr_rate()->hp(), 10);
    for (auto& p : pets) EXPECT_EQ(p->attr_rate()->hp(), 10);
    EXPECT_EQ(c.all_attr_percent().hp(), 10);
    // One more idle record than before shows that the scratch record was handed back and not kept.
    // Drawing one and finding 0 instead of 10 shows that it was cleared on the way.
    EXPECT_EQ(DgObjectPool::idleCount<BaseAttr>(), idle + 1);
    EXPECT_EQ(DgObjectPool::getObject<BaseAttr>()->hp(), 0);
    // Type 18 twice, removed twice: the entry stays at 0.
    c.addAttr(player.get(), 18, 1, 2);
    c.addAttr(player.get(), 18, 1, 2);
    EXPECT_EQ(c.all_skill_ext_lvl().at(1).v(), 4);
    c.addAttr(player.get(), 18, 1, 2, false);
    c.addAttr(player.get(), 18, 1, 2, false);
    EXPECT_EQ(c.all_skill_ext_lvl().at(1).v(), 0);
    // Type 5: the experience cap, the ticket list, incidents and drops.
    ExtGlobal::ex_mst_exp(490);
    c.addAttr(player.get(), 5, 21, 20);
    EXPECT_EQ(ExtGlobal::ex_mst_exp(), 1);
    c.addAttr(player.get(), 5, 504, 1);
    // Applied twice, 611 still stands in the list once, and a single removal empties it.
    c.addAttr(player.get(), 5, 504, 1);
    EXPECT_EQ(ExtGlobal::ADV_TICKET_FREE, std::vector<int32_t>{611});
    c.addAttr(player.get(), 5, 504, 1, false);
    EXPECT_TRUE(ExtGlobal::ADV_TICKET_FREE.empty());
    c.addAttr(player.get(), 5, 101, 1002);
    EXPECT_EQ(MapIncident::inst()->state(1002), 1);
    c.addAttr(player.get(), 5, 101, 1002, false);
    // A locked incident leaves the list.
    EXPECT_EQ(MapIncident::inst()->state(1002), 0);
    // Stays on, which is where the 25 in the zone-3 sum further down comes from.
    c.addAttr(player.get(), 5, 506, 25);
    EXPECT_EQ(DropItemsPlug::getInst()->doubleRate(4), 25);
    c.addAttr(player.get(), 5, 533, 7);
    EXPECT_EQ(DropItemsPlug::getInst()->tripleRate(2), 7);
    // The zone-3 flag brings in the rune set's luck bonus (300 / 60 = 5).
    c.addAttr(player.get(), 5, 523, 10);
    EXPECT_EQ(DropItemsPlug::getInst()->doubleRate(3), 25 + 10 + 5);
    // Luck is added to the stored value, never folding the charm into it.
    player->handsome(5);
    // Read after the charm is set, so the expected values include it. A handler that stored
    // lucky() + 7 would count the charm again and miss luck + 7.
    int32_t luck = player->lucky();
    c.addAttr(player.get(), 1, 6, 7);
    EXPECT_EQ(player->lucky(), luck + 7);
    c.addAttr(player.get(), 1, 6, 7, false);
    EXPECT_EQ(player->lucky(), luck);
    // Types without an entry do nothing.
    std::string before = snapshot();
    c.addAttr(player.get(), 13, 1, 1);
    c.addAttr(player.get(), 17, 1, 1);
    EXPECT_EQ(snapshot(), before);
}

// A holder for the dynamic list form.
struct AttrHolder : rt::NativeObject, IValue {
    explicit AttrHolder(int32_t x) : x(x) {}
    int32_t x;
    // The list form must fetch the amount through IValue, since the element is an object and not a
    // number.
    int32_t v() const override { return x; }
};

TEST_F(AttrCenterTest, ListsSkipMalformedElements) {
    AttrCenter& c = *AttrCenter::getInst();
    int32_t atk = player->atk();
    // Two of the five elements are well formed and give 7 + 2 = 9. The pair, the bare 5 and the
    // four-element entry are passed over; reading just the first three fields of the last would
    // add 1 and make it 10.
    rt::Value list = rt::Value::array({rt::Value::array({1, 3, rt::Value(std::make_shared<AttrHolder>(7))}),
                                       rt::Value::array({1, 3}), rt::Value(5),
                                       rt::Value::array({1, 3, 1, 4}), rt::Value::array({1, 3, 2})});
    c.addAttrArray(player.get(), list);
    EXPECT_EQ(player->atk(), atk + 9);
    // The typed entries hold pointers to this value, so it has to outlive them.
    ValueHelpConst ten(10);
    std::vector<AttrEft> typed = {{1, 3, &ten}, {9, 3, &ten}};
    c.addAttrArray(player.get(), typed);
    c.addAttrArray(player.get(), typed, false);
    // Must undo exactly the 9 from before, with the same malformed elements skipped again.
    c.addAttrArray(player.get(), list, false);
    EXPECT_EQ(player->atk(), atk);
}

TEST_F(AttrCenterTest, Descriptions) {
    AttrCenter& c = *AttrCenter::getInst();
    // Rows are type, sub-type, value and expected text. Drop chances are given in tenths of a
    // percent, so 25 reads 2.5% and 30 reads 3.0%, with the decimal kept. Type 6, sub-type 602
    // counts in halves: 3 reads 1.5%.
    const std::tuple<int32_t, int32_t, int32_t, const char*> texts[] = {
        {1, 3, 100, "攻击 +100"},
        {14, 1, -5, "出战单位 基础属性 -5生命"},
        {8, 4, 10, "出战单位 基础属性 +10%防御"},
        {9, 5, 3, "敏捷 +3%"},
        {7, 1, 20, "挑战BOSS时 全体生命 +20%"},
        {31, 3, 12, "出战宠物 基础属性 +12攻击"},
        {33, 4, 9, "在深海中 全体防御 +9"},
        {34, 5, 2, "在格尔顿秘境 全体敏捷 +2"},
        {5, 506, 25, "野外地图2.5%几率材料掉落加倍"},
        {5, 506, 30, "野外地图3.0%几率材料掉落加倍"},
        {5, 530, 5, "野外地图0.5%几率材料3倍掉落"},
        {5, 34, 10, "主角低于30转时, 无聊任务经验奖励+400%, 30~39转+200%"},
        {5, 34, 5, "主角低于 20转时, 无聊任务经验奖励+400%"},
        {5, 21, 15, "野怪经验提高+15%"},
        {5, 25, 300, "休息时, HP回复值 +300"},
        {5, 36, 3, "地图挂机掉落的幻化石图纸如果品质低于紫色自动转为经验被吞噬"},
        {5, 101, 1001, "Lv.80地图几率出现驯兽指导员"},
        {5, 520, 15, "在大地图\"1.马瑞斯渔岛\"战斗, 1.5%几率材料掉落数量加倍"},
        {5, 523, 20,
         "在大地图\"4.尼斯\"战斗, 2.0%几率材料掉落数量加倍\n(勇者图腾每400幸运额外+1%几率, 最高额外+10%)"},
        {5, 531, 10, "在大地图\"1.马瑞斯渔岛\"战斗, 1.0%几率材料掉落数量+200%"},
        {5, 201, 1, "永久效果:\n5转封印任务毒雾精灵装备需要数量降低(天赋等级*天赋等级)件\n装备精灵技能命中几率提升"},
        {5, 508, 40, "百人道场怪物防御 -40(不会降低为负数)"},
        {19, 505, 1, "百人道场扫荡次可累积, 每4小时可以连续扫2次"},
        {19, 503, 1, "每次扫荡百人塔后层数+1 (默认降低3层, 升级后降低2层)"},
        {19, 501, 15,
         "百人道场掉落项链几率附带“兽环”技能, 其中(大于30阶)为破损兽环 (穿上后该装备加成效果同时对主角和出战宠物有效)"},
        {6, 602, 3, "全体精灵魔法命中率 +1.5%"},
        {6, 613, 4, "全体敌方攻击-4"},
        {6, 701, 50, "宠物护盾被击破时,对攻击者造成护盾最大值50%伤害"},
        {101, 2001, 5, "主角等级上限+5(自动按照平均转生等级计算转生数)"},
        {5, 1, 5, ""},
        {19, 504, 1, ""},
        {15, 1, 1, ""},
    };
    // A missing text becomes a marker that no row expects, so it fails as a visible mismatch.
    for (auto& [t, t2, v, want] : texts) EXPECT_EQ(c.getDes(t, t2, v).value_or("<null>"), want) << t << "/" << t2;
    EXPECT_FALSE(c.getDes(13, 1, 1).has_value());
    // A known type with an unknown sub-type gives no value, just like a type without an entry.
    EXPECT_FALSE(c.getDes(6, 9999, 1).has_value());
    EXPECT_FALSE(c.getDes(101, 1, 1).has_value());
    EXPECT_EQ(c.getName(3, 2, 4).value_or(""), CSkill::getName(2) + "Lv.4");
    // Type 1 has no name of its own, so the name equals the description, while type 3 builds one
    // from the skill name and level.
    EXPECT_EQ(c.getName(1, 3, 100), c.getDes(1, 3, 100));
    EXPECT_EQ(c.getDes(4, 2, 3).value_or(""), CSkill::getName(2) + "等级提高 3级");
    ValueHelpConst seven(7);
    EXPECT_EQ(c.getDes(1, 3, seven), c.getDes(1, 3, 7));
}

// Works on an ExtAttrs of its own, but the rates live in the shared DropItemsPlug, which has to
// start at 0 for these absolute figures.
TEST_F(AttrCenterTest, ExtraAttributesLuckDrop) {
    ExtAttrs x;
    auto* drop = DropItemsPlug::getInst();
    x.equip_totem_pet_add->lucky(599);
    x.flushEqpTotLuckDrop(3, 1);
    EXPECT_EQ(drop->doubleRate(3), 0);  // flag down
    x._eqp_tot_x3_luck_drop_flag.v(1);
    x.flushEqpTotLuckDrop(3, 1);
    // Whole-number division: 599 / 60 gives 9, with the remainder dropped.
    EXPECT_EQ(drop->doubleRate(3), 9);
    // The amount to take off follows from the luck held at this moment, so luck must not change
    // between the +1 and the -1 call.
    x.flushEqpTotLuckDrop(3, -1);
    EXPECT_EQ(drop->doubleRate(3), 0);
    x.equip_totem_pet_add->lucky(1200);
    x.flushEqpTotLuckDrop(3, 1);
    // 1200 / 60 would be 20; the bonus stops at 15.
    EXPECT_EQ(drop->doubleRate(3), 15);
    x.equip_totem_pet_add->lucky(59);
    x.flushEqpTotLuckDrop(1, 1);  // other zones need no flag
    // 59 is one short of the first step, so 59 / 60 adds 0.
    EXPECT_EQ(drop->doubleRate(1), 0);
}

}  // namespace
