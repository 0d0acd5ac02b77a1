#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class SpriteAnimator;
}

namespace tc {

enum class AnimationToPoint { Walk = 0, Climb = 1, Idle = 2, Jump = 3 };

// Every walking character: the run's hero and the town's walker. Plays the sprite clips by kind
// and facing and performs the jump arc.
class CharacterBase : public eng::Component {
public:
    static constexpr float jumpHeight = 14;
    static constexpr float jumpTime = 0.6f;

    eng::SpriteAnimator* animationComponent = nullptr; // set in the scene

    // Mirrors the character when leftFacing, then plays "Run", "Climb", "Stand" or "Jump". Any other
    // value throws std::out_of_range naming "anim".
    void SetAnimation(AnimationToPoint anim, bool leftFacing);
    // Half a jump length forward and jumpHeight up, then down to a full length forward, with one
    // backward turn about z; onComplete when landed.
    void DoJump(std::function<void()> onComplete, float jumpTime, float jumpLength);
    void JumpComplete(const std::function<void()>& onComplete);
};

// The hero inside a run: his rest point, the run-in and when the run has properly begun.
class InGameCharacterBase : public CharacterBase {
public:
    static constexpr float RunInTime = 2.25f;

    bool HasOfficiallyStarted = false; // the run-in has ended; the director's clocks wait for it
    eng::Vec3 homePosition{};
    bool attacking = false; // a lunge is under way; the director reads it

    virtual void SetHomePosition(eng::Vec3 home) { homePosition = home; }
    // Walks to the home point over RunInTime seconds, then sets HasOfficiallyStarted and calls back.
    void RunToHomePosition(std::function<void()> callback);
    void AtHome(const std::function<void()>& callback);
};

} // namespace tc
