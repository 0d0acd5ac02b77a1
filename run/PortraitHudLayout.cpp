#include "run/PortraitHudLayout.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/VectorText.h"
#include "presentation/ObjectivePanel.h"
#include "run/HealthBar.h"
#include "run/RunDisplayTemplates.h"
#include "run/ShieldCounter.h"

namespace tc {
namespace {
constexpr float kSide = 2.0f;    // from the view's left and right edges
constexpr float kTop = 0.6f;     // from the view's top edge
constexpr float kGap = 0.6f;     // above the corridor
constexpr float kBetween = 1.2f; // between panels, and between the panels and the score
constexpr float kMinScale = 0.1f;

// What the drawables of an object and its children cover, about the object's own position.
eng::Rect Extent(eng::GameObject* go) {
    const eng::Vec3 at = go->transform()->position();
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (eng::Drawable* d : go->GetComponentsInChildren<eng::Drawable>()) {
        const eng::Bounds b = d->bounds();
        if (!any) {
            x0 = b.min().x, y0 = b.min().y, x1 = b.max().x, y1 = b.max().y;
            any = true;
        }
        x0 = std::min(x0, b.min().x), y0 = std::min(y0, b.min().y);
        x1 = std::max(x1, b.max().x), y1 = std::max(y1, b.max().y);
    }
    return {x0 - at.x, y0 - at.y, x1 - x0, y1 - y0};
}
} // namespace

PortraitHud PortraitHud::For(const eng::Rect& view, float roomBottom, eng::Vec2 scoreEm, const HudDisplay& display) {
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
        if (!display.Empty()) {
            // The shield counter first, as high as the row, then the health bar, then the score at
            // the height of the row; the bar gives up length for the score down to what its
            // numbers need, and only then does the score shrink.
            const float shieldScale = std::min(1.0f, ph / display.shield.h);
            const float shieldW = display.shield.w * shieldScale;
            hud.shield = Placed{{scoreLeft - display.shield.x * shieldScale,
                                 scoreY - (display.shield.y + display.shield.h / 2) * shieldScale, kDepth},
                                shieldScale};
            // The heart reaches left of the bar's left end; anything else (the numbers) sits on it.
            const float heart = -display.health.x - display.healthWidth / 2;
            const float overhang = display.health.w - display.healthWidth - heart;
            const float healthLeft = scoreLeft + shieldW + kBetween;
            const float fixed = heart + std::max(0.0f, overhang);
            const float wanted = std::min(kMaxScoreSize, scoreEm.y > 0 ? ph / scoreEm.y : kMaxScoreSize) * scoreEm.x;
            const float bar = std::clamp(right - healthLeft - fixed - kBetween - wanted, display.healthMinWidth,
                                         display.healthWidth);
            hud.healthWidth = bar;
            hud.health = eng::Vec3{healthLeft + heart + bar / 2, scoreY - (display.health.y + display.health.h / 2), kDepth};
            scoreLeft = healthLeft + fixed + bar + kBetween;
        }
    }
    const float scoreWidth = right - scoreLeft;
    hud.scoreSize = kMaxScoreSize;
    if (scoreEm.x > 0) hud.scoreSize = std::min(hud.scoreSize, scoreWidth / scoreEm.x);
    if (scoreEm.y > 0) hud.scoreSize = std::min(hud.scoreSize, scoreHeight / scoreEm.y);
    hud.score = {right, scoreY, kDepth};
    return hud;
}

HudDisplay PortraitHudLayout::MeasureDisplay() {
    HudDisplay d;
    ShieldCounter* counter = shieldCounter.get();
    HealthBar* bar = healthBar.get();
    if (!counter || !bar) return d;
    // The counter at its own scales, as it first runs.
    counter->SetUp();
    d.shield = Extent(counter->gameObject());
    d.healthWidth = RunDisplay::HealthBarWidth(*bar);
    d.healthMinWidth = RunDisplay::HealthBarMinWidth(*bar);
    d.health = Extent(bar->gameObject());
    return d;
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
    hud_ = PortraitHud::For(view, roomBottom, em, MeasureDisplay());
    if (scoreText) {
        // Right-aligned: a growing score, and its pop, reach left, away from the screen's edge.
        scoreText->alignment = eng::TextAlign::Right;
        scoreText->fontSize = hud_->scoreSize;
        scoreText->transform()->SetPosition(hud_->score);
    }
    // Before the bar takes its start values when it first runs.
    if (ShieldCounter* counter = shieldCounter.get(); counter && hud_->shield) {
        const eng::Vec3 at = counter->transform()->position();
        counter->transform()->SetPosition({hud_->shield->at.x, hud_->shield->at.y, at.z});
        counter->transform()->SetLocalScale({hud_->shield->scale, hud_->shield->scale, 1});
    }
    if (HealthBar* bar = healthBar.get(); bar && hud_->health) {
        const eng::Vec3 at = bar->transform()->position();
        RunDisplay::SetHealthBarWidth(*bar, hud_->healthWidth);
        bar->transform()->SetPosition({hud_->health->x, hud_->health->y, at.z});
    }
    return *hud_;
}

} // namespace tc
