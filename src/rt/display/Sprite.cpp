/*
 * Connects a sprite's own graphics to hit testing and drawing, passes drag requests to the stage,
 * and runs the frame counter of MovieClip. The counter advances in an ENTER_FRAME listener that
 * play() adds; stop() only clears a flag, and the listener removes itself at the next event that
 * finds it cleared.
 */
#include "rt/display/Sprite.h"

#include <cmath>

#include "rt/core/Error.h"
#include "rt/display/DrawContext.h"
#include "rt/display/Stage.h"

namespace rt {

bool Sprite::hitTestContent(double lx, double ly, bool shapeFlag) const {
    if (!shapeFlag) return graphics_.bounds().contains(lx, ly);
    return graphics_.hitTest(lx, ly);
}

void Sprite::drawContent(DrawContext& ctx) const { graphics_.draw(ctx, ctx.matrix, ctx.alpha); }

void Sprite::startDrag(bool lockCenter, const std::optional<Rectangle>& bounds) {
    // Off the stage both drag calls do nothing; a request is not remembered for later.
    if (stage_) stage_->beginDrag(this, lockCenter, bounds);
}

void Sprite::stopDrag() {
    if (stage_) stage_->endDrag(this);
}

const PropertyTable& Sprite::classProperties() {
    static const PropertyTable t = [] {
        PropertyTable p(&DisplayObjectContainer::classProperties());
        p.add("buttonMode", &Sprite::buttonMode, &Sprite::setButtonMode)
            .add("useHandCursor", &Sprite::useHandCursor, &Sprite::setUseHandCursor);
        return p;
    }();
    return t;
}

MovieClip::MovieClip(int totalFrames, std::vector<FrameLabel> labels)
    : totalFrames_(std::max(1, totalFrames)), labels_(std::move(labels)) {}

std::string MovieClip::currentLabel() const {
    std::string best;
    int bestFrame = 0;
    // Labels need not be sorted by frame. With equal frames the later entry wins, because of the
    // >=.
    for (const auto& l : labels_)
        if (l.frame <= currentFrame_ && l.frame >= bestFrame) {
            best = l.name;
            bestFrame = l.frame;
        }
    return best;
}

// Text is matched against the labels first and read as a number only when none fits. Numbers are
// clamped: with five frames, 0 gives 1 and "7" gives 5.
int MovieClip::resolve(const Value& frame) const {
    if (frame.isString()) {
        for (const auto& l : labels_)
            if (l.name == frame.asString()) return l.frame;
        double n = frame.toNumber();
        if (std::isnan(n)) throw ArgumentError("Error #2109: Frame label " + frame.asString() + " not found in scene.", 2109);
        return std::max(1, std::min(totalFrames_, static_cast<int>(n)));
    }
    int n = frame.toInt32();
    return std::max(1, std::min(totalFrames_, n));
}

void MovieClip::play() {
    if (playing_) return;
    playing_ = true;
    addEventListener(Event::ENTER_FRAME, Handler(this, &MovieClip::onEnterFrame));
}

void MovieClip::onEnterFrame(Event&) {
    if (!playing_) {
        removeEventListener(Event::ENTER_FRAME, Handler(this, &MovieClip::onEnterFrame));
        return;
    }
    // Wraps from the last frame to 1, so a clip of one frame stays on it.
    currentFrame_ = currentFrame_ >= totalFrames_ ? 1 : currentFrame_ + 1;
}

void MovieClip::gotoAndStop(const Value& frame) {
    // Resolved first: an unknown label throws before the frame or the playing state changes.
    currentFrame_ = resolve(frame);
    stop();
}

void MovieClip::gotoAndPlay(const Value& frame) {
    currentFrame_ = resolve(frame);
    play();
}

void MovieClip::nextFrame() {
    if (currentFrame_ < totalFrames_) ++currentFrame_;
    stop();
}

void MovieClip::prevFrame() {
    if (currentFrame_ > 1) --currentFrame_;
    stop();
}

}  // namespace rt
