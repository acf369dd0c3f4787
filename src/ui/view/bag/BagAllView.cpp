/*
 * Holds the bag's equipment and material pages in one stack and switches between them. Three
 * buttons share a handler: one picks equipment, the other two pick the same material page and
 * differ only in the flag passed to its show.
 */
#include "ui/view/bag/BagAllView.h"

#include "kit/core/components/Button.h"
#include "ui/SubViewStack.h"
#include "ui/view/bag/BagEquipView.h"
#include "ui/view/bag/BagMatView.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_BAG, BagAllView)

void BagAllView::initialize() {
    BagAllUI::initialize();
    _view_stack = Component::create<SubViewStack>();
    _view_stack->setY(STACK_Y);
    addChild(_view_stack);
    // The order fixes the indexes used in onClick: 0 is equipment, 1 is materials.
    _view_stack->cls_array({SubViewStack::classOf<BagEquipView>(), SubViewStack::classOf<BagMatView>()});
    for (const auto& b : {btn_eqp, btn_mat1, btn_mat2}) on(b, "select", &BagAllView::onClick);
}

void BagAllView::onClick(rt::Event& e) {
    auto* t = e.currentTarget();
    if (t == btn_eqp.get()) {
        _view_stack->setSelect_index(0);
    } else if (t == btn_mat1.get() || t == btn_mat2.get()) {
        // The page is selected first, because selection() is then read to reach it; btn_mat1
        // passes true and btn_mat2 false.
        _view_stack->setSelect_index(1);
        if (auto mat = std::dynamic_pointer_cast<BagMatView>(_view_stack->selection()))
            mat->show(rt::Value(t == btn_mat1.get()));
    }
}

void BagAllView::show(const rt::Value& param) {
    BagAllUI::show(param);
    if (auto s = _view_stack->selection()) s->setVisible(true);
}

void BagAllView::hide() {
    BagAllUI::hide();
    // Only the selected page is touched, and show turns the same one visible again.
    if (auto s = _view_stack->selection()) s->setVisible(false);
}

}  // namespace tw
