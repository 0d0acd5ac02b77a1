#pragma once
#include <algorithm>
#include <sstream>
#include <string>

#include "engine/render/RenderTypes.h"

namespace tc::testing {

// A world-space rectangle for layout checks: what is inside what, and what runs into what.
struct Box {
    float x0, y0, x1, y1;
    static Box Of(const eng::Bounds& b) { return {b.min().x, b.min().y, b.max().x, b.max().y}; }
    Box Union(const Box& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    bool Inside(const Box& o, float slack = 0.01f) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
    // How far the two boxes run into each other along x (negative: the gap between them).
    float OverlapX(const Box& o) const { return std::min(x1, o.x1) - std::max(x0, o.x0); }
    bool Overlaps(const Box& o, float slack = 0) const {
        return OverlapX(o) > slack && std::min(y1, o.y1) - std::max(y0, o.y0) > slack;
    }
    std::string Text() const {
        std::ostringstream s;
        s << "[" << x0 << ", " << y0 << " .. " << x1 << ", " << y1 << "]";
        return s.str();
    }
};

} // namespace tc::testing
