// Running the stage: one frame is the runtime's between-frames work
// (rt::pollServices), the stage's frame (enterFrame, timers, render) and the
// drawing into a Cairo surface at the stage size. The headless backend keeps
// the frames (PNG screenshots); the window backend shows them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace rt {

class Stage;
class ManualClock;
struct InputScript;
struct KeyModifiers;
namespace render {
class Surface;
}

struct RunOptions {
    // Frames to run; negative: until the application exits.
    int64_t frames = -1;
    // Screenshot path. With screenshotEvery > 0 a picture is written every
    // that many frames, the frame number added to the name
    // ("shot.png" -> "shot-000060.png"); otherwise one after the last frame.
    std::string screenshot;
    int screenshotEvery = 0;
    // Headless runs only (the window backend ignores them): once
    // framesRun() reaches suspendAfterFrame (0: before the first frame),
    // the device pretends to sleep for suspendMs ms (HeadlessBackend::
    // suspend). Negative: no suspend.
    int64_t suspendAfterFrame = -1;
    int64_t suspendMs = 0;
    // Headless runs only: scripted input. The actions of frame F run once
    // framesRun() reaches F (0: before the first frame), in their order,
    // before a suspend due then; a failing action ends the run.
    const InputScript* input = nullptr;
};

// The file a periodic screenshot of frame n goes to.
std::string numberedScreenshotPath(const std::string& path, int64_t frame);

// The work of one frame without the drawing.
void runFrameWork(Stage& stage);

// A key going down or up: to the stage's focus, then to the application
// object (the device's back key is handled there).
void deliverKey(Stage& stage, bool down, uint32_t keyCode, uint32_t charCode, const KeyModifiers& mods);

class HeadlessBackend {
public:
    // Before a frame, what the game awaits from a peer (a transfer, a
    // connection, a reply owed) is waited for in real time, so a run's
    // frames do not depend on how fast the peer (a local test server on a
    // busy machine) answers. A peer silent for this many real ms is taken as
    // silent: the frames go on without waiting until nothing is owed, and
    // the game's own time-outs end the wait.
    static constexpr int kNetPatienceMs = 30000;
    // With a manual clock the backend moves it to the time of each frame
    // before running it (frame n at n * 1000 / frameRate ms, rounded down,
    // from the clock's time at construction), so runs with the same seed
    // and frame count are identical. Without one the installed clock is
    // used as it runs (no waiting between frames).
    // The schedule never runs behind the clock: when the clock was moved on
    // between two frames (a suspend, a test), the later frames keep their
    // spacing from the moved time, without a catch-up burst and without
    // going back; a new frame rate counts from the last frame run.
    HeadlessBackend(Stage& stage, std::shared_ptr<ManualClock> clock = nullptr);
    ~HeadlessBackend();

    // Runs one frame; it is drawn when frame() or a screenshot asks for it.
    void step();
    // The device sleeps for ms: "deactivate", the clock (the backend's
    // manual clock, else the installed one through rt::advanceClock) and
    // the date move on by ms once, then "activate"; the next frame comes
    // one frame interval after the moved time. ms <= 0 moves nothing. When
    // a "deactivate" listener exits the application, the clock stays and
    // no "activate" is sent.
    void suspend(int64_t ms);
    // Runs frames as the options say; stops early when the application
    // exits. Returns false when a screenshot could not be written or a
    // scripted action failed.
    bool run(const RunOptions& opts, std::string* error = nullptr);
    int64_t framesRun() const { return frames_; }
    // The last frame run, drawn (stage size); after at least one step.
    const render::Surface& frame() const { return *drawn(); }
    bool writeScreenshot(const std::string& path) const;

private:
    Stage& stage_;
    std::shared_ptr<ManualClock> clock_;
    // Frame n runs at anchorMs_ + floor((n - anchorFrame_) * 1000 / fps).
    int64_t anchorMs_ = 0;
    int64_t anchorFrame_ = 0;
    double anchorFps_ = 0;
    // The clock at the start of the last frame (at construction before).
    int64_t lastMs_ = 0;
    int64_t frames_ = 0;
    bool peerSilent_ = false;
    // The last frame run, drawn by drawn() once something looks at it.
    const render::Surface* drawn() const;
    mutable bool undrawn_ = false;
    mutable std::unique_ptr<render::Surface> surface_;
};

}  // namespace rt
