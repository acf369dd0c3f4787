/*
 * Keeps a row or column of items of which at most one is selected, by index. Items come from a
 * label string, setItems or addItem; each way names the children "item0", "item1" and so on, then
 * calls initItems, which rebuilds _items from those names and binds each click to its index.
 * Clicks and setters meet in setSelectedIndex, which updates the items before it tells listeners.
 * Style and direction changes are gathered into one later changeLabels, which also places the
 * items. RadioGroup and Tab decide which children count as items.
 */
#include "kit/core/components/SelectGroup.h"

#include <cmath>

#include "kit/core/components/Button.h"
#include "kit/core/components/ValueLists.h"
#include "kit/core/handlers/Handler.h"
#include "rt/core/Str.h"

namespace tw {

// The index is stored without an event, as there are no items yet; initItems applies it once they
// exist. Skin and labels wait for constructed, because building items calls the virtual makeItem,
// which cannot reach a subclass from this constructor.
SelectGroup::SelectGroup(std::string labels, std::string skin, int selectedIndex)
    : _selectedIndex(selectedIndex), initLabels_(std::move(labels)), initSkin_(std::move(skin)) {}

void SelectGroup::constructed() {
    Box::constructed();
    // The skin goes first, since setLabels passes _skin to each item it makes.
    setSkin(initSkin_);
    setLabels(initLabels_);
}

void SelectGroup::queueLabels() { callLater(rt::Handler(this, &SelectGroup::changeLabels)); }

// Null entries are skipped without using up a number, so {a, null, b} becomes item0 and item1. A
// gap in the names would end the search in initItems early.
void SelectGroup::setItems(const std::vector<std::shared_ptr<rt::DisplayObject>>& items) {
    removeAllChild();
    int n = 0;
    for (const auto& item : items) {
        if (!item) continue;
        item->setName("item" + std::to_string(n++));
        addChild(item);
    }
    initItems();
}

void SelectGroup::addItem(const std::shared_ptr<rt::DisplayObject>& item) {
    if (!item) return;
    // The next free number is the current count: with three items the new one becomes item3.
    item->setName("item" + std::to_string(_items.size()));
    addChild(item);
    initItems();
}

// The names decide the order, and the search ends at the first name that is missing or that isItem
// refuses. Run it again whenever the children change, since each click handler carries a fixed
// index.
void SelectGroup::initItems() {
    _items.clear();
    for (int i = 0;; ++i) {
        auto child = getChildByName("item" + std::to_string(i));
        if (!child || !isItem(*child)) break;
        _items.push_back(child);
        auto* item = dynamic_cast<ISelect*>(child.get());
        // The cast is used without a check, so an isItem override may accept only children that
        // implement ISelect. The selection is shown directly on the items, and no SELECT event is
        // sent.
        item->setSelected(i == _selectedIndex);
        // Held weakly: an item may outlive its group.
        item->setClickHandler(
            std::make_shared<Handler>(rt::Handler(selfAs<SelectGroup>(), &SelectGroup::itemClick), rt::Args{i}));
    }
}

void SelectGroup::itemClick(int index) { setSelectedIndex(index); }

// The index is not limited to the range: -1 or one past the end leaves no item selected, yet is
// still reported. Choosing the current index again does nothing. Both items are updated before the
// event, so listeners see the new state, and the handler gets v even if a listener has since
// changed the index.
void SelectGroup::setSelectedIndex(int v) {
    if (v == _selectedIndex) return;
    setSelect(_selectedIndex, false);
    _selectedIndex = v;
    setSelect(_selectedIndex, true);
    sendEvent(rt::Event::SELECT);
    // Kept alive through the call: the handler may replace itself.
    if (auto h = _selectHandler) h->executeWith({v});
}

void SelectGroup::setSelect(int index, bool selected) {
    // An index outside the list is ignored, which lets setSelectedIndex pass an old or new index
    // of -1.
    if (index < 0 || index >= static_cast<int>(_items.size())) return;
    if (auto* item = dynamic_cast<ISelect*>(_items[static_cast<size_t>(index)].get())) item->setSelected(selected);
}

void SelectGroup::setSkin(const std::string& v) {
    if (v == _skin) return;
    _skin = v;
    queueLabels();
}

// Replaces the children: "a,b" gives item0 and item1, and an empty text leaves none.
// _selectedIndex is kept, so the new item at that position starts out selected.
void SelectGroup::setLabels(const std::string& v) {
    if (v == _labels) return;
    _labels = v;
    // Old children must go first, or their names would clash with the new ones when initItems
    // looks them up.
    removeAllChild();
    queueLabels();
    if (!v.empty()) {
        auto parts = rt::split(v, ",");
        for (size_t i = 0; i < parts.size(); ++i) {
            auto item = makeItem(_skin, parts[i]);
            item->setName("item" + std::to_string(i));
            addChild(item);
        }
    }
    initItems();
}

void SelectGroup::setLabelColors(const std::string& v) {
    if (v == _labelColors) return;
    _labelColors = v;
    queueLabels();
}

void SelectGroup::setLabelStroke(const std::string& v) {
    if (v == _labelStroke) return;
    _labelStroke = v;
    queueLabels();
}

void SelectGroup::setLabelSize(const rt::Value& v) {
    if (v.strictEquals(_labelSize)) return;
    _labelSize = v;
    queueLabels();
}

void SelectGroup::setLabelBold(const rt::Value& v) {
    if (v.strictEquals(_labelBold)) return;
    _labelBold = v;
    queueLabels();
}

void SelectGroup::setLabelMargin(const std::string& v) {
    if (v == _labelMargin) return;
    _labelMargin = v;
    queueLabels();
}

// Unlike the other setters, this queues a layout even if the value is the same.
void SelectGroup::setDirection(const std::string& v) {
    _direction = v;
    queueLabels();
}

// Styles go to an item before its size is read, since they can change it. Items 40, 60 and 50 wide
// land at x 0, 40 and 100. A direction other than HORIZENTAL stacks them in a column. Items that
// are not a Button are placed but not styled.
void SelectGroup::changeLabels() {
    double offset = 0;
    bool horizontal = _direction == HORIZENTAL;
    for (const auto& item : _items) {
        if (auto* b = dynamic_cast<Button*>(item.get())) {
            // Only settings that count as set reach the items.
            if (!_skin.empty()) b->setSkin(_skin);
            if (!_labelColors.empty()) b->setLabelColors(_labelColors);
            if (!_labelStroke.empty()) b->setLabelStroke(_labelStroke);
            if (_labelSize.toBoolean()) b->setLabelSize(_labelSize);
            if (_labelBold.toBoolean()) b->setLabelBold(_labelBold);
            if (!_labelMargin.empty()) b->setLabelMargin(_labelMargin);
        }
        if (horizontal) {
            item->setY(0);
            item->setX(offset);
            offset += item->width();
        } else {
            item->setX(0);
            item->setY(offset);
            offset += item->height();
        }
    }
}

// Gives null when the index points at no item, for example -1 or an index set ahead of its items.
std::shared_ptr<rt::DisplayObject> SelectGroup::selection() const {
    if (_selectedIndex < 0 || _selectedIndex >= static_cast<int>(_items.size())) return nullptr;
    return _items[static_cast<size_t>(_selectedIndex)];
}

// An item that is not in the group, or null, leads to index -1 and so clears the selection.
void SelectGroup::setSelection(const std::shared_ptr<rt::DisplayObject>& item) {
    int index = -1;
    for (size_t i = 0; i < _items.size(); ++i)
        if (_items[i] == item) {
            index = static_cast<int>(i);
            break;
        }
    setSelectedIndex(index);
}

// Runs the waiting layout now, so the group is measured with its items styled and in place.
void SelectGroup::commitMeasure() { exeCallLater(rt::Handler(this, &SelectGroup::changeLabels)); }

// An index selects, an array replaces the labels, and an object sets properties by key, skipping
// keys the group does not have. The order of the tests matters if a value fits more than one.
void SelectGroup::setDataSource(const rt::Value& v) {
    _dataSource = v;
    if (isIndexValue(v)) {
        setSelectedIndex(v.toInt32());
    } else if (v.isArray()) {
        setLabels(joinValues(*v.asArray()));
    } else if (v.isObject()) {
        auto entries = v.asObject()->entries();
        for (const auto& [key, value] : entries)
            if (hasProperty(key)) setProperty(key, value);
    }
}

namespace {

rt::PropertyDef selectionProperty() {
    rt::PropertyDef d;
    d.get = [](const rt::PropertyHost& h) -> rt::Value {
        auto s = static_cast<const SelectGroup&>(h).selection();
        return s ? rt::Value(s) : rt::Value(nullptr);
    };
    d.set = [](rt::PropertyHost& h, const rt::Value& v) {
        static_cast<SelectGroup&>(h).setSelection(v.native<rt::DisplayObject>());
    };
    return d;
}

// Has no setter, so the list is read-only as a property. Each read builds a new array, and
// changing that array does not change the group.
rt::PropertyDef itemsProperty() {
    rt::PropertyDef d;
    d.get = [](const rt::PropertyHost& h) -> rt::Value {
        rt::ValueArray out;
        for (const auto& item : static_cast<const SelectGroup&>(h).items()) out.emplace_back(item);
        return rt::Value::array(std::move(out));
    };
    return d;
}

}  // namespace

const rt::PropertyTable& SelectGroup::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&Box::classProperties());
        p.add("selectedIndex", &SelectGroup::selectedIndex, &SelectGroup::setSelectedIndex)
            .add("selectHandler", &SelectGroup::selectHandler, &SelectGroup::setSelectHandler)
            .add("skin", &SelectGroup::skin, &SelectGroup::setSkin)
            .add("labels", &SelectGroup::labels, &SelectGroup::setLabels)
            .add("labelColors", &SelectGroup::labelColors, &SelectGroup::setLabelColors)
            .add("labelStroke", &SelectGroup::labelStroke, &SelectGroup::setLabelStroke)
            .add("labelSize", &SelectGroup::labelSize, &SelectGroup::setLabelSize)
            .add("labelBold", &SelectGroup::labelBold, &SelectGroup::setLabelBold)
            .add("labelMargin", &SelectGroup::labelMargin, &SelectGroup::setLabelMargin)
            .add("items", itemsProperty())
            .add("selection", selectionProperty())
            .add("direction", &SelectGroup::direction, &SelectGroup::setDirection);
        for (const char* m : {"setItems", "addItem", "initItems", "itemClick", "setSelect", "changeLabels"})
            p.addMethod(m);
        return p;
    }();
    return t;
}

// The base class calls this for each label and then names and adds the result itself.
std::shared_ptr<Button> RadioGroup::makeItem(const std::string& skin, const std::string& label) {
    return Component::create<RadioButton>(skin, label);
}

// Stricter than Tab: a child that is not a RadioButton ends the item list, because the value
// methods below depend on that type.
bool RadioGroup::isItem(const rt::DisplayObject& child) const {
    return dynamic_cast<const RadioButton*>(&child) != nullptr;
}

rt::Value RadioGroup::selectedValue() const {
    auto s = std::dynamic_pointer_cast<RadioButton>(selection());
    return s ? s->value() : rt::Value(nullptr);
}

// The first match wins: with values a, b, b, choosing b selects index 1. If nothing matches, the
// selection stays as it was.
void RadioGroup::setSelectedValue(const rt::Value& v) {
    for (size_t i = 0; i < _items.size(); ++i) {
        auto* r = dynamic_cast<RadioButton*>(_items[i].get());
        if (r && r->value().looseEquals(v)) {
            setSelectedIndex(static_cast<int>(i));
            return;
        }
    }
}

const rt::PropertyTable& RadioGroup::classProperties() {
    static const rt::PropertyTable t = [] {
        // Chained to the SelectGroup table, so the shared properties work here as well.
        rt::PropertyTable p(&SelectGroup::classProperties());
        p.add("selectedValue", &RadioGroup::selectedValue, &RadioGroup::setSelectedValue);
        return p;
    }();
    return t;
}

std::shared_ptr<Button> Tab::createButton(const std::string& skin, const std::string& label) {
    return Component::create<Button>(skin, label);
}

// Accepts any child that implements ISelect, so setItems can hand a tab items that are not a
// Button.
bool Tab::isItem(const rt::DisplayObject& child) const { return dynamic_cast<const ISelect*>(&child) != nullptr; }

const rt::PropertyTable& Tab::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&SelectGroup::classProperties());
        p.addMethod("createButton");
        return p;
    }();
    return t;
}

}  // namespace tw
