#pragma once
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace tc {

// A cumulative roll chart: entries in the order added, each keyed by the running total of the
// weights up to and including it, so the keys rise strictly.
template <class T>
class RollChart {
public:
    struct Entry {
        int threshold;
        T option;
    };
    const std::vector<Entry>& Entries() const { return entries_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    int MaxThreshold() const { return entries_.empty() ? 0 : entries_.back().threshold; }
    void Add(int threshold, T option) { entries_.push_back({threshold, std::move(option)}); }

private:
    std::vector<Entry> entries_;
};

// The one error of a roll; the caller does not catch it.
class RollError : public std::runtime_error {
public:
    RollError() : std::runtime_error("Could not generate a roll") {}
};

namespace Helpers {
namespace detail {
inline bool UsableWeight(int weight) {
    // A weight of 0 or below would repeat or lower a threshold; such an option can never be rolled.
    if (weight > 0) return true;
    eng::Log::Warning("Roll chart option skipped: weight " + std::to_string(weight) + " is not above 0");
    return false;
}
// Stacks an option on the chart's top; one with an unusable weight is left out.
template <class T>
void AddWeighted(RollChart<T>& chart, int weight, const T& option) {
    if (UsableWeight(weight)) chart.Add(chart.MaxThreshold() + weight, option);
}
template <class T>
bool IsEmptyOption(const T& option) {
    if constexpr (std::is_pointer_v<T>)
        return option == nullptr;
    else
        return false;
}
} // namespace detail

// Options to weights, in the input's order.
template <class T>
RollChart<T> GenerateRollChart(const std::vector<std::pair<T, int>>& optionWeights) {
    RollChart<T> chart;
    for (const auto& [option, weight] : optionWeights) detail::AddWeighted(chart, weight, option);
    return chart;
}

// Weights to options, in the input's order.
template <class T>
    requires(!std::is_same_v<T, int>)
RollChart<T> GenerateRollChart(const std::vector<std::pair<int, T>>& weightOptions) {
    RollChart<T> chart;
    for (const auto& [weight, option] : weightOptions) detail::AddWeighted(chart, weight, option);
    return chart;
}

// The option that a given roll picks. The walk starts with a lower bound of 1, so the first option
// wins on one roll fewer than its weight (kept as the game always had it).
template <class T>
T PickByRoll(const RollChart<T>& chart, int roll) {
    int lower = 1;
    for (const auto& e : chart.Entries()) {
        if (e.threshold > roll && roll >= lower) {
            if (detail::IsEmptyOption(e.option)) throw RollError();
            return e.option;
        }
        lower = e.threshold;
    }
    throw RollError();
}

// One option of the chart: a roll from 1 to the largest threshold - 1.
template <class T>
T RollValueByChart(const RollChart<T>& chart) {
    if (chart.Empty()) throw RollError();
    int roll = eng::Random::Range(1, chart.MaxThreshold());
    return PickByRoll(chart, roll);
}
} // namespace Helpers

} // namespace tc
