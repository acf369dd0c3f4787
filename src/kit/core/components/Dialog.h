// A view shown above the screens by the dialog manager (App.dialog). A
// dialog closes itself when one of its buttons named "close", "cancel",
// "sure", "no", "ok" or "yes" is clicked and reports that name to its close
// handler. A child named "drag" marks the area by which it can be dragged.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/core/components/View.h"
#include "rt/render/Geom.h"

namespace tw {

class Handler;

class Dialog : public View {
public:
    static constexpr const char* CLOSE = "close";
    static constexpr const char* CANCEL = "cancel";
    static constexpr const char* SURE = "sure";
    static constexpr const char* NO = "no";
    static constexpr const char* OK = "ok";
    static constexpr const char* YES = "yes";

    std::string className() const override { return "Dialog"; }
    void initialize() override;

    virtual void onClick(rt::Event& e);
    // Shows the dialog in the non-modal layer.
    virtual void show(bool closeOther = false);
    // Shows the dialog as a modal pop-up over the dimmed stage.
    virtual void popup(bool closeOther = false);
    // Takes the dialog away, then runs the close handler with its bound
    // arguments followed by `type` (the closing button's name, or null).
    virtual void close(const rt::Value& type = rt::Value(nullptr));
    // "x,y,width,height" in the dialog's coordinates (missing values 0);
    // null or empty: the dialog cannot be dragged.
    virtual rt::Value dragArea() const;
    virtual void setDragArea(const std::string& v);
    virtual void onMouseDown(rt::Event& e);
    // Whether the dialog is shown (in either layer).
    virtual bool isPopup() const { return parent() != nullptr; }
    virtual bool popupCenter() const { return _popupCenter; }
    virtual void setPopupCenter(bool v) { _popupCenter = v; }
    virtual const std::shared_ptr<Handler>& closeHandler() const { return _closeHandler; }
    virtual void setCloseHandler(const std::shared_ptr<Handler>& h) { _closeHandler = h; }

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    std::optional<rt::Rectangle> _dragArea;
    bool _popupCenter = true;
    std::shared_ptr<Handler> _closeHandler;
};

}  // namespace tw
