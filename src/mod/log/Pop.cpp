#include "mod/log/Pop.h"

#include <algorithm>

#include "App.h"
#include "dragon/core/DgObjectPool.h"
#include "motion/Tween.h"
#include "rt/core/Random.h"
#include "rt/display/Filters.h"
#include "rt/display/Shape.h"
#include "rt/display/Stage.h"

namespace tw {

namespace {

// A text field set up as the toolkit's label: HTML text, font size, colour,
// alignment and no mouse input.
void setupLabel(rt::TextField& f, double size, std::optional<uint32_t> color, bool center) {
    rt::TextFormat fmt(std::nullopt, size, color, std::nullopt, std::nullopt, std::nullopt,
                       center ? std::optional<std::string>("center") : std::nullopt);
    f.setDefaultTextFormat(fmt);
    f.setMultiline(true);
    f.setWordWrap(true);
    f.setSelectable(false);
    f.setMouseEnabled(false);
}

// The label's outline: a glow of the given colour behind the glyphs.
void setStroke(rt::TextField& f, uint32_t color) {
    f.setFilters({std::make_shared<rt::GlowFilter>(color, 1.0, 2.0, 2.0, 10.0, 1)});
}

rt::Value asValue(const std::shared_ptr<rt::NativeObject>& o) { return rt::Value(o); }

void tweenTo(const rt::Value& target, double duration, rt::Value vars) { Tween::to(target, duration, vars); }

void addOnTop(const std::shared_ptr<rt::DisplayObject>& o) {
    if (App::stage) App::stage->addChild(o);
}

template <class T>
void eraseOne(std::vector<std::shared_ptr<T>>& list, const T* p) {
    auto it = std::find_if(list.begin(), list.end(), [p](const auto& x) { return x.get() == p; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

// ---- Pop ----

Pop::Pop() {
    // The panel: 640 x 175, standing in for the nine-slice image "png.comp.bg8".
    auto panel = std::make_shared<rt::Shape>();
    panel->graphics().beginFill(0x000000, 0.75);
    panel->graphics().drawRoundRect(0, 0, 640, 175, 20, 20);
    panel->graphics().endFill();
    addChild(panel);
    t = std::make_shared<rt::TextField>();
    setupLabel(*t, 25, 0xFFFFFF, true);
    t->setY(50);
    t->setWidth(640);
    t->setHeight(160);
    addChild(t);
    setMouseEnabled(false);
    setMouseChildren(false);
}

std::shared_ptr<Pop> Pop::self() { return std::static_pointer_cast<Pop>(shared_from_this()); }

void Pop::addToStage() { addOnTop(self()); }

std::shared_ptr<Pop> Pop::getInst() {
    if (!_waiting_lists.empty()) {
        auto p = _waiting_lists.back();
        _waiting_lists.pop_back();
        return p;
    }
    return std::make_shared<Pop>();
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

void Pop::setText(const std::string& val, double d) {
    t->setHtmlText(val);
    setY(480);
    setAlpha(0);
    addToStage();
    auto me = self();
    tweenTo(asValue(me), 0.4, rt::Value::object({{"delay", d}, {"alpha", 0.9}, {"y", 390}}));
    tweenTo(asValue(me), 0.4,
            rt::Value::object({{"delay", d + 1.5}, {"alpha", 0}, {"y", 220}, {"onComplete", rt::Handler(me, &Pop::_shut)}}));
}

void Pop::text_long(const std::string& val) {
    _long_pop = 1;
    t->setHtmlText(val);
    setY(460);
    setAlpha(0);
    addToStage();
    setMouseEnabled(true);
    auto me = self();
    tweenTo(asValue(me), 0.4,
            rt::Value::object({{"alpha", 1}, {"y", 250}, {"onComplete", rt::Handler(me, &Pop::_listenClick)}}));
    tweenTo(asValue(me), 0.4,
            rt::Value::object({{"delay", 5}, {"alpha", 0}, {"y", 220}, {"onComplete", rt::Handler(me, &Pop::_shut)}}));
}

void Pop::text_stady(const std::string& val) {
    setVisible(true);
    setAlpha(1);
    t->setHtmlText(val);
    addToStage();
}

void Pop::fadeout() {
    auto me = self();
    tweenTo(asValue(me), 0.5, rt::Value::object({{"alpha", 0}, {"onComplete", rt::Handler(me, &Pop::_shut)}}));
}

void Pop::_listenClick() {
    listening_ = true;
    addEventListener("click", rt::Handler(this, &Pop::click));
}

void Pop::click(rt::Event&) {
    setMouseEnabled(false);
    Tween::killTweensOf(asValue(self()));
    fadeout();
}

void Pop::_shut() {
    if (listening_) {
        removeEventListener("click", rt::Handler(this, &Pop::click));
        listening_ = false;
    }
    auto me = self();
    Tween::killTweensOf(asValue(me));
    if (parent()) parent()->removeChild(this);
    setMouseEnabled(false);
    // Shut twice (a fade asked for after the toast was shut) must not hand
    // the same instance out twice.
    if (std::find(_waiting_lists.begin(), _waiting_lists.end(), me) == _waiting_lists.end()) {
        _waiting_lists.push_back(me);
    }
    if (_long_pop == 0) eraseOne(_insts_list, this);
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

Pop2NoBack::Pop2NoBack() {
    setupLabel(*this, 25, 0xFFFFFF, true);
    setStroke(*this, 0x000001);
    setY(50);
    setWidth(640);
    setHeight(60);
}

std::shared_ptr<Pop2NoBack> Pop2NoBack::getInst() {
    if (!_insts.empty()) {
        auto p = _insts.back();
        _insts.pop_back();
        return p;
    }
    return std::make_shared<Pop2NoBack>();
}

void Pop2NoBack::pop(const std::string& val) { getInst()->text(val); }

void Pop2NoBack::text(const std::string& val) {
    setHtmlText(val);
    ++_showing;
    setY((_showing % 5) * 40 + 140);
    setX(rt::random() * 80 - 40);
    setAlpha(0);
    auto me = std::static_pointer_cast<Pop2NoBack>(shared_from_this());
    addOnTop(me);
    tweenTo(asValue(me), 0.5, rt::Value::object({{"alpha", 1}}));
    tweenTo(asValue(me), 2, rt::Value::object({{"y", y() - 80}, {"onComplete", rt::Handler(me, &Pop2NoBack::_shut)}}));
    tweenTo(asValue(me), 0.5, rt::Value::object({{"delay", 1.5}, {"alpha", 0}}));
}

void Pop2NoBack::_shut() {
    --_showing;
    auto me = std::static_pointer_cast<Pop2NoBack>(shared_from_this());
    Tween::killTweensOf(asValue(me));
    if (parent()) parent()->removeChild(this);
    _insts.push_back(me);
}

void Pop2NoBack::resetAll() {
    _showing = 0;
    _insts.clear();
}

// ---- PopLocal, PopLocalBold ----

PopLocal::PopLocal() { setupLabel(*this, 24, std::nullopt, false); }

void PopLocal::text(const std::string& val) {
    setHtmlText(val);
    auto me = std::static_pointer_cast<PopLocal>(shared_from_this());
    tweenTo(asValue(me), 0.4, rt::Value::object({{"alpha", 1}}));
    tweenTo(asValue(me), 1, rt::Value::object({{"y", y() - 30}, {"onComplete", rt::Handler(me, &PopLocal::_shut)}}));
    tweenTo(asValue(me), 0.3, rt::Value::object({{"delay", 0.7}, {"alpha", 0}}));
}

void PopLocal::_shut() {
    auto me = std::static_pointer_cast<PopLocal>(shared_from_this());
    Tween::killTweensOf(asValue(me));
    if (parent()) parent()->removeChild(this);
    DgObjectPool::freeObject(me);
}

PopLocalBold::PopLocalBold() {
    setupLabel(*this, 24, std::nullopt, false);
    setStroke(*this, 0x000000);
}

void PopLocalBold::text(const std::string& val) {
    setHtmlText(val);
    auto me = std::static_pointer_cast<PopLocalBold>(shared_from_this());
    tweenTo(asValue(me), 0.3,
            rt::Value::object({{"delay", 0.7}, {"alpha", 0}, {"onComplete", rt::Handler(me, &PopLocalBold::_shut)}}));
}

void PopLocalBold::_shut() {
    auto me = std::static_pointer_cast<PopLocalBold>(shared_from_this());
    Tween::killTweensOf(asValue(me));
    if (parent()) parent()->removeChild(this);
    DgObjectPool::freeObject(me);
}

}  // namespace tw
