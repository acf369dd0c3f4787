/*
 * Keeps sub-views by index and shows the selected one, hiding the previous one on a change. Both
 * array setters end in setSelect_index, which makes a missing view from its class and stores it
 * for later visits.
 */
#include "ui/SubViewStack.h"

namespace tw {

SubViewStack::SubViewStack() = default;

void SubViewStack::constructed() {
    Component::constructed();
    setMouseChildren(true);
}

std::shared_ptr<rt::DisplayObject> SubViewStack::selection() const {
    if (_selectedIndex < 0 || static_cast<size_t>(_selectedIndex) >= _items.size()) return nullptr;
    return _items[static_cast<size_t>(_selectedIndex)];
}

void SubViewStack::cls_array(std::vector<ViewClass> val) {
    _cls_array = std::move(val);
    if (!_cls_array.empty()) setSelect_index(0);
}

void SubViewStack::group_array(std::vector<std::shared_ptr<rt::DisplayObject>> val) {
    // Old classes must go, or an empty slot in the new list could be filled from one of them.
    _cls_array.clear();
    _items = std::move(val);
    if (_items.empty()) return;
    for (auto& v : _items)
        if (v) v->setVisible(false);
    setSelect_index(0);
}

void SubViewStack::setSelect_index(int val) {
    if (val == _selectedIndex) return;
    if (val < 0) return;
    const auto i = static_cast<size_t>(val);
    bool hasClass = i < _cls_array.size() && _cls_array[i];
    bool hasItem = i < _items.size() && _items[i];
    // An index with neither class nor object leaves the present view shown.
    if (!hasClass && !hasItem) return;
    if (auto cur = selection()) cur->setVisible(false);
    if (!hasItem) {
        auto made = _cls_array[i]();
        // Choosing index 3 first grows the list to 4; the null slots 0 to 2 are made when chosen.
        if (_items.size() <= i) _items.resize(i + 1);
        _items[i] = made;
        if (made) addChild(made);
    }
    _selectedIndex = val;
    if (auto now = selection()) now->setVisible(true);
}

}  // namespace tw
