// Weighted draws: the threshold scans, and seeded statistical checks that the
// draws follow their weights (chi-square against the 0.999 quantile).
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "mod/base/ItemObject.h"
#include "mod/conf/CItem.h"
#include "rt/core/Random.h"
#include "utl/ArrayUtl.h"
#include "utl/DropRand.h"
#include "utl/FakeRandUtl.h"

using namespace tw;

namespace {

double chiSquare(const std::vector<double>& observed, const std::vector<double>& expected) {
    double chi = 0;
    for (size_t i = 0; i < observed.size(); ++i) {
        double d = observed[i] - expected[i];
        chi += d * d / expected[i];
    }
    return chi;
}

// 0.999 quantiles of the chi-square distribution by degrees of freedom.
double critical(size_t df) {
    static const double q[] = {0, 10.83, 13.82, 16.27, 18.47, 20.52, 22.46, 24.32, 26.12, 27.88, 29.59};
    return q[df];
}

TEST(DropRand, ThresholdScans) {
    EXPECT_EQ(DropRand::getRand(5, std::vector<int32_t>{}), 0);
    std::vector<int32_t> t{0, 30, 60};
    EXPECT_EQ(DropRand::getRand(100, t), 2);
    EXPECT_EQ(DropRand::getRand(0, t), 0);
    EXPECT_EQ(DropRand::getRand(30, t), 0);
    EXPECT_EQ(DropRand::getRand(31, t), 1);
    EXPECT_EQ(DropRand::getRand(61, t), 2);
    std::vector<int32_t> pairs{0, 7, 40, 8};
    EXPECT_EQ(DropRand::getRand2(50, pairs, 9), 8);
    EXPECT_EQ(DropRand::getRand2(10, pairs, 9), 7);
    EXPECT_EQ(DropRand::getRand2(0, pairs, 9), 9);
    EXPECT_EQ(DropRand::getRand2(0, std::vector<int32_t>{}, 9), 9);
    std::vector<std::pair<double, const char*>> named{{0, "a"}, {40, "b"}};
    EXPECT_STREQ(DropRand::getRand2Pairs<const char*>(41, named, "none"), "b");
    EXPECT_STREQ(DropRand::getRand2Pairs<const char*>(0, named, "none"), "none");
}

TEST(DropRand, QualityIndexSmallCounts) {
    rt::seedRandom(7);
    EXPECT_EQ(DropRand::getCIdxRand(1), 1);
    EXPECT_EQ(DropRand::getCIdxRand(0), 1);
    EXPECT_EQ(DropRand::getCIdxRand(-3), 1);
    EXPECT_EQ(rt::randomDrawCount(), 0u);  // no draw below 2
    // Count 2: c < 10 gives 2, otherwise 1.
    rt::scriptRandom({9.9 / 29, 10.0 / 29});
    EXPECT_EQ(DropRand::getCIdxRand(2), 2);
    EXPECT_EQ(DropRand::getCIdxRand(2), 1);
    // Counts above 24 draw as 24: the roll just under the total is the index 1.
    rt::scriptRandom({0.0, 0.999999999});
    EXPECT_EQ(DropRand::getCIdxRand(30), 24);
    EXPECT_EQ(DropRand::getCIdxRand(30), 1);
    rt::scriptRandom({0.0});
    EXPECT_EQ(DropRand::getCIdxRand2(100, 3), 103);
}

// Result r of getCIdxRand(n) has the single weight number n - r of the table.
TEST(DropRand, QualityIndexFollowsItsWeights) {
    rt::seedRandom(20240501);
    const int32_t count = 6;
    const int N = 200000;
    std::vector<double> observed(count, 0);
    for (int i = 0; i < N; ++i) observed[static_cast<size_t>(DropRand::getCIdxRand(count) - 1)] += 1;
    std::vector<double> expected(count);
    double total = DropRand::_2_common_rand_sum[count - 1];
    for (int32_t r = 1; r <= count; ++r) {
        int32_t k = count - r;
        double w = DropRand::_2_common_rand_sum[k] - (k ? DropRand::_2_common_rand_sum[k - 1] : 0);
        expected[static_cast<size_t>(r - 1)] = N * w / total;
    }
    EXPECT_LT(chiSquare(observed, expected), critical(count - 1));
    // The most likely result is 1, each higher one rarer.
    for (size_t i = 1; i < observed.size(); ++i) EXPECT_LT(observed[i], observed[i - 1]);
}

// A weighted table drawn the game's way: a roll over the total weight,
// scanned with getRand2 against cumulative (threshold, result) pairs.
TEST(DropRand, PairTableFollowsItsWeights) {
    rt::seedRandom(99);
    const std::vector<int32_t> table{0, 11, 500, 12, 800, 13, 950, 14};  // weights 500, 300, 150, 50
    const int N = 100000;
    std::map<int32_t, double> seen;
    for (int i = 0; i < N; ++i) {
        int32_t roll = static_cast<int32_t>(rt::random() * 1000) + 1;
        seen[DropRand::getRand2(roll, table, -1)] += 1;
    }
    EXPECT_EQ(seen.count(-1), 0u);
    std::vector<double> obs{seen[11], seen[12], seen[13], seen[14]};
    std::vector<double> exp{N * 0.5, N * 0.3, N * 0.15, N * 0.05};
    EXPECT_LT(chiSquare(obs, exp), critical(3));
}

TEST(DropRand, HalfToFull) {
    rt::seedRandom(5);
    std::vector<double> obs(5, 0);
    const int N = 50000;
    for (int i = 0; i < N; ++i) {
        int32_t v = DropRand::getRand50(10);
        ASSERT_GE(v, 5);
        ASSERT_LE(v, 9);
        obs[static_cast<size_t>(v - 5)] += 1;
    }
    EXPECT_LT(chiSquare(obs, std::vector<double>(5, N / 5.0)), critical(4));
    EXPECT_EQ(DropRand::getRand50(1), 0);
}

TEST(DropRand, MassDrops) {
    CItem::classInit();
    const ItemObject* a = CItem::ITEM_SHELL1;
    const ItemObject* b = CItem::ITEM_SHELL2;
    std::vector<std::pair<int32_t, const ItemObject*>> table{{0, nullptr}, {500, a}, {900, nullptr}, {1500, b}};
    // Limit below the second pair's threshold: nothing, and no draw.
    rt::seedRandom(1);
    EXPECT_TRUE(DropRand::getRandMass50(table, 499, 10000).empty());
    EXPECT_EQ(rt::randomDrawCount(), 0u);
    // Weight 500 of 10000 of an amount of 10000: 500 varied by at most 40 %.
    for (int i = 0; i < 2000; ++i) {
        auto got = DropRand::getRandMass50(table, 600, 10000);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].first, a);
        EXPECT_GE(got[0].second, 300);
        EXPECT_LE(got[0].second, 699);
    }
    // One draw per item given; a null item is skipped without a draw.
    rt::scriptRandom({0.5, 0.5});
    auto both = DropRand::getRandMass50(table, 2000, 10000);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].second, 500);
    EXPECT_EQ(both[1].second, 600);
    EXPECT_EQ(rt::scriptedDrawsLeft(), 0u);
    EXPECT_TRUE(DropRand::getRandMass50(std::span(table.data(), 1), 2000, 10000).empty());
    EXPECT_EQ(DropRand::getMassDropDes(table, 1500), "贝1, 贝2");
    EXPECT_EQ(DropRand::getMassDropDes(table, 600), "贝1");
}

TEST(FakeRandUtl, PacedSuccesses) {
    rt::seedRandom(3);
    for (int run = 0; run < 200; ++run) {
        FakeRandUtl f;
        EXPECT_FALSE(f.getRand());  // never on the first call
        int calls = 1;
        while (!f.getRand()) ++calls;
        ++calls;
        EXPECT_GE(calls, 2);
        EXPECT_LE(calls, 4);
        for (int k = 0; k < 5; ++k) {
            int again = 1;
            while (!f.getRand()) ++again;
            EXPECT_LE(again, 2);
        }
    }
    // First threshold from random * 3 + 2: a draw of 0.99 waits for the 4th call.
    rt::scriptRandom({0.99});
    FakeRandUtl f;
    EXPECT_FALSE(f.getRand());
    EXPECT_FALSE(f.getRand());
    rt::scriptRandom({0.0});
    EXPECT_FALSE(f.getRand());
    EXPECT_TRUE(f.getRand());
    EXPECT_TRUE(f.getRand());  // the next threshold was 1
}

TEST(ArrayUtl, RandomElements) {
    EXPECT_EQ(ArrayUtl::getIndexArray(3), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(ArrayUtl::getIndexArray(20).size(), 11u);
    std::vector<int32_t> a{1, 2, 3};
    EXPECT_EQ(*ArrayUtl::getRandIdxs(&a, 5), a);
    EXPECT_EQ(*ArrayUtl::getRandIdxs(&a, 3), a);
    EXPECT_TRUE(ArrayUtl::getRandIdxs(&a, 0)->empty());
    EXPECT_FALSE(ArrayUtl::getRandIdxs<int32_t>(nullptr, 2));
    rt::seedRandom(11);
    for (int i = 0; i < 100; ++i) {
        auto two = *ArrayUtl::getRandIdxs(&a, 2);
        ASSERT_EQ(two.size(), 2u);
        EXPECT_NE(two[0], two[1]);
    }
    rt::scriptRandom({0.7, 0.0});
    EXPECT_EQ(*ArrayUtl::getRandIdxs(&a, 2), (std::vector<int32_t>{3, 1}));
    std::vector<int32_t> empty;
    EXPECT_EQ(ArrayUtl::getRandValue(&empty), nullptr);
    EXPECT_EQ(ArrayUtl::getRandValue<int32_t>(nullptr), nullptr);
    rt::scriptRandom({0.5});
    EXPECT_EQ(*ArrayUtl::getRandValue(&a), 2);
    std::vector<int32_t> b{10, 20};
    rt::scriptRandom({0.0, 0.99});
    EXPECT_EQ(*ArrayUtl::getRandValueFromTwoArray(&a, &b, 2), 3);
    EXPECT_EQ(*ArrayUtl::getRandValueFromTwoArray(&a, &b, 2), 20);
    rt::scriptRandom({0.0});
    EXPECT_EQ(*ArrayUtl::getRandValueFromTwoArray<int32_t>(nullptr, &b), 10);
}

}  // namespace
