// The stage: root of the display list, the logical screen (640 x 960 for
// the game), input routing and the frame loop.
//
// Input: backends (and tests) feed pointer and key events in stage
// coordinates through the input methods below; the stage finds the target
// and dispatches the app runtime's events:
//   press:   "mouseDown" on the target (focus moves first);
//   release: "mouseUp" on the target, then "click" when the press was on the
//            same object;
//   move:    a dragged sprite follows, then "mouseMove"; when the object
//            under the pointer changes: "mouseOut" on the old one, "rollOut"
//            on it and each ancestor that the pointer left (innermost
//            first), "rollOver" on each ancestor entered (outermost first)
//            and the new object, then "mouseOver" on the new one.
// The target of a hit is the topmost interactive object under the point
// whose input is on: invisible objects, objects outside a scroll rectangle,
// objects with mouseEnabled false (their own content) and children of
// containers with mouseChildren false (they count as the container) are
// passed over. Alpha does not matter: a fill of alpha 0 takes hits.
//
// Frame: runFrame() sends "enterFrame" to every listener (on the display
// list or not), runs due timers, then sends "render" when invalidate() was
// called since the last frame; the backend then draws with drawTo().
// Errors escaping a listener go to rt::reportUncaughtError and the frame
// goes on.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "rt/display/DisplayObjectContainer.h"

namespace rt {

namespace render {
class Surface;
}
class Sprite;
class TextField;

struct KeyModifiers {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

class Stage : public DisplayObjectContainer {
public:
    Stage(int width = 640, int height = 960);
    ~Stage() override;
    std::string className() const override { return "Stage"; }

    int stageWidth() const { return stageWidth_; }
    void setStageWidth(int w);
    int stageHeight() const { return stageHeight_; }
    void setStageHeight(int h);
    double frameRate() const { return frameRate_; }
    // Clamped to 0.01..1000.
    void setFrameRate(double fps);
    // "TL", "T", ""... (kept; the window letterboxes the stage centred).
    const std::string& align() const { return align_; }
    void setAlign(const std::string& a) { align_ = a; }
    const std::string& scaleMode() const { return scaleMode_; }
    void setScaleMode(const std::string& m) { scaleMode_ = m; }
    bool stageFocusRect() const { return stageFocusRect_; }
    void setStageFocusRect(bool v) { stageFocusRect_ = v; }
    std::string quality() const { return "high"; }
    // Background colour 0xRRGGBB.
    uint32_t color() const { return color_; }
    void setColor(uint32_t c) {
        if ((c & 0xFFFFFF) != color_) invalidateDrawing();
        color_ = c & 0xFFFFFF;
    }
    // Size of the device screen (the window at start-up) in pixels.
    int fullScreenWidth() const { return screenW_; }
    int fullScreenHeight() const { return screenH_; }
    void setScreenSize(int w, int h);

    // Keyboard focus: key events go to it (the stage when null).
    std::shared_ptr<InteractiveObject> focus() const { return focus_.lock(); }
    void setFocus(const std::shared_ptr<InteractiveObject>& obj);
    // Asks for a "render" event before the next drawing.
    void invalidate() { invalidated_ = true; }
    bool invalidated() const { return invalidated_; }

    // --- input (stage coordinates) ---
    void mouseMove(double x, double y, KeyModifiers mods = {});
    void mouseDown(double x, double y, KeyModifiers mods = {});
    void mouseUp(double x, double y, KeyModifiers mods = {});
    // delta > 0: wheel rolled away from the user.
    void mouseWheel(double x, double y, int delta, KeyModifiers mods = {});
    // The pointer left the window: the over-state ends.
    void mouseLeave();
    void keyDown(uint32_t keyCode, uint32_t charCode = 0, KeyModifiers mods = {});
    void keyUp(uint32_t keyCode, uint32_t charCode = 0, KeyModifiers mods = {});
    // Committed text from the keyboard or an input method: "textInput" on
    // the focused text field, then (unless prevented) it is typed in.
    void textInput(const std::string& utf8);
    bool pointerInside() const { return pointerInside_; }
    bool buttonDown() const { return buttonDown_; }
    // Called after focus changes, so a backend can start or stop text input.
    std::function<void(TextField*)> onTextFocus;

    // The interactive object that would receive a press at the point.
    std::shared_ptr<InteractiveObject> hitTarget(double x, double y);
    // The object under the pointer (over-state), or null.
    std::shared_ptr<InteractiveObject> overTarget() const { return over_.lock(); }

    // --- frame loop ---
    void runFrame();
    uint64_t frameCount() const { return frames_; }
    // Draws the display list over the background colour.
    void drawTo(render::Surface& target) const;
    // For the display list: an area whose pixels must be drawn again.
    void addDamage(const Rectangle& r) const {
        if (!r.isEmpty()) pendingDamage_.push_back(r);
    }
    uint64_t lastDrawPass() const { return lastDrawPass_; }
    // How many pixels the last drawTo drew again (0 when nothing changed).
    double lastDrawnArea() const { return drawnArea_; }

    // Dragging (Sprite::startDrag / stopDrag).
    void beginDrag(Sprite* s, bool lockCenter, const std::optional<Rectangle>& bounds);
    void endDrag(Sprite* s);
    Sprite* dragging() const { return drag_.sprite; }

    double mouseStageX() const { return mouseX_; }
    double mouseStageY() const { return mouseY_; }

    static const PropertyTable& classProperties();
    const PropertyTable& propertyTable() const override { return classProperties(); }

private:
    struct DrawPass {
        const DisplayObject* start;
        std::vector<Rectangle> rects;
    };
    std::vector<DrawPass> drawPasses(const std::vector<Rectangle>& rects) const;
    void updateOver(KeyModifiers mods);
    void moveDragged();
    void updateDropTarget();
    void dispatchMouse(const std::shared_ptr<InteractiveObject>& target, const char* type, KeyModifiers mods,
                       int delta = 0, const std::shared_ptr<InteractiveObject>& related = nullptr);
    void changeFocus(const std::shared_ptr<InteractiveObject>& next);
    void safely(const std::function<void()>& fn);
    std::shared_ptr<InteractiveObject> selfShared();
    // The focus when it is on this stage, else the stage.
    std::shared_ptr<InteractiveObject> keyTarget();

    int stageWidth_, stageHeight_;
    double frameRate_ = 24;
    std::string align_ = "";
    std::string scaleMode_ = "showAll";
    bool stageFocusRect_ = true;
    uint32_t color_ = 0xFFFFFF;
    int screenW_, screenH_;
    std::weak_ptr<InteractiveObject> focus_;
    bool invalidated_ = false;
    // The target of the last drawTo as it was left (its serial and write
    // count) and the display generation it showed: a frame where nothing
    // changed draws nothing.
    mutable uint64_t drawnSerial_ = 0, drawnWrites_ = 0, drawnGeneration_ = 0;
    // The last damage pass, what the frame then drew of the stage itself, and
    // areas of objects taken off the list since.
    mutable uint64_t lastDrawPass_ = 0, drawnOwnVersion_ = 0, drawnChildListVersion_ = 0;
    mutable double drawnArea_ = 0;
    mutable int drawnWidth_ = 0, drawnHeight_ = 0;
    mutable std::vector<Rectangle> pendingDamage_;
    double mouseX_ = 0, mouseY_ = 0;
    bool pointerInside_ = false;
    bool buttonDown_ = false;
    std::weak_ptr<InteractiveObject> over_;
    std::weak_ptr<InteractiveObject> pressed_;
    struct Drag {
        Sprite* sprite = nullptr;
        std::weak_ptr<DisplayObject> keep;
        bool lockCenter = false;
        std::optional<Rectangle> bounds;
        double offX = 0, offY = 0;
    } drag_;
    uint64_t frames_ = 0;
};

}  // namespace rt
