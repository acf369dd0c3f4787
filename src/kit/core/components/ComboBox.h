// A drop-down picker: a Button showing the selected label, and a List of
// all labels that opens on the stage above everything when the button is
// pressed, scrolls with its own vertical scroll bar when there are more
// entries than visibleNum, highlights the entry under the pointer and
// closes when an entry is clicked or the player presses outside. A
// selection change runs the selectHandler with [index] and sends "select".
// The open list closes (and leaves the stage) when the box leaves the stage
// or is destroyed.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/components/Component.h"

namespace tw {

class Button;
class Handler;
class List;
class VScrollBar;

class ComboBox : public Component {
public:
    static constexpr const char* UP = "up";
    static constexpr const char* DOWN = "down";

    explicit ComboBox(std::string skin = "", std::string labels = "");
    ~ComboBox() override;
    std::string className() const override { return "ComboBox"; }
    void constructed() override;

    void preinitialize() override;
    void createChildren() override;
    void initialize() override;
    void setWidth(double v) override;
    void setHeight(double v) override;
    // An integer or a text selects; an Array becomes the labels; anything
    // else by key.
    void setDataSource(const rt::Value& v) override;

    virtual void onButtonMouseDown(rt::Event& e);
    virtual void onListSelect(rt::Event& e);
    virtual std::string skin() const;
    virtual void setSkin(const std::string& v);
    // Rebuilds the list's cell template for the current size and colours.
    virtual void changeList();
    // The list's mouse handler: roll-over marks, a click closes.
    virtual void onlistItemMouse(const rt::Value& event, int index);
    virtual void changeOpen();
    virtual std::string labels() const;
    virtual void setLabels(const std::string& v);
    // Fills the list with the labels.
    virtual void changeItem();
    virtual int selectedIndex() const { return _selectedIndex; }
    virtual void setSelectedIndex(int v);
    virtual const std::shared_ptr<Handler>& selectHandler() const { return _selectHandler; }
    virtual void setSelectHandler(const std::shared_ptr<Handler>& h) { _selectHandler = h; }
    // The selected entry, or null outside the entries.
    virtual rt::Value selectedLabel() const;
    virtual void setSelectedLabel(const std::string& v);
    virtual int visibleNum() const { return _visibleNum; }
    virtual void setVisibleNum(int v);
    virtual std::string itemColors() const;
    virtual void setItemColors(const std::string& v);
    virtual int itemSize() const { return _itemSize; }
    virtual void setItemSize(int v);
    virtual bool isOpen() const { return _isOpen; }
    virtual void setIsOpen(bool v);
    // Stage presses while open: outside the button and the list it closes.
    virtual void removeList(rt::Event& e);
    virtual std::string scrollBarSkin() const;
    virtual void setScrollBarSkin(const std::string& v);
    virtual rt::Value sizeGrid() const;
    virtual void setSizeGrid(const std::string& v);
    virtual const std::shared_ptr<VScrollBar>& scrollBar() const { return _scrollBar; }
    virtual const std::shared_ptr<Button>& button() const { return _button; }
    virtual const std::shared_ptr<List>& list() const { return _list; }
    virtual const std::string& openDirection() const { return _openDirection; }
    virtual void setOpenDirection(const std::string& v) { _openDirection = v; }
    virtual std::string labelColors() const;
    virtual void setLabelColors(const std::string& v);
    virtual std::string labelMargin() const;
    virtual void setLabelMargin(const std::string& v);
    virtual std::string labelStroke() const;
    virtual void setLabelStroke(const std::string& v);
    virtual rt::Value labelSize() const;
    virtual void setLabelSize(const rt::Value& v);
    virtual rt::Value labelBold() const;
    virtual void setLabelBold(const rt::Value& v);

    double itemHeight() const { return _itemHeight; }
    double listHeight() const { return _listHeight; }

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    void onRemovedFromStage(rt::Event& e);

    int _visibleNum = 6;
    std::shared_ptr<Button> _button;
    std::shared_ptr<List> _list;
    bool _isOpen = false;
    std::shared_ptr<VScrollBar> _scrollBar;
    rt::ValueArray _itemColors;
    int _itemSize;
    std::vector<std::string> _labels;
    int _selectedIndex = -1;
    std::shared_ptr<Handler> _selectHandler;
    std::string _openDirection = DOWN;
    double _itemHeight = std::numeric_limits<double>::quiet_NaN();
    double _listHeight = std::numeric_limits<double>::quiet_NaN();

private:
    std::string initSkin_, initLabels_;
};

}  // namespace tw
