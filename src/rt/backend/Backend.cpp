#include "rt/backend/Backend.h"

#include <cstdio>

#include "rt/backend/InputScript.h"
#include "rt/backend/StartCore.h"
#include "rt/core/Clock.h"
#include "rt/core/Uncaught.h"
#include "rt/net/Net.h"
#include "rt/display/Events.h"
#include "rt/display/Stage.h"
#include "rt/platform/NativeApplication.h"
#include "rt/platform/Services.h"
#include "rt/render/Surface.h"

namespace rt {

std::string numberedScreenshotPath(const std::string& path, int64_t frame) {
    char num[32];
    std::snprintf(num, sizeof num, "-%06lld", static_cast<long long>(frame));
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + num + ".png";
    return path.substr(0, dot) + num + path.substr(dot);
}

void runFrameWork(Stage& stage) {
    pollServices();
    stage.runFrame();
}

void deliverKey(Stage& stage, bool down, uint32_t keyCode, uint32_t charCode, const KeyModifiers& mods) {
    if (down)
        stage.keyDown(keyCode, charCode, mods);
    else
        stage.keyUp(keyCode, charCode, mods);
    auto ke = KeyboardEvent::make(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, keyCode, charCode, mods.ctrl,
                                  mods.alt, mods.shift);
    try {
        NativeApplication::nativeApplication()->dispatchEvent(ke);
    } catch (...) {
        reportUncaughtError(std::current_exception());
    }
}

HeadlessBackend::HeadlessBackend(Stage& stage, std::shared_ptr<ManualClock> clock)
    : stage_(stage), clock_(std::move(clock)) {
    if (clock_) anchorMs_ = lastMs_ = clock_->monotonicMs();
}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::step() {
    // Answers owed by a peer arrive between two frames, at the last frame's
    // time, however long the peer takes.
    if (!net::awaitingPeer()) {
        peerSilent_ = false;
    } else if (!peerSilent_) {
        peerSilent_ = !net::awaitPeers(kNetPatienceMs);
    }
    if (clock_) {
        int64_t now = clock_->monotonicMs();
        // Moved on since the last frame (a suspend): the schedule moves
        // with the clock, so the frames go on from there.
        if (now > lastMs_) {
            anchorMs_ += now - lastMs_;
            lastMs_ = now;
        }
        double fps = stage_.frameRate();
        if (fps != anchorFps_) {
            // A new frame rate counts from the last frame run.
            if (frames_ > 0) {
                anchorFrame_ = frames_ - 1;
                anchorMs_ = lastMs_;
            }
            anchorFps_ = fps;
        }
        // Frame n runs at whole frame intervals after the anchor, in ms.
        auto t = static_cast<int64_t>(static_cast<double>(frames_ - anchorFrame_) * 1000.0 / fps);
        int64_t target = anchorMs_ + t;
        if (target > now) clock_->advance(target - now);
        lastMs_ = clock_->monotonicMs();
    }
    runFrameWork(stage_);
    ++frames_;
    undrawn_ = true;
    startcore::frameDrawn();
}

const render::Surface* HeadlessBackend::drawn() const {
    // Drawn when looked at: nobody sees the frames in between, and the
    // stage's damage, kept since its last draw, gives the same pixels.
    if (!undrawn_) return surface_.get();
    undrawn_ = false;
    if (!surface_ || surface_->width() != stage_.stageWidth() || surface_->height() != stage_.stageHeight())
        surface_ = std::make_unique<render::Surface>(stage_.stageWidth(), stage_.stageHeight(), false);
    stage_.drawTo(*surface_);
    return surface_.get();
}

void HeadlessBackend::suspend(int64_t ms) {
    auto app = NativeApplication::nativeApplication();
    app->deactivate();
    if (app->exitRequested()) return;
    if (ms > 0) {
        if (clock_) clock_->advance(ms);
        else advanceClock(ms);
    }
    app->activate();
}

bool HeadlessBackend::writeScreenshot(const std::string& path) const {
    const render::Surface* s = drawn();
    return s && s->writePng(path);
}

bool HeadlessBackend::run(const RunOptions& opts, std::string* error) {
    auto app = NativeApplication::nativeApplication();
    bool suspended = false;
    size_t nextAction = 0;
    // The scripted actions and the suspend due after the frames run so far.
    auto dueNow = [&]() -> bool {
        if (opts.input) {
            const auto& actions = opts.input->actions;
            for (; nextAction < actions.size() && actions[nextAction].frame <= frames_; ++nextAction) {
                if (app->exitRequested()) return true;
                if (!applyInputAction(actions[nextAction], *this, stage_, error)) return false;
            }
        }
        if (suspended || opts.suspendAfterFrame < 0 || frames_ != opts.suspendAfterFrame) return true;
        suspended = true;
        suspend(opts.suspendMs);
        return true;
    };
    if (!dueNow()) return false;
    for (int64_t i = 0; (opts.frames < 0 || i < opts.frames) && !app->exitRequested(); ++i) {
        step();
        if (!opts.screenshot.empty() && opts.screenshotEvery > 0 && frames_ % opts.screenshotEvery == 0) {
            std::string path = numberedScreenshotPath(opts.screenshot, frames_);
            if (!writeScreenshot(path)) {
                if (error) *error = "cannot write screenshot " + path;
                return false;
            }
        }
        if (app->exitRequested()) break;
        if (!dueNow()) return false;
    }
    if (!opts.screenshot.empty() && opts.screenshotEvery <= 0 && frames_ > 0) {
        if (!writeScreenshot(opts.screenshot)) {
            if (error) *error = "cannot write screenshot " + opts.screenshot;
            return false;
        }
    }
    return true;
}

}  // namespace rt
