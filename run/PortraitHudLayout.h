#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class VectorText;
}

namespace tc {

// Where the portrait run's objective panels and score stand: in the room between the corridor's
// top and the top of the view, which grows with the screen's height (a 2:3 view leaves 17 units,
// 9:16 38). With room enough the panels stack down the left with the score beside them; on lower
// views two panels share a row and the score takes the place beside the third.
struct PortraitHud {
    std::vector<eng::Vec3> panels; // centres, the first objective's first
    float panelScale = 1;
    bool stacked = true;
    eng::Vec3 score;      // the score's right end, on its middle line
    float scoreSize = 10; // the font size at which the longest score fits its place

    // view: what the camera shows (world units); roomBottom: the corridor's top edge; scoreEm: the
    // extent of the longest score a run makes at font size 1.
    static PortraitHud For(const eng::Rect& view, float roomBottom, eng::Vec2 scoreEm);

    static constexpr float kMaxPanelScale = 0.68f, kMaxScoreSize = 10, kDepth = -8;
};

// Lays the portrait run's heads-up pieces out for the view the camera loader gave the run: it
// places and sizes the score when it first runs and hands the objective panels their places.
class PortraitHudLayout : public eng::Component {
public:
    float roomBottom = 0;
    eng::VectorText* scoreText = nullptr; // set in the scene; right-aligned from here on

    // Worked out on first use, from the camera as it stands then.
    const PortraitHud& Hud();
    void Start() override { Hud(); }
    // After the camera loader has sized and lifted the camera.
    int ExecutionOrder() const override { return -900; }

    // The longest score a strong run makes (ten million and more).
    static constexpr const char* kLongestScore = "88888888";

private:
    std::optional<PortraitHud> hud_;
};

} // namespace tc
