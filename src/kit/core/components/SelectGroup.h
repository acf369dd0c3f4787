// What radio groups and tab bars share: a row or column of items of which
// one (or none) is selected. The items are the children named item0,
// item1, ... without gaps, made from a comma-separated `labels` text or
// supplied by a layout or the code; clicking an item selects it, and each
// change of the index sends "select" and runs the select handler with the
// new index. Items touch one another (no gap).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/core/components/Box.h"
#include "kit/editor/core/IItem.h"

namespace tw {

class Button;
class Handler;

class SelectGroup : public Box, public IItem {
public:
    static constexpr const char* HORIZENTAL = "horizontal";
    static constexpr const char* VERTICAL = "vertical";

    using Items = std::vector<std::shared_ptr<rt::DisplayObject>>;

    SelectGroup(std::string labels, std::string skin, int selectedIndex);
    void constructed() override;

    // Replaces the children by the items (null elements are skipped).
    virtual void setItems(const std::vector<std::shared_ptr<rt::DisplayObject>>& items);
    // Adds one item after the others.
    virtual void addItem(const std::shared_ptr<rt::DisplayObject>& item);
    // Collects the children item0, item1, ... (up to the first gap or
    // child of the wrong kind) and binds their clicks.
    void initItems() override;
    virtual void itemClick(int index);
    virtual int selectedIndex() const { return _selectedIndex; }
    virtual void setSelectedIndex(int v);
    virtual void setSelect(int index, bool selected);
    virtual const std::shared_ptr<Handler>& selectHandler() const { return _selectHandler; }
    virtual void setSelectHandler(const std::shared_ptr<Handler>& h) { _selectHandler = h; }
    virtual const std::string& skin() const { return _skin; }
    virtual void setSkin(const std::string& v);
    virtual const std::string& labels() const { return _labels; }
    virtual void setLabels(const std::string& v);
    virtual const std::string& labelColors() const { return _labelColors; }
    virtual void setLabelColors(const std::string& v);
    virtual const std::string& labelStroke() const { return _labelStroke; }
    virtual void setLabelStroke(const std::string& v);
    virtual const rt::Value& labelSize() const { return _labelSize; }
    virtual void setLabelSize(const rt::Value& v);
    virtual const rt::Value& labelBold() const { return _labelBold; }
    virtual void setLabelBold(const rt::Value& v);
    virtual const std::string& labelMargin() const { return _labelMargin; }
    virtual void setLabelMargin(const std::string& v);
    // Gives the group's caption settings to the items and lays them out.
    virtual void changeLabels();
    virtual const Items& items() const { return _items; }
    // The selected item, or null when the index is outside the items.
    virtual std::shared_ptr<rt::DisplayObject> selection() const;
    virtual void setSelection(const std::shared_ptr<rt::DisplayObject>& item);
    virtual const std::string& direction() const { return _direction; }
    virtual void setDirection(const std::string& v);

    void commitMeasure() override;
    // An integer or a text selects that index; an Array becomes the
    // labels; any other object sets the group's properties by key.
    void setDataSource(const rt::Value& v) override;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    // A new item for one caption of `labels`.
    virtual std::shared_ptr<Button> makeItem(const std::string& skin, const std::string& label) = 0;
    // Whether a child can be an item of this group.
    virtual bool isItem(const rt::DisplayObject& child) const = 0;

    Items _items;
    std::shared_ptr<Handler> _selectHandler;
    int _selectedIndex;
    std::string _skin;
    std::string _labels;
    std::string _labelColors, _labelStroke;
    rt::Value _labelSize = rt::Value(nullptr), _labelBold = rt::Value(nullptr);
    std::string _labelMargin;
    std::string _direction = HORIZENTAL;

private:
    void queueLabels();
    std::string initLabels_, initSkin_;
};

// A group of RadioButtons; nothing is selected at first.
class RadioGroup : public SelectGroup {
public:
    explicit RadioGroup(std::string labels = "", std::string skin = "")
        : SelectGroup(std::move(labels), std::move(skin), -1) {}
    std::string className() const override { return "RadioGroup"; }

    // The selected item's value (its caption when it has none), or null.
    virtual rt::Value selectedValue() const;
    // Selects the first item whose value equals (==) the given one.
    virtual void setSelectedValue(const rt::Value& v);

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    std::shared_ptr<Button> makeItem(const std::string& skin, const std::string& label) override;
    bool isItem(const rt::DisplayObject& child) const override;
};

// A tab bar of Buttons; the first tab is selected from the start.
class Tab : public SelectGroup {
public:
    explicit Tab(std::string labels = "", std::string skin = "") : SelectGroup(std::move(labels), std::move(skin), 0) {}
    std::string className() const override { return "Tab"; }

    // Makes one tab; `labels` makes every tab through it.
    virtual std::shared_ptr<Button> createButton(const std::string& skin, const std::string& label);

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    std::shared_ptr<Button> makeItem(const std::string& skin, const std::string& label) override {
        return createButton(skin, label);
    }
    bool isItem(const rt::DisplayObject& child) const override;
};

}  // namespace tw
