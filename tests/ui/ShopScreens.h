// The shop and settings screens' fixture: the whole game in-process on a
// new save with the generated asset files, taps through the stage, the
// alerts and toasts, the gallery's drawing of a screen alone, and the fake
// game server (game_peer.py) for the gift codes and the diamond shop.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "GameRun.h"
#include "GamePeer.h"
#include "PeerPump.h"
#include "Process.h"
#include "TempDir.h"
#include "kit_ui/Golden.h"

#include "Config.h"
#include "kit/core/managers/AssetManager.h"
#include "mod/core/GameSettings.h"
#include "rt/display/BitmapData.h"
#include "rt/io/Json.h"
#include "rt/net/Net.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/ViewControl.h"
#include "game/ui/AlertUI.h"

namespace tw::test {

class ShopScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::resPath = TW_RES_DIR "/";
        game->newGame("阿宝");
        ASSERT_TRUE(App::asset->hasClass("png.comp.sgrid8"));
        settle();
    }
    void TearDown() override {
        game.reset();
        Config::resPath.clear();
    }
    // The notices and the guide's opening dialogue of a new save.
    void settle() {
        for (int i = 0; i < 5 && AlertView::panel().shown(); ++i) AlertView::confirm();
        game->readDialogues();
        game->frame();
    }

    template <class V>
    std::shared_ptr<V> open(int id, const rt::Value& param = rt::Value(nullptr)) {
        ViewControl::switchView(id, param);
        game->frame();
        return std::dynamic_pointer_cast<V>(ViewControl::current());
    }
    // A tap on the middle of the object, through the stage.
    void tap(const std::shared_ptr<rt::DisplayObject>& o) {
        press(o);
        release(o);
        game->frame();
    }
    void press(const std::shared_ptr<rt::DisplayObject>& o) {
        const rt::Point at = centre(o);
        game->stage->mouseMove(at.x, at.y);
        game->stage->mouseDown(at.x, at.y);
    }
    void release(const std::shared_ptr<rt::DisplayObject>& o) {
        const rt::Point at = centre(o);
        game->stage->mouseUp(at.x, at.y);
    }
    static rt::Point centre(const std::shared_ptr<rt::DisplayObject>& o) {
        const rt::Rectangle b = o->getBounds(o.get());
        return o->localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
    }

    static std::string alertText() {
        auto a = AlertView::panel().shown();
        return a ? a->txt->text() : std::string();
    }
    static bool toasted(const std::string& text) {
        const auto t = shell2::GameRun::toasts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    static std::string lastToast() {
        const auto t = shell2::GameRun::toasts();
        return t.empty() ? std::string() : t.back();
    }

    // The screen alone over a plain backdrop (the stage's other layers, the
    // toasts and the bottom bar, would tie the picture to unrelated timing).
    static void shotOf(const rt::DisplayObject& view, double x, double y, rt::render::Surface& out) {
        rt::BitmapData shot(640, 960, false, 0xFF9CC7E6);
        shot.draw(view, rt::Matrix(1, 0, 0, 1, x, y));
        for (int py = 0; py < 960; ++py)
            for (int px = 0; px < 640; ++px) out.setPixel32(px, py, shot.getPixel32(px, py));
    }

    // The fake game server with the reply script; the game's settings point
    // at it. False when python3 is missing.
    bool startServer(const std::string& script) {
        if (!peers::haveProgram("python3")) return false;
        if (!server.start({"python3", TW_SOURCE_DIR "/tests/peers/game_peer.py", "--request-key",
                           GameSettings::get("net_request_key"), "--reply-key1", GameSettings::get("net_reply_key1"),
                           "--reply-key2", GameSettings::get("net_reply_key2"), "--app-key",
                           GameSettings::get("app_key"), "--script", script, "--clock-start",
                           std::to_string(peers::GamePeer::kClockStart)}))
            return false;
        const std::string ports = server.readLine();
        const auto space = ports.find(' ');
        if (space == std::string::npos) return false;
        GameSettings::set("web_api_host", "http://127.0.0.1:" + ports.substr(0, space));
        GameSettings::set("game_server_host", "127.0.0.1");
        GameSettings::set("game_server_port", ports.substr(space + 1));
        // Past the request layer's one-second guard after loading.
        game->frames(40);
        return true;
    }
    // Frames until done(); what the game awaits from the server comes
    // between two frames, in real time, with the game's clock still.
    bool runUntil(const std::function<bool()>& done) {
        return peers::pumpFrames(done, [this] { game->frame(); }, 600);
    }
    // The next logged request of the command.
    rt::Value request(int cmd) {
        for (int i = 0; i < 50; ++i) {
            const std::string line = server.readLine();
            if (line.empty()) break;
            rt::Value v = rt::json::parse(line);
            if (v["cmd"].toNumber() == cmd) return v["req"];
        }
        return rt::Value(nullptr);
    }

    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
    peers::Child server;
};

}  // namespace tw::test
