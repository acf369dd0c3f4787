/*
 * Binds setter callbacks and target properties to a watchable record and checks what arrives, when
 * and in what order. A write to lvl stores the value and calls DgBindingUtils::propertyChanged,
 * which delivers it to the bindings on that object and name. Binding also delivers the current
 * value at once, so several tests clear their records before the write they measure. DgBindingList
 * groups bindings so that they can be paused, resumed and dropped together, as for a screen that
 * is hidden and shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dragon/binding/DgBindingList.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgChangeWatcher.h"
#include "dragon/binding/DgVo.h"
#include "rt/core/Error.h"
#include "rt/display/TextField.h"

using namespace tw;

namespace {

// A watchable record with one announcing int property and one plain field.
class Rec : public DgVo {
public:
    Rec() = default;
    // Runs after the member initialisers, so keys missing from data leave lvl at 0 and name at
    // "n".
    explicit Rec(const rt::Value& data) { convert(data); }
    int32_t lvl() const { return lvl_; }
    void lvl(int32_t v) {
        // Stored before the announcement, so a handler that reads lvl() sees the new value. There
        // is no equality check: writing the same number announces again.
        lvl_ = v;
        DgBindingUtils::propertyChanged(this, "lvl");
    }
    std::string name = "n";
    const DgProperty* findProperty(std::string_view n) const override {
        // Built on the first lookup and shared by every Rec, so the entries take the record as an
        // argument instead of capturing one.
        static const DgPropertyTable<Rec> t = [] {
            DgPropertyTable<Rec> t;
            // The casts tell which of the two lvl overloads is the getter and which is the setter.
            t.addInt("lvl", static_cast<int32_t (Rec::*)() const>(&Rec::lvl), static_cast<void (Rec::*)(int32_t)>(&Rec::lvl));
            t.add("name", [](const Rec& r) { return rt::Value(r.name); },
                  [](Rec& r, const rt::Value& v) { r.name = v.toString(); });
            return t;
        }();
        if (auto* p = t.find(n)) return p;
        return DgVo::findProperty(n);
    }

private:
    int32_t lvl_ = 0;
};

// A target that records every write of its "text" property.
class Target : public DgPropertyHost {
public:
    std::vector<std::string> writes;
    const DgProperty* findProperty(std::string_view n) const override {
        static const DgPropertyTable<Target> t = [] {
            DgPropertyTable<Target> t;
            // back() on an empty vector is undefined, so a read before the first write gives an
            // empty text.
            t.add("text", [](const Target& x) { return rt::Value(x.writes.empty() ? "" : x.writes.back()); },
                  [](Target& x, const rt::Value& v) { x.writes.push_back(v.toString()); });
            return t;
        }();
        return t.find(n);
    }
};

struct Recorder {
    std::vector<std::string> calls;
    rt::Handler make(const std::string& tag) {
        // The handler keeps a raw pointer to this Recorder, which must stay alive and in place as
        // long as values can arrive.
        return rt::Handler::fn([this, tag](rt::Value v) { calls.push_back(tag + "=" + v.toString()); });
    }
};

}  // namespace

TEST(Binding, SetterDeliversAtOnceAndWatcherOnlyWhenAsked) {
    Rec r;
    r.lvl(4);
    Recorder rec;
    auto h = rec.make("a");
    // Without the fourth argument the binding is made all the same, but no watcher is returned.
    EXPECT_EQ(DgBindingUtils::bindSetter(h, &r, "lvl"), nullptr);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"a=4"}));
    auto w = DgBindingUtils::bindSetter(h, &r, "lvl", true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->src_obj, &r);
    // A callback binding has no target object, only a source.
    EXPECT_TRUE(w->tar_obj.isNull());
    // Registered twice: every change arrives twice; one unbind leaves one.
    rec.calls.clear();
    r.lvl(5);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"a=5", "a=5"}));
    DgBindingUtils::unbindSetter(h, &r, "lvl");
    rec.calls.clear();
    r.lvl(6);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"a=6"}));
}

TEST(Binding, PropertyBindingsAreServedBeforeCallbacks) {
    Rec r;
    Target t1, t2;
    std::vector<std::string> seen;
    DgBindingUtils::bindProperty(&t1, "text", &r, "lvl");
    // Binding calls this at once, before t2 is bound: t1 already holds "0" and t2 nothing, so the
    // first entry is "0/0/-". The guard keeps back() off the empty vector.
    DgBindingUtils::bindSetter(rt::Handler::fn([&](rt::Value v) {
                                   seen.push_back(v.toString() + "/" + t1.writes.back() + "/" +
                                                  (t2.writes.empty() ? "-" : t2.writes.back()));
                               }),
                               &r, "lvl");
    DgBindingUtils::bindProperty(&t2, "text", &r, "lvl");
    seen.clear();
    r.lvl(9);
    // Both targets already hold 9 when the callback runs, although t2 was bound after it.
    EXPECT_EQ(seen, (std::vector<std::string>{"9/9/9"}));
}

TEST(Binding, UnbindDuringDeliveryRunsTheListAgain) {
    Rec r;
    Recorder rec;
    bool armed = false;
    // Declared before it is assigned, because the lambda needs the handler itself to unbind it.
    rt::Handler self;
    self = rt::Handler::fn([&](rt::Value v) {
        rec.calls.push_back("self=" + v.toString());
        if (armed) {
            // Cleared first, so that a further run of this handler would not unbind again.
            armed = false;
            DgBindingUtils::unbindSetter(self, &r, "lvl");
        }
    });
    DgBindingUtils::bindSetter(rec.make("first"), &r, "lvl");
    DgBindingUtils::bindSetter(self, &r, "lvl");
    DgBindingUtils::bindSetter(rec.make("last"), &r, "lvl");
    rec.calls.clear();
    // Armed only now: the delivery made by bindSetter would otherwise unbind self before the list
    // is complete.
    armed = true;
    r.lvl(1);
    // self shortens [first, self, last] while it runs: the walk ends early and
    // starts over, so first hears the value twice.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"first=1", "self=1", "first=1", "last=1"}));
}

TEST(Binding, UnknownSourcesAndNulls) {
    Rec r;
    EXPECT_NO_THROW(DgBindingUtils::propertyChanged(&r, "lvl"));
    EXPECT_NO_THROW(DgBindingUtils::unbindSetter(rt::Handler::fn([] {}), &r, "lvl"));
    EXPECT_THROW(DgBindingUtils::bindSetter(rt::Handler::fn([] {}), nullptr, "lvl"), rt::TypeError);
    EXPECT_THROW(DgBindingUtils::bindProperty(nullptr, "text", &r, "lvl"), rt::TypeError);
}

TEST(Binding, ScreenListPausesAndResumesWithCurrentValues) {
    Rec r;
    Target label;
    DgBindingList screen;
    screen.pauseAll(true);
    EXPECT_FALSE(screen.paused()) << "pausing an empty list changes nothing";
    screen.bindProperty(&label, "text", &r, "lvl");
    screen.pauseAll(true);  // hidden
    for (int i = 1; i <= 3; ++i) r.lvl(i);
    // The only write so far is the "0" delivered on binding; the three changes made while paused
    // left no trace.
    EXPECT_EQ(label.writes, (std::vector<std::string>{"0"}));
    screen.pauseAll(false);  // shown: the current value arrives at once
    // Resuming delivers the latest value once; 1 and 2 are not replayed.
    EXPECT_EQ(label.writes, (std::vector<std::string>{"0", "3"}));
    r.lvl(4);
    EXPECT_EQ(label.writes.back(), "4");
    screen.unbindAll();
    r.lvl(5);
    EXPECT_EQ(label.writes.back(), "4");
    EXPECT_FALSE(screen.paused());
}

TEST(Binding, BindingThroughAPausedListIsLiveAndDoubledOnResume) {
    Rec r;
    Target label, other;
    DgBindingList screen;
    screen.bindProperty(&other, "text", &r, "lvl");
    screen.pauseAll(true);
    // Bound after the pause, so this binding is live at once, while the one for other stays
    // paused.
    screen.bindProperty(&label, "text", &r, "lvl");
    r.lvl(1);
    EXPECT_EQ(label.writes, (std::vector<std::string>{"0", "1"}));
    screen.pauseAll(false);
    label.writes.clear();
    r.lvl(2);
    // Resuming registered label's binding a second time, so one change writes "2" twice.
    EXPECT_EQ(label.writes, (std::vector<std::string>{"2", "2"}));
}

TEST(Binding, WatcherStates) {
    Rec r;
    Recorder rec;
    auto w = DgBindingUtils::bindSetter(rec.make("w"), &r, "lvl", true);
    w->pause();
    r.lvl(3);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"w=0"}));
    // relive delivers the value that was missed during the pause.
    w->relive();
    EXPECT_EQ(rec.calls.back(), "w=3");
    w->unwatch();
    EXPECT_EQ(w->src_obj, nullptr);
    // After unwatch the source is gone from the watcher, so relive cannot bring the binding back.
    w->relive();
    r.lvl(4);
    EXPECT_EQ(rec.calls.back(), "w=3");
    EXPECT_EQ(DgBindingUtils::countBindings(&r, "lvl"), 0u);
}

TEST(Binding, DestroyedSourceOrTargetTakesItsBindingsAlong) {
    Recorder rec;
    DgBindingList screen;
    // Held by pointer so that the target can be destroyed while its source r2 is still alive.
    auto target = std::make_unique<Target>();
    {
        Rec r;
        screen.bindSetter(rec.make("s"), &r, "lvl");
        screen.bindProperty(target.get(), "text", &r, "lvl");
    }
    // The source is gone: resuming and pausing do nothing and do not crash.
    screen.pauseAll(true);
    screen.pauseAll(false);
    Rec r2;
    DgBindingUtils::bindProperty(target.get(), "text", &r2, "lvl");
    target.reset();
    EXPECT_EQ(DgBindingUtils::countBindings(&r2, "lvl"), 0u);
    EXPECT_NO_THROW(r2.lvl(7));
}

TEST(Binding, ConvertWritesOnlyKnownKeysThroughSetters) {
    Rec empty{rt::Value::object()};
    EXPECT_EQ(empty.lvl(), 0);
    EXPECT_EQ(empty.name, "n");
    Rec r;
    Recorder rec;
    DgBindingUtils::bindSetter(rec.make("lvl"), &r, "lvl");
    // Drops the "lvl=0" delivered on binding, so that only calls caused by convert remain.
    rec.calls.clear();
    r.convert(rt::Value::object({{"unknown", 1}}));
    EXPECT_TRUE(rec.calls.empty());
    r.convert(rt::Value::object({{"lvl", 12}, {"name", "x"}, {"zzz", 3}}));
    EXPECT_EQ(r.lvl(), 12);
    EXPECT_EQ(r.name, "x");
    // One call shows that convert went through the announcing setter and did not write the field
    // directly.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"lvl=12"}));
}

TEST(Binding, ViewTargetsOfTheRuntime) {
    Rec r;
    r.lvl(3);
    auto field = std::make_shared<rt::TextField>();
    DgBindingList screen;
    // The binding gets a raw pointer and does not own the field, so the reset further down really
    // destroys it.
    screen.bindProperty(field.get(), "text", &r, "lvl");
    EXPECT_EQ(field->text(), "3");
    r.lvl(4);
    EXPECT_EQ(field->text(), "4");
    screen.pauseAll(true);
    r.lvl(5);
    EXPECT_EQ(field->text(), "4");
    screen.pauseAll(false);
    EXPECT_EQ(field->text(), "5");
    // A destroyed view is skipped, never written.
    field.reset();
    EXPECT_NO_THROW(r.lvl(6));
    // The list still holds the binding of the dead field; pausing and resuming must cope with that
    // too.
    screen.pauseAll(true);
    screen.pauseAll(false);
}
