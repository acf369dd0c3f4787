#include "ui/view/AlertPanel.h"

#include "App.h"
#include "game/ui/AlertUI.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/DialogManager.h"

namespace tw {

void AlertPanel::present(const std::string& text, bool twoButtons, std::function<void(bool)> answer) {
    if (!App::dialog) return;
    // A dialog made for an earlier set of services is not reused.
    if (_ui && _layer.lock() != App::dialog) _ui.reset();
    if (!_ui) _ui = Component::create<AlertUI>();
    _layer = App::dialog;
    _ui->txt->setText(text);
    _ui->btnNo->setVisible(twoButtons);
    _ui->btnYes->setX(twoButtons ? 90 : (_ui->width() - _ui->btnYes->width()) / 2);
    // Closed by code (null) the dialog answers nothing.
    _ui->setCloseHandler(std::make_shared<Handler>(rt::Handler::fn([answer](rt::Value type) {
        if (type.isString() && answer) answer(type.toString() == "yes");
    })));
    if (!_ui->isPopup()) _ui->popup();
}

void AlertPanel::dismiss() {
    if (_ui && _ui->isPopup()) _ui->close();
}

std::shared_ptr<AlertUI> AlertPanel::shown() const { return _ui && _ui->isPopup() ? _ui : nullptr; }

}  // namespace tw
