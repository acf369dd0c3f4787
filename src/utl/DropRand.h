// Weighted draws: a roll is turned into an index or a value by scanning a
// table of ascending thresholds. Every draw uses rt::random(), in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tw {

class ItemObject;

class DropRand {
public:
    DropRand() = delete;

    // Cumulative weights of the quality-index draw.
    static constexpr int32_t _2_common_rand_sum[24] = {
        10,      29,      66,       134,      265,      512,      983,      1876,
        3575,    6802,    12933,    24582,    46715,    88768,    168669,   320480,
        608921,  1156960, 2198233,  4176653,  7935650,  15077745, 28647726, 54430689};

    // From the last index down, the first threshold strictly below the roll;
    // 0 when there is none.
    template <class T>
    static int32_t getRand(double rand, std::span<const T> source) {
        for (size_t n = source.size(); n-- > 0;)
            if (static_cast<double>(source[n]) < rand) return static_cast<int32_t>(n);
        return 0;
    }
    static int32_t getRand(double rand, const std::vector<int32_t>& source) {
        return getRand(rand, std::span<const int32_t>(source));
    }

    // Pair table as flat numbers [threshold, result, threshold, result, ...]:
    // scanning the pairs from the last, the result of the first threshold
    // strictly below the roll; `min` when none qualifies.
    template <class T>
    static T getRand2(double rand, std::span<const T> source, T min) {
        size_t n = source.size();
        while (n >= 2) {
            n -= 2;
            if (static_cast<double>(source[n]) < rand) return source[n + 1];
        }
        return min;
    }
    static int32_t getRand2(double rand, const std::vector<int32_t>& source, int32_t min) {
        return getRand2(rand, std::span<const int32_t>(source), min);
    }
    // Pair table with results of any kind.
    template <class T>
    static T getRand2Pairs(double rand, std::span<const std::pair<double, T>> pairs, T min) {
        for (size_t n = pairs.size(); n-- > 0;)
            if (pairs[n].first < rand) return pairs[n].second;
        return min;
    }

    // A quality index in 1 .. max: 1 is the most likely, each higher index
    // about 1.9 times rarer (max is clamped to 24).
    static int32_t getCIdxRand(int32_t max);
    static int32_t getCIdxRand2(int32_t min, int32_t len);
    // Between half of max and max.
    static int32_t getRand50(int32_t max);

    // Mass-drop table: pairs of cumulative weight (in 1/10000) and item; the
    // first pair is only the base threshold.
    using MassDrop = std::span<const std::pair<int32_t, const ItemObject*>>;
    // Item -> count, in the order the items were first given.
    using MassResult = std::vector<std::pair<const ItemObject*, int32_t>>;
    static MassResult getRandMass50(MassDrop pSource, int32_t pRandMax, int32_t pCount);
    static std::string getMassDropDes(MassDrop pSource, int32_t pRandMax);
};

}  // namespace tw
