#pragma once
#include "core/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
} // namespace eng

namespace tc {

class Player;

// Where a bar's fill stood when it was full: its x scale, its position (world for the hero's bar,
// local for a mob's) and its drawn length.
struct BarStart {
    float xScale = 1;
    eng::Vec3 position;
    float length = 0;

    static BarStart Of(const eng::SpriteRenderer& fill, bool local);
    // current / max, clamped to 0..1; no maximum shows an empty bar.
    static float Share(int current, int max);
    // Shrinks the fill to that share from the right: x scale share x the start's, and its left end
    // kept where the full bar's was.
    void Draw(eng::SpriteRenderer& fill, float share, bool local) const;
};

// The hero's hit points: a bar that follows the profile's statsUpdated, and "current/total".
class HealthBar : public eng::Component {
public:
    // Set in the scene.
    eng::Ref<eng::TextMesh> healthText;
    eng::Ref<eng::SpriteRenderer> healthSprite;

    eng::Ref<Player> thePlayer;
    BarStart start;

    void Start() override;
    void OnDestroy() override;
    void UpdateStats(const Player& player);

private:
    EventHandlerId statsHandler_ = 0;
};

} // namespace tc
