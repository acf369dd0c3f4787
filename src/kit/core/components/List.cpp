/*
 * Shows a long array through a small grid of cells by moving a window, _startIndex, over the
 * records. Layout setters queue changeCells, which rebuilds the cells and looks up the scroll bar
 * again; setArray asks for that pass first, then works out pages and scroll range from the fresh
 * cell size. Moving the window queues renderItems, which binds each cell to its record and then
 * repaints the selection. Scroll bar changes come back through onScrollBarChange, which picks the
 * first record and shifts the content by the part of a line left over. Mouse events on cells lead
 * to selection, hover state and the mouse handler.
 */
#include "kit/core/components/List.h"

#include <algorithm>
#include <cmath>

#include "kit/core/components/Clip.h"
#include "kit/core/components/ScrollBar.h"
#include "kit/core/components/View.h"
#include "kit/core/events/UIEvent.h"
#include "kit/core/handlers/Handler.h"
#include "rt/core/Error.h"
#include "rt/core/Int32.h"
#include "rt/display/Events.h"

namespace tw {

namespace {

// addCell and removeCellListeners both walk this table, so a type added here is attached and
// detached alike.
const char* const kListCellEvents[] = {rt::MouseEvent::CLICK, rt::MouseEvent::ROLL_OVER, rt::MouseEvent::ROLL_OUT,
                                       rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP};

// The event as a value for a handler (the dispatched object itself).
rt::Value listEventValue(rt::Event& e) {
    // lock() gives null when no shared_ptr owns the event, for instance one on the stack; a clone
    // then stands in, so the handler gets a value that owns its object.
    auto self = e.weak_from_this().lock();
    if (!self) self = e.clone();
    return rt::Value(self);
}

}  // namespace

List::List() = default;

void List::createChildren() {
    _content = Component::create<Box>();
    addChild(_content);
}

std::shared_ptr<rt::DisplayObject> List::removeChild(rt::ChildRef child) {
    // changeCells, setContentSize and onScrollBarChange use _content without a null check, so it
    // has to stay in place for the life of the list.
    if (child.p && child.p == _content.get()) return nullptr;
    return Box::removeChild(child);
}

std::shared_ptr<rt::DisplayObject> List::removeChildAt(int index) {
    if (index >= 0 && index < numChildren() && getChildAt(index) == _content) return nullptr;
    return Box::removeChildAt(index);
}

void List::queueCells() { callLater(rt::Handler(this, &List::changeCells)); }

// Asks for the queued rebuild now, so that sizes read afterwards come from the current cells.
void List::commitMeasure() { exeCallLater(rt::Handler(this, &List::changeCells)); }

void List::setDataSource(const rt::Value& v) {
    _dataSource = v;
    if (v.isArray()) setArray(v);
    else Box::setDataSource(v);
}

void List::setScrollBar(const std::shared_ptr<ScrollBar>& v) {
    // changeCells calls this on each rebuild with the bar it finds; the early return keeps the
    // same bar from being added and listened to again.
    if (v == _scrollBar) return;
    if (_scrollBar) _scrollBar->removeEventListener(rt::Event::CHANGE, rt::Handler(this, &List::onScrollBarChange));
    _scrollBar = v;
    // A null bar ends here: the old one has lost its change listener, and _isVerticalLayout keeps
    // its last value.
    if (!v) return;
    addChild(v);
    v->setTarget(self());
    // Held weakly: an adopted bar may outlive the list.
    v->addEventListener(rt::Event::CHANGE, rt::Handler(selfAs<List>(), &List::onScrollBarChange));
    // The bar's direction decides which repeat count means items per line and which means visible
    // lines, so it must be known before changeCells computes either.
    _isVerticalLayout = v->direction() == ScrollBar::VERTICAL;
}

void List::setItemRender(const rt::Value& v) {
    _itemRender = v;
    queueCells();
}

void List::setRepeatX(int v) {
    _repeatX = v;
    queueCells();
}

void List::setRepeatY(int v) {
    _repeatY = v;
    queueCells();
}

void List::setSpaceX(int v) {
    _spaceX = v;
    queueCells();
}

void List::setSpaceY(int v) {
    _spaceY = v;
    queueCells();
}

void List::removeCellListeners(Box& cell) {
    for (const char* type : kListCellEvents) cell.removeEventListener(type, rt::Handler(this, &List::onCellMouse));
}

// Without an itemRender the cells are those collected by initItems, and they must survive this
// pass. With one, the old cells are unhooked and removed before new ones are made. The new cells
// are not bound to records here; that is left to renderItems.
void List::changeCells() {
    if (_itemRender.isNullish()) return;
    for (const auto& cell : _cells) {
        removeCellListeners(*cell);
        if (auto* p = cell->parent()) p->removeChild(cell);
    }
    _cells.clear();
    // The child's name decides: if no ScrollBar is found under "scrollBar", null is passed and the
    // current bar is let go. This comes before the line counts, which depend on the bar and its
    // direction.
    setScrollBar(std::dynamic_pointer_cast<ScrollBar>(getChildByName("scrollBar")));

    auto xml = XmlValue::of(_itemRender);
    // With repeatY 3 in a vertical layout, a bar makes this 4 lines, so a half-scrolled view still
    // has a cell to show at its far edge.
    int lines = _scrollBar ? visibleLines() + 1 : visibleLines();
    int perLine = itemsPerLine();
    for (int i = 0; i < lines; ++i) {
        for (int j = 0; j < perLine; ++j) {
            std::shared_ptr<Component> made;
            if (xml) made = View::createComp(xml);
            else if (_itemRender.isFunction()) made = _itemRender.asFunction()->call().native<Component>();
            auto cell = std::dynamic_pointer_cast<Box>(made);
            // The cast gives null both for a failed creation and for a component of another type;
            // either one stops the rebuild with the earlier cells already placed.
            if (!cell) throw rt::TypeError("Error #1034: Type Coercion failed: a list cell must be a Box.");
            double w = cell->width(), h = cell->height();
            if (_isVerticalLayout) {
                cell->setX(j * (_spaceX + w));
                cell->setY(i * (_spaceY + h));
            } else {
                cell->setX(i * (_spaceX + w));
                cell->setY(j * (_spaceY + h));
            }
            _content->addChild(cell);
            addCell(cell);
        }
    }
    // Zero items per line builds no cell: nothing to measure a line by.
    if (_scrollBar && !_cells.empty()) {
        // The last cell stands for them all, and its size includes the gap: height 20 with spaceY
        // 5 gives a line of 25. The viewport takes the repeat counts without the spare line, so
        // that line stays clipped until scrolling brings it in.
        const auto& last = _cells.back();
        double w = last->width() + _spaceX, h = last->height() + _spaceY;
        _cellSize = _isVerticalLayout ? h : w;
        setContentSize(w * _repeatX, h * _repeatY);
    }
}

void List::addCell(const std::shared_ptr<Box>& cell) {
    for (const char* type : kListCellEvents) cell->addEventListener(type, rt::Handler(this, &List::onCellMouse));
    _cells.push_back(cell);
}

// Collects ready-made children item0, item1 and so on. The first missing number, or a child that
// is not a Box, ends the search, so the names must run without a gap.
void List::initItems() {
    if (!_itemRender.isNullish()) return;
    for (int i = 0;; ++i) {
        auto cell = std::dynamic_pointer_cast<Box>(getChildByName("item" + std::to_string(i)));
        if (!cell) break;
        addCell(cell);
    }
}

void List::setContentSize(double width, double height) {
    // Invisible, but it catches touches in the gaps between cells.
    auto& g = _content->graphics();
    g.clear();
    g.beginFill(0xFFFF00, 0);
    g.drawRect(0, 0, width, height);
    g.endFill();
    _content->setWidth(width);
    _content->setHeight(height);
    // Clips the content to the viewport with the offset back at 0, 0; onScrollBarChange later
    // moves the same rectangle.
    _content->setScrollRect(rt::Rectangle{0, 0, width, height});
}

void List::onCellMouse(rt::Event& e) {
    int index = 0;
    const std::string& type = e.type();
    std::shared_ptr<Box> cell;
    if (type == rt::MouseEvent::CLICK || type == rt::MouseEvent::ROLL_OVER || type == rt::MouseEvent::ROLL_OUT) {
        auto it = std::find_if(_cells.begin(), _cells.end(),
                               [&](const std::shared_ptr<Box>& c) { return c.get() == e.currentTarget(); });
        // A cell dropped by a rebuild is no longer in _cells, so its late click or roll event is
        // ignored, mouse handler included.
        if (it == _cells.end()) return;
        cell = *it;
        // Position in _cells plus the window start gives the record: cell 2 with _startIndex 6 is
        // record 8.
        index = _startIndex + static_cast<int>(it - _cells.begin());
        if (type == rt::MouseEvent::CLICK) {
            if (_selectEnable) setSelectedIndex(index);
            else changeCellState(cell, true, 0);
        } else if (index != _selectedIndex) {
            changeCellState(cell, type == rt::MouseEvent::ROLL_OVER, 0);
        }
    }
    // Runs after the selection change, so the handler sees the new selectedIndex. The local copy
    // keeps the handler alive even if the call replaces it. Press and release events skip the cell
    // lookup and pass index 0.
    if (auto h = _mouseHandler) h->executeWith({listEventValue(e), index});
}

void List::changeCellState(const std::shared_ptr<Box>& cell, bool visible, int frame) {
    if (!cell) return;
    // Cells without a Clip of this name are valid; they just show no state.
    auto box = std::dynamic_pointer_cast<Clip>(cell->getChildByName("selectBox"));
    if (!box) return;
    box->setVisible(visible);
    box->setFrame(frame);
}

void List::onScrollBarChange(rt::Event&) {
    if (!_scrollBar) return;
    double v = _scrollBar->value();
    int index = rt::toInt32(v / _cellSize) * itemsPerLine();
    if (index != _startIndex) setStartIndex(index);
    // Whole lines re-bind the cells; the rest moves them smoothly.
    auto rect = _content->scrollRect();
    // No rectangle exists until setContentSize has set one.
    if (!rect) return;
    if (_isVerticalLayout) rect->y = std::fmod(v, _cellSize);
    else rect->x = std::fmod(v, _cellSize);
    _content->setScrollRect(rect);
}

void List::setSelectedIndex(int v) {
    if (v == _selectedIndex) return;
    // Stored before the callbacks, so a select handler that sets the same index again returns at
    // the check above instead of recursing.
    _selectedIndex = v;
    changeSelectStatus();
    if (auto h = _selectHandler) h->executeWith({v});
    sendEvent(rt::Event::SELECT);
}

void List::changeSelectStatus() {
    // Goes over all the cells, since the record each one shows changes with _startIndex; this
    // hides the mark on a cell that now shows another record.
    for (size_t i = 0; i < _cells.size(); ++i)
        changeCellState(_cells[i], _startIndex + static_cast<int>(i) == _selectedIndex, 1);
}

rt::Value List::selectedItem() const { return _selectedIndex == -1 ? rt::Value(nullptr) : getItem(_selectedIndex); }

void List::setSelectedItem(const rt::Value& v) {
    // Stays -1 when no record is strictly equal, which clears the selection; among duplicates the
    // first one wins.
    int index = -1;
    if (_array)
        for (size_t i = 0; i < _array->size(); ++i)
            if ((*_array)[i].strictEquals(v)) {
                index = static_cast<int>(i);
                break;
            }
    setSelectedIndex(index);
}

std::shared_ptr<Box> List::selection() { return getCell(_selectedIndex); }

void List::setSelection(const std::shared_ptr<Box>& cell) {
    auto it = std::find(_cells.begin(), _cells.end(), cell);
    int pos = it == _cells.end() ? -1 : static_cast<int>(it - _cells.begin());
    setSelectedIndex(_startIndex + pos);
}

void List::setStartIndex(int v) {
    // Negative starts become 0, but there is no upper limit: cells past the last record are hidden
    // by renderItem. Rendering is queued, so the cells change later than this value.
    _startIndex = v > 0 ? v : 0;
    callLater(rt::Handler(this, &List::renderItems));
}

void List::renderItems() {
    // A copy: a render handler may change the list.
    Cells cells = _cells;
    for (size_t i = 0; i < cells.size(); ++i) renderItem(cells[i], _startIndex + static_cast<int>(i));
    changeSelectStatus();
}

void List::renderItem(const std::shared_ptr<Box>& cell, int index) {
    if (index >= 0 && index < length()) {
        cell->setVisible(true);
        cell->setDataSource((*_array)[static_cast<size_t>(index)]);
    } else {
        cell->setVisible(false);
    }
    // Also called for a hidden cell, with an index that may be past the end, so a render handler
    // must check it before reading the record.
    if (auto h = _renderHandler) h->executeWith({rt::Value(cell), index});
    sendEvent(UIEvent::ITEM_RENDER, rt::Value(cell));
}

rt::Value List::array() const { return _array ? rt::Value(_array) : rt::Value::array(); }

void List::setArray(const rt::Value& v) {
    // Has to come first: a pending rebuild may change the bar, the layout direction and _cellSize,
    // all of which are used below.
    exeCallLater(rt::Handler(this, &List::changeCells));
    _array = v.isArray() ? v.asArray() : std::make_shared<rt::ValueArray>();
    int len = length();
    // Ten records in a 2 by 2 grid give ceil(2.5) = 3 pages.
    _totalPage = rt::toInt32(std::ceil(static_cast<double>(len) / (_repeatX * _repeatY)));
    // Pulls the selection back to the last record: index 5 with 3 records left becomes 2, and with
    // none it becomes -1. The field is set directly, so no select handler or event is triggered.
    _selectedIndex = _selectedIndex < len ? _selectedIndex : len - 1;
    setStartIndex(_startIndex);
    if (!_scrollBar) return;
    int perLine = itemsPerLine();
    // For 10 vertical records, 2 per line and 3 lines visible, this is 5 lines: the thumb is 3/5 =
    // 0.6, and with lines of 20 the range ends at (5 - 3) * 20 = 40.
    int lines = rt::toInt32(std::ceil(static_cast<double>(len) / perLine));
    _scrollBar->setVisible(_totalPage > 1);
    if (_scrollBar->visible()) {
        _scrollBar->setScrollSize(_cellSize);
        _scrollBar->setThumbPercent(static_cast<double>(visibleLines()) / lines);
        _scrollBar->setScroll(0, (lines - visibleLines()) * _cellSize,
                              rt::toInt32(static_cast<double>(_startIndex) / perLine) * _cellSize);
    } else {
        _scrollBar->setScroll(0, 0, 0);
    }
}

void List::setPage(int v) {
    // With 3 pages of 4 records, page 7 becomes 2 and the window starts at record 8.
    v = std::min(v, _totalPage - 1);
    if (_totalPage > 0) v = std::max(v, 0);
    _page = v;
    setStartIndex(v * _repeatX * _repeatY);
}

int List::length() const { return _array ? static_cast<int>(_array->size()) : 0; }

const List::Cells& List::cells() {
    // A pending rebuild is run before the cells are handed out, so callers don't get cells about
    // to be replaced.
    exeCallLater(rt::Handler(this, &List::changeCells));
    return _cells;
}

void List::refresh() {
    bool hasBar = _scrollBar != nullptr;
    // Read before setArray, which sets the bar to the start of a line: a value of 50 with lines of
    // 20 would otherwise come back as 40.
    double value = hasBar ? _scrollBar->value() : 0;
    setArray(array());
    if (hasBar) _scrollBar->setValue(value);
}

rt::Value List::getItem(int index) const {
    if (index < 0 || index >= length()) return rt::Value(nullptr);
    return (*_array)[static_cast<size_t>(index)];
}

void List::changeItem(int index, const rt::Value& item) {
    if (index < 0 || index >= length()) return;
    (*_array)[static_cast<size_t>(index)] = item;
    int n = static_cast<int>(_cells.size());
    // Only a record inside the window has a cell to update, and it is rendered at once; others are
    // read when the window reaches them.
    if (index >= _startIndex && index < _startIndex + n)
        renderItem(_cells[static_cast<size_t>(index - _startIndex)], index);
}

void List::addItem(const rt::Value& item) {
    if (!_array) _array = std::make_shared<rt::ValueArray>();
    _array->push_back(item);
    setArray(rt::Value(_array));
}

void List::addItemAt(const rt::Value& item, int index) {
    if (!_array) _array = std::make_shared<rt::ValueArray>();
    // Array splice: a start past the end appends, a negative one counts
    // from the end.
    int len = length();
    // For 4 records, -1 inserts at 3, before the last one, while 10 appends at 4 and -10 inserts
    // at 0.
    int at = index < 0 ? std::max(len + index, 0) : std::min(index, len);
    _array->insert(_array->begin() + at, item);
    setArray(rt::Value(_array));
}

void List::deleteItem(int index) {
    if (!_array) _array = std::make_shared<rt::ValueArray>();
    int len = length();
    int at = index < 0 ? std::max(len + index, 0) : std::min(index, len);
    // A position equal to the length erases nothing, yet the list is still refreshed below.
    if (at < len) _array->erase(_array->begin() + at);
    setArray(rt::Value(_array));
}

std::shared_ptr<Box> List::getCell(int index) {
    const auto& all = cells();
    if (index < 0 || all.empty()) return nullptr;
    // A record before the window has no cell. Past the last cell the position wraps: with
    // _startIndex 4 and 6 cells, index 12 is position 8 and gives cell 2.
    int pos = index - _startIndex;
    if (pos < 0) return nullptr;
    return all[static_cast<size_t>(pos % static_cast<int>(all.size()))];
}

void List::scrollTo(int index) {
    setStartIndex(index);
    if (_scrollBar)
        _scrollBar->setValue(rt::toInt32(static_cast<double>(index) / itemsPerLine()) * _cellSize);
}

namespace {

template <class T, class G, class S>
rt::PropertyDef listNativeProperty(G get, S set) {
    rt::PropertyDef d;
    d.get = [get](const rt::PropertyHost& h) -> rt::Value {
        // The property host is const here, but getters such as selection() may run a queued
        // rebuild, hence the cast.
        auto v = get(const_cast<List&>(static_cast<const List&>(h)));
        return v ? rt::Value(v) : rt::Value(nullptr);
    };
    d.set = [set](rt::PropertyHost& h, const rt::Value& v) { set(static_cast<List&>(h), v.native<T>()); };
    return d;
}

}  // namespace

const rt::PropertyTable& List::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&Box::classProperties());
        rt::PropertyDef cellsDef;
        cellsDef.get = [](const rt::PropertyHost& h) -> rt::Value {
            // Scripts get a new array of the cells, so changing it doesn't alter _cells.
            rt::ValueArray out;
            for (const auto& c : const_cast<List&>(static_cast<const List&>(h)).cells()) out.emplace_back(c);
            return rt::Value::array(std::move(out));
        };
        p.addReadOnly("content", &List::content)
            .add("scrollBar", listNativeProperty<ScrollBar>([](List& l) { return l.scrollBar(); },
                                                            [](List& l, auto v) { l.setScrollBar(v); }))
            .add("itemRender", &List::itemRender, &List::setItemRender)
            .add("repeatX", &List::repeatX, &List::setRepeatX)
            .add("repeatY", &List::repeatY, &List::setRepeatY)
            .add("spaceX", &List::spaceX, &List::setSpaceX)
            .add("spaceY", &List::spaceY, &List::setSpaceY)
            .add("selectEnable", &List::selectEnable, &List::setSelectEnable)
            .add("selectedIndex", &List::selectedIndex, &List::setSelectedIndex)
            .add("selectedItem", &List::selectedItem, &List::setSelectedItem)
            .add("selection", listNativeProperty<Box>([](List& l) { return l.selection(); },
                                                      [](List& l, auto v) { l.setSelection(v); }))
            .add("selectHandler", &List::selectHandler, &List::setSelectHandler)
            .add("renderHandler", &List::renderHandler, &List::setRenderHandler)
            .add("mouseHandler", &List::mouseHandler, &List::setMouseHandler)
            .add("startIndex", &List::startIndex, &List::setStartIndex)
            .add("array", &List::array, &List::setArray)
            .add("totalPage", &List::totalPage, &List::setTotalPage)
            .add("page", &List::page, &List::setPage)
            .addReadOnly("length", &List::length)
            .add("cells", std::move(cellsDef));
        for (const char* m : {"changeCells", "addCell", "initItems", "setContentSize", "onCellMouse",
                              "changeCellState", "onScrollBarChange", "changeSelectStatus", "renderItems",
                              "renderItem", "refresh", "getItem", "changeItem", "addItem", "addItemAt", "deleteItem",
                              "getCell", "scrollTo"})
            p.addMethod(m);
        return p;
    }();
    return t;
}

}  // namespace tw
