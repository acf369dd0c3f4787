#include <gtest/gtest.h>

#include <climits>

#include "iterface/IValue.h"
#include "utl/FValueHelp.h"
#include "utl/FValueHelpLock.h"
#include "utl/ValueHelp.h"
#include "utl/ValueHelpConst.h"
#include "utl/ValueHelpLock.h"

using namespace tw;

namespace {

// Applies an operation to every changeable holder kind starting at `start`
// and returns the resulting values (ValueHelp, FValueHelp, ValueHelpLock,
// FValueHelpLock).
template <class Op>
std::array<int32_t, 4> onAll(int32_t start, Op op) {
    ValueHelp a(start);
    FValueHelp b(start);
    ValueHelpLock c(start);
    FValueHelpLock d(start);
    op(a);
    op(b);
    op(c);
    op(d);
    return {a.v(), b.v(), c.getV(), d.getV()};
}

}  // namespace

TEST(ValueHelp, BoundedAdditionsTable) {
    struct Case {
        const char* what;
        int32_t start;
        int change_kind;  // 0: change(val, bound), 1: change(val) default floor, 2: change2(val, bound)
        int32_t val, bound;
        std::array<int32_t, 4> expect;
    };
    const Case cases[] = {
        // A zero change leaves a value under the floor alone, except on ValueHelpLock.
        {"zero change below floor", 3, 0, 0, 10, {3, 3, 10, 3}},
        {"falls to floor", 3, 0, -5, 0, {0, 0, 0, 0}},
        {"plain add", 3, 0, 5, 0, {8, 8, 8, 8}},
        {"floor applies to the result whatever the sign", 1, 0, 3, 100, {100, 100, 100, 100}},
        {"default floor is 0", 3, 1, -5, 0, {0, 0, 0, 0}},
        {"change2 zero clamps down", 15, 2, 0, 10, {10, 10, 10, 10}},
        {"change2 caps", 8, 2, 4, 10, {10, 10, 10, 10}},
        {"change2 has no floor", 8, 2, -20, 10, {-12, -12, -12, -12}},
        // Sums outside 32 bits are compared exactly and stored wrapped.
        {"overflow wraps when stored", INT_MAX, 0, 1, 0, {INT_MIN, INT_MIN, INT_MIN, INT_MIN}},
        {"exact sum is compared with the cap", INT_MAX, 2, 1, INT_MAX, {INT_MAX, INT_MAX, INT_MAX, INT_MAX}},
    };
    for (const auto& c : cases) {
        auto got = onAll(c.start, [&](auto& h) {
            if (c.change_kind == 0) h.change(c.val, c.bound);
            if (c.change_kind == 1) h.change(c.val);
            if (c.change_kind == 2) h.change2(c.val, c.bound);
        });
        EXPECT_EQ(got, c.expect) << c.what;
    }
}

TEST(ValueHelp, DefaultsAndInterface) {
    EXPECT_EQ(ValueHelp().v(), 0);
    EXPECT_EQ(FValueHelp().v(), 0);
    ValueHelpConst k(42);
    const IValue& iv = k;
    EXPECT_EQ(iv.v(), 42);
    ValueHelp h(7);
    const IValue& ih = h;
    h.v(9);
    EXPECT_EQ(ih.v(), 9);
}
