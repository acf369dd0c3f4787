/*
 * Shows a material's text over its action buttons in one shared panel and stretches the panel to
 * fit. checkPop creates the panel if needed, fills it through initView and init, and only then
 * adds it to the stage.
 */
#include "ui/view/bag/MaterialPopView.h"

#include <cmath>

#include "kit/core/components/Label.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CItem.h"
#include "mod/items/MaterialLogic.h"
#include "utl/StageClickUtl.h"

namespace tw {

void MaterialPopView::init(const rt::Value& c, bool dy, bool pAutoRemove) {
    MsgPopBtnsView::init(c, dy, pAutoRemove);
    size_t n = c.isArray() ? c.length() : 0;
    if (n == 0) return;
    // The last row's buttons and a margin under them; the panel keeps its
    // bottom edge.
    double rows = std::ceil(static_cast<double>(n) / 3);
    // Three buttons fit in a row: 4 entries make 2 rows and need _base_y + 40 + 90 + 66 + 24.
    double need = _base_y + 40 + (rows - 1) * 90 + 66 + 24;
    if (need > height()) {
        // y goes first because it needs the old height: y 300, height 200 and need 260 give y 240,
        // and the bottom stays at 500.
        setY(y() + height() - need);
        setHeight(need);
    }
}

void MaterialPopView::checkPop(const ItemObject* material) {
    if (!material) return;
    if (!_inst) _inst = Component::create<MaterialPopView>();
    _inst->initView(material, MaterialLogic::getInst().checkPop(material));
    StageClickUtl::add(_inst, rt::Value::object({{"v", material->v()}}));
}

void MaterialPopView::initView(const ItemObject* material, const rt::Value& rows) {
    _lb->setText(CItem::getName(material) + "  : " + CItem::getDesByType(CItem::TYPE_ITEM_NORMAL, material));
    init(rows, true, true);
}

}  // namespace tw
