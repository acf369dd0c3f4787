/*
 * Puts a clipped content box between a container and its children, and scrolls it with optional
 * bars. Child calls from outside are redirected to _content, while ownChange_ lets the panel
 * attach its own parts directly. Changes in size or children queue changeScroll, which decides
 * which bars show, sizes the clip rectangle and sets their ranges. A moving bar then shifts that
 * rectangle through onScrollBarChange.
 */
#include "kit/core/components/Panel.h"

#include <cmath>

#include "kit/core/components/ScrollBar.h"
#include "rt/core/Int32.h"

namespace tw {

void Panel::constructed() {
    Container::constructed();
    // Set through the panel's own setters, so the default size also queues a first changeScroll.
    setHeight(100);
    setWidth(100);
}

void Panel::createChildren() {
    _content = Component::create<Box>();
    addOwnChild(_content);
}

void Panel::addOwnChild(const std::shared_ptr<rt::DisplayObject>& child) {
    // The base's addChild goes through addChildAt, which is redirected.
    ownChange_ = true;
    try {
        rt::DisplayObjectContainer::addChild(child);
    } catch (...) {
        // The flag must drop on failure too; left up, it would send later children to the panel
        // itself instead of the content box.
        ownChange_ = false;
        throw;
    }
    ownChange_ = false;
}

void Panel::queueScroll() { callLater(rt::Handler(this, &Panel::changeScroll)); }

std::shared_ptr<rt::DisplayObject> Panel::addChild(const std::shared_ptr<rt::DisplayObject>& child) {
    if (ownChange_) return rt::DisplayObjectContainer::addChild(child);
    queueScroll();
    return _content->addChild(child);
}

std::shared_ptr<rt::DisplayObject> Panel::addChildAt(const std::shared_ptr<rt::DisplayObject>& child, int index) {
    if (ownChange_) return rt::DisplayObjectContainer::addChildAt(child, index);
    queueScroll();
    return _content->addChildAt(child, index);
}

std::shared_ptr<rt::DisplayObject> Panel::removeChild(rt::ChildRef child) {
    // The panel's own parts (the content box, the bars) are its direct
    // children; taking one away is not a content change.
    if (child.p && child.p->parent() == this) return rt::DisplayObjectContainer::removeChild(child);
    // Reached for content children and for a null child, which is passed on to the content box.
    queueScroll();
    return _content->removeChild(child);
}

std::shared_ptr<rt::DisplayObject> Panel::removeChildAt(int index) {
    if (ownChange_) return rt::DisplayObjectContainer::removeChildAt(index);
    queueScroll();
    return _content->removeChildAt(index);
}

// The read methods are redirected like the adding ones, so indices and counts cover the content's
// children and leave out the bars.
std::shared_ptr<rt::DisplayObject> Panel::getChildAt(int index) const { return _content->getChildAt(index); }

std::shared_ptr<rt::DisplayObject> Panel::getChildByName(std::string_view name) const {
    return _content->getChildByName(name);
}

int Panel::getChildIndex(rt::ChildRef child) const { return _content->getChildIndex(child); }

int Panel::numChildren() const { return _content->numChildren(); }

void Panel::removeAllChild(const std::shared_ptr<rt::DisplayObject>& except) {
    // Runs from the end because each removal shifts the later indices down. With a null exception,
    // all the children go.
    for (int i = _content->numChildren() - 1; i >= 0; --i) {
        auto c = _content->getChildAt(i);
        if (c != except) _content->removeChild(c);
    }
    queueScroll();
}

void Panel::commitMeasure() { exeCallLater(rt::Handler(this, &Panel::changeScroll)); }

void Panel::setWidth(double v) {
    Container::setWidth(v);
    queueScroll();
}

void Panel::setHeight(double v) {
    Container::setHeight(v);
    queueScroll();
}

void Panel::changeScroll() {
    double w = width(), h = height();
    double contentW = _content->width(), contentH = _content->height();
    // Each bar is decided by the full panel size, not by the space left beside the other bar. For
    // a 100 by 100 panel with content 80 by 400 and a bar 10 wide, only the vertical one is needed
    // and the view becomes 90 by 100.
    bool vNeeded = _vScrollBar && contentH > h;
    bool hNeeded = _hScrollBar && contentW > w;
    double visibleW = vNeeded ? w - _vScrollBar->width() : w;
    double visibleH = hNeeded ? h - _hScrollBar->height() : h;
    _content->setScrollRect(rt::Rectangle{0, 0, visibleW, visibleH});
    if (_vScrollBar) {
        _vScrollBar->setVisible(contentH > h);
        if (_vScrollBar->visible()) {
            _vScrollBar->setX(w - _vScrollBar->width());
            _vScrollBar->setY(0);
            _vScrollBar->setHeight(hNeeded ? h - _hScrollBar->height() : h);
            // Content 400 high in a view of 100 gives a step of 40, a thumb of 0.25 and a range of
            // 0 to 300. The current value is passed back in, so a new layout doesn't ask for a
            // return to the top.
            _vScrollBar->setScrollSize(contentH * 0.1);
            _vScrollBar->setThumbPercent(visibleH / contentH);
            _vScrollBar->setScroll(0, contentH - visibleH, _vScrollBar->value());
        }
    }
    if (_hScrollBar) {
        _hScrollBar->setVisible(contentW > w);
        if (_hScrollBar->visible()) {
            _hScrollBar->setX(0);
            _hScrollBar->setY(h - _hScrollBar->height());
            _hScrollBar->setWidth(vNeeded ? w - _vScrollBar->width() : w);
            _hScrollBar->setThumbPercent(visibleW / contentW);
            _hScrollBar->setScroll(0, contentW - visibleW, _hScrollBar->value());
        }
    }
    // Redrawn last, at the content's current size, since added or resized children may have
    // changed it.
    createContentBg();
}

void Panel::createContentBg() {
    // Invisible, but it catches touches between the children.
    auto& g = _content->graphics();
    g.clear();
    g.beginFill(0xFFFF00, 0);
    g.drawRect(0, 0, _content->width(), _content->height());
    g.endFill();
}

void Panel::adoptBar(const std::shared_ptr<ScrollBar>& bar) {
    // Needs addOwnChild: the redirected addChild would put the bar inside the content it scrolls.
    addOwnChild(bar);
    bar->addEventListener(rt::Event::CHANGE, rt::Handler(selfAs<Panel>(), &Panel::onScrollBarChange));
    bar->setTarget(self());
    queueScroll();
}

rt::Value Panel::vScrollBarSkin() const { return _vScrollBar ? rt::Value(_vScrollBar->skin()) : rt::Value(nullptr); }

void Panel::setVScrollBarSkin(const std::string& v) {
    // The first skin creates the bar; later ones just change its look, so its listener is attached
    // once.
    if (!_vScrollBar) {
        _vScrollBar = Component::create<VScrollBar>();
        adoptBar(_vScrollBar);
    }
    _vScrollBar->setSkin(v);
}

rt::Value Panel::hScrollBarSkin() const { return _hScrollBar ? rt::Value(_hScrollBar->skin()) : rt::Value(nullptr); }

void Panel::setHScrollBarSkin(const std::string& v) {
    if (!_hScrollBar) {
        _hScrollBar = Component::create<HScrollBar>();
        adoptBar(_hScrollBar);
    }
    _hScrollBar->setSkin(v);
}

void Panel::onScrollBarChange(rt::Event& e) {
    auto rect = _content->scrollRect();
    auto* bar = dynamic_cast<ScrollBar*>(e.currentTarget());
    // There is no rectangle to move until changeScroll has set one.
    if (!rect || !bar) return;
    // Offsets are whole points.
    double offset = rt::toInt32(std::floor(bar->value() + 0.5));
    // One listener serves both bars; the sender's direction picks the axis, and the other offset
    // is kept.
    if (bar->direction() == ScrollBar::VERTICAL) rect->y = offset;
    else rect->x = offset;
    _content->setScrollRect(rect);
}

void Panel::scrollTo(double x, double y) {
    // Queued layout comes first, so the bars have their current ranges before the new values are
    // set.
    commitMeasure();
    if (_vScrollBar) _vScrollBar->setValue(y);
    if (_hScrollBar) _hScrollBar->setValue(x);
}

const rt::PropertyTable& Panel::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&Container::classProperties());
        p.add("vScrollBarSkin", &Panel::vScrollBarSkin, &Panel::setVScrollBarSkin)
            .add("hScrollBarSkin", &Panel::hScrollBarSkin, &Panel::setHScrollBarSkin)
            .addReadOnly("vScrollBar", &Panel::vScrollBar)
            .addReadOnly("hScrollBar", &Panel::hScrollBar)
            .addReadOnly("content", &Panel::content);
        for (const char* m : {"changeScroll", "createContentBg", "onScrollBarChange", "scrollTo"}) p.addMethod(m);
        return p;
    }();
    return t;
}

}  // namespace tw
