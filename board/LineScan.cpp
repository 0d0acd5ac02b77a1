#include "board/LineScan.h"

namespace tc {

namespace {

// How far the scan moves on after the run [p, p + n): counted back from the run's end up to
// the last plain tile that stands right before a wild one; the whole run when there is none.
int RestartOffset(const std::vector<std::string_view>& names, int p, int n) {
    int last = p + n - 1;
    for (int i = last - 1; i >= p; --i)
        if (names[static_cast<size_t>(i)] != kWildName && names[static_cast<size_t>(i + 1)] == kWildName)
            return last - i;
    return n;
}

} // namespace

std::vector<LineRun> ScanLine(const std::vector<std::string_view>& names) {
    std::vector<LineRun> runs;
    const int size = static_cast<int>(names.size());
    int p = 0;
    while (p < size) {
        if (names[static_cast<size_t>(p)] == kNullName) {
            ++p;
            continue;
        }
        std::string_view key = names[static_cast<size_t>(p)];
        int q = p + 1;
        for (; q < size; ++q) {
            std::string_view at = names[static_cast<size_t>(q)];
            if (key == kWildName && at != kWildName) key = at;
            if (at == kNullName || (at != key && at != kWildName)) break;
        }
        int n = q - p;
        if (n >= 3) runs.push_back({p, q - 1});
        p += RestartOffset(names, p, n);
    }
    return runs;
}

} // namespace tc
