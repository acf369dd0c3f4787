#include "ui/view/frame/DiaView.h"

#include "kit/core/components/Dialog.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/managers/DialogManager.h"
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

std::vector<std::shared_ptr<Dialog>> DiaView::dialogsAbove() const {
    std::vector<std::shared_ptr<Dialog>> above;
    auto* layer = parent();
    if (!layer) return above;
    for (int i = layer->getChildIndex(this) + 1; i < layer->numChildren(); ++i)
        if (auto d = std::dynamic_pointer_cast<Dialog>(layer->getChildAt(i))) above.push_back(std::move(d));
    return above;
}

void DiaView::onClickStage(rt::Event& e) {
    auto* t = dynamic_cast<rt::DisplayObject*>(e.target());
    // A dialog raised over the bubble (an alert, the back key's "退出游戏",
    // the online question) answers its own taps, and the guide pays for
    // none of them; it forces taps again once it is on top.
    if (const auto above = dialogsAbove(); !above.empty()) {
        for (const auto& d : above)
            if (t && (d.get() == t || d->contains(t))) return;
        // The dim mask around them takes those dialogs away, as it does
        // everywhere (their close handlers do not run); the bubble under it
        // stays, as the mask never takes a bubble that forces its taps.
        e.stopImmediatePropagation();
        auto keep = selfAs<DiaView>();
        for (const auto& d : above) svc().dialog->close(d);
        return;
    }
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
