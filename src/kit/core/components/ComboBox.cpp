#include "kit/core/components/ComboBox.h"

#include <cmath>

#include "App.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/components/ScrollBar.h"
#include "kit/core/components/ValueLists.h"
#include "kit/core/components/View.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/utils/ObjectUtils.h"
#include "kit/core/utils/StringUtils.h"
#include "kit/core/utils/Styles.h"
#include "rt/core/Str.h"
#include "rt/display/Events.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/io/Xml.h"

namespace tw {

ComboBox::ComboBox(std::string skin, std::string labels)
    : _itemColors(StringUtils::fillArray(Styles::comboBoxItemColors, "")),
      _itemSize(Styles::fontSize),
      initSkin_(std::move(skin)),
      initLabels_(std::move(labels)) {}

ComboBox::~ComboBox() {
    // The open list goes with the box (its stage listener goes by itself).
    if (_list && _list->parent()) _list->parent()->removeChild(_list);
}

void ComboBox::constructed() {
    Component::constructed();
    setSkin(initSkin_);
    setLabels(initLabels_);
}

void ComboBox::preinitialize() { setMouseChildren(true); }

void ComboBox::createChildren() {
    _button = Component::create<Button>();
    addChild(_button);
    _list = Component::create<List>();
    _list->setMouseHandler(std::make_shared<Handler>(rt::Handler(selfAs<ComboBox>(), &ComboBox::onlistItemMouse)));
    _scrollBar = Component::create<VScrollBar>();
    _list->addChild(_scrollBar);
}

void ComboBox::initialize() {
    _button->btnLabel()->setAlign("left");
    _button->setLabelMargin("5");
    _button->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Handler(this, &ComboBox::onButtonMouseDown));
    _list->addEventListener(rt::Event::SELECT, rt::Handler(this, &ComboBox::onListSelect));
    _scrollBar->setName("scrollBar");
    _scrollBar->setY(1);
    addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Handler(this, &ComboBox::onRemovedFromStage));
}

void ComboBox::onButtonMouseDown(rt::Event&) { callLater(rt::Handler(this, &ComboBox::changeOpen)); }

void ComboBox::onListSelect(rt::Event&) { setSelectedIndex(_list->selectedIndex()); }

std::string ComboBox::skin() const { return _button->skin(); }

void ComboBox::setSkin(const std::string& v) {
    if (v == _button->skin()) return;
    _button->setSkin(v);
    _contentWidth = _button->width();
    _contentHeight = _button->height();
    callLater(rt::Handler(this, &ComboBox::changeList));
}

void ComboBox::changeList() {
    double entryWidth = width() - 2;
    const rt::Value& entryColor = _itemColors[2];
    rt::TextFormat format(Styles::fontName, _itemSize);
    // Whole points: the list scrolls by whole pixels (tick 1), and a
    // fractional entry height would map a line's offset back to the entry
    // before it (the runtime's text metrics are fractional).
    _itemHeight = std::ceil(ObjectUtils::getTextField(format, "Test").height()) + 3;
    std::string xml = "<Box><Label name='label' width='" + rt::Value(entryWidth).toString() + "' size='" +
                      rt::Value(_itemSize).toString() + "' height='" + rt::Value(_itemHeight).toString() +
                      "' color='" + entryColor.toString() + "' x='1' /></Box>";
    _list->setItemRender(rt::Value(std::make_shared<XmlValue>(rt::parseXml(xml))));
    _list->setRepeatY(_visibleNum);
    _scrollBar->setX(width() - _scrollBar->width() - 1);
    _list->refresh();
}

void ComboBox::onlistItemMouse(const rt::Value& event, int index) {
    auto e = event.native<rt::Event>();
    if (!e) return;
    const std::string& type = e->type();
    bool click = type == rt::MouseEvent::CLICK;
    bool over = type == rt::MouseEvent::ROLL_OVER;
    if (!click && !over && type != rt::MouseEvent::ROLL_OUT) return;
    if (auto cell = _list->getCell(index)) {
        if (auto label = std::dynamic_pointer_cast<Label>(cell->getChildByName("label"))) {
            label->setBackground(over);
            if (over) label->setBackgroundColor(_itemColors[0].toUint32());
            label->setColor(over ? _itemColors[1] : _itemColors[2]);
        }
    }
    if (click) setIsOpen(false);
}

void ComboBox::changeOpen() { setIsOpen(!_isOpen); }

std::string ComboBox::labels() const { return rt::join(_labels, ","); }

void ComboBox::setLabels(const std::string& v) {
    // An old index never points into the new entries.
    if (!_labels.empty()) setSelectedIndex(-1);
    if (v.empty()) _labels.clear();
    else _labels = rt::split(v, ",");
    callLater(rt::Handler(this, &ComboBox::changeItem));
}

void ComboBox::changeItem() {
    exeCallLater(rt::Handler(this, &ComboBox::changeList));
    double count = static_cast<double>(_labels.size());
    _listHeight = _labels.empty() ? _itemHeight : std::min<double>(_visibleNum, count) * _itemHeight;
    _scrollBar->setHeight(_listHeight - 2);
    auto& g = _list->graphics();
    g.clear();
    g.lineStyle(1, _itemColors[3].toUint32(), 1, false, "normal", "", "", 3);
    g.beginFill(_itemColors[4].toUint32(), 1);
    g.drawRect(0, 0, width() - 1, _listHeight);
    g.endFill();
    rt::ValueArray records;
    for (const auto& label : _labels) records.push_back(rt::Value::object({{"label", label}}));
    _list->setArray(rt::Value::array(std::move(records)));
}

void ComboBox::setSelectedIndex(int v) {
    if (v == _selectedIndex) return;
    _selectedIndex = v;
    _list->setSelectedIndex(v);
    rt::Value label = selectedLabel();
    _button->setLabel(label.isNullish() ? std::string() : label.toString());
    if (auto h = _selectHandler) h->executeWith({v});
    sendEvent(rt::Event::SELECT);
}

rt::Value ComboBox::selectedLabel() const {
    if (_selectedIndex < 0 || _selectedIndex >= static_cast<int>(_labels.size())) return rt::Value(nullptr);
    return rt::Value(_labels[static_cast<size_t>(_selectedIndex)]);
}

void ComboBox::setSelectedLabel(const std::string& v) {
    int index = -1;
    for (size_t i = 0; i < _labels.size(); ++i)
        if (_labels[i] == v) {
            index = static_cast<int>(i);
            break;
        }
    setSelectedIndex(index);
}

void ComboBox::setVisibleNum(int v) {
    _visibleNum = v;
    callLater(rt::Handler(this, &ComboBox::changeList));
}

std::string ComboBox::itemColors() const { return joinValues(_itemColors); }

void ComboBox::setItemColors(const std::string& v) {
    _itemColors = StringUtils::fillArray(_itemColors, v);
    callLater(rt::Handler(this, &ComboBox::changeList));
}

void ComboBox::setItemSize(int v) {
    _itemSize = v;
    callLater(rt::Handler(this, &ComboBox::changeList));
}

void ComboBox::setIsOpen(bool v) {
    if (v == _isOpen) return;
    _isOpen = v;
    _button->setSelected(v);
    rt::Handler outside(this, &ComboBox::removeList);
    if (v) {
        if (!App::stage) return;
        rt::Point p = localToGlobal({0, 0});
        _list->setX(p.x);
        _list->setY(_openDirection == DOWN ? p.y + height() : p.y - _listHeight);
        App::stage->addChild(_list);
        App::stage->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Handler(selfAs<ComboBox>(), &ComboBox::removeList));
        // The selected entry first, but the last page is shown full.
        int count = static_cast<int>(_labels.size());
        _list->scrollTo(_selectedIndex + _visibleNum < count ? _selectedIndex : count - _visibleNum);
    } else {
        _list->remove();
        if (App::stage) App::stage->removeEventListener(rt::MouseEvent::MOUSE_DOWN, outside);
    }
}

void ComboBox::removeList(rt::Event& e) {
    auto* pressed = dynamic_cast<rt::DisplayObject*>(e.target());
    if (!pressed || pressed == _list->content().get() || (!_button->contains(pressed) && !_list->contains(pressed)))
        setIsOpen(false);
}

void ComboBox::onRemovedFromStage(rt::Event& e) {
    // An open list has nothing to drop down from once the box is gone.
    if (e.target() == this) setIsOpen(false);
}

std::string ComboBox::scrollBarSkin() const { return _scrollBar->skin(); }
void ComboBox::setScrollBarSkin(const std::string& v) { _scrollBar->setSkin(v); }
rt::Value ComboBox::sizeGrid() const { return _button->sizeGrid(); }
void ComboBox::setSizeGrid(const std::string& v) { _button->setSizeGrid(v); }
std::string ComboBox::labelColors() const { return _button->labelColors(); }
void ComboBox::setLabelColors(const std::string& v) { _button->setLabelColors(v); }
std::string ComboBox::labelMargin() const { return _button->labelMargin(); }
void ComboBox::setLabelMargin(const std::string& v) { _button->setLabelMargin(v); }
std::string ComboBox::labelStroke() const { return _button->labelStroke(); }
void ComboBox::setLabelStroke(const std::string& v) { _button->setLabelStroke(v); }
rt::Value ComboBox::labelSize() const { return _button->labelSize(); }
void ComboBox::setLabelSize(const rt::Value& v) { _button->setLabelSize(v); }
rt::Value ComboBox::labelBold() const { return _button->labelBold(); }
void ComboBox::setLabelBold(const rt::Value& v) { _button->setLabelBold(v); }

void ComboBox::setWidth(double v) {
    Component::setWidth(v);
    _button->setWidth(v);
    callLater(rt::Handler(this, &ComboBox::changeList));
}

void ComboBox::setHeight(double v) {
    Component::setHeight(v);
    _button->setHeight(v);
}

void ComboBox::setDataSource(const rt::Value& v) {
    _dataSource = v;
    if (isIndexValue(v)) {
        setSelectedIndex(v.toInt32());
    } else if (v.isArray()) {
        setLabels(joinValues(*v.asArray()));
    } else {
        Component::setDataSource(v);
    }
}

const rt::PropertyTable& ComboBox::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&Component::classProperties());
        p.add("skin", &ComboBox::skin, &ComboBox::setSkin)
            .add("labels", &ComboBox::labels, &ComboBox::setLabels)
            .add("selectedIndex", &ComboBox::selectedIndex, &ComboBox::setSelectedIndex)
            .add("selectHandler", &ComboBox::selectHandler, &ComboBox::setSelectHandler)
            .add("selectedLabel", &ComboBox::selectedLabel, &ComboBox::setSelectedLabel)
            .add("visibleNum", &ComboBox::visibleNum, &ComboBox::setVisibleNum)
            .add("itemColors", &ComboBox::itemColors, &ComboBox::setItemColors)
            .add("itemSize", &ComboBox::itemSize, &ComboBox::setItemSize)
            .add("isOpen", &ComboBox::isOpen, &ComboBox::setIsOpen)
            .add("scrollBarSkin", &ComboBox::scrollBarSkin, &ComboBox::setScrollBarSkin)
            .add("sizeGrid", &ComboBox::sizeGrid, &ComboBox::setSizeGrid)
            .addReadOnly("scrollBar", &ComboBox::scrollBar)
            .addReadOnly("button", &ComboBox::button)
            .addReadOnly("list", &ComboBox::list)
            .add("openDirection", &ComboBox::openDirection, &ComboBox::setOpenDirection)
            .add("labelColors", &ComboBox::labelColors, &ComboBox::setLabelColors)
            .add("labelMargin", &ComboBox::labelMargin, &ComboBox::setLabelMargin)
            .add("labelStroke", &ComboBox::labelStroke, &ComboBox::setLabelStroke)
            .add("labelSize", &ComboBox::labelSize, &ComboBox::setLabelSize)
            .add("labelBold", &ComboBox::labelBold, &ComboBox::setLabelBold);
        for (const char* m : {"onButtonMouseDown", "onListSelect", "changeList", "onlistItemMouse", "changeOpen",
                              "changeItem", "removeList"})
            p.addMethod(m);
        return p;
    }();
    return t;
}

}  // namespace tw
