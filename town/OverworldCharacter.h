#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "run/InGameCharacterBase.h"

namespace tc {

class FingerTappable;
class NavPoint;
class OverworldActioner;

// The hero in town. He wakes in his bed when tapped, then walks the nav graph to the point the
// player taps, point by point, and hands each arrival at the route's end to the registry.
class OverworldCharacter : public CharacterBase {
public:
    eng::Ref<NavPoint> currentNavPoint; // the last point reached; the scene sets the first
    eng::Ref<NavPoint> targetNavPoint;  // not read
    std::vector<eng::Ref<NavPoint>> allNodes;
    std::vector<eng::Ref<NavPoint>> NodeRoute; // still to walk, in order
    eng::Ref<NavPoint> currentTarget;
    eng::Ref<OverworldActioner> actioner;
    float moveSpeed = 45; // world units a second on each axis
    eng::Template speechBubbleTemplate;
    eng::Ref<FingerTappable> wakeUpTrigger;
    eng::Ref<eng::GameObject> bed;
    eng::Template zeeTemplate;
    bool inBed = true;

    static constexpr float WakeJumpTime = 0.6f;
    static constexpr float WakeJumpLength = 20;
    static constexpr float WakeRise = 0.6f;
    static constexpr float ArrivalDistance = 0.00001f;

    void Start() override;
    void Update() override;
    void MoveToNode(NavPoint* target);
    bool Walking() const { return !NodeRoute.empty(); }

private:
    eng::Routine Zees();
    eng::Routine Greeting();
    void OnWake(eng::Object* sender);
    void Landed();
};

} // namespace tc
