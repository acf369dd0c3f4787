// The display list of the app runtime: DisplayObject (position, scale,
// rotation, alpha, visibility, scroll rectangle, filters, bounds and
// coordinate conversion) and InteractiveObject (pointer input switches).
//
// Display objects are shared: always create them with std::make_shared (a
// parent holds its children by shared_ptr; a child knows its parent by a
// plain pointer that the parent clears when it lets the child go).
// Every geometric property has a virtual getter and setter so that UI
// components can take them over; the by-name property table calls them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/core/Event.h"
#include "rt/display/Property.h"
#include "rt/render/Geom.h"

namespace rt {

class DisplayObjectContainer;
class Stage;
class BitmapFilter;
struct DrawContext;

using FilterList = std::vector<std::shared_ptr<BitmapFilter>>;

class DisplayObject : public EventDispatcher, public PropertyHost {
public:
    DisplayObject();
    ~DisplayObject() override;
    std::string className() const override { return "DisplayObject"; }

    // --- place in the tree ---
    const std::string& name() const { return name_; }
    virtual void setName(const std::string& n) { name_ = n; }
    DisplayObjectContainer* parent() const { return parent_; }
    std::shared_ptr<DisplayObjectContainer> parentPtr() const;
    // The stage when this object is on the display list, else null.
    Stage* stage() const { return stage_; }
    std::shared_ptr<DisplayObject> self() { return std::static_pointer_cast<DisplayObject>(shared_from_this()); }
    template <class T>
    std::shared_ptr<T> selfAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    // Events bubble to the parent.
    EventDispatcher* eventParent() const override;

    // --- transform ---
    virtual double x() const { return x_; }
    virtual void setX(double v);
    virtual double y() const { return y_; }
    virtual void setY(double v);
    virtual double scaleX() const { return scaleX_; }
    virtual void setScaleX(double v);
    virtual double scaleY() const { return scaleY_; }
    virtual void setScaleY(double v);
    // Degrees, normalised to -180..180.
    virtual double rotation() const { return rotation_; }
    virtual void setRotation(double degrees);
    virtual double alpha() const { return alpha_; }
    virtual void setAlpha(double v);
    virtual bool visible() const { return visible_; }
    virtual void setVisible(bool v);
    // Size of the bounds in the parent's space; setting it changes the scale.
    virtual double width() const;
    virtual void setWidth(double v);
    virtual double height() const;
    virtual void setHeight(double v);
    // The local transform (scale, rotation, translation).
    Matrix matrix() const;
    void setMatrix(const Matrix& m);

    // --- clipping and effects ---
    // Content is shown through this rectangle (in local coordinates), moved
    // to the origin; the rest is neither drawn nor hit.
    const std::optional<Rectangle>& scrollRect() const { return scrollRect_; }
    virtual void setScrollRect(const std::optional<Rectangle>& r);
    // Copies of the filters; assigning stores copies too, so changing a
    // filter object later has no effect until it is assigned again.
    FilterList filters() const;
    virtual void setFilters(const FilterList& f);
    bool hasFilters() const { return !filters_.empty(); }
    const FilterList& filterList() const { return filters_; }
    // Kept for the app runtime's API; drawing is the same either way.
    bool cacheAsBitmap() const { return cacheAsBitmap_; }
    void setCacheAsBitmap(bool v) { cacheAsBitmap_ = v; }

    // --- coordinates ---
    // Local point -> parent space (includes the scroll rectangle's offset).
    Matrix localToParentMatrix() const;
    // Local point -> stage (or the top of a tree that is off the stage).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;
    // The pointer position in local coordinates.
    double mouseX() const;
    double mouseY() const;
    // Bounds of this object and its children in the space of `target`
    // (null: this object's own space).
    Rectangle getBounds(const DisplayObject* target) const;
    Rectangle getRect(const DisplayObject* target) const { return getBounds(target); }
    // Stage coordinates. With shapeFlag the drawn shape is tested, else the
    // bounding box.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;

    // --- properties by name ---
    static const PropertyTable& classProperties();
    const PropertyTable& propertyTable() const override { return classProperties(); }

    // --- for subclasses that draw: own content only, local coordinates ---
    virtual Rectangle contentBounds() const { return {}; }
    // Where within them the own content can put pixels (a text's glyphs,
    // not its whole box): what a change of it makes the renderer draw
    // again, and what it draws at all.
    virtual Rectangle drawnBounds() const { return contentBounds(); }
    // A local rectangle the own content covers with fully opaque pixels
    // when drawn at full opacity and its own size (empty: none known).
    virtual Rectangle opaqueArea() const { return {}; }
    // Local point test of the own content.
    virtual bool hitTestContent(double lx, double ly, bool shapeFlag) const;
    virtual void drawContent(DrawContext& ctx) const;
    virtual bool isContainer() const { return false; }
    virtual bool isInteractive() const { return false; }

    // --- what scripted input and stage dumps read (never drawn) ---
    // The text this object shows as its own: a text field's text as shown,
    // a label's text, a button's caption. None for the rest.
    virtual std::optional<std::string> ownText() const { return std::nullopt; }
    // False while the object is switched off for the player (a disabled
    // component); the runtime's own objects are always on.
    virtual bool isEnabled() const { return true; }

    // Bounds of own content and (for containers) children, local space,
    // clipped by the scroll rectangle.
    Rectangle localBounds() const;
    // The same for what the subtree draws: own drawn bounds and those of
    // the children shown (a filtered child with its whole bounds).
    Rectangle paintedBounds() const;
    // Deepest hit in this subtree at a point in the parent's space (pure
    // geometry: visibility and scroll rectangles count, mouse switches do
    // not). `skip` excludes one subtree (the dragged sprite).
    virtual DisplayObject* deepestHit(const Point& parentPoint, const DisplayObject* skip);
    // Renders this object and its subtree with the parent's transform.
    void render(DrawContext& ctx, const Matrix& parentMatrix, double parentAlpha) const;

    // --- change tracking for the renderer ---
    // Something this object draws changed (a property, its content, its
    // children): its version and its ancestors' move on, and so does the
    // generation of everything drawn. Setters call it; so must any subclass
    // that changes what it draws.
    void invalidateDrawing();
    // The object's placement changed (transform, alpha, visibility): the
    // same, except that its own subtree's picture stays (its ancestors'
    // versions move, its own does not).
    void invalidatePlacement();
    // Changes with anything drawn by this object or its subtree, in the
    // object's own space (its placement changes its parent's).
    uint64_t drawingVersion() const { return drawingVersion_; }
    // Changes with anything drawn by any display object or bitmap.
    static uint64_t displayGeneration();
    // Changes with the pixels of any bitmap (shared between objects, so not
    // counted in their versions).
    static uint64_t bitmapGeneration();
    static void noteBitmapChanged();
    // Before a frame is drawn again: adds to `out` the device rectangles
    // whose pixels change because of this subtree since the stage's last
    // pass (`lastPass`), and records what this pass draws under `pass`.
    void collectDamage(const Matrix& parentMatrix, double parentAlpha, uint64_t pass, uint64_t lastPass,
                       std::vector<Rectangle>& out) const;
    // The device rectangle this subtree covered when last drawn (empty when
    // it was not drawn in `lastPass`).
    Rectangle drawnArea(uint64_t lastPass) const { return drawn_.pass == lastPass ? drawn_.subtree : Rectangle(); }
    // An object of the subtree drawn at full opacity, unscaled and on whole
    // pixels straight onto the frame (not through a filter's layer or a
    // scroll rectangle), with the device rectangle its opaque area covers.
    // Listed in drawing order: nothing drawn before it shows there.
    struct Cover {
        const DisplayObject* object;
        Rectangle device;
    };
    void collectCovers(const Matrix& parentMatrix, double parentAlpha, std::vector<Cover>& out) const;
    // Whether what this object draws depends on bitmap pixels.
    virtual bool drawsBitmaps() const { return false; }
    // Moves on with the pixels of the bitmaps this object itself draws: a
    // change of another picture leaves it as drawn.
    virtual uint64_t picturesVersion() const { return 0; }
    // Renders the content and children with a given matrix, ignoring the
    // object's own transform, alpha and visibility (BitmapData.draw).
    void renderContentOnly(DrawContext& ctx, const Matrix& m) const;

protected:
    friend class DisplayObjectContainer;
    friend class Stage;
    // Called with the new stage (or null) for this object and every
    // descendant when the subtree joins or leaves the stage.
    virtual void setStageRecursive(Stage* s);
    // Containers add their children's bounds and drawing.
    virtual Rectangle childrenBounds() const { return {}; }
    virtual Rectangle paintedChildrenBounds() const { return {}; }
    virtual void renderChildren(DrawContext&, const Matrix&, double) const {}
    // The damage pass over the children; returns the union of their areas.
    virtual Rectangle collectChildrenDamage(const Matrix&, double, uint64_t, uint64_t, std::vector<Rectangle>&) const {
        return {};
    }
    virtual void collectChildrenCovers(const Matrix&, double, std::vector<Cover>&) const {}
    void renderInner(DrawContext& ctx, const Matrix& m, double alpha) const;
    void renderFiltered(DrawContext& ctx, const Matrix& m, double alpha) const;
    Rectangle boundsInSpace(const Matrix& toTarget) const;

    std::string name_;
    DisplayObjectContainer* parent_ = nullptr;
    Stage* stage_ = nullptr;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool cacheAsBitmap_ = false;
    std::optional<Rectangle> scrollRect_;
    FilterList filters_;
    uint64_t drawingVersion_ = 0;
    // Changes with this object's own drawing only (not its children's).
    uint64_t ownVersion_ = 0;
    // What the last damage pass saw of this object.
    struct DrawnState {
        Rectangle rect;     // own content (a filtered object: its whole layer)
        Rectangle subtree;  // with the children's
        Matrix matrix;
        double alpha = 0;
        uint64_t version = 0;
        uint64_t bitmaps = 0;
        uint64_t pass = 0;
    };
    mutable DrawnState drawn_;
    // The filtered picture of the last frame, drawn again while nothing it
    // depends on has changed.
    struct FilteredPicture;
    mutable std::unique_ptr<FilteredPicture> filtered_;
};

// Objects that take pointer and keyboard input.
class InteractiveObject : public DisplayObject {
public:
    std::string className() const override { return "InteractiveObject"; }
    // False: the pointer passes through this object's own content (its
    // children may still take it).
    virtual bool mouseEnabled() const { return mouseEnabled_; }
    virtual void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    bool doubleClickEnabled() const { return doubleClickEnabled_; }
    void setDoubleClickEnabled(bool v) { doubleClickEnabled_ = v; }
    bool tabEnabled() const { return tabEnabled_; }
    void setTabEnabled(bool v) { tabEnabled_ = v; }
    int tabIndex() const { return tabIndex_; }
    void setTabIndex(int v) { tabIndex_ = v; }
    bool focusRect() const { return focusRect_; }
    void setFocusRect(bool v) { focusRect_ = v; }
    bool isInteractive() const override { return true; }
    // Whether a press on this object gives it the keyboard focus.
    virtual bool takesFocusOnPress() const { return false; }

    static const PropertyTable& classProperties();
    const PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    bool mouseEnabled_ = true;
    bool doubleClickEnabled_ = false;
    bool tabEnabled_ = false;
    int tabIndex_ = -1;
    bool focusRect_ = false;
};

}  // namespace rt
