// The portrait run's objective panels and score, laid out for every portrait view from 3:4 to
// 9:21 as the camera loader sizes and lifts it: inside the view, above the corridor, apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "presentation/CameraLoader.h"
#include "presentation/ObjectivePanel.h"
#include "run/PortraitHudLayout.h"

using namespace tc;

namespace {

struct Box {
    float x0, y0, x1, y1;
    bool Inside(const eng::Rect& r) const {
        return x0 >= r.x - 1e-3f && y0 >= r.y - 1e-3f && x1 <= r.x + r.w + 1e-3f && y1 <= r.y + r.h + 1e-3f;
    }
    bool Overlaps(const Box& o) const {
        return std::min(x1, o.x1) > std::max(x0, o.x0) && std::min(y1, o.y1) > std::max(y0, o.y0);
    }
};

// The run camera's view on a screen of ratio r (height / width), as the camera loader leaves it.
eng::Rect ViewFor(float r) {
    const float width = 1080, height = width * r;
    const float size = CameraLoader::PortraitOrthoSize(width, height).value_or(100);
    const float lift = r >= 1.58f ? CameraLoader::TestbedOffset(size) : 0;
    const float half = size / r;
    return {-half, lift - size, 2 * half, 2 * size};
}

constexpr float kCorridorTop = 81.5f;
// Eight digits of the score's font measure 5.5 by 1.17 per unit of font size.
constexpr eng::Vec2 kScoreEm{5.5f, 1.17f};

} // namespace

TEST(PortraitHud, EveryPortraitViewHoldsThePanelsAndTheScoreAboveTheCorridor) {
    bool sawRows = false, sawStack = false;
    for (int i = 133; i <= 234; ++i) {
        const float r = static_cast<float>(i) / 100;
        SCOPED_TRACE("ratio " + std::to_string(r));
        const eng::Rect view = ViewFor(r);
        const PortraitHud hud = PortraitHud::For(view, kCorridorTop, kScoreEm);
        ASSERT_EQ(hud.panels.size(), 3u);
        (hud.stacked ? sawStack : sawRows) = true;
        // Small enough to fit, never so small that the texts are lost.
        EXPECT_GE(hud.panelScale, 0.5f);
        EXPECT_LE(hud.panelScale, PortraitHud::kMaxPanelScale);
        std::vector<Box> pieces;
        const float pw = ObjectivePanel::Width * hud.panelScale / 2, ph = ObjectivePanel::Height * hud.panelScale / 2;
        for (const eng::Vec3& p : hud.panels) pieces.push_back({p.x - pw, p.y - ph, p.x + pw, p.y + ph});
        const float sw = kScoreEm.x * hud.scoreSize, sh = kScoreEm.y * hud.scoreSize;
        EXPECT_GE(hud.scoreSize, 6.0f);
        pieces.push_back({hud.score.x - sw, hud.score.y - sh / 2, hud.score.x, hud.score.y + sh / 2});
        for (size_t a = 0; a < pieces.size(); ++a) {
            EXPECT_TRUE(pieces[a].Inside(view)) << "piece " << a;
            EXPECT_GT(pieces[a].y0, kCorridorTop) << "piece " << a;
            for (size_t b = a + 1; b < pieces.size(); ++b) EXPECT_FALSE(pieces[a].Overlaps(pieces[b])) << a << " " << b;
        }
        // The first objective stands highest, or first in its row.
        EXPECT_GE(hud.panels[0].y, hud.panels[2].y);
    }
    EXPECT_TRUE(sawRows);  // the low views
    EXPECT_TRUE(sawStack); // 9:16 and taller
}

// The low views give the shield counter and the health bar the rest of the panels' lower row,
// beside the score: every piece inside the view and above the corridor, none over another, the
// bar no shorter than its numbers need and the score still large; the tall views leave the two
// where the scene put them.
TEST(PortraitHud, LowViewsSetTheDisplayBesideTheScoreAndTallOnesLeaveItAlone) {
    bool sawPlaced = false;
    for (int i = 133; i <= 234; ++i) {
        const float r = static_cast<float>(i) / 100;
        SCOPED_TRACE("ratio " + std::to_string(r));
        const eng::Rect view = ViewFor(r);
        // The counter's badge is drawn larger on tall screens; the bar of 30 with its heart.
        const float badge = r >= 1.58f ? 1.5f : 1.2f;
        HudDisplay display;
        display.shield = {-3.33f * badge, -3.75f * badge, 6.67f * badge, 7.5f * badge};
        display.healthWidth = 30;
        display.healthMinWidth = 14;
        display.health = {-15 - 6.3f, -3.1f, 30 + 6.3f, 6.2f};
        const PortraitHud hud = PortraitHud::For(view, kCorridorTop, kScoreEm, display);
        EXPECT_EQ(hud.shield.has_value(), !hud.stacked);
        EXPECT_EQ(hud.health.has_value(), !hud.stacked);
        if (hud.stacked) continue;
        sawPlaced = true;

        std::vector<Box> pieces;
        const float pw = ObjectivePanel::Width * hud.panelScale / 2, ph = ObjectivePanel::Height * hud.panelScale / 2;
        for (const eng::Vec3& p : hud.panels) pieces.push_back({p.x - pw, p.y - ph, p.x + pw, p.y + ph});
        const float sw = kScoreEm.x * hud.scoreSize, sh = kScoreEm.y * hud.scoreSize;
        pieces.push_back({hud.score.x - sw, hud.score.y - sh / 2, hud.score.x, hud.score.y + sh / 2});
        const float k = hud.shield->scale;
        const eng::Rect& s = display.shield;
        pieces.push_back({hud.shield->at.x + s.x * k, hud.shield->at.y + s.y * k, hud.shield->at.x + (s.x + s.w) * k,
                          hud.shield->at.y + (s.y + s.h) * k});
        // The bar at its new length, the heart as far left of its end as before.
        const eng::Rect& h = display.health;
        const float heart = -h.x - display.healthWidth / 2;
        pieces.push_back({hud.health->x - hud.healthWidth / 2 - heart, hud.health->y + h.y,
                          hud.health->x + hud.healthWidth / 2, hud.health->y + h.y + h.h});

        EXPECT_GE(hud.scoreSize, 6.0f);
        EXPECT_GE(k, 0.75f) << "the counter shrunk past reading";
        EXPECT_GE(hud.healthWidth, display.healthMinWidth);
        EXPECT_LE(hud.healthWidth, display.healthWidth);
        for (size_t a = 0; a < pieces.size(); ++a) {
            EXPECT_TRUE(pieces[a].Inside(view)) << "piece " << a;
            EXPECT_GT(pieces[a].y0, kCorridorTop) << "piece " << a;
            for (size_t b = a + 1; b < pieces.size(); ++b) EXPECT_FALSE(pieces[a].Overlaps(pieces[b])) << a << " " << b;
        }
    }
    EXPECT_TRUE(sawPlaced);
}
