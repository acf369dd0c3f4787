// Tool tips (App.tip). Components ask for a tip with a bubbling "showTip"
// (the tip as data) and take it back with "hideTip"; the manager hears both
// on the stage, waits Config.tipDelay ms, then draws its text tip or lets a
// tip handler draw its own view into this layer. The layer never takes
// touches; any touch on the stage closes the tip. A tip asked for by an
// object goes (or never shows) once that object is no longer under the
// pointer or asks for another tip: a list scrolled by the wheel, a drag or
// its own motion moves the row away, or binds another row's data to it,
// while the pointer stands still and no roll-out comes.
#pragma once

#include <memory>
#include <string>

#include "rt/core/Handler.h"
#include "rt/display/Sprite.h"

namespace rt {
class TextField;
}

namespace tw {

class TipManager : public rt::Sprite {
public:
    // Distance of the tip's top-left corner from the touch point.
    static inline int offsetX = 10;
    static inline int offsetY = 10;

    TipManager();
    ~TipManager() override;
    std::string className() const override { return "TipManager"; }

    virtual void onAddedToStage(rt::Event& e);
    virtual void onStageHideTip(rt::Event& e);
    virtual void onStageShowTip(rt::Event& e);
    // Shows a tip at once: a non-empty text through the default tip handler,
    // a kit Handler executed, a function called; anything else shows nothing.
    // Shown this way it describes nothing on the stage: only a touch or
    // closeAll takes it away.
    virtual void showTip(const rt::Value& tip);
    virtual void onStageMouseDown(rt::Event& e);
    virtual void onStageMouseMove(rt::Event& e);
    // After a render pass while a tip is shown: placed again by its size now
    // (or closed, as at the start of a frame).
    void onRenderCompleted(rt::Event& e);
    // At the start of each frame while an asked-for tip is shown: closed when
    // what it describes has gone from under the pointer.
    void onEnterFrame(rt::Event& e);
    // Hides every tip and cancels a pending one.
    virtual void closeAll();
    // The default text tip: a rounded box around the HTML text.
    virtual void showDefaultTip(const std::string& text);
    // Called with the text of a text tip (showDefaultTip unless replaced).
    virtual const rt::Handler& defaultTipHandler() const { return _defaultTipHandler; }
    virtual void setDefaultTipHandler(const rt::Handler& h) { _defaultTipHandler = h; }

    const std::shared_ptr<rt::Sprite>& tipBox() const { return _tipBox; }
    const std::shared_ptr<rt::TextField>& tipText() const { return _tipText; }

private:
    // The delay of an asked-for tip is over: shown when the object that asked
    // is still under the pointer with the same tip.
    void showAsked(const rt::Value& tip);
    void display(const rt::Value& tip);
    // Whether the shown or due tip still describes what is under the
    // pointer: the object that asked for it is on the stage, the pointer's
    // hit is that object or inside it, and its tool tip is still the one
    // shown. Always true for a tip shown directly or asked for by the stage
    // itself.
    bool stillDescribed() const;
    // Moves the layer next to the touch point, inside the stage.
    void place();
    // The same for a given touch point, which is kept for the placements
    // after the render passes.
    void placeAt(double touchX, double touchY);
    void listenOnStage(bool on);

    std::shared_ptr<rt::Sprite> _tipBox;
    std::shared_ptr<rt::TextField> _tipText;
    rt::Handler _defaultTipHandler;
    double _anchorX = 0;
    double _anchorY = 0;
    // The object the pending request came from, then the one the shown tip
    // describes, with the tip it asked for; `_watch*` false: nothing to
    // follow.
    std::weak_ptr<rt::DisplayObject> _pendingTarget;
    bool _pendingWatch = false;
    std::weak_ptr<rt::DisplayObject> _target;
    rt::Value _asked;
    bool _watch = false;
};

}  // namespace tw
