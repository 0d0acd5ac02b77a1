/*
 * Puts a component on its world's draw list while it is enabled, and supplies the sort depth and
 * box calculation that concrete drawables build on.
 */
#include "engine/render/Drawable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"

namespace eng {

void Drawable::OnEnable() { DrawList::Of(world()).Add(this); }

void Drawable::OnDisable() {
    if (auto* list = world().Service<DrawList>()) list->Remove(this);
}

float Drawable::SortDepth() const { return transform()->position().z; }

Bounds Drawable::WorldBoundsOf(const Rect& r) const {
    Mat4 m = transform()->localToWorld();
    // All four corners are needed, since rotation can make any of them the extreme. The result is
    // centre and half size: x from 2 to 6 gives 4 and 2.
    Vec3 pts[4] = {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.x + r.w, r.y, 0}),
                   m.MultiplyPoint({r.x + r.w, r.y + r.h, 0}), m.MultiplyPoint({r.x, r.y + r.h, 0})};
    Vec3 lo = pts[0], hi = pts[0];
    for (auto& p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

} // namespace eng
