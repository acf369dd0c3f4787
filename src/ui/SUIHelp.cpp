/*
 * Fits the layout to the stage height, repeats a held button's callback, and decides who receives
 * touches among a waiting panel, a lock counter and an alert lifted above both. The state is
 * static, so callers share one panel, one menu and one counter. calStageWH has to run before the
 * placement helpers, which read the offsets it sets. Lock calls pass their wish through
 * setStageInput, which also records it while an alert is lifted; lowerUnderLock then applies the
 * latest one.
 */
#include "ui/SUIHelp.h"

#include "App.h"
#include "Config.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/components/ScrollBar.h"
#include "kit/core/managers/DialogManager.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/log/Pop.h"
#include "motion/Tween.h"
#include "motion/easing/Bounce.h"
#include "rt/core/Check.h"
#include "rt/core/Int32.h"
#include "rt/display/Events.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/platform/Capabilities.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/PopBtnView.h"
#include "utl/StageClickUtl.h"

namespace tw {

namespace {

// Press-and-hold state of one button. Owned by the button's listeners only
// (one handler for the three events), so it dies with the button and its
// destructor stops a repetition still running. The scheduler is the one of
// when the button was wired.
class SUIHelpHold {
public:
    SUIHelpHold(std::shared_ptr<TimerManager> timer, int delay, rt::Handler cb)
        : _timer(std::move(timer)), _delay(delay), _cb(std::move(cb)) {}
    ~SUIHelpHold() {
        if (_held) _timer->clearTimer(_cb);
    }
    void on(rt::Event& e) {
        const std::string& type = e.type();
        if (type == "mouseDown") {
            // A repeated mouseDown must not start a second loop while the first one runs.
            if (_held) return;
            _held = true;
            _timer->doFrameLoopOptimose(_delay, _cb, {}, true, false);
        } else if (_held) {
            // A release can be followed by mouseOut; the cleared flag makes that second event do
            // nothing.
            _held = false;
            _timer->clearTimer(_cb);
        }
    }

private:
    std::shared_ptr<TimerManager> _timer;
    int _delay;
    rt::Handler _cb;
    bool _held = false;
};

}  // namespace

bool SUIHelp::Higher() { return Config::stage_h > Config::_DESIGEN_H; }

// On a 640 x 1280 stage, after calStageWH, this is 1280 - 960 - 100 - 50 = 170. At 960 high it is
// -100, so callers must cope with a negative result.
int SUIHelp::higherNum() {
    return rt::toInt32(static_cast<double>(Config::stage_h) - 960 - _ADS_H - Top_Off_Y);
}

void SUIHelp::calStageWH() {
    if (Higher()) _ADS_H = rt::toInt32(Config::stage_w / 320.0 * 50);
    // The banner height is set first because this test uses it. At 640 wide, a height of 1280
    // leaves 220 and shifts the layer; 1200 leaves 140 and does not.
    if (Config::stage_h - 960 - _ADS_H <= 150) return;
    Top_Off_Y = 50;
    // The shift adds to the current y, so a second call would move the layer down again.
    if (RT_CHECK(App::main_sprite, "the document sprite is set before the screens"))
        App::main_sprite->setY(App::main_sprite->y() + Top_Off_Y);
}

void SUIHelp::superBottom(rt::DisplayObject& display_obj, int off) {
    // Top_Off_Y is taken off because the game layer already sits that much lower. An object 80
    // high on a 640 x 1280 stage gets 1280 - 80 - 100 - 50 = 1050, which the shifted layer shows
    // at 1100, right above the banner.
    if (Higher())
        display_obj.setY(Config::stage_h - display_obj.height() - _ADS_H - off - Top_Off_Y);
    else
        display_obj.setY(960 - display_obj.height() - off);
}

void SUIHelp::addBg() {
    if (!RT_CHECK(App::stage, "the stage exists")) return;
    auto bg = Component::create<Image>("png.comp.bg3");
    bg->setName("bg3");
    // A configured size of zero or less falls back to the stage's own size.
    bg->setWidth(Config::stage_w > 0 ? Config::stage_w : App::stage->stageWidth());
    bg->setHeight(Config::stage_h > 0 ? Config::stage_h : App::stage->stageHeight());
    App::stage->addChildAt(bg, 0);
}

void SUIHelp::addIntervalClick(const std::shared_ptr<rt::EventDispatcher>& btn, int pDelay, const rt::Handler& pCb) {
    if (!btn || !RT_CHECK(App::timer, "the UI services are made")) return;
    auto hold = std::make_shared<SUIHelpHold>(App::timer, pDelay, pCb);
    // The three listeners share one hold object, so sliding off the button ends the repetition
    // just as a release does.
    rt::Handler h = rt::Handler::fn([hold](rt::Event& e) { hold->on(e); });
    btn->addEventListener("mouseDown", h);
    btn->addEventListener("mouseUp", h);
    btn->addEventListener("mouseOut", h);
}

void SUIHelp::xBounce(const std::shared_ptr<rt::DisplayObject>& u) {
    if (!u) return;
    rt::Value target(std::static_pointer_cast<rt::NativeObject>(u));
    // Earlier tweens are killed before x is read, so two shakes never compete for it. With x at
    // 100 the new tween starts from 70.
    Tween::killTweensOf(target, true);
    Tween::from(target, 0.5, rt::Value::object({{"x", u->x() - 30}, {"ease", rt::Value(rt::Handler(&Bounce::easeIn))}}));
}

bool SUIHelp::lockPanelShows() { return _lock_pop && _lock_pop->visible() && _lock_pop->stage(); }

void SUIHelp::setStageInput(bool on) {
    // The wish is recorded even while an alert keeps the stage open, so a lock or release made
    // meanwhile is not lost.
    _input_under_alert = on;
    App::stage->setMouseChildren(on || _above_lock);
}

void SUIHelp::keepPanelUnderAlert() {
    // Child indexes can only be compared when the dialog layer is a direct child of the stage.
    if (!_above_lock || !lockPanelShows() || !App::dialog || App::dialog->parent() != App::stage.get()) return;
    const int panel = App::stage->getChildIndex(_lock_pop), layer = App::stage->getChildIndex(App::dialog);
    // With the layer at 3 and the panel at 5, the panel takes 3 and pushes the layer up, over
    // itself.
    if (panel > layer) App::stage->setChildIndex(_lock_pop, layer);
}

void SUIHelp::lockStage(const std::string& content) {
    if (!_lock_pop) _lock_pop = std::make_shared<Pop>();
    _lock_pop->setVisible(true);
    _lock_pop->setY(330);
    _lock_pop->text_stady(content);
    if (RT_CHECK(App::stage, "the stage exists")) {
        // Comes after the panel is made visible and given its text, since a panel that does not
        // show is left where it is.
        keepPanelUnderAlert();
        setStageInput(false);
    }
}

void SUIHelp::unlockStage() {
    if (_lock_pop) _lock_pop->setVisible(false);
    // With the counter at 1, only the panel goes; touches wait for the matching stageLockAdd(-1).
    if (_lock_stage_count <= 0 && RT_CHECK(App::stage, "the stage exists")) setStageInput(true);
}

void SUIHelp::stageLockAdd(int c) {
    // More releases than locks would leave the count below 0 and let a
    // later lock go unnoticed.
    _lock_stage_count = std::max(0, rt::add32(_lock_stage_count, c));
    if (RT_CHECK(App::stage, "the stage exists")) setStageInput(_lock_stage_count <= 0 && !lockPanelShows());
}

// Lifting again while already lifted keeps the remembered state: the stage takes touches by then,
// and reading it anew would forget the lock.
void SUIHelp::liftAboveLock() {
    if (!RT_CHECK(App::stage, "the stage exists")) return;
    // The stage's touches as the locks left them (also a lock set on the
    // stage directly, as the online question's answer does).
    if (!_above_lock) _input_under_alert = App::stage->mouseChildren();
    // Set before keepPanelUnderAlert, which does nothing without this flag.
    _above_lock = true;
    keepPanelUnderAlert();
    App::stage->setMouseChildren(true);
    listenToMask(true);
}

void SUIHelp::onMaskTapAboveLock(rt::Event& e) {
    // With no lock holding (none when the question came, or it ended since)
    // the tap is the dialog layer's, as everywhere.
    if (!_above_lock || _input_under_alert) return;
    e.stopImmediatePropagation();
    AlertView::cancel();
}

void SUIHelp::listenToMask(bool on) {
    const rt::Handler h(&SUIHelp::onMaskTapAboveLock);
    // The old mask is released first, so repeated calls leave one listener at most, even if the
    // dialog layer has changed since.
    if (auto heard = _mask_heard.lock()) heard->removeEventListener(rt::MouseEvent::CLICK, h);
    _mask_heard.reset();
    if (!on || !App::dialog || !App::dialog->maskBg()) return;
    _mask_heard = App::dialog->maskBg();
    // Priority 1 runs ahead of listeners at the default 0, which lets onMaskTapAboveLock stop the
    // tap before they hear it.
    App::dialog->maskBg()->addEventListener(rt::MouseEvent::CLICK, h, false, 1);
}

void SUIHelp::lowerUnderLock() {
    if (!_above_lock) return;
    // The flag and the mask listener are dropped before the stage check, so they go even without a
    // stage.
    _above_lock = false;
    listenToMask(false);
    if (!App::stage) return;
    // The panel on top again, as a lock shows it.
    if (lockPanelShows()) App::stage->addChild(_lock_pop);
    App::stage->setMouseChildren(_input_under_alert);
}

std::shared_ptr<PopBtnView> SUIHelp::getPopBtnUI(const rt::Value& val, bool dy, bool pAutoRemove) {
    if (!_pop_btns) _pop_btns = Component::create<PopBtnView>();
    _pop_btns->init(val, dy, pAutoRemove);
    return _pop_btns;
}

void SUIHelp::popBtn(const rt::Value& val, bool dy, const rt::Value& data, bool pAutoRemove) {
    auto menu = getPopBtnUI(val, dy, pAutoRemove);
    StageClickUtl::add(menu, data);
}

void SUIHelp::keepInView(List& list, int index) {
    const auto& bar = list.scrollBar();
    if (!bar || index < 0 || index >= list.length()) return;
    const bool vertical = list.isVerticalLayout();
    const int perLine = vertical ? list.repeatX() : list.repeatY();
    const int lines = vertical ? list.repeatY() : list.repeatX();
    const double size = list.cellSize();
    if (perLine <= 0 || lines <= 0 || size <= 0) return;
    const int line = index / perLine;
    const double at = bar->value();
    // Above the window: the row becomes the first line; below it: the last.
    if (line * size < at) list.scrollTo(line * perLine);
    else if ((line + 1) * size > at + lines * size) list.scrollTo((line - lines + 1) * perLine);
}

bool SUIHelp::is_ipad() { return rt::Capabilities::os().find("iPad") != std::string::npos; }

bool SUIHelp::locked() { return lockPanelShows(); }

std::string SUIHelp::lockText() { return lockPanelShows() && _lock_pop->t ? _lock_pop->t->text() : std::string(); }

void SUIHelp::resetAll() {
    _ADS_H = 100;
    Top_Off_Y = 0;
    _lock_stage_count = 0;
    // Needs _mask_heard still set, to take the listener off a mask that outlives the reset.
    listenToMask(false);
    _above_lock = false;
    _input_under_alert = true;
    _lock_pop.reset();
    _pop_btns.reset();
}

}  // namespace tw
