#include "run/PortraitHudLayout.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/VectorText.h"
#include "presentation/ObjectivePanel.h"

namespace tc {
namespace {
constexpr float kSide = 2.0f;    // from the view's left and right edges
constexpr float kTop = 0.6f;     // from the view's top edge
constexpr float kGap = 0.6f;     // above the corridor
constexpr float kBetween = 1.2f; // between panels, and between the panels and the score
constexpr float kMinScale = 0.1f;
} // namespace

PortraitHud PortraitHud::For(const eng::Rect& view, float roomBottom, eng::Vec2 scoreEm) {
    const float left = view.x + kSide, right = view.x + view.w - kSide;
    const float bottom = roomBottom + kGap, top = view.y + view.h - kTop;
    const float width = right - left, room = top - bottom;
    const float w = ObjectivePanel::Width, h = ObjectivePanel::Height;
    // Two rows of two: as large as both the width and the room allow. Three stacked: the room.
    const float rowScale = std::min((width - kBetween) / (2 * w), (room - kBetween) / (2 * h));
    const float stackScale = (room - 2 * kBetween) / (3 * h);

    PortraitHud hud;
    hud.stacked = stackScale >= rowScale;
    const float s = std::clamp(hud.stacked ? stackScale : rowScale, kMinScale, kMaxPanelScale);
    hud.panelScale = s;
    const float pw = w * s, ph = h * s;
    float scoreLeft, scoreY, scoreHeight;
    if (hud.stacked) {
        for (int i = 0; i < 3; ++i) {
            const float k = static_cast<float>(2 - i);
            hud.panels.push_back({left + pw / 2, bottom + ph * (k + 0.5f) + kBetween * k, kDepth});
        }
        scoreLeft = left + pw + kBetween;
        scoreHeight = 3 * ph + 2 * kBetween;
        scoreY = bottom + scoreHeight / 2;
    } else {
        const float lower = bottom + ph / 2, upper = lower + ph + kBetween;
        hud.panels = {{left + pw / 2, upper, kDepth}, {right - pw / 2, upper, kDepth}, {left + pw / 2, lower, kDepth}};
        scoreLeft = left + pw + kBetween;
        scoreHeight = ph;
        scoreY = lower;
    }
    const float scoreWidth = right - scoreLeft;
    hud.scoreSize = kMaxScoreSize;
    if (scoreEm.x > 0) hud.scoreSize = std::min(hud.scoreSize, scoreWidth / scoreEm.x);
    if (scoreEm.y > 0) hud.scoreSize = std::min(hud.scoreSize, scoreHeight / scoreEm.y);
    hud.score = {right, scoreY, kDepth};
    return hud;
}

const PortraitHud& PortraitHudLayout::Hud() {
    if (hud_) return *hud_;
    eng::Rect view{-66.67f, -100, 133.33f, 200}; // a 2:3 screen's, should the scene have no camera
    if (eng::Camera* cam = eng::Camera::Main(world())) {
        const eng::Vec3 c = cam->transform()->position();
        view = {c.x - cam->HalfWidth(), c.y - cam->orthographicSize, 2 * cam->HalfWidth(), 2 * cam->orthographicSize};
    }
    eng::Vec2 em{};
    if (scoreText) {
        // Measured in the score's own font, whatever the language gives it.
        const std::string shown = scoreText->text();
        const float size = scoreText->fontSize;
        scoreText->fontSize = 10;
        scoreText->SetText(kLongestScore);
        const eng::Bounds b = scoreText->bounds();
        em = {(b.max().x - b.min().x) / 10, (b.max().y - b.min().y) / 10};
        scoreText->SetText(shown);
        scoreText->fontSize = size;
    }
    hud_ = PortraitHud::For(view, roomBottom, em);
    if (scoreText) {
        // Right-aligned: a growing score, and its pop, reach left, away from the screen's edge.
        scoreText->alignment = eng::TextAlign::Right;
        scoreText->fontSize = hud_->scoreSize;
        scoreText->transform()->SetPosition(hud_->score);
    }
    return *hud_;
}

} // namespace tc
