/*
 * Numbers the three buttons through their tags and, on a tap, closes the pop-up and calls the
 * function kept from the last opening with that number.
 */
#include "ui/view/map/MapTip2View.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"

namespace tw {

TW_POPUP(PopIds::MAP_TIP2, MapTip2View)

void MapTip2View::initialize() {
    MapTip2UI::initialize();
    setY(PANEL_Y);
    int32_t choice = 1;
    for (const auto& b : {btn0, btn1, btn2}) {
        b->setTag(rt::Value(choice++));
        on(b, "select", &MapTip2View::onClick);
    }
}

void MapTip2View::show(const rt::Value& param) {
    MapTip2UI::show(param);
    // Only the caller's [callback, title, text] changes what it shows.
    if (!param.isArray()) return;
    _click_cb = param[0];
    // Title and text are plain text.
    nickname->setText(param[1].toString());
    drop->setText(param[2].toString());
}

void MapTip2View::onClick(rt::Event& e) {
    auto* b = dynamic_cast<Component*>(e.currentTarget());
    // The tags start at 1, so 0 stands for a sender that is no component and calls nothing.
    const int32_t choice = b ? b->tag().toInt32() : 0;
    // Closing comes before the callback, so a callback that opens this pop-up again does not have
    // it closed by the same tap.
    StageClickUtl::remove(self());
    if (choice != 0 && _click_cb.isFunction()) _click_cb.call({rt::Value(choice)});
}

}  // namespace tw
