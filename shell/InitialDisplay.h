#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace eng {
class SpriteRenderer;
class VectorText;
} // namespace eng

namespace tc {

class FingerNotifier;
class FingerTappable;

// The title overlay of a first start: the town under a black veil with "Click to Begin" (or "Tap To
// Begin" in portrait) typed a letter at a time. A tap fades the veil, starts the town music and,
// half a second after the fade, sends the pointing fingers. Once the player has entered the dungeon
// it only decides whether to start the town music, and removes itself.
class InitialDisplay : public eng::Component {
public:
    eng::Ref<FingerTappable> me; // covers the screen
    eng::Ref<eng::VectorText> beingInstruction;
    eng::Ref<eng::SpriteRenderer> backgroundImage; // the veil
    // The landscape keyboard hint.
    eng::Ref<eng::SpriteRenderer> keyboardSprite, noSprite;
    eng::Ref<eng::VectorText> keyboardText;
    std::vector<eng::Ref<FingerNotifier>> notifiers;
    float standardWaitTime = 0.2f;

    // A run's last score crossing this for the first time leaves the music to the town's door.
    static constexpr int DoorScore = 9999999;

    struct Options {
        bool portrait = false;
        // The fingers that show where to go after the veil has gone, in the order they point.
        std::vector<eng::Ref<FingerNotifier>> notifiers{};
    };
    // The overlay as the town holds it: veil, words, keyboard hint, and the tap target.
    static InitialDisplay* Build(eng::World& world, const Options& options);
    // A pointing finger for the overlay to send: hidden until then, it stands on its point (a nav
    // point of the town) when it goes.
    static FingerNotifier* MakeFinger(eng::World& world, eng::GameObject* pairedPoint);

    void Start() override;
    void OnTap();

    const std::string& BaseText() const { return baseText_; }
    bool Tapped() const { return tapped_; }

private:
    eng::Routine Typing();
    eng::Routine SendFingers();
    void SetAlpha(float a);
    void CueTownMusic();
    std::string baseText_;
    bool tapped_ = false;
};

} // namespace tc
