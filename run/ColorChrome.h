#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "run/InteractionControllerBase.h"

namespace eng {
class SpriteRenderer;
}

namespace tc {

// The tint of the frame round the corridor: green while the hero walks, red while he stands at a
// mob, chest or door, grey once the run is over.
class ColorChrome : public ColorChromeBase {
public:
    static constexpr eng::Color ProgressColor{0.5f, 0.9f, 0.5f, 1};
    static constexpr eng::Color EngagedColor{0.9f, 0.5f, 0.5f, 1};
    static constexpr eng::Color CompleteColor{0.8f, 0.8f, 0.8f, 1};

    // Set in the scene.
    std::vector<eng::Ref<eng::SpriteRenderer>> ChromeComponents;
    eng::Ref<eng::SpriteRenderer> littleHackington; // shown until the first tint
    eng::Color currentColor{1, 1, 1, 1};

    void SetProgress() override;
    void SetEngaged() override;
    void LevelComplete();

    // Where the frame runs: the corridor's lower and upper edge and how wide the view can be.
    struct Frame {
        float bottom = 0, top = 0;
        float width = 400;
        // In front of the padlock rows and the corridor's flashes, whose edges it hides.
        float z = -6.5f;
    };
    // The frame's bands and rivets with the tint on them.
    static ColorChrome* Build(eng::World& world, const Frame& frame);

private:
    void Tint();
};

} // namespace tc
