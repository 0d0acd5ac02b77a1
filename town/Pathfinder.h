#pragma once
#include <memory>
#include <optional>
#include <vector>

namespace tc {

class NavPoint;

// A* over the nav graph: every edge costs 1, the estimate is the straight distance to the end.
class Pathfinder {
public:
    struct Node {
        NavPoint* current = nullptr;
        Node* previous = nullptr;
        float fCost = 0, gCost = 0, hValue = 0;
    };

    // The points after start up to and including end; empty when start is end; none when end
    // cannot be reached ("What you talking about fool" is logged), and the walker keeps his route.
    // allNodes is not needed by the search.
    static std::optional<std::vector<NavPoint*>> FindPath(NavPoint* start, NavPoint* end,
                                                          const std::vector<NavPoint*>& allNodes = {});
    // The route that ends at node, without the start.
    static std::vector<NavPoint*> BuildTree(const Node* node);
};

} // namespace tc
