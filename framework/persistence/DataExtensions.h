#pragma once
// Small helpers the features share: unix time, and random picks and shuffles on the engine's shared generator.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"

namespace game {

class DataExtensions {
public:
    /// Whole seconds since 1970-01-01 UTC; a value not marked UTC counts as local time. Fractions are dropped.
    static int64_t ToUnixTime(const engine::DateTime& value) {
        const engine::DateTime utc = value.ToUniversalTime();
        return (utc.Ticks() - engine::DateTime::UnixEpoch.Ticks()) / engine::TimeSpan::TicksPerSecond;
    }

    /// An element at a uniform random position; the array must not be empty.
    template <class T>
    static const T& RandomElement(const std::vector<T>& array) {
        if (array.empty()) throw engine::ArgumentError("The array is empty.", "array");
        return array[size_t(engine::Random::Range(0, int(array.size())))];
    }

    /// In-place Fisher-Yates from the front: position k swaps with a uniform pick from k to the end.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int n = int(list.size());
        for (int k = 0; k + 1 < n; ++k) {
            int j = engine::Random::Range(k, n);
            std::swap(list[size_t(k)], list[size_t(j)]);
        }
    }

    /// Index of the first element equal to `element`, or -1; the result says whether it was found. A null array
    /// raises an argument-null error naming "array".
    template <class T>
    static bool TryGetIndex(const std::vector<T>* array, const T& element, int& index) {
        if (!array) throw engine::ArgumentNullError("array");
        index = -1;
        for (size_t i = 0; i < array->size(); ++i)
            if ((*array)[i] == element) {
                index = int(i);
                return true;
            }
        return false;
    }

    template <class T>
    static std::vector<T> AddToEnd(std::vector<T> array, T item) {
        array.push_back(std::move(item));
        return array;
    }
};

}  // namespace game
