/*
 * Switches between pages by toggling the visibility of children that all stay in the box. setItems
 * and addItem name the pages and add them, and initItems gathers them by name into _items and
 * applies the current index. Selection by page, by handler or by an index as data source ends in
 * setSelectedIndex, which hides the old page and shows the new one through setSelect. An index set
 * before the pages are collected is just stored and takes effect in initItems.
 */
#include "kit/core/components/ViewStack.h"

#include <algorithm>
#include <cmath>

#include "kit/core/components/ValueLists.h"
#include "kit/core/handlers/Handler.h"

namespace tw {

void ViewStack::constructed() {
    Box::constructed();
    // Held weakly: a tab bar may keep the handler longer than the stack.
    _setIndexHandler = std::make_shared<Handler>(rt::Handler(selfAs<ViewStack>(), &ViewStack::setIndex));
}

void ViewStack::setItems(const Items& views) {
    removeAllChild();
    int n = 0;
    for (const auto& view : views) {
        // Skipped nulls use up no number: {a, null, b} becomes item0 and item1, so no gap cuts the
        // collection short.
        if (!view) continue;
        view->setName("item" + std::to_string(n++));
        addChild(view);
    }
    initItems();
}

void ViewStack::addItem(const std::shared_ptr<rt::DisplayObject>& view) {
    // The next name follows from the pages collected so far: with two in _items the new one is
    // "item2". Pages added directly with addChild count after initItems has run. The view must not
    // be null.
    view->setName("item" + std::to_string(_items.size()));
    addChild(view);
    initItems();
}

// Can be called again whenever the children change. With item0, item1 and item3 it collects two
// pages and leaves the visibility of item3 alone. An index outside the collected range hides every
// collected page.
void ViewStack::initItems() {
    _items.clear();
    _collected = true;
    for (int i = 0;; ++i) {
        auto child = getChildByName("item" + std::to_string(i));
        if (!child) break;
        _items.push_back(child);
        child->setVisible(i == _selectedIndex);
    }
}

void ViewStack::setSelectedIndex(int v) {
    if (v == _selectedIndex) return;
    // The old page is hidden while _selectedIndex still names it. The new index is stored even
    // when it has no page, so 5 with three pages shows none.
    setSelect(_selectedIndex, false);
    _selectedIndex = v;
    setSelect(_selectedIndex, true);
}

void ViewStack::setSelect(int index, bool selected) {
    // Makes -1 and other indexes without a page harmless, which setSelectedIndex relies on.
    if (!_collected || index < 0 || index >= static_cast<int>(_items.size())) return;
    _items[static_cast<size_t>(index)]->setVisible(selected);
}

std::shared_ptr<rt::DisplayObject> ViewStack::selection() const {
    if (_selectedIndex < 0 || _selectedIndex >= static_cast<int>(_items.size())) return nullptr;
    return _items[static_cast<size_t>(_selectedIndex)];
}

// Pages are compared by identity. Null or a view that is not a page gives -1, which hides the
// current page.
void ViewStack::setSelection(const std::shared_ptr<rt::DisplayObject>& view) {
    auto it = std::find(_items.begin(), _items.end(), view);
    setSelectedIndex(it == _items.end() ? -1 : static_cast<int>(it - _items.begin()));
}

void ViewStack::setIndex(int index) { setSelectedIndex(index); }

void ViewStack::setDataSource(const rt::Value& v) {
    _dataSource = v;
    // The number 2 or the text "2" selects the third page, while 1.5 is no index and goes to Box.
    if (isIndexValue(v)) setSelectedIndex(v.toInt32());
    else Box::setDataSource(v);
}

namespace {

rt::PropertyDef viewStackSelectionProperty() {
    rt::PropertyDef d;
    d.get = [](const rt::PropertyHost& h) -> rt::Value {
        auto s = static_cast<const ViewStack&>(h).selection();
        return s ? rt::Value(s) : rt::Value(nullptr);
    };
    d.set = [](rt::PropertyHost& h, const rt::Value& v) {
        static_cast<ViewStack&>(h).setSelection(v.native<rt::DisplayObject>());
    };
    return d;
}

rt::PropertyDef viewStackItemsProperty() {
    rt::PropertyDef d;
    d.get = [](const rt::PropertyHost& h) -> rt::Value {
        rt::ValueArray out;
        for (const auto& item : static_cast<const ViewStack&>(h).items()) out.emplace_back(item);
        return rt::Value::array(std::move(out));
    };
    // No setter is given: the property hands out a new array, so changing that array does not
    // change the pages.
    return d;
}

}  // namespace

const rt::PropertyTable& ViewStack::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&Box::classProperties());
        p.add("selectedIndex", &ViewStack::selectedIndex, &ViewStack::setSelectedIndex)
            .add("selection", viewStackSelectionProperty())
            .add("setIndexHandler", &ViewStack::setIndexHandler, &ViewStack::setSetIndexHandler)
            .add("items", viewStackItemsProperty());
        for (const char* m : {"setItems", "addItem", "initItems", "setSelect", "setIndex"}) p.addMethod(m);
        return p;
    }();
    return t;
}

}  // namespace tw
