#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {
class SpriteRenderer;
class VectorText;
}

namespace tc {

// The scene curtain: slides in, loads the scene behind it, lives across the load and is moved away
// by the new scene one frame after it starts. While it covers the screen it shows one monster twice
// and, once the alchemist is restored, the potions the next run carries.
class LevelTransition : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> leftMob, rightMob;
    eng::Template potionLineTemplate; // one bitmap-text line
    eng::Ref<eng::VectorText> potionTextHeader;
    eng::Vec3 targetPosition;
    eng::Vec3 endPosition;
    std::string sceneToLoad;

    static constexpr float SlideInTime = 0.2f;
    static constexpr float SlideOutTime = 0.3f;

    // In from above, out below.
    void TransitionToLevelUp(const std::string& sceneName);
    // In from below, out above.
    void TransitionToLevelDown(const std::string& sceneName);
    // Slides out and destroys the curtain; a second call does nothing.
    void MoveAway();

    // The first curtain found, moved away; false when there is none. What a scene's controller calls
    // one frame after the scene starts.
    static bool MoveAwayFirst(eng::World& world);

    // The curtain of every scene change.
    static eng::Template MakeTemplate();
    static eng::Template MakePotionLineTemplate();

    // Where leaving a run or the credits goes: the town scene of the layout (the run scene of the
    // layout in a game built without the town).
    static std::string TownScene(const eng::World& world);
    static std::string RunScene();

private:
    void Transition(const std::string& sceneName, eng::Vec3 from, eng::Vec3 target, eng::Vec3 end);
    void SetUp();
    void AtTarget();
    void AtEndPosition();
    bool leaving_ = false;
};

} // namespace tc
