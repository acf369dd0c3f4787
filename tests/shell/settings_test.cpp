/*
 * Checks how player options and character slots are kept between runs by DgCache and PlayerSet.
 * The fixture replaces DgCache's storage with in-memory stores held in a map by name, so a test
 * can count flushes, look at raw stored values and imitate a restart while the map lives on. Most
 * tests call DgCache::init(), select a slot with setUid() and then load or change PlayerSet. Bag
 * levels take another path, through GameDb::ext_obj.
 */
#include <gtest/gtest.h>

#include "PlayerRow.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "dragon/core/DgCache.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/Global.h"
#include "mod/role/Player.h"
#include "rt/core/SaveState.h"
#include "rt/platform/Capabilities.h"
#include "utl/DBValueHelp.h"

using namespace tw;

namespace {

// A store that counts its writes and keeps its values for a "restart".
class CountingStore : public DgCacheStore {
public:
    // The returned Value refers to the same object as data_, so a set() on it changes the store.
    // The password test seeds its store this way.
    rt::Value data() override { return data_; }
    // Only counts, because the values already sit in data_. They last as long as the store object,
    // which the fixture's map keeps alive.
    void flush() override { ++writes; }
    void clear() override { data_.asObject()->clear(); }
    size_t size() override { return data_.asObject()->size(); }
    int writes = 0;

private:
    rt::Value data_ = rt::Value::object();
};

struct SettingsTest : ::testing::Test {
    // Keyed by store name: "enavroM" is the shared store, and a slot's store adds its number, as
    // in "enavroM1".
    std::map<std::string, std::shared_ptr<CountingStore>> stores;
    void SetUp() override {
        DgCache::shutdown();
        DgCache::setCredentialDir("");
        // Returns the existing store when a name is opened again, which is how values get past
        // restart(). The lambda captures this, so TearDown has to remove it before the fixture is
        // destroyed.
        DgCache::setOpener([this](const std::string& name) {
            auto& s = stores[name];
            if (!s) s = std::make_shared<CountingStore>();
            return s;
        });
        rt::SaveState::drop();
        PlayerSet::resetAll();
        GameDb::ext_obj = std::make_shared<GameDbSysObj>();
    }
    void TearDown() override {
        DgCache::shutdown();
        DgCache::setOpener(nullptr);
        DgCache::setCredentialDir(std::nullopt);
        PlayerSet::resetAll();
        rt::SaveState::drop();
    }
    // Leaves stores and GameDb::ext_obj alone but puts the options back to their defaults, so an
    // option that still holds its value afterwards must have come from a store. No slot is
    // selected here: the caller has to call setUid() and PlayerSet::init() again.
    void restart() {
        DgCache::onExit();
        DgCache::shutdown();
        PlayerSet::resetAll();
        DgCache::init();
    }
};

}  // namespace

TEST_F(SettingsTest, FreshSlotDefaults) {
    DgCache::init();
    EXPECT_TRUE(DgCache::is_new);
    DgCache::setUid("hero", 1);
    PlayerSet::init();
    EXPECT_TRUE(PlayerSet::POP_GOLD && PlayerSet::AUTO_RENAME_PET4 && PlayerSet::AUTO_RENAME_PET5 &&
                PlayerSet::SHOW_PET_EGG && PlayerSet::SELL_EQP_2 && PlayerSet::SELL_PET_2);
    EXPECT_FALSE(PlayerSet::HIDE_OFFLINE_LOG || PlayerSet::SELL_X4_PET() || PlayerSet::AUTO_NOTSELL_EQP_SKILL ||
                 PlayerSet::AUTO_NOTSELL_EQP_SKILL4 || PlayerSet::EQP_FORGE_ITEM || PlayerSet::AUTO_SORT_PET);
    EXPECT_EQ(PlayerSet::AUTO_SELL_PET + PlayerSet::AUTO_SELL_EQP2 + PlayerSet::OFF_SCALE.v(), 0);
    EXPECT_EQ(PlayerSet::AUTO_HP_IDX, 2);
    EXPECT_DOUBLE_EQ(PlayerSet::AUTO_HP_VALUE, 0.4);
    EXPECT_FALSE(PlayerSet::IOS_VER);
}

TEST_F(SettingsTest, IosSwitchFollowsTheDeviceDescription) {
    DgCache::init();
    DgCache::setUid("hero", 1);
    for (auto [os, ios] : std::vector<std::pair<std::string, bool>>{{"Linux 6.1", false}, {"iPhone OS 17", true}}) {
        rt::Capabilities::overrideOs(os);
        // Cleared on each pass so that the result comes from this init() and not from the previous
        // device.
        PlayerSet::IOS_VER = false;
        PlayerSet::init();
        EXPECT_EQ(PlayerSet::IOS_VER, ios) << os;
    }
    rt::Capabilities::overrideOs("");
}

TEST_F(SettingsTest, OptionsSurviveARestart) {
    DgCache::init();
    DgCache::setUid("hero", 2);
    PlayerSet::init();
    PlayerSet::POP_GOLD = false;
    PlayerSet::AUTO_SELL_EQP2 = 17;
    PlayerSet::AUTO_NOTSELL_EQP_SKILL = true;
    PlayerSet::AUTO_SORT_PET = true;
    // Takes an index, not a fraction: 3 is kept as AUTO_HP_IDX and gives the value 3 * 0.2. The
    // defaults fit the same rule, with index 2 and value 0.4.
    PlayerSet::AUTO_HP_VALUE_(rt::Value(3));
    PlayerSet::OFF_SCALE.v(6);
    Global::player = std::make_shared<Player>(test::playerRow(10, 80));
    PlayerSet::SELL_X4_PET(true);
    PlayerSet::save();

    restart();
    EXPECT_FALSE(DgCache::is_new);
    // The slot already has a name in the store, so this call selects it without renaming it.
    // Renaming goes through changeCacheNickname().
    DgCache::setUid("ignored", 2);
    EXPECT_EQ(DgCache::getUid(2).toString(), "hero");
    PlayerSet::init();
    PlayerSet::checkLvl();
    EXPECT_FALSE(PlayerSet::POP_GOLD) << "a stored false keeps an on-unless-false option off";
    EXPECT_EQ(PlayerSet::AUTO_SELL_EQP2, 17);
    EXPECT_TRUE(PlayerSet::AUTO_NOTSELL_EQP_SKILL);
    // This option and AUTO_SORT_PET are stored under keys that differ from their member names.
    // Changing either key would lose the choice held in existing slots.
    EXPECT_TRUE(DgCache::getData("AUTO_SELL_EQP3").toBoolean()) << "kept under the old key";
    EXPECT_TRUE(DgCache::getData("SORTPET").toBoolean());
    EXPECT_TRUE(PlayerSet::AUTO_SORT_PET);
    EXPECT_EQ(PlayerSet::AUTO_HP_IDX, 3);
    // EXPECT_EQ compares exactly, and in doubles 3 * 0.2 differs from the literal 0.6 in the last
    // bit, so the product is written out.
    EXPECT_EQ(PlayerSet::AUTO_HP_VALUE, 3 * 0.2);
    EXPECT_EQ(PlayerSet::OFF_SCALE.v(), 6);
    EXPECT_TRUE(PlayerSet::SELL_X4_PET());

    // Below 80 rebirths the x4 option is switched off at the next start.
    Global::player = std::make_shared<Player>(test::playerRow(10, 79));
    PlayerSet::checkLvl();
    EXPECT_FALSE(PlayerSet::SELL_X4_PET());
}

TEST_F(SettingsTest, BagLevels) {
    PlayerSet::PET_BAG_LVL(3);
    EXPECT_FALSE(PlayerSet::bag_count_dirty);
    PlayerSet::BAG_LVL(31);
    EXPECT_TRUE(PlayerSet::bag_count_dirty);
    // The value is stored encoded, and decodeInt() is given the same key it was stored under.
    EXPECT_EQ(DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(CDbExt::BAG_LVL), CDbExt::BAG_LVL), 31);
    PlayerSet::BAG_ZLVL(16);
    PlayerSet::PET_BAG_ZLVL(15);
    PlayerSet::resetAll();
    // Reads the levels back from GameDb::ext_obj, which resetAll() does not touch.
    PlayerSet::init();
    EXPECT_EQ(PlayerSet::BAG_LVL(), 31);
    EXPECT_FALSE(PlayerSet::bag_count_dirty) << "loading does not go through the setter";
    PlayerSet::checkLvl();
    // A level that checkLvl() refuses drops to 1, not to the nearest allowed level: 31 and 16 both
    // become 1, while 3 and 15 stay.
    EXPECT_EQ(PlayerSet::BAG_LVL(), 1);
    EXPECT_EQ(PlayerSet::PET_BAG_LVL(), 3);
    EXPECT_EQ(PlayerSet::BAG_ZLVL(), 1);
    EXPECT_EQ(PlayerSet::PET_BAG_ZLVL(), 15);
    // The correction is not written back.
    EXPECT_EQ(DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(CDbExt::BAG_LVL), CDbExt::BAG_LVL), 31);
}

TEST_F(SettingsTest, SlotWritesAreThrottledAndStopWhenNothingChanges) {
    DgCache::init();
    DgCache::setUid("hero", 1);
    // Read after the slot has been opened, because operator[] on a missing name would insert a
    // null pointer.
    auto slot = stores["enavroM1"];
    for (int i = 0; i < 20; ++i) DgCache::setData("k" + std::to_string(i), i);
    EXPECT_EQ(slot->writes, 1);
    // The first of the twenty changes was written at once and the other 19 are waiting. Eight
    // ticks leave them waiting, and the ninth writes them together.
    for (int t = 1; t <= 8; ++t) DgCache::tick();
    EXPECT_EQ(slot->writes, 1);
    DgCache::tick();  // the ninth tick
    EXPECT_EQ(slot->writes, 2);
    // Nothing pending any more: no further writes, however long it runs.
    for (int t = 0; t < 100; ++t) DgCache::tick();
    EXPECT_EQ(slot->writes, 2);
    // A change after a quiet spell is written at once.
    DgCache::setData("late", true);
    EXPECT_EQ(slot->writes, 3);
    // Exit right after a throttled write writes again at once.
    DgCache::onExit();
    EXPECT_EQ(slot->writes, 4);
}

TEST_F(SettingsTest, SlotNamesAndKill) {
    DgCache::init();
    EXPECT_TRUE(DgCache::getUid(3).isNull());
    DgCache::killUid(3);  // no name: nothing happens
    EXPECT_EQ(stores["enavroM"]->writes, 0);
    DgCache::setUid("a", 3);
    DgCache::setData("POP_GOLD", false);
    DgCache::changeCacheNickname("b", 3);
    EXPECT_EQ(DgCache::getUid(3).toString(), "b");
    DgCache::killUid(3);
    EXPECT_TRUE(DgCache::getUid(3).isNull());
    // The slot's store object stays in place and is emptied.
    EXPECT_EQ(stores["enavroM3"]->size(), 0u);
    EXPECT_TRUE(DgCache::getData("POP_GOLD").isNull()) << "no slot object after kill";
}

TEST_F(SettingsTest, PasswordNeverStaysInTheSharedObject) {
    // An older build stored it in the clear.
    stores["enavroM"] = std::make_shared<CountingStore>();
    // Seeded before init(), since the opener hands out an existing entry. init() then takes the
    // password out of the shared object, while cGetData() can still return it.
    stores["enavroM"]->data().set("zqvpass", rt::Value("secret"));
    stores["enavroM"]->data().set("zqvuser", rt::Value("me"));
    DgCache::init();
    EXPECT_FALSE(stores["enavroM"]->data().has("zqvpass"));
    EXPECT_EQ(DgCache::cGetData("zqvpass").toString(), "secret");
    DgCache::cSetData("zqvpass", rt::Value("other"));
    EXPECT_FALSE(stores["enavroM"]->data().has("zqvpass"));
    EXPECT_EQ(DgCache::cGetData("zqvpass").toString(), "other");
    EXPECT_EQ(DgCache::cGetData("zqvuser").toString(), "me");
}
