// Pop-up 37: a title and one row per entry, each with a "选" button that
// hands the entry to the caller's callback. Opened with
// PopViewControll::call(PopIds::MSG_LIST, {cb, arr, title?, key?}); an incomplete
// parameter or an empty list closes it at once.
#pragma once

#include <string>

#include "game/ui/MsgListUI.h"
#include "iterface/IView.h"

namespace tw {

class MsgListView : public MsgListUI {
public:
    std::string className() const override { return "MsgListView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void listRender(const rt::Value& cell, int index);
    void onClickBtn(rt::Event& e);
    // The text of a row: the entry's `key` field (the entry itself without
    // a key), shown as text.
    std::string rowText(const rt::Value& entry) const;

private:
    rt::Value _cb = rt::Value(nullptr);
    std::string _key;
};

}  // namespace tw
