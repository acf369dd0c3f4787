/*
 * Sizes the bottom bar for the screen and shows the help link of the current view, hiding it where
 * no help exists.
 */
#include "ui/view/BottomDarkBarView.h"

#include <algorithm>

#include "mod/conf/CHelp.h"
#include "ui/SUIHelp.h"

namespace tw {

void BottomDarkBarView::initialize() {
    BBViewUI::initialize();
    // Nothing to link to before the first screen is shown.
    lb->setVisible(false);
    if (SUIHelp::Higher()) {
        // At 640 x 1280 the image grows by 100 + min(170, 30) = 130.
        bg_img->setHeight(bg_img->height() + SUIHelp::_ADS_H + std::min(SUIHelp::higherNum(), 30));
        // The negative offset cancels the banner gap, so the bar reaches down into it.
        SUIHelp::superBottom(*this, -SUIHelp::_ADS_H);
    } else {
        bg_img->setHeight(bg_img->height() + 20);
        SUIHelp::superBottom(*this, 0);
    }
}

void BottomDarkBarView::flush(int viewId) {
    const CHelp::Entry* help = CHelp::getViewHelp(viewId);
    if (!help || help->empty()) {
        lb->setVisible(false);
        return;
    }
    lb->setVisible(true);
    // A missing second text sets null, so the previous view's tip does not linger.
    lb->setToolTip(help->size() > 1 && (*help)[1] ? rt::Value(*(*help)[1]) : rt::Value(nullptr));
    lb->setText((*help)[0] ? *(*help)[0] : std::string(kDefaultCaption));
}

}  // namespace tw
