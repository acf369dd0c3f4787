/*
 * Keeps the game's dialogs in two containers: _box holds the non-modal ones and _mask the modal
 * ones together with their background. _box is a child from construction on, while _mask is
 * attached by popup and detached once no modal dialog is left in it. The methods share one rule:
 * _maskBg stays a child of _mask, and restackBackground moves it after each change to the modal
 * stack.
 */
#include "kit/core/managers/DialogManager.h"

#include "App.h"
#include "Config.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Dialog.h"
#include "kit/core/utils/ObjectUtils.h"
#include "rt/display/Bitmap.h"
#include "rt/display/Events.h"
#include "rt/display/Stage.h"

namespace tw {

DialogManager::DialogManager() {
    _box = Component::create<Box>();
    _mask = Component::create<Box>();
    _maskBg = std::make_shared<rt::Sprite>();
    addChild(_box);
    _mask->addChild(_maskBg);
    _maskBg->addChild(ObjectUtils::createBitmap(10, 10, 0x000000, 0.4));
    // Clicks and layout wait for the stage; the handler removes itself on its first run, so this
    // setup happens once.
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Handler(this, &DialogManager::onAddedToStage));
}

DialogManager::~DialogManager() = default;

void DialogManager::onAddedToStage(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Handler(this, &DialogManager::onAddedToStage));
    _maskBg->addEventListener(rt::MouseEvent::CLICK, rt::Handler(this, &DialogManager::onClickBg));
    onResize();
}

// Dialogs are siblings of _maskBg, not its children, so a click that lands on a dialog does not
// bubble through this listener.
void DialogManager::onClickBg(rt::Event&) { closeAll(); }

// A non-zero Config value wins over the real stage. With neither, the result is 0 and a dialog 200
// wide is centred at x = -100 until onResize places it again.
int DialogManager::stageWidth() const {
    if (Config::stage_w != 0) return Config::stage_w;
    return App::stage ? App::stage->stageWidth() : 0;
}

int DialogManager::stageHeight() const {
    if (Config::stage_h != 0) return Config::stage_h;
    return App::stage ? App::stage->stageHeight() : 0;
}

void DialogManager::onResize() {
    double w = stageWidth(), h = stageHeight();
    _mask->setWidth(w);
    _mask->setHeight(h);
    _box->setWidth(w);
    _box->setHeight(h);
    // Dialogs added before the manager reached the stage are centred again here with the final
    // size.
    for (int i = 0; i < _box->numChildren(); ++i) {
        auto d = std::dynamic_pointer_cast<Dialog>(_box->getChildAt(i));
        if (d && d->popupCenter()) {
            d->setX((w - d->width()) * 0.5);
            d->setY((h - d->height()) * 0.5);
        }
    }
    for (int i = 0; i < _mask->numChildren(); ++i) {
        // The cast also skips _maskBg, which is a child of this layer but no Dialog.
        auto d = std::dynamic_pointer_cast<Dialog>(_mask->getChildAt(i));
        if (d && d->popupCenter()) {
            d->setX((w - d->width()) * 0.5);
            // The factor must match the one in popup. With h = 600 and a dialog 200 high, y is 180
            // here but 200 in _box.
            d->setY((h - d->height()) * 0.45);
        }
    }
    auto bg = _maskBg->getChildAt(0);
    bg->setX(0);
    bg->setY(0);
    bg->setWidth(w);
    bg->setHeight(h);
}

// Needs at least two children in _mask, the background and one dialog, or the index would be
// negative. With children [A, bg, B, C] the background swaps with index 2 and gives [A, B, bg, C];
// with [bg, A] it swaps with itself and nothing moves.
void DialogManager::restackBackground() {
    _mask->swapChildren(_maskBg, _mask->getChildAt(_mask->numChildren() - 2));
}

void DialogManager::popup(const std::shared_ptr<Dialog>& dialog, bool closeOther) {
    if (!dialog) return;
    if (closeOther) _mask->removeAllChild(_maskBg);
    if (dialog->popupCenter()) {
        dialog->setX((stageWidth() - dialog->width()) * 0.5);
        dialog->setY((stageHeight() - dialog->height()) * 0.45);
    }
    // The dialog goes in first, so that restackBackground finds it on top and has its two
    // children.
    _mask->addChild(dialog);
    restackBackground();
    // Adding the layer last puts it above _box.
    addChild(_mask);
}

void DialogManager::show(const std::shared_ptr<Dialog>& dialog, bool closeOther) {
    if (!dialog) return;
    if (closeOther) _box->removeAllChild();
    // Centred as the first layout of the layer does (no screen-ratio factor).
    if (dialog->popupCenter()) {
        dialog->setX((stageWidth() - dialog->width()) * 0.5);
        dialog->setY((stageHeight() - dialog->height()) * 0.5);
    }
    _box->addChild(dialog);
}

void DialogManager::close(const std::shared_ptr<Dialog>& dialog) {
    if (dialog) dialog->remove();
    // A count below 2 means that only the background is left. The parent check covers a layer that
    // was never attached, as when a non-modal dialog is closed. A null dialog still gets this
    // tidying.
    if (_mask->numChildren() < 2) {
        if (_mask->parent() == this) removeChild(_mask);
    } else {
        restackBackground();
    }
}

void DialogManager::closeAll() {
    _box->removeAllChild();
    _mask->removeAllChild(_maskBg);
    if (_mask->parent() == this) removeChild(_mask);
}

}  // namespace tw
