#include "rt/backend/Backend.h"

#include <cstdio>

#include "rt/core/Clock.h"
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

HeadlessBackend::HeadlessBackend(Stage& stage, std::shared_ptr<ManualClock> clock)
    : stage_(stage), clock_(std::move(clock)) {
    if (clock_) startMs_ = clock_->monotonicMs();
}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::step() {
    if (clock_) {
        // Frame n runs at n frame intervals after the start, in whole ms.
        double fps = stage_.frameRate();
        auto t = static_cast<int64_t>(static_cast<double>(frames_) * 1000.0 / fps);
        int64_t target = startMs_ + t;
        if (target > clock_->monotonicMs()) clock_->advance(target - clock_->monotonicMs());
    }
    runFrameWork(stage_);
    ++frames_;
    if (!surface_ || surface_->width() != stage_.stageWidth() || surface_->height() != stage_.stageHeight())
        surface_ = std::make_unique<render::Surface>(stage_.stageWidth(), stage_.stageHeight(), false);
    stage_.drawTo(*surface_);
}

bool HeadlessBackend::writeScreenshot(const std::string& path) const {
    return surface_ && surface_->writePng(path);
}

bool HeadlessBackend::run(const RunOptions& opts, std::string* error) {
    auto app = NativeApplication::nativeApplication();
    for (int64_t i = 0; opts.frames < 0 || i < opts.frames; ++i) {
        step();
        if (!opts.screenshot.empty() && opts.screenshotEvery > 0 && frames_ % opts.screenshotEvery == 0) {
            std::string path = numberedScreenshotPath(opts.screenshot, frames_);
            if (!writeScreenshot(path)) {
                if (error) *error = "cannot write screenshot " + path;
                return false;
            }
        }
        if (app->exitRequested()) break;
    }
    if (!opts.screenshot.empty() && opts.screenshotEvery <= 0 && surface_) {
        if (!writeScreenshot(opts.screenshot)) {
            if (error) *error = "cannot write screenshot " + opts.screenshot;
            return false;
        }
    }
    return true;
}

}  // namespace rt
