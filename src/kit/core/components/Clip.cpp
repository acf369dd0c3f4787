/*
 * Plays pictures frame by frame, either cut from one image or taken from a runtime animation. The
 * shared base drives playback: play starts a timer that calls loop, and loop asks the subclass's
 * setFrame for the next frame. setFrame shows it, sends FRAME_CHANGED and, when the target of
 * playFromTo is reached, stops, clears the target and runs the completion handler. For the image
 * kind, a change of url or grid queues changeClip, which fetches the picture and hands it to
 * loadComplete to be cut.
 */
#include "kit/core/components/Clip.h"

#include <cmath>

#include "App.h"
#include "Config.h"
#include "kit/core/components/AutoBitmap.h"
#include "kit/core/components/ValueLists.h"
#include "kit/core/events/UIEvent.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/AssetManager.h"
#include "kit/core/managers/LoaderManager.h"
#include "kit/core/managers/TimerManager.h"
#include "kit/core/utils/StringUtils.h"
#include "kit/core/utils/Styles.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Sprite.h"

namespace tw {

// --- shared playback ---

PlayableClip::PlayableClip() : _interval(Config::MOVIE_INTERVAL) {}

void PlayableClip::initialize() {
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Handler(this, &PlayableClip::onAddedToStage));
    addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Handler(this, &PlayableClip::onRemovedFromStage));
}

// With autoPlay on, a clip that was stopped by leaving the stage resumes when it is added again;
// without it, the clip stays stopped.
void PlayableClip::onAddedToStage(rt::Event&) {
    if (_autoPlay) play();
}

void PlayableClip::onRemovedFromStage(rt::Event&) {
    if (_autoStopAtRemoved) stop();
}

// Plays or stops whether or not the clip is on the stage.
void PlayableClip::setAutoPlay(bool v) {
    if (v == _autoPlay) return;
    _autoPlay = v;
    if (v) play();
    else stop();
}

// Restarting through play gives the timer the new interval. It also shows the current frame again,
// so one more FRAME_CHANGED is sent.
void PlayableClip::setInterval(int v) {
    if (v == _interval) return;
    _interval = v;
    if (_isPlaying) play();
}

void PlayableClip::play() {
    _isPlaying = true;
    setFrame(frame());
    App::timer->doLoop(_interval, rt::Handler(this, &PlayableClip::loop));
}

void PlayableClip::loop() { setFrame(frame() + 1); }

// The timer is looked up by an equal handler, so this must name the same object and method as play
// does. The target and completion handler of a run are left in place, so a later play can still
// end there.
void PlayableClip::stop() {
    if (App::timer) App::timer->clearTimer(rt::Handler(this, &PlayableClip::loop));
    _isPlaying = false;
}

void PlayableClip::gotoAndPlay(int f) {
    setFrame(f);
    play();
}

// Stops before moving: setFrame may run a completion handler that starts a new playback, and
// stopping afterwards would cancel it.
void PlayableClip::gotoAndStop(int f) {
    stop();
    setFrame(f);
}

void PlayableClip::complete() {
    // The local pointer keeps the handler alive while it runs, after the member has been cleared.
    if (auto h = _complete) {
        _complete.reset();
        h->execute();
    }
}

void PlayableClip::setDataSource(const rt::Value& v) {
    _dataSource = v;
    // 2 counts as a frame number, while 2.5, NaN and infinity go to the base like other values.
    bool integral = v.isNumber() && std::isfinite(v.asNumber()) && std::trunc(v.asNumber()) == v.asNumber();
    if (integral || v.isString()) setFrame(v.toInt32());
    else Component::setDataSource(v);
}

// playFromTo is listed here by name although the subclasses declare it, each with its own
// parameter types.
const rt::PropertyTable& PlayableClip::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&Component::classProperties());
        p.add("frame", &PlayableClip::frame, &PlayableClip::setFrame)
            .addReadOnly("totalFrame", &PlayableClip::totalFrame)
            .add("autoStopAtRemoved", &PlayableClip::autoStopAtRemoved, &PlayableClip::setAutoStopAtRemoved)
            .add("autoPlay", &PlayableClip::autoPlay, &PlayableClip::setAutoPlay)
            .add("interval", &PlayableClip::interval, &PlayableClip::setInterval)
            .add("isPlaying", &PlayableClip::isPlaying, &PlayableClip::setIsPlaying);
        for (const char* m : {"onAddedToStage", "onRemovedFromStage", "play", "loop", "stop", "gotoAndPlay",
                              "gotoAndStop", "playFromTo"})
            p.addMethod(m);
        return p;
    }();
    return t;
}

// --- Clip ---

Clip::Clip(std::string url, int clipX, int clipY) : _clipX(clipX), _clipY(clipY), initUrl_(std::move(url)) {}

// An empty initial url is ignored by setUrl, so such a clip starts without a picture and queues
// nothing.
void Clip::constructed() {
    PlayableClip::constructed();
    setUrl(initUrl_);
}

void Clip::createChildren() {
    _bitmap = std::make_shared<AutoBitmap>();
    addChild(_bitmap);
}

void Clip::setUrl(const std::string& v) {
    if (v == _url || v.empty()) return;
    _url = v;
    callLater(rt::Handler(this, &Clip::changeClip));
}

void Clip::setClipX(int v) {
    if (v == _clipX) return;
    _clipX = v;
    callLater(rt::Handler(this, &Clip::changeClip));
}

void Clip::setClipY(int v) {
    if (v == _clipY) return;
    _clipY = v;
    callLater(rt::Handler(this, &Clip::changeClip));
}

// NaN means that no frame width is set. Going back to NaN leaves clipX at the count last worked
// out from a width.
void Clip::setClipWidth(double v) {
    _clipWidth = v;
    callLater(rt::Handler(this, &Clip::changeClip));
}

void Clip::setClipHeight(double v) {
    _clipHeight = v;
    callLater(rt::Handler(this, &Clip::changeClip));
}

// An asset class is cut at once, while a file goes through the loader and arrives later. The url
// is bound into the handler as its first argument, so that loadComplete can tell which request the
// picture belongs to.
void Clip::changeClip() {
    if (_url.empty()) return;
    if (App::asset && App::asset->hasClass(_url)) {
        auto picture = App::asset->getBitmapData(_url, false);
        loadComplete(_url, picture ? rt::Value(picture) : rt::Value(nullptr));
    } else if (App::loader) {
        // Held weakly: a load may finish after the clip is gone.
        App::loader->loadBMD(_url, Handler(rt::Handler(selfAs<Clip>(), &Clip::loadComplete), {_url}), {}, {}, true);
    }
}

void Clip::loadComplete(const std::string& url, const rt::Value& value) {
    auto picture = value.native<rt::BitmapData>();
    // If the url changes from a.png to b.png while the first is loading, a.png no longer matches
    // on arrival and is dropped. A failed load, which brings no picture, also leaves the present
    // frames alone.
    if (url != _url || !picture || !App::asset) return;
    // A picture 100 wide with a frame width of 30 gives ceil(3.33) = 4 columns. The result
    // overwrites clipX, so playFromTo and later cuts use it too.
    if (!std::isnan(_clipWidth)) _clipX = static_cast<int>(std::ceil(picture->width() / _clipWidth));
    if (!std::isnan(_clipHeight)) _clipY = static_cast<int>(std::ceil(picture->height() / _clipHeight));
    // Only the cut frames stay cached; the whole picture is let go.
    App::asset->cacheBitmapData(url, picture);
    setClips(App::asset->getClips(url, _clipX, _clipY, true));
    App::asset->disposeBitmapData(url);
}

const Clip::FramesPtr& Clip::clips() const { return _bitmap->clips(); }

// Null frames keep the current picture and content size, but IMAGE_LOADED is still sent.
void Clip::setClips(const FramesPtr& v) {
    if (v) {
        _bitmap->setClips(v);
        _contentWidth = _bitmap->width();
        _contentHeight = _bitmap->height();
    }
    sendEvent(UIEvent::IMAGE_LOADED);
}

rt::Value Clip::sizeGrid() const {
    const auto& g = _bitmap->sizeGrid();
    return g ? rt::Value(joinValues(*g)) : rt::Value(nullptr);
}

void Clip::setSizeGrid(const std::string& v) {
    _bitmap->setSizeGrid(StringUtils::fillArray(Styles::defaultSizeGrid, v));
}

int Clip::frame() const { return _bitmap->index(); }

void Clip::setFrame(int v) {
    _bitmap->setIndex(v);
    sendEvent(UIEvent::FRAME_CHANGED);
    // Compares the index the picture reports, not v, since the picture may settle on another frame
    // than the one asked for.
    if (_bitmap->index() == _to) {
        stop();
        // The target is cleared before the handler runs, so a handler that calls playFromTo keeps
        // the new target it sets.
        _to = -1;
        complete();
    }
}

int Clip::totalFrame() const {
    const auto& c = _bitmap->clips();
    return c ? static_cast<int>(c->size()) : 0;
}

// -1 stands for the first or last frame: a 4 by 3 grid ends at 4 * 3 - 1 = 11. The count is taken
// from clipX and clipY at the time of the call, before any pending load has updated them. Target
// and handler are stored first because the starting frame may already be the target.
void Clip::playFromTo(int from, int to, const std::shared_ptr<Handler>& complete) {
    _from = from == -1 ? 0 : from;
    _to = to == -1 ? _clipX * _clipY - 1 : to;
    _complete = complete;
    gotoAndPlay(_from);
}

bool Clip::smoothing() const { return _bitmap->smoothing(); }

void Clip::setSmoothing(bool v) { _bitmap->setSmoothing(v); }

// The frames are dropped by url, and the loader's copy goes only on request. _url itself is kept,
// so setting the same url afterwards does nothing.
void Clip::dispose(bool clearFromLoader) {
    _bitmap->dispose();
    if (App::asset) App::asset->destroyClips(_url);
    if (clearFromLoader && App::loader) App::loader->clearResLoaded(_url);
}

void Clip::setWidth(double v) {
    PlayableClip::setWidth(v);
    _bitmap->setWidth(v);
}

void Clip::setHeight(double v) {
    PlayableClip::setHeight(v);
    _bitmap->setHeight(v);
}

// Runs a queued changeClip now, so that the size of an asset picture is known when measured; a
// file that must be loaded still arrives later.
void Clip::commitMeasure() { exeCallLater(rt::Handler(this, &Clip::changeClip)); }

namespace {

// Gives the frames as a new array, empty when there are none, so changing the array does not alter
// the clip's own list. The cast relies on this definition being used only in Clip's table.
rt::PropertyDef clipsProperty() {
    rt::PropertyDef d;
    d.get = [](const rt::PropertyHost& h) -> rt::Value {
        rt::ValueArray out;
        if (const auto& c = static_cast<const Clip&>(h).clips())
            for (const auto& f : *c) out.emplace_back(f);
        return rt::Value::array(std::move(out));
    };
    return d;
}

}  // namespace

const rt::PropertyTable& Clip::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&PlayableClip::classProperties());
        p.add("url", &Clip::url, &Clip::setUrl)
            .add("clipX", &Clip::clipX, &Clip::setClipX)
            .add("clipY", &Clip::clipY, &Clip::setClipY)
            .add("clipWidth", &Clip::clipWidth, &Clip::setClipWidth)
            .add("clipHeight", &Clip::clipHeight, &Clip::setClipHeight)
            .add("clips", clipsProperty())
            .add("sizeGrid", &Clip::sizeGrid, &Clip::setSizeGrid)
            .add("smoothing", &Clip::smoothing, &Clip::setSmoothing)
            .addReadOnly("bitmap", &Clip::bitmap);
        for (const char* m : {"changeClip", "loadComplete", "dispose"}) p.addMethod(m);
        return p;
    }();
    return t;
}

// --- FrameClip ---

FrameClip::FrameClip(std::string skin) : initSkin_(std::move(skin)) {}

void FrameClip::constructed() {
    PlayableClip::constructed();
    setSkin(initSkin_);
}

// An empty name, or an asset that is not an animation, yields null, and setMc then removes the
// present one.
void FrameClip::setSkin(const std::string& v) {
    if (v == _skin) return;
    _skin = v;
    std::shared_ptr<rt::MovieClip> mc;
    if (!v.empty() && App::asset) mc = App::asset->getAsset(v).native<rt::MovieClip>();
    setMc(mc);
}

void FrameClip::setMc(const std::shared_ptr<rt::MovieClip>& v) {
    if (v == _mc) return;
    // An animation that has since been moved to another parent is stopped but not taken away from
    // it.
    if (_mc && _mc->parent()) {
        _mc->stop();
        if (_mc->parent() == this) removeChild(_mc);
    }
    _mc = v;
    if (!v) return;
    v->stop();
    addChild(v);
    // The natural size is read before the resize below, which would otherwise overwrite it.
    _contentWidth = v->width();
    _contentHeight = v->height();
    v->setWidth(width());
    v->setHeight(height());
}

// Without an animation the number is only stored. Otherwise any number out of range becomes 0,
// which is what makes playback loop: with 5 frames, 4 + 1 = 5 wraps to 0. Frames count from 0 here
// but from 1 in the animation, hence the + 1 and - 1.
void FrameClip::setFrame(int v) {
    _frame = v;
    if (!_mc) return;
    if (_frame < 0 || _frame >= _mc->totalFrames()) _frame = 0;
    _mc->gotoAndStop(rt::Value(_frame + 1));
    sendEvent(UIEvent::FRAME_CHANGED);
    // The target may be a frame number or a label, so both the current number and the current
    // label are compared with it.
    if (_to.toBoolean() &&
        (rt::Value(_mc->currentFrame() - 1).looseEquals(_to) || rt::Value(_mc->currentLabel()).looseEquals(_to))) {
        stop();
        _to = rt::Value(nullptr);
        complete();
    }
}

int FrameClip::totalFrame() const { return _mc ? _mc->totalFrames() : 0; }

void FrameClip::playFromTo(const rt::Value& from, const rt::Value& to, const std::shared_ptr<Handler>& complete) {
    // Without a given target, 10 frames end at 9. With no animation, or a single frame, this gives
    // 0, which setFrame treats as no target.
    _to = to.isNullish() ? rt::Value(_mc ? _mc->totalFrames() - 1 : 0) : to;
    _complete = complete;
    rt::Value start = from.toBoolean() ? from : rt::Value(0);
    bool integral = start.isNumber() && std::trunc(start.asNumber()) == start.asNumber();
    if (integral || !_mc) {
        gotoAndPlay(start.toInt32());
    } else {
        // A label is resolved by letting the animation seek to it and reading the frame back: a
        // label on the animation's frame 5 starts playback at 4.
        _mc->gotoAndStop(start);
        gotoAndPlay(_mc->currentFrame() - 1);
    }
}

void FrameClip::setWidth(double v) {
    PlayableClip::setWidth(v);
    if (_mc) _mc->setWidth(_width);
}

void FrameClip::setHeight(double v) {
    PlayableClip::setHeight(v);
    if (_mc) _mc->setHeight(_height);
}

const rt::PropertyTable& FrameClip::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&PlayableClip::classProperties());
        p.add("skin", &FrameClip::skin, &FrameClip::setSkin).add("mc", &FrameClip::mc, &FrameClip::setMc);
        return p;
    }();
    return t;
}

}  // namespace tw
