#include "mod/log/Pop.h"
#include "mod/log/Toast.h"

#include <algorithm>

#include "App.h"
#include "dragon/core/DgObjectPool.h"
#include "motion/Tween.h"
#include "rt/core/Random.h"
#include "rt/display/TextField.h"
#include "rt/display/Stage.h"

namespace tw {

namespace {

// The toasts' labels: HTML text of one size, optionally coloured, centred
// and outlined; no mouse input.
void popLabelFormat(Label& l, int size, std::optional<uint32_t> color, bool center, const char* stroke) {
    l.setSize(size);
    l.setIsHtml(true);
    if (color) l.setColor(static_cast<double>(*color));
    if (center) l.setAlign(rt::TextFormatAlign::CENTER);
    if (stroke) l.setStroke(stroke);
    l.setMouseEnabled(false);
    l.setMouseChildren(false);
}

rt::Value popValue(const std::shared_ptr<rt::NativeObject>& o) { return rt::Value(o); }

void popTween(const rt::Value& target, double duration, rt::Value vars) { Tween::to(target, duration, vars); }

void popAddOnTop(const std::shared_ptr<rt::DisplayObject>& o) {
    if (App::stage) App::stage->addChild(o);
}

template <class T>
void popEraseOne(std::vector<std::shared_ptr<T>>& list, const T* p) {
    auto it = std::find_if(list.begin(), list.end(), [p](const auto& x) { return x.get() == p; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

// ---- Pop ----

Pop::Pop() : Image("png.comp.bg8") {}

void Pop::constructed() {
    Image::constructed();
    setSizeGrid("20,20,20,20");
    setWidth(640);
    setHeight(175);
    t = Component::create<Label>();
    // White: the toolkit's default black cannot be read on the dark panel.
    popLabelFormat(*t, 25, 0xFFFFFF, true, nullptr);
    t->setWidth(640);
    t->setHeight(160);
    t->setY(50);
    addChild(t);
    setMouseEnabled(false);
    setMouseChildren(false);
}

std::shared_ptr<Pop> Pop::self() { return std::static_pointer_cast<Pop>(shared_from_this()); }

void Pop::addToStage() { popAddOnTop(self()); }

std::shared_ptr<Pop> Pop::getInst() {
    if (!_waiting_lists.empty()) {
        auto p = _waiting_lists.back();
        _waiting_lists.pop_back();
        return p;
    }
    return Component::create<Pop>();
}

void Pop::pop(const std::string& val) {
    auto p = getInst();
    _insts_list.push_back(p);
    p->setText(val, 0);
    if (_insts_list.size() > 5) {
        auto oldest = _insts_list.front();
        _insts_list.erase(_insts_list.begin());
        oldest->_shut();
    }
}

void Pop::pop_long(const std::string& val) { getInst()->text_long(val); }

void toast::pop(const std::string& text) { Pop::pop(text); }

void toast::pop_long(const std::string& text) { Pop::pop_long(text); }

void Pop::setText(const std::string& val, double d) {
    construct();
    t->setText(val);
    setY(480);
    setAlpha(0);
    addToStage();
    auto me = self();
    popTween(popValue(me), 0.4, rt::Value::object({{"delay", d}, {"alpha", 0.9}, {"y", 390}}));
    popTween(popValue(me), 0.4,
             rt::Value::object(
                 {{"delay", d + 1.5}, {"alpha", 0}, {"y", 220}, {"onComplete", rt::Handler(me, &Pop::_shut)}}));
}

void Pop::text_long(const std::string& val) {
    construct();
    _long_pop = 1;
    t->setText(val);
    setY(460);
    setAlpha(0);
    addToStage();
    setMouseEnabled(true);
    auto me = self();
    popTween(popValue(me), 0.4,
             rt::Value::object({{"alpha", 1}, {"y", 250}, {"onComplete", rt::Handler(me, &Pop::_listenClick)}}));
    popTween(popValue(me), 0.4,
             rt::Value::object({{"delay", 5}, {"alpha", 0}, {"y", 220}, {"onComplete", rt::Handler(me, &Pop::_shut)}}));
}

void Pop::text_stady(const std::string& val) {
    construct();
    setVisible(true);
    setAlpha(1);
    t->setText(val);
    addToStage();
}

void Pop::fadeout() {
    auto me = self();
    popTween(popValue(me), 0.5, rt::Value::object({{"alpha", 0}, {"onComplete", rt::Handler(me, &Pop::_shut)}}));
}

void Pop::_listenClick() {
    listening_ = true;
    addEventListener("click", rt::Handler(this, &Pop::click));
}

void Pop::click(rt::Event&) {
    setMouseEnabled(false);
    Tween::killTweensOf(popValue(self()));
    fadeout();
}

void Pop::_shut() {
    if (listening_) {
        removeEventListener("click", rt::Handler(this, &Pop::click));
        listening_ = false;
    }
    auto me = self();
    Tween::killTweensOf(popValue(me));
    if (parent()) parent()->removeChild(this);
    setMouseEnabled(false);
    // Shut twice (a fade asked for after the toast was shut) must not hand
    // the same instance out twice.
    if (std::find(_waiting_lists.begin(), _waiting_lists.end(), me) == _waiting_lists.end()) {
        _waiting_lists.push_back(me);
    }
    if (_long_pop == 0) popEraseOne(_insts_list, this);
    _long_pop = 0;
}

void Pop::resetAll() {
    for (auto& p : _insts_list) {
        if (p->parent()) p->parent()->removeChild(p.get());
    }
    _waiting_lists.clear();
    _insts_list.clear();
}

// ---- Pop2NoBack ----

void Pop2NoBack::constructed() {
    Label::constructed();
    popLabelFormat(*this, 25, 0xFFFFFF, true, "1");
    setY(50);
    setWidth(640);
    setHeight(60);
    ready_ = true;
}

std::shared_ptr<Pop2NoBack> Pop2NoBack::getInst() {
    if (!_insts.empty()) {
        auto p = _insts.back();
        _insts.pop_back();
        return p;
    }
    return Component::create<Pop2NoBack>();
}

void Pop2NoBack::pop(const std::string& val) { getInst()->setText(val); }

void Pop2NoBack::setText(const std::string& val) {
    Label::setText(val);
    if (!ready_) return;
    ++_showing;
    setY((_showing % 5) * 40 + 140);
    setX(rt::random() * 80 - 40);
    setAlpha(0);
    auto me = selfAs<Pop2NoBack>();
    popAddOnTop(me);
    popTween(popValue(me), 0.5, rt::Value::object({{"alpha", 1}}));
    popTween(popValue(me), 2,
             rt::Value::object({{"y", y() - 80}, {"onComplete", rt::Handler(me, &Pop2NoBack::_shut)}}));
    popTween(popValue(me), 0.5, rt::Value::object({{"delay", 1.5}, {"alpha", 0}}));
}

void Pop2NoBack::_shut() {
    --_showing;
    auto me = selfAs<Pop2NoBack>();
    Tween::killTweensOf(popValue(me));
    if (parent()) parent()->removeChild(this);
    _insts.push_back(me);
}

void Pop2NoBack::resetAll() {
    _showing = 0;
    _insts.clear();
}

// ---- PopLocal, PopLocalBold ----

void PopLocal::constructed() {
    Label::constructed();
    popLabelFormat(*this, 24, std::nullopt, false, nullptr);
    ready_ = true;
}

void PopLocal::setText(const std::string& val) {
    Label::setText(val);
    if (!ready_) return;
    auto me = selfAs<PopLocal>();
    popTween(popValue(me), 0.4, rt::Value::object({{"alpha", 1}}));
    popTween(popValue(me), 1, rt::Value::object({{"y", y() - 30}, {"onComplete", rt::Handler(me, &PopLocal::_shut)}}));
    popTween(popValue(me), 0.3, rt::Value::object({{"delay", 0.7}, {"alpha", 0}}));
}

void PopLocal::_shut() {
    auto me = selfAs<PopLocal>();
    Tween::killTweensOf(popValue(me));
    if (parent()) parent()->removeChild(this);
    DgObjectPool::freeObject(me);
}

void PopLocalBold::constructed() {
    Label::constructed();
    popLabelFormat(*this, 24, std::nullopt, false, "0");
    ready_ = true;
}

void PopLocalBold::setText(const std::string& val) {
    Label::setText(val);
    if (!ready_) return;
    auto me = selfAs<PopLocalBold>();
    popTween(popValue(me), 0.3,
             rt::Value::object({{"delay", 0.7}, {"alpha", 0}, {"onComplete", rt::Handler(me, &PopLocalBold::_shut)}}));
}

void PopLocalBold::_shut() {
    auto me = selfAs<PopLocalBold>();
    Tween::killTweensOf(popValue(me));
    if (parent()) parent()->removeChild(this);
    DgObjectPool::freeObject(me);
}

}  // namespace tw
