#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class VectorText;
}

namespace tc {

class HealthBar;
class ShieldCounter;

// The shield counter and the hero's health as drawn, measured about their own origins at scale 1:
// what the layout needs to give them a place beside the score.
struct HudDisplay {
    eng::Rect shield;          // the counter's badge and number
    eng::Rect health;          // the bar with its heart, at the scene's width
    float healthWidth = 0;     // the bar's own length at the scene's width (the part that can shrink)
    float healthMinWidth = 0;  // the shortest bar its "100/100" still fits in
    bool Empty() const { return shield.w <= 0 || health.w <= 0; }
};

// Where the portrait run's objective panels, score and display stand: in the room between the
// corridor's top and the top of the view, which grows with the screen's height (a 2:3 or 3:4 view
// leaves 17 units, 10:16 20, 9:16 38). With room enough the panels stack down the left with the
// score beside them, the display keeping its scene place under the score. On lower views two
// panels share the upper row, the third starts the lower one, and the rest of that row holds the
// shield counter, the health bar and the score, side by side.
struct PortraitHud {
    std::vector<eng::Vec3> panels; // centres, the first objective's first
    float panelScale = 1;
    bool stacked = true;
    eng::Vec3 score;      // the score's right end, on its middle line
    float scoreSize = 10; // the font size at which the longest score fits its place

    // Lower views only: the display's places beside the score (the scene's otherwise).
    struct Placed {
        eng::Vec3 at;
        float scale = 1;
    };
    std::optional<Placed> shield;
    std::optional<eng::Vec3> health; // the bar's middle
    float healthWidth = 0;           // the bar's length there

    // view: what the camera shows (world units); roomBottom: the corridor's top edge; scoreEm: the
    // extent of the longest score a run makes at font size 1; display: the counter and the bar,
    // when the scene has them.
    static PortraitHud For(const eng::Rect& view, float roomBottom, eng::Vec2 scoreEm, const HudDisplay& display = {});

    static constexpr float kMaxPanelScale = 0.68f, kMaxScoreSize = 10, kDepth = -8;
};

// Lays the portrait run's heads-up pieces out for the view the camera loader gave the run: it
// places and sizes the score, the shield counter and the health bar when it first runs and hands
// the objective panels their places.
class PortraitHudLayout : public eng::Component {
public:
    float roomBottom = 0;
    eng::VectorText* scoreText = nullptr; // set in the scene; right-aligned from here on
    eng::Ref<ShieldCounter> shieldCounter; // set in the scene
    eng::Ref<HealthBar> healthBar;         // set in the scene

    // Worked out on first use, from the camera as it stands then.
    const PortraitHud& Hud();
    void Start() override { Hud(); }
    // After the camera loader has sized and lifted the camera, before the health bar takes its
    // start values.
    int ExecutionOrder() const override { return -900; }

    // The longest score a strong run makes (ten million and more).
    static constexpr const char* kLongestScore = "88888888";

private:
    HudDisplay MeasureDisplay();
    std::optional<PortraitHud> hud_;
};

} // namespace tc
