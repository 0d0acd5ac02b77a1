/*
 * Looks up and adds edges of the walking graph, kept in two parallel lists that must grow
 * together.
 */
#include "town/NavPoint.h"

#include <stdexcept>

namespace tc {

AnimationToPoint NavPoint::GetAnimationTo(const NavPoint* target) const {
    for (size_t i = 0; i < connectedPoints.size(); ++i)
        if (connectedPoints[i] == target) {
            // An edge with no animation at its index throws as a missing edge does.
            if (i >= animations.size()) break;
            return animations[i];
        }
    throw std::out_of_range("target");
}

void NavPoint::Connect(NavPoint* a, NavPoint* b, AnimationToPoint anim, bool bothWays, AnimationToPoint back) {
    a->connectedPoints.push_back(b);
    a->animations.push_back(anim);
    if (!bothWays) return;
    b->connectedPoints.push_back(a);
    b->animations.push_back(back);
}

} // namespace tc
