#include "ui/view/frame/DiaView.h"

#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/managers/LangManager.h"
#include "mod/conf/CDialog.h"
#include "mod/conf/CIcon.h"
#include "rt/display/Stage.h"
#include "ui/SUIHelp.h"

namespace tw {

DiaView::DiaView() : ScreenNode(this) {}

void DiaView::initialize() {
    DiaUI::initialize();
    setIcon(131);
    // The texts the layout marks as not touchable ("点击继续...", the line):
    // a tap on their words lands on the panel under them, as a tap on the
    // bubble (not beside it, where a forced tap goes).
    for (int i = 0; i < numChildren(); ++i)
        if (auto l = std::dynamic_pointer_cast<Label>(getChildAt(i)); l && !l->mouseEnabled()) l->setMouseChildren(false);
}

void DiaView::setIcon(int mid) { icon->setXurl(CIcon::genIcon(mid)); }

void DiaView::listenStage(bool listen) {
    // A tap anywhere on the stage (capture phase) while forcing the next line.
    if (listen)
        on(svc().stage, "click", &DiaView::onClickStage, true);
    else
        off(svc().stage, "click", &DiaView::onClickStage, true);
}

std::shared_ptr<DiaView> DiaView::showByID(int id, Callback closeCb, Callback forceNextCb,
                                           std::optional<std::vector<std::string>> dynamicStrs) {
    const CDialog::Script* s = CDialog::data(id);
    if (!s) return nullptr;
    auto v = Component::create<DiaView>();
    v->_idx = 1;
    v->_has_data = true;
    v->_data.assign(s->lines.begin(), s->lines.end());
    v->_dynamicStrs = std::move(dynamicStrs);
    v->setIcon(s->mid);
    v->next();
    v->popup(false);
    if (forceNextCb) {
        v->_force_next_cb = std::move(forceNextCb);
        v->listenStage(true);
    }
    v->_close_cb = std::move(closeCb);
    return v;
}

std::shared_ptr<DiaView> DiaView::showDynamic(int iconId, const std::optional<std::string>& text, Callback closeCb) {
    if (!text) return nullptr;
    auto v = Component::create<DiaView>();
    v->_idx = 0;
    v->setIcon(iconId);
    v->msg->setText(*text);
    v->popup(false);
    v->_close_cb = std::move(closeCb);
    return v;
}

void DiaView::showDiaChoiceByID(int id, const rt::Value& choices) {
    _choiceObj = choices;
    showByID(id, &DiaView::_popChoiceCb);
}

void DiaView::_popChoiceCb() {
    if (!_choiceObj.isNullish()) SUIHelp::popBtn(_choiceObj, true, rt::Value(1), true);
    _choiceObj = rt::Value(nullptr);
}

void DiaView::next() {
    // _idx counts the speaker as element 0; the lines start at 1.
    if (_has_data && _idx >= 1 && static_cast<size_t>(_idx - 1) < _data.size()) {
        const std::string& line = _data[_idx - 1];
        _idx += 1;
        if (_dynamicStrs) {
            rt::Args args;
            for (const auto& t : *_dynamicStrs) args.push_back(rt::Value(t));
            msg->setText(langText(line, args));
        } else {
            msg->setText(line);
        }
        return;
    }
    _idx = 0;
    _has_data = false;
    _data.clear();
    _dynamicStrs.reset();
    close(rt::Value(nullptr));
}

void DiaView::onClick(rt::Event&) {
    if (_has_data && !_data.empty())
        next();
    else
        close(rt::Value(nullptr));
}

void DiaView::onClickStage(rt::Event& e) {
    auto* t = dynamic_cast<rt::DisplayObject*>(e.target());
    if (t && t->name() == "dbg") return;
    // The callback may close this bubble.
    auto keep = selfAs<DiaView>();
    if (_force_next_cb) _force_next_cb();
    e.stopImmediatePropagation();
}

void DiaView::close(const rt::Value& type) {
    auto keep = selfAs<DiaView>();
    DiaUI::close(type);
    _idx = 0;
    _dynamicStrs.reset();
    _has_data = false;
    _data.clear();
    Callback cb = std::move(_close_cb);
    _close_cb = nullptr;
    listenStage(false);
    _force_next_cb = nullptr;
    if (cb) cb();
}

}  // namespace tw
