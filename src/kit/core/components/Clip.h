// Frame-by-frame pictures. Clip cuts one picture into a grid of equal
// frames (frame k at column k mod clipX, row k div clipX) and shows one at
// a time; FrameClip shows the frames of an animation (a runtime
// MovieClip). Both play in a loop on App.timer, or from one frame to
// another with a completion handler, and stop when they leave the stage.
// Each frame change sends "frameChanged".
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/components/Component.h"

namespace rt {
class BitmapData;
class MovieClip;
}  // namespace rt

namespace tw {

class AutoBitmap;
class Handler;

class IClip {
public:
    virtual ~IClip() = default;
    virtual bool autoPlay() const = 0;
    virtual void setAutoPlay(bool v) = 0;
};

// The playback both clips share; the frame itself is the subclass's.
class PlayableClip : public Component, public IClip {
public:
    PlayableClip();
    void initialize() override;

    virtual int frame() const = 0;
    virtual void setFrame(int v) = 0;
    virtual int totalFrame() const = 0;

    virtual void onAddedToStage(rt::Event& e);
    virtual void onRemovedFromStage(rt::Event& e);
    virtual bool autoStopAtRemoved() const { return _autoStopAtRemoved; }
    virtual void setAutoStopAtRemoved(bool v) { _autoStopAtRemoved = v; }
    bool autoPlay() const override { return _autoPlay; }
    // A change plays or stops at once.
    void setAutoPlay(bool v) override;
    virtual int interval() const { return _interval; }
    // A change while playing takes effect at once.
    virtual void setInterval(int v);
    virtual bool isPlaying() const { return _isPlaying; }
    virtual void setIsPlaying(bool v) { _isPlaying = v; }
    virtual void play();
    // One frame on; past the last frame playback starts again at frame 0.
    virtual void loop();
    virtual void stop();
    virtual void gotoAndPlay(int frame);
    virtual void gotoAndStop(int frame);
    // An integer or a text becomes the frame; anything else by key.
    void setDataSource(const rt::Value& v) override;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    // Runs the completion handler once (cleared first, so a handler that
    // starts a new run keeps its new handler).
    void complete();

    bool _autoStopAtRemoved = true;
    bool _autoPlay = false;
    int _interval;
    std::shared_ptr<Handler> _complete;
    bool _isPlaying = false;
};

class Clip : public PlayableClip {
public:
    using Frames = std::vector<std::shared_ptr<rt::BitmapData>>;
    using FramesPtr = std::shared_ptr<Frames>;

    explicit Clip(std::string url = "", int clipX = 1, int clipY = 1);
    std::string className() const override { return "Clip"; }
    void constructed() override;

    // An asset class name or an image file path; an equal or empty value
    // is ignored (a clip is not emptied through its url).
    virtual const std::string& url() const { return _url; }
    virtual void setUrl(const std::string& v);
    virtual int clipX() const { return _clipX; }
    virtual void setClipX(int v);
    virtual int clipY() const { return _clipY; }
    virtual void setClipY(int v);
    // A frame size in pixels overrides clipX (clipY) when the picture
    // arrives: the count becomes the picture's size divided by it, rounded
    // up.
    virtual double clipWidth() const { return _clipWidth; }
    virtual void setClipWidth(double v);
    virtual double clipHeight() const { return _clipHeight; }
    virtual void setClipHeight(double v);
    virtual void changeClip();
    // Completion of the picture: cut into frames through the asset
    // manager's cache; ignored unless url is still current.
    virtual void loadComplete(const std::string& url, const rt::Value& picture);
    virtual const FramesPtr& clips() const;
    virtual void setClips(const FramesPtr& v);
    virtual rt::Value sizeGrid() const;
    virtual void setSizeGrid(const std::string& v);
    int frame() const override;
    // A frame without a picture shows frame 0; reaching the target of
    // playFromTo stops playback and runs its handler.
    void setFrame(int v) override;
    int totalFrame() const override;
    virtual void playFromTo(int from = -1, int to = -1, const std::shared_ptr<Handler>& complete = nullptr);
    virtual bool smoothing() const;
    virtual void setSmoothing(bool v);
    virtual const std::shared_ptr<AutoBitmap>& bitmap() const { return _bitmap; }
    // Removes the picture and the asset manager's frames of the url.
    virtual void dispose(bool clearFromLoader = false);

    void createChildren() override;
    void setWidth(double v) override;
    void setHeight(double v) override;
    void commitMeasure() override;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    std::shared_ptr<AutoBitmap> _bitmap;
    int _clipX;
    int _clipY;
    double _clipWidth = std::numeric_limits<double>::quiet_NaN();
    double _clipHeight = std::numeric_limits<double>::quiet_NaN();
    std::string _url;
    int _from = -1;
    int _to = -1;

private:
    std::string initUrl_;
};

class FrameClip : public PlayableClip {
public:
    explicit FrameClip(std::string skin = "");
    std::string className() const override { return "FrameClip"; }
    void constructed() override;

    // The animation by asset name (none when the asset is not one).
    virtual const std::string& skin() const { return _skin; }
    virtual void setSkin(const std::string& v);
    virtual const std::shared_ptr<rt::MovieClip>& mc() const { return _mc; }
    virtual void setMc(const std::shared_ptr<rt::MovieClip>& v);
    int frame() const override { return _frame; }
    void setFrame(int v) override;
    int totalFrame() const override;
    // From and to are frame numbers (from 0) or frame labels; a target of
    // 0, null or empty counts as none.
    virtual void playFromTo(const rt::Value& from = rt::Value(nullptr), const rt::Value& to = rt::Value(nullptr),
                            const std::shared_ptr<Handler>& complete = nullptr);

    void setWidth(double v) override;
    void setHeight(double v) override;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    std::shared_ptr<rt::MovieClip> _mc;
    std::string _skin;
    int _frame = 0;
    rt::Value _to = rt::Value(nullptr);

private:
    std::string initSkin_;
};

}  // namespace tw
