#include <gtest/gtest.h>

#include "motion/Tween.h"
#include "motion/easing/Bounce.h"

namespace {

// Values of the published (Penner) equations, evaluated with node for
// t in [0, 1], b = 0, c = 1, d = 1: bounce out, bounce in, bounce in-out,
// quadratic out.
struct Row {
    double t, out, in, inOut, quadOut;
};
const Row kTable[] = {
    {0, 0, 0, 0, 0},
    {0.1, 0.07562500000000001, 0.01187500000000008, 0.030000000000000027, 0.19},
    {0.25, 0.47265625, 0.02734375, 0.1171875, 0.4375},
    {0.3, 0.6806249999999999, 0.06937499999999996, 0.045000000000000095, 0.51},
    {0.5, 0.765625, 0.234375, 0.5, 0.75},
    {0.6, 0.7725, 0.09000000000000019, 0.6512499999999999, 0.84},
    {0.75, 0.97265625, 0.52734375, 0.8828125, 0.9375},
    {0.8, 0.94, 0.6975000000000001, 0.88625, 0.96},
    {0.9, 0.9881249999999999, 0.9243750000000001, 0.97, 0.9900000000000001},
    {0.95, 0.98453125, 0.98109375, 0.9940624999999998, 0.9974999999999999},
    {1, 1, 1, 1, 1},
};

TEST(Easing, BounceMatchesPublishedEquationsExactly) {
    for (const auto& r : kTable) {
        SCOPED_TRACE(r.t);
        EXPECT_EQ(tw::Bounce::easeOut(r.t, 0, 1, 1), r.out);
        EXPECT_EQ(tw::Bounce::easeIn(r.t, 0, 1, 1), r.in);
        EXPECT_EQ(tw::Bounce::easeInOut(r.t, 0, 1, 1), r.inOut);
    }
    // Start value, change and duration other than 0, 1, 1 (node again).
    const double ts[] = {0.05, 0.2, 0.33, 0.49};
    const double out[] = {7.731249999999999, -17.299999999999994, -15.476750000000003, -19.678250000000002};
    const double in[] = {9.643749999999997, 3.174999999999997, 6.226749999999996, -19.90925};
    const double inOut[] = {9.1, -0.46250000000000213, -16.616000000000007, -19.769};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tw::Bounce::easeOut(ts[i], 10, -30, 0.5), out[i]);
        EXPECT_EQ(tw::Bounce::easeIn(ts[i], 10, -30, 0.5), in[i]);
        EXPECT_EQ(tw::Bounce::easeInOut(ts[i], 10, -30, 0.5), inOut[i]);
    }
}

TEST(Easing, BounceEndPoints) {
    EXPECT_EQ(tw::Bounce::easeOut(2, 5, 7, 2), 12);     // x = 1: c + b
    EXPECT_EQ(tw::Bounce::easeIn(0, 5, 7, 2), 5);       // t = 0: b
    EXPECT_EQ(tw::Bounce::easeInOut(1, 5, 7, 2), 8.5);  // t = d/2: b + c/2
}

TEST(Easing, DefaultEaseIsQuadraticOut) {
    // The engine forms 1 - (1 - t/d)^2; the published form -t/d (t/d - 2)
    // is the same polynomial, equal to the last bit or two.
    for (const auto& r : kTable) EXPECT_NEAR(tw::Tween::easeOut(r.t, 0, 1, 1), r.quadOut, 1e-15) << r.t;
    // b and c are ignored: the result is the ratio.
    EXPECT_EQ(tw::Tween::easeOut(1, 100, 50, 4), 0.4375);
}

}  // namespace
