#include "ui/view/pets/PetNameView.h"

#include "dragon/binding/DgPropertyHost.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "rt/display/TextField.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"

namespace tw {

TW_POPUP(PopIds::PET_NAME, PetNameView)

void PetNameView::initialize() {
    PetNameUI::initialize();
    // The panel at y 260 and no bigger than it: a tap outside closes it.
    fitToContent();
    setY(PANEL_Y);
    on(btn_sure, "select", &PetNameView::onClick);
    on(btn_clear, "select", &PetNameView::onClick);
}

void PetNameView::close() { StageClickUtl::remove(selfAs<PetNameView>()); }

void PetNameView::show(const rt::Value& param) {
    PetNameUI::show(param);
    _pet = rt::Value(nullptr);
    _cb = rt::Value();
    if (param.isArray() && param.length() == 2) {
        _pet = param[0];
        _cb = param[1];
    }
    auto* named = _pet.isNative() ? dynamic_cast<DgPropertyHost*>(_pet.asNative().get()) : nullptr;
    if (!named || !_cb.isFunction()) {
        close();
        return;
    }
    // The field shows the name as text (the text field takes no markup),
    // with the caret after it, so the player can erase it.
    _nickname->setText(named->getProperty("nickname").toString());
    auto field = _nickname->textField();
    field->setSelection(field->length(), field->length());
}

void PetNameView::onClick(rt::Event& e) {
    rt::Value pet = _pet, cb = _cb;
    rt::Value name = e.currentTarget() == btn_sure.get() ? rt::Value(_nickname->text()) : rt::Value(nullptr);
    close();
    if (cb.isFunction()) cb.call({pet, name});
}

}  // namespace tw
