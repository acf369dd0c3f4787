#include "ui/view/frame/PopViewControll.h"

#include "iterface/IUnCacheView.h"
#include "kit/core/components/Component.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"

namespace tw {

std::map<int, PopViewControll::Registration>& PopViewControll::classes() {
    static std::map<int, Registration> c;
    static bool built = false;
    if (!built) {
        built = true;
        registerBuiltPopups();
    }
    return c;
}

void PopViewControll::registerView(int id, const std::string& cls, Factory factory) {
    classes()[id] = Registration{cls, std::move(factory)};
}

std::string PopViewControll::registeredClass(int id) {
    auto it = classes().find(id);
    return it == classes().end() ? std::string() : it->second.cls;
}

std::vector<int> PopViewControll::registeredIds() {
    std::vector<int> ids;
    for (const auto& [id, r] : classes()) ids.push_back(id);
    return ids;
}

std::shared_ptr<rt::DisplayObject> PopViewControll::cached(int id) {
    auto it = _view_ac.find(id);
    return it == _view_ac.end() ? nullptr : it->second;
}

void PopViewControll::call(int id, const rt::Value& param) {
    if (!param.toBoolean()) return;
    std::shared_ptr<rt::DisplayObject> v = cached(id);
    if (!v) {
        // An id without a class is asked again next time rather than being
        // remembered as empty, so a class registered later still opens.
        auto f = classes().find(id);
        if (f == classes().end()) return;
        v = f->second.make();
        if (!v) return;
        if (!dynamic_cast<IUnCacheView*>(v.get())) _view_ac[id] = v;
    }
    StageClickUtl::add(v, param);
}

void PopViewControll::pop(int id) {
    if (auto v = cached(id)) StageClickUtl::remove(v);
}

void PopViewControll::resetAll() {
    _view_ac.clear();
    // A test's classes (which may refer to the test's locals) never outlive it.
    classes().clear();
    registerBuiltPopups();
}

}  // namespace tw
