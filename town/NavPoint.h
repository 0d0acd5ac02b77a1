#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "run/InGameCharacterBase.h"

namespace tc {

// A point of the town's walking graph. Its object's name is the building it stands at ("Dungeon",
// "Blacksmith", ...) or anything else for a waypoint. Edges are directed: the edge to
// connectedPoints[i] is walked with animations[i].
class NavPoint : public eng::Component {
public:
    std::vector<NavPoint*> connectedPoints;
    std::vector<AnimationToPoint> animations;

    // Throws std::out_of_range naming "target" when there is no edge to it.
    AnimationToPoint GetAnimationTo(const NavPoint* target) const;

    // Adds the edge from a to b, and from b to a when both ways; scene building.
    static void Connect(NavPoint* a, NavPoint* b, AnimationToPoint anim = AnimationToPoint::Walk, bool bothWays = true,
                        AnimationToPoint back = AnimationToPoint::Walk);
};

} // namespace tc
