// Random elements of arrays. Every draw goes through rt::random().
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "rt/core/Int32.h"
#include "rt/core/Random.h"

namespace tw {

class ArrayUtl {
public:
    ArrayUtl() = delete;

    // [0, 1, ..., len - 1], at most the 11 entries 0 .. 10.
    static std::vector<int32_t> getIndexArray(int32_t len) {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < std::min(len, 11); ++i) out.push_back(i);
        return out;
    }

    // `count` distinct elements drawn at random (the elements themselves);
    // the whole array, in order, when count is not below its length; null
    // for a null array.
    template <class T>
    static std::optional<std::vector<T>> getRandIdxs(const std::vector<T>* array, int32_t count) {
        if (!array) return std::nullopt;
        std::vector<T> copy = *array;
        if (count >= static_cast<int64_t>(copy.size())) return copy;
        std::vector<T> out;
        for (int32_t i = 0; i < count; ++i) {
            auto k = static_cast<size_t>(rt::toInt32(rt::random() * static_cast<double>(copy.size())));
            out.push_back(copy[k]);
            copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(k));
        }
        return out;
    }

    // One random element; null for a null or empty array.
    template <class T>
    static const T* getRandValue(const std::vector<T>* array) {
        if (!array || array->empty()) return nullptr;
        auto k = static_cast<size_t>(rt::toInt32(static_cast<double>(array->size()) * rt::random()));
        return &(*array)[k];
    }

    // One random element of the two arrays taken as one list, from position
    // `min` on.
    template <class T>
    static const T* getRandValueFromTwoArray(const std::vector<T>* arr1, const std::vector<T>* arr2, int32_t min = 0) {
        if (!arr1 || !arr2) return getRandValue(arr1 ? arr1 : arr2);
        double a = static_cast<double>(arr1->size());
        double b = static_cast<double>(arr2->size());
        int32_t t = rt::toInt32(min + (a + b - min) * rt::random());
        if (t < 0) return nullptr;
        auto ut = static_cast<size_t>(t);
        if (ut < arr1->size()) return &(*arr1)[ut];
        ut -= arr1->size();
        return ut < arr2->size() ? &(*arr2)[ut] : nullptr;
    }
};

}  // namespace tw
