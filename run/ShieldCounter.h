#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
} // namespace eng

namespace tc {

// The hero's shields: a number on a badge, green when full. A gain punches the number; a loss
// drops the difference off the counter in portrait and flashes a loss badge in landscape.
class ShieldCounter : public eng::Component {
public:
    // Set in the scene.
    eng::Ref<eng::TextMesh> currentValue;
    eng::Ref<eng::SpriteRenderer> background;
    eng::Template fallingNumberTemplate; // a text with a MoveAndFade (portrait)
    eng::Template lossBadgeTemplate;     // a ShieldNot (landscape)
    eng::Vec3 lossBadgePosition{-35.95464f, 74.84441f, -15};
    // How far the falling number drops.
    float fallDistance = 45;

    int lastValue = 0;
    float homeBackgroundScale = 1;
    float homeTextScale = 1;

    static constexpr eng::Color Full{0.1f, 0.9f, 0.1f, 1};
    static constexpr eng::Color NotFull{0.8f, 0.8f, 0.8f, 1};

    void Start() override;
    // The director calls it after every change of the shields, from its own first run on.
    void UpdateValue(int newValue, int maxValue);
    // Once, before the first value is shown or the layout measures it, whichever comes first.
    void SetUp();

private:
    bool setUp_ = false;
};

} // namespace tc
