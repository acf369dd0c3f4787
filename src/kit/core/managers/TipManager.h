// Tool tips (App.tip). Components ask for a tip with a bubbling "showTip"
// (the tip as data) and take it back with "hideTip"; the manager hears both
// on the stage, waits Config.tipDelay ms, then draws its text tip or lets a
// tip handler draw its own view into this layer. The layer never takes
// touches; any touch on the stage closes the tip.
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
    virtual void showTip(const rt::Value& tip);
    virtual void onStageMouseDown(rt::Event& e);
    virtual void onStageMouseMove(rt::Event& e);
    // After a render pass while a tip is shown: placed again by its size now.
    void onRenderCompleted(rt::Event& e);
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
};

}  // namespace tw
