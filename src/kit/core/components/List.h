// A virtualised list: an array of records shown in a grid of reused cells,
// repeatX across and repeatY down. Only the visible cells exist (one line
// more when a scroll bar is adopted, for the partial line at the edge);
// scrolling re-binds them to other records (cell i shows record
// startIndex + i, through the cell's dataSource). Cells are made from an
// XML cell template or a factory (itemRender). A child named "scrollBar"
// becomes the list's scroll bar: its value is a pixel offset into the
// lines, and the list is its target (finger drag with inertia, wheel).
// Selection and roll-over show through a Clip named "selectBox" in each
// cell (frame 1 selected, frame 0 hovered).
//
// Decisions: a list read before any array is set behaves as an empty list;
// with zero items per line no cell is built (and the line length stays).
#pragma once

#include <memory>
#include <vector>

#include "kit/core/components/Box.h"
#include "kit/editor/core/IItem.h"

namespace tw {

class Handler;
class ScrollBar;

class List : public Box, public IList, public IItem {
public:
    using Cells = std::vector<std::shared_ptr<Box>>;

    List();
    std::string className() const override { return "List"; }

    void createChildren() override;
    // The content box is never removed (null is returned).
    std::shared_ptr<rt::DisplayObject> removeChild(rt::ChildRef child) override;
    std::shared_ptr<rt::DisplayObject> removeChildAt(int index) override;
    void commitMeasure() override;
    // An Array becomes `array`; anything else goes to the children by name.
    void setDataSource(const rt::Value& v) override;

    virtual const std::shared_ptr<Box>& content() const { return _content; }
    virtual const std::shared_ptr<ScrollBar>& scrollBar() const { return _scrollBar; }
    virtual void setScrollBar(const std::shared_ptr<ScrollBar>& v);
    // An XML template (XmlValue) or a function value that makes one cell.
    virtual const rt::Value& itemRender() const { return _itemRender; }
    virtual void setItemRender(const rt::Value& v);
    virtual int repeatX() const { return _repeatX; }
    virtual void setRepeatX(int v);
    virtual int repeatY() const { return _repeatY; }
    virtual void setRepeatY(int v);
    virtual int spaceX() const { return _spaceX; }
    virtual void setSpaceX(int v);
    virtual int spaceY() const { return _spaceY; }
    virtual void setSpaceY(int v);
    virtual void changeCells();
    virtual void addCell(const std::shared_ptr<Box>& cell);
    void initItems() override;
    virtual void setContentSize(double width, double height);
    virtual void onCellMouse(rt::Event& e);
    virtual void changeCellState(const std::shared_ptr<Box>& cell, bool visible, int frame);
    virtual void onScrollBarChange(rt::Event& e);
    virtual bool selectEnable() const { return _selectEnable; }
    virtual void setSelectEnable(bool v) { _selectEnable = v; }
    virtual int selectedIndex() const { return _selectedIndex; }
    virtual void setSelectedIndex(int v);
    virtual void changeSelectStatus();
    virtual rt::Value selectedItem() const;
    virtual void setSelectedItem(const rt::Value& v);
    virtual std::shared_ptr<Box> selection();
    virtual void setSelection(const std::shared_ptr<Box>& cell);
    virtual const std::shared_ptr<Handler>& selectHandler() const { return _selectHandler; }
    virtual void setSelectHandler(const std::shared_ptr<Handler>& h) { _selectHandler = h; }
    virtual const std::shared_ptr<Handler>& renderHandler() const { return _renderHandler; }
    virtual void setRenderHandler(const std::shared_ptr<Handler>& h) { _renderHandler = h; }
    virtual const std::shared_ptr<Handler>& mouseHandler() const { return _mouseHandler; }
    virtual void setMouseHandler(const std::shared_ptr<Handler>& h) { _mouseHandler = h; }
    virtual int startIndex() const { return _startIndex; }
    virtual void setStartIndex(int v);
    virtual void renderItems();
    virtual void renderItem(const std::shared_ptr<Box>& cell, int index);
    // The records themselves (an empty array before any is set).
    virtual rt::Value array() const;
    virtual void setArray(const rt::Value& v);
    virtual int totalPage() const { return _totalPage; }
    virtual void setTotalPage(int v) { _totalPage = v; }
    virtual int page() const { return _page; }
    virtual void setPage(int v);
    virtual int length() const;
    virtual const Cells& cells();
    // Re-renders in place, keeping the scroll offset.
    virtual void refresh();
    virtual rt::Value getItem(int index) const;
    virtual void changeItem(int index, const rt::Value& item);
    virtual void addItem(const rt::Value& item);
    virtual void addItemAt(const rt::Value& item, int index);
    virtual void deleteItem(int index);
    virtual std::shared_ptr<Box> getCell(int index);
    virtual void scrollTo(int index);

    // Length of one line along the scroll axis.
    double cellSize() const { return _cellSize; }
    bool isVerticalLayout() const { return _isVerticalLayout; }

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    int itemsPerLine() const { return _isVerticalLayout ? _repeatX : _repeatY; }
    int visibleLines() const { return _isVerticalLayout ? _repeatY : _repeatX; }
    void queueCells();
    void removeCellListeners(Box& cell);

    std::shared_ptr<Box> _content;
    std::shared_ptr<ScrollBar> _scrollBar;
    rt::Value _itemRender;
    int _repeatX = 1;
    int _repeatY = 1;
    int _spaceX = 0;
    int _spaceY = 0;
    Cells _cells;
    std::shared_ptr<rt::ValueArray> _array;
    int _startIndex = 0;
    int _selectedIndex = -1;
    std::shared_ptr<Handler> _selectHandler;
    std::shared_ptr<Handler> _renderHandler;
    std::shared_ptr<Handler> _mouseHandler;
    int _page = 0;
    int _totalPage = 0;
    bool _selectEnable = true;
    bool _isVerticalLayout = true;
    double _cellSize = 20;
};

}  // namespace tw
