/*
 * Lays out a grid of reusable buttons for a menu and passes a press on to the callback of the
 * pressed entry. init() takes the entries and sizes the panel, show() keeps the data and starts
 * the node, and onClick2() joins the two through the index in the button's tag. hide() clears the
 * data, after which presses are ignored.
 */
#include "ui/view/frame/PopBtnView.h"

#include "kit/core/components/Button.h"
#include "rt/display/DisplayObjectContainer.h"
#include "utl/StageClickUtl.h"

namespace tw {

PopBtnView::PopBtnView() : Image("png.comp.bg"), ScreenNode(this) {}

void PopBtnView::constructed() {
    Image::constructed();
    setWidth(640);
    setHeight(300);
    setY(500);
    // The buttons are children of a picture: let touches reach them.
    setMouseChildren(true);
}

void PopBtnView::init(const rt::Value& c, bool dy, bool pAutoRemove) {
    _config = c;
    _dy = dy;
    _auto_remove = pAutoRemove;
    // Buttons are kept when a menu shrinks: after 5 entries, a menu of 2 leaves three of them
    // hidden.
    for (auto& b : _btns) b->setVisible(false);
    size_t n = c.isArray() ? c.length() : 0;
    // An empty menu keeps the panel's last size and place.
    if (n == 0) return;
    for (size_t i = 0; i < n; ++i) {
        if (i >= _btns.size()) {
            auto b = Component::create<Button>("png.comp.btn_a1");
            b->setLabelSize(rt::Value(25));
            on(b, "select", &PopBtnView::onClick2);
            addChild(b);
            _btns.push_back(b);
        }
        auto& b = _btns[i];
        b->setVisible(true);
        b->setWidth(175);
        b->setLabel(c[i]["lb"].toString());
        b->setTag(rt::Value(static_cast<double>(i)));
        // Entry 4 lands in column 1, row 1: x = 50 + 190 = 240, y = _base_y + 40 + 90.
        b->setX(50 + static_cast<double>(i % 3) * 190);
        b->setY(_base_y + 40 + static_cast<double>(i / 3) * 90);
    }
    // Nine entries fill three rows; a tenth starts a fourth at _base_y + 310, beyond a height of
    // 300.
    if (n < 10) {
        setHeight(300);
        setY(500);
    } else {
        setHeight(420);
        setY(400);
    }
}

void PopBtnView::show(const rt::Value& pet) {
    resumeNode();
    _data = pet;
}

void PopBtnView::hide() {
    pauseNode();
    _data = rt::Value(nullptr);
    if (parent()) parent()->removeChild(this);
}

void PopBtnView::onClick2(rt::Event& e) {
    if (!_data.toBoolean()) return;
    auto* btn = dynamic_cast<Button*>(e.currentTarget());
    if (!btn || btn->tag().isNullish()) return;
    int i = btn->tag().toInt32();
    if (i < 0 || static_cast<size_t>(i) >= _config.length()) return;
    rt::Value entry = _config[static_cast<size_t>(i)];
    rt::Value cb = entry["cb"];
    if (!cb.isFunction()) return;
    // Held before the removal, since hide() sets _data to null and the callback still needs it.
    rt::Value data = _data;
    if (_auto_remove) StageClickUtl::remove(self());
    if (_dy)
        cb.call({data, entry["dy"]});
    else
        cb.call({data});
}

}  // namespace tw
