#include "ui/view/frame/BottomDarkBarView.h"

#include <algorithm>
#include <cmath>

#include "mod/conf/CHelp.h"
#include "rt/display/TextField.h"
#include "ui/SUIHelp.h"

namespace tw {

void BottomDarkBarView::initialize() {
    BBViewUI::initialize();
    // Nothing to link to before the first screen is shown.
    lb->setVisible(false);
    if (SUIHelp::Higher()) {
        bg_img->setHeight(bg_img->height() + SUIHelp::_ADS_H + std::min(SUIHelp::higherNum(), 30));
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
    lb->setToolTip(help->size() > 1 && (*help)[1] ? rt::Value(*(*help)[1]) : rt::Value(nullptr));
    lb->setText((*help)[0] ? *(*help)[0] : std::string(kDefaultCaption));
    fitCaption();
}

// A caption wider than the bar (the task screen's is) is set smaller rather
// than cut at the bar's edges; the others keep the layout's size.
void BottomDarkBarView::fitCaption() {
    if (_caption_size <= 0) _caption_size = lb->size().toNumber();
    if (!(_caption_size > 0)) return;
    lb->setSize(rt::Value(_caption_size));
    lb->changeText();
    const double room = lb->width() - 8;
    const double wide = lb->textField()->textWidth();
    if (wide > room && room > 0) {
        lb->setSize(rt::Value(std::floor(_caption_size * room / wide)));
        lb->changeText();
    }
}

}  // namespace tw
