// The game's built-in server settings as each user of a computer gets them
// (every local port moved up by twice the user id modulo 4096; ports that
// settings.conf names kept as written), and the launcher's word on this
// run's local server, which stands above settings.conf.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "mod/core/GameSettings.h"
#include "TempDir.h"

using namespace tw;

namespace {

// The built-in ports reckoned for another user for the test's length.
struct AsUser {
    explicit AsUser(unsigned uid) { GameSettings::setPortUser(uid); }
    ~AsUser() {
        GameSettings::setPortUser(std::nullopt);
        GameSettings::reset();
    }
};

struct GameSettingsTest : ::testing::Test {
    peers::TempDir dir;
    void SetUp() override { GameSettings::reset(); }
    void TearDown() override { GameSettings::reset(); }
    void settingsFile(const std::string& text) {
        std::ofstream(dir.file("settings.conf")) << text;
        ASSERT_TRUE(GameSettings::loadFile(dir.file("settings.conf")));
    }
};

// The numbers written out (built in: game server 36542, web API 36543).
TEST_F(GameSettingsTest, EachUsersBuiltInPortsAreTheirOwnAndTheFilesPortsStayAsWritten) {
    struct Row {
        unsigned uid;
        const char* webApi;
        const char* gamePort;
        const char* giftPage;
    };
    const Row rows[] = {
        {0, "http://127.0.0.1:36543", "36542", "http://127.0.0.1:36543/gift"},
        {1, "http://127.0.0.1:36545", "36544", "http://127.0.0.1:36545/gift"},
        {1000, "http://127.0.0.1:38543", "38542", "http://127.0.0.1:38543/gift"},
        {4095, "http://127.0.0.1:44733", "44732", "http://127.0.0.1:44733/gift"},
        {4096, "http://127.0.0.1:36543", "36542", "http://127.0.0.1:36543/gift"},
        {5096, "http://127.0.0.1:38543", "38542", "http://127.0.0.1:38543/gift"},
        {65534, "http://127.0.0.1:44731", "44730", "http://127.0.0.1:44731/gift"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("uid " + std::to_string(r.uid));
        AsUser as(r.uid);
        GameSettings::reset();
        EXPECT_EQ(GameSettings::get("web_api_host"), r.webApi);
        EXPECT_EQ(GameSettings::get("game_server_host"), "127.0.0.1");
        EXPECT_EQ(GameSettings::get("game_server_port"), r.gamePort);
        EXPECT_EQ(GameSettings::get("gift_code_url"), r.giftPage);
        // Ports a player chose are theirs, whoever the player is.
        settingsFile("web_api_host = http://127.0.0.1:40001\r\ngame_server_port=40000\n");
        EXPECT_EQ(GameSettings::get("web_api_host"), "http://127.0.0.1:40001");
        EXPECT_EQ(GameSettings::get("game_server_port"), "40000");
        EXPECT_EQ(GameSettings::get("gift_code_url"), r.giftPage);
    }
}

// Set before the settings are read, a test's user moves what is still
// built in and leaves what was set.
TEST_F(GameSettingsTest, AnotherUserMovesOnlyWhatIsStillBuiltIn) {
    GameSettings::set("forum_url", "http://example.org/forum");
    AsUser as(1000);
    EXPECT_EQ(GameSettings::get("web_api_host"), "http://127.0.0.1:38543");
    EXPECT_EQ(GameSettings::get("game_server_port"), "38542");
    EXPECT_EQ(GameSettings::get("forum_url"), "http://example.org/forum");
    EXPECT_EQ(GameSettings::userPortShift(), 2000);
}

// "web=PORT game=PORT" (the ports this user's server took for this run),
// "none", or anything else (told in one line and taken as none), over the
// file's settings and the built-in ones.
TEST_F(GameSettingsTest, TheLaunchersServerStandsAboveTheFileAndTakesThePagesOfItsAddressAlong) {
    struct Row {
        const char* file;  // settings.conf
        const char* word;  // the variable's value
        const char* webApi;
        const char* gamePort;
        const char* giftPage;
        const char* forum;
        bool told;
    };
    const char* kBuiltIn = "";
    const char* kOwnPorts = "web_api_host=http://127.0.0.1:40001\ngame_server_port=40000\n";
    const char* kElsewhere =
        "web_api_host=http://game.example.org:80\ngame_server_host=game.example.org\n"
        "forum_url=http://forum.example.org/f\n";
    const char* kLocalhost = "web_api_host=http://localhost:40001\ngift_code_url=http://localhost:40001/gift?x=1\n";
    const Row rows[] = {
        {kBuiltIn, "web=45001 game=45000", "http://127.0.0.1:45001", "45000", "http://127.0.0.1:45001/gift",
         "http://127.0.0.1:45001/forum", false},
        {kOwnPorts, "web=45001 game=45000", "http://127.0.0.1:45001", "45000", "http://127.0.0.1:45001/gift",
         "http://127.0.0.1:45001/forum", false},
        {kElsewhere, "web=45001 game=45000", "http://127.0.0.1:45001", "45000", "http://127.0.0.1:45001/gift",
         "http://forum.example.org/f", false},
        {kLocalhost, "web=45001 game=45000", "http://127.0.0.1:45001", "45000", "http://127.0.0.1:45001/gift?x=1",
         "http://127.0.0.1:45001/forum", false},
        {kOwnPorts, "none", "http://127.0.0.1:0", "0", "http://127.0.0.1:0/gift", "http://127.0.0.1:0/forum", false},
        {kBuiltIn, "web=45001", "http://127.0.0.1:0", "0", "http://127.0.0.1:0/gift", "http://127.0.0.1:0/forum", true},
        {kBuiltIn, "web=45001 game=65536", "http://127.0.0.1:0", "0", "http://127.0.0.1:0/gift",
         "http://127.0.0.1:0/forum", true},
        {kBuiltIn, "web=045001 game=45000", "http://127.0.0.1:0", "0", "http://127.0.0.1:0/gift",
         "http://127.0.0.1:0/forum", true},
        {kBuiltIn, "", "http://127.0.0.1:0", "0", "http://127.0.0.1:0/gift", "http://127.0.0.1:0/forum", true},
    };
    AsUser as(1000);
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.file) + " | " + r.word);
        GameSettings::reset();
        settingsFile(r.file);
        EXPECT_FALSE(GameSettings::localServerNamed());
        const std::string line = GameSettings::applyLocalServer(r.word);
        EXPECT_EQ(GameSettings::get("web_api_host"), r.webApi);
        EXPECT_EQ(GameSettings::get("game_server_host"), "127.0.0.1");
        EXPECT_EQ(GameSettings::get("game_server_port"), r.gamePort);
        EXPECT_EQ(GameSettings::get("gift_code_url"), r.giftPage);
        EXPECT_EQ(GameSettings::get("forum_url"), r.forum);
        EXPECT_TRUE(GameSettings::localServerNamed());
        if (r.told) {
            EXPECT_EQ(line, std::string("TARNWICK_LOCAL_SERVER=") + r.word +
                                " is neither \"web=PORT game=PORT\" nor \"none\"; the game plays without a local "
                                "server");
        } else {
            EXPECT_EQ(line, "");
        }
    }
    // Without the variable nothing changes.
    GameSettings::reset();
    EXPECT_EQ(GameSettings::applyLocalServer(nullptr), "");
    EXPECT_EQ(GameSettings::get("web_api_host"), "http://127.0.0.1:38543");
    EXPECT_FALSE(GameSettings::localServerNamed());
}

}  // namespace
