#include "ui/view/map/MapSelectView.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "mod/advanture/map/MapChoice.h"
#include "ui/view/frame/ViewControl.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"

namespace tw {

TW_POPUP(PopIds::MAP_SELECT, MapSelectView)

void MapSelectView::initialize() {
    MapTipUI::initialize();
    setY(PANEL_Y);
    on(btn1, "select", &MapSelectView::onClick);
}

void MapSelectView::show(const rt::Value& param) {
    MapTipUI::show(param);
    _map_conf = param.toBoolean() ? CMap::getMapObj(param.toInt32()) : nullptr;
    if (!_map_conf) {
        // The other texts stay as the last opening left them.
        nickname->setText(MapChoice::TEXT_NO_MAP);
        return;
    }
    mapdes->setText(MapChoice::typeText(_map_conf));
    // The name is plain text; the drop text is markup with its names escaped.
    nickname->setText(MapChoice::title(_map_conf));
    drop->setText(MapChoice::dropText(_map_conf));
}

void MapSelectView::onClick(rt::Event&) {
    StageClickUtl::remove(self());
    if (!_map_conf) return;
    MapChoice::enter(_map_conf);
    ViewControl::switchView(ViewIds::VIEW_FIGHT, rt::Value(nullptr), false, false);
}

}  // namespace tw
