/*
 * Searches the nav points from start to end, taking the open node with the lowest fCost and
 * linking its neighbours back to it. When the end is taken, BuildTree follows those links back and
 * turns them into the walking order.
 */
#include "town/Pathfinder.h"

#include <algorithm>
#include <list>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "town/NavPoint.h"

namespace tc {
namespace {

float Distance(const NavPoint* a, const NavPoint* b) {
    return (a->transform()->position() - b->transform()->position()).Length();
}

} // namespace

std::vector<NavPoint*> Pathfinder::BuildTree(const Node* node) {
    std::vector<NavPoint*> route;
    for (const Node* n = node; n; n = n->previous) route.push_back(n->current);
    std::reverse(route.begin(), route.end());
    // The start is where the walker already stands. A route from a point to itself holds just that
    // point, so it comes out empty.
    if (!route.empty()) route.erase(route.begin());
    return route;
}

std::optional<std::vector<NavPoint*>> Pathfinder::FindPath(NavPoint* start, NavPoint* end,
                                                           const std::vector<NavPoint*>&) {
    if (!start || !end) return std::nullopt;
    // Nodes stay put in a list, so the previous links hold; open keeps insertion order for ties.
    std::list<Node> nodes;
    std::vector<Node*> open, closed;
    // The fields are in the order fCost, gCost, hValue. The start has cost 0, so its fCost is the
    // bare distance.
    nodes.push_back({start, nullptr, Distance(start, end), 0, Distance(start, end)});
    open.push_back(&nodes.back());
    auto find = [](const std::vector<Node*>& in, const NavPoint* p) -> Node* {
        for (Node* n : in)
            if (n->current == p) return n;
        return nullptr;
    };
    while (!open.empty()) {
        auto best = open.begin();
        for (auto it = open.begin(); it != open.end(); ++it)
            if ((*it)->fCost < (*best)->fCost) best = it; // strictly lower: the earliest of equals stays
        // Kept before the erase, which makes the iterator invalid.
        Node* taken = *best;
        open.erase(best);
        closed.push_back(taken);
        if (taken->current == end) return BuildTree(taken);
        for (NavPoint* next : taken->current->connectedPoints) {
            if (!next || find(closed, next)) continue;
            const float g = taken->gCost + 1;
            if (Node* known = find(open, next)) {
                // A shorter way to a waiting point relinks its node in place, so a point has no
                // second entry in open. A point two steps from the start and 3 units from the end
                // has an fCost of 5.
                if (known->gCost > g) {
                    known->previous = taken;
                    known->gCost = g;
                    known->hValue = Distance(next, end);
                    known->fCost = g + known->hValue;
                }
                continue;
            }
            const float h = Distance(next, end);
            nodes.push_back({next, taken, g + h, g, h});
            open.push_back(&nodes.back());
        }
    }
    eng::Log::Warning("What you talking about fool");
    return std::nullopt;
}

} // namespace tc
