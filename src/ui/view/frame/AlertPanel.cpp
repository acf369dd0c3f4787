#include "ui/view/frame/AlertPanel.h"

#include "App.h"
#include "game/ui/AlertUI.h"
#include "kit/core/components/Label.h"
#include "rt/display/TextField.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/DialogManager.h"
#include "rt/core/Check.h"

namespace tw {

namespace {

constexpr double kAlertTextSize = 28;
constexpr double kAlertTextMinSize = 20;

// A text taller than the field (four lines, say) is set smaller rather than
// cut under the buttons; the others keep the layout's size.
void alertFitText(AlertUI& ui) {
    auto& lb = *ui.txt;
    double size = kAlertTextSize;
    lb.setSize(rt::Value(size));
    lb.changeText();
    while (size > kAlertTextMinSize && lb.textField()->textHeight() > lb.height() - 4) {
        size -= 2;
        lb.setSize(rt::Value(size));
        lb.changeText();
    }
}

// The alert dialog that tells a close by its buttons or by code from the
// toolkit taking it away (a tap on the mask calls no close).
class AlertPanelDialog : public AlertUI {
public:
    explicit AlertPanelDialog(std::shared_ptr<bool> closing) : closing_(std::move(closing)) {}
    void close(const rt::Value& type) override {
        *closing_ = true;
        AlertUI::close(type);
        *closing_ = false;
    }

private:
    std::shared_ptr<bool> closing_;
};

}  // namespace

void AlertPanel::present(const std::string& text, bool twoButtons, std::function<void(bool)> answer,
                         std::function<void()> removed) {
    if (!RT_CHECK(App::dialog, "the UI services are made")) return;
    // A dialog made for an earlier set of services is not reused.
    if (_ui && _layer.lock() != App::dialog) reset();
    if (!_ui) {
        _ui = Component::create<AlertPanelDialog>(_watch->closing);
        _ui->addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Handler::fn([w = _watch](rt::Value) {
            if (!*w->closing && w->removed) w->removed();
        }));
    }
    _watch->removed = std::move(removed);
    _layer = App::dialog;
    _ui->txt->setText(text);
    alertFitText(*_ui);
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

void AlertPanel::reset() {
    _watch->removed = nullptr;
    _watch = std::make_shared<Watch>();
    _ui.reset();
    _layer.reset();
}

std::shared_ptr<AlertUI> AlertPanel::shown() const { return _ui && _ui->isPopup() ? _ui : nullptr; }

}  // namespace tw
