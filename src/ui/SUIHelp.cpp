// STAND-IN: see SUIHelp.h.
#include "ui/SUIHelp.h"

#include "App.h"
#include "mod/log/Pop.h"
#include "rt/display/Graphics.h"
#include "rt/display/Shape.h"
#include "rt/display/Stage.h"

namespace tw {

void SUIHelp::addBg() {
    if (!App::stage) return;
    auto bg = std::make_shared<rt::Shape>();
    bg->setName("bg3");
    bg->graphics().beginFill(0x20303c);
    bg->graphics().drawRect(0, 0, App::stage->stageWidth(), App::stage->stageHeight());
    bg->graphics().endFill();
    App::stage->addChildAt(bg, 0);
}

void SUIHelp::lockStage(const std::string& text) {
    if (!_lock_pop) _lock_pop = std::make_shared<Pop>();
    _lock_pop->text_stady(text);
    _locked = true;
    if (App::stage) App::stage->setMouseChildren(false);
}

void SUIHelp::unlockStage() {
    if (_lock_pop && _lock_pop->parent()) _lock_pop->parent()->removeChild(_lock_pop.get());
    _locked = false;
    if (App::stage) App::stage->setMouseChildren(true);
}

std::string SUIHelp::lockText() { return _locked && _lock_pop ? _lock_pop->t->text() : std::string(); }

void SUIHelp::resetAll() {
    _locked = false;
    _lock_pop.reset();
}

}  // namespace tw
