#pragma once
#include <string_view>
#include <vector>

namespace tc {

// One run of equal tiles along a line, by cell index (both ends included).
struct LineRun {
    int first = 0;
    int last = 0;
    int Length() const { return last - first + 1; }
    bool operator==(const LineRun&) const = default;
};

inline constexpr std::string_view kWildName = "WildBreaky";
inline constexpr std::string_view kNullName = "NullBreaky";

// The full scan of one row or column by tile name: every run of 3 or more, in scan order.
// A wild tile joins any run; a blank tile ends every run. After a run whose wild tiles follow
// a plain one, the scan restarts inside it, so the same tiles can make a second, overlapping run.
std::vector<LineRun> ScanLine(const std::vector<std::string_view>& names);

} // namespace tc
