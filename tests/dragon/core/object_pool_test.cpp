/*
 * Checks the object pool and the small DgObject helpers. Freed instances wait in a pool for their
 * class until getObject hands them out again or gc drops them. The pools are static and outlive a
 * test, so the fixture resets them before and after each one and disposes the App services as
 * well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "App.h"
#include "GameHooks.h"
#include "dragon/core/DgObject.h"
#include "dragon/core/DgObjectPool.h"
#include "dragon/binding/DgVo.h"
#include "kit/core/managers/TimerManager.h"

using namespace tw;

namespace {
// Has no pool base class, which shows that any plain type can be pooled.
struct Plain {
    int state = 0;
};
// Inherits obj_cls, which the pool fills in when it makes the instance.
struct Pooled : rt::NativeObject, IObjectPool {
    int state = 0;
};
struct PoolTest : ::testing::Test {
    void SetUp() override { DgObjectPool::resetAll(); }
    void TearDown() override {
        DgObjectPool::resetAll();
        App::disposeServices();
    }
};
}  // namespace

TEST_F(PoolTest, LastInFirstOutAndOneEntryPerInstance) {
    auto a = DgObjectPool::getObject<Plain>();
    auto b = DgObjectPool::getObject<Plain>();
    DgObjectPool::freeObject(a);
    // The second free of the same instance adds no entry; otherwise two callers could be given one
    // object.
    DgObjectPool::freeObject(a);
    EXPECT_EQ(DgObjectPool::idleCount<Plain>(), 1u);
    DgObjectPool::freeObject(b);
    // The idle list is a, b: b was freed last and comes out first, then a, and after that a new
    // instance must be made.
    EXPECT_EQ(DgObjectPool::getObject<Plain>(), b);
    EXPECT_EQ(DgObjectPool::getObject<Plain>(), a);
    auto fresh = DgObjectPool::getObject<Plain>();
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
}

TEST_F(PoolTest, GcDropsIdleInstances) {
    auto a = DgObjectPool::getObject<Plain>();
    a->state = 4;
    DgObjectPool::freeObject(a);
    DgObjectPool::gc();
    // The test still holds a, so a new instance cannot reuse its address and the comparison is
    // reliable.
    EXPECT_NE(DgObjectPool::getObject<Plain>(), a);
}

TEST_F(PoolTest, PoolMadeInstancesKnowTheirClassAndReturnThemselves) {
    auto p = DgObjectPool::getObject<Pooled>();
    ASSERT_NE(p->obj_cls, nullptr);
    EXPECT_EQ(p->obj_cls->type, std::type_index(typeid(Pooled)));
    Pooled direct;
    EXPECT_EQ(direct.obj_cls, nullptr);
    // An instance can be returned by reference through its own class entry, without the caller
    // holding a shared pointer; the pool then yields the same pointer again.
    DgObjectPool::freeObject(*p->obj_cls, *p);
    EXPECT_EQ(DgObjectPool::getObject<Pooled>(), p);
}

TEST_F(PoolTest, InitCallbackGetsTheArgumentOnlyWhenTruthy) {
    std::vector<size_t> argc;
    std::vector<double> args;
    auto cb = rt::Handler::fromArgs([&](const rt::Args& a) {
        argc.push_back(a.size());
        // The second argument is there only for a truthy value: 0 gives one argument, 5 gives two.
        if (a.size() > 1) args.push_back(a[1].toNumber());
        return rt::Value();
    });
    DgObjectPool::getObject<Pooled>(cb, rt::Value(0));
    DgObjectPool::getObject<Pooled>(cb, rt::Value(5));
    EXPECT_EQ(argc, (std::vector<size_t>{1, 2}));
    EXPECT_EQ(args, (std::vector<double>{5}));
}

TEST_F(PoolTest, ResetCallbackRunsEvenForPooledInstancesButNotForNull) {
    int resets = 0;
    auto cb = rt::Handler::fn([&](rt::Value) { ++resets; });
    auto a = DgObjectPool::getObject<Pooled>();
    DgObjectPool::freeObject(a, cb);
    // Already idle, so no entry is added, yet the callback runs again.
    DgObjectPool::freeObject(a, cb);
    DgObjectPool::freeObject(std::shared_ptr<Pooled>(), cb);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(DgObjectPool::idleCount<Pooled>(), 1u);
}

TEST_F(PoolTest, ClearingIsScheduledOnceOnTheSchedulerEvery1800Frames) {
    // The scheduler has to be ready before the first getObject, which starts the periodic
    // clearing.
    App::initServices();
    GameHooks::install();  // the clearing runs on the toolkit's scheduler
    DgObjectPool::getObject<Plain>();
    DgObjectPool::getObject<Plain>();
    EXPECT_TRUE(DgObjectPool::gcStarted());
    const TimerHandler* job = App::timer->find(rt::Handler(&DgObjectPool::gc));
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->delay(), 1800);
    EXPECT_TRUE(job->userFrame);
    // The second getObject added no second job.
    EXPECT_EQ(App::timer->count(), 1);
}

TEST(DgObject, EmptyTable) {
    struct Case {
        rt::Value v;
        bool empty;
    };
    // A record counts as non-empty even with nothing set, unlike a plain object without keys.
    auto rec = std::make_shared<DgVo>();
    const Case cases[] = {
        {rt::Value(nullptr), true},     {rt::Value(0), true},          {rt::Value(""), true},
        {rt::Value("0"), true},         {rt::Value::object(), true},   {rt::Value::array(), true},
        {rt::Value("00"), false},       {rt::Value(7), false},         {rt::Value(true), false},
        {rt::Value::object({{"k", 1}}), false}, {rt::Value(rec), false},
    };
    for (const auto& c : cases) EXPECT_EQ(DgObject::empty(c.v), c.empty) << c.v.toString();
}

TEST(DgObject, UnsetKeyAndCopy) {
    auto o = rt::Value::object({{"a", 1}, {"b", 2}});
    DgObject::unsetKey(o, "a");
    EXPECT_FALSE(o.has("a"));
    EXPECT_NO_THROW(DgObject::unsetKey(rt::Value(nullptr), "a"));
    auto to = rt::Value::object();
    DgObject::copy(o, to);
    EXPECT_EQ(to["b"].toNumber(), 2);
}
