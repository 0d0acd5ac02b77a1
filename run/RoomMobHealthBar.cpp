/*
 * Shows, hides and colours a mob's health bar, and draws its health by squeezing the fill sprite
 * and shifting it left.
 */
#include "run/RoomMobHealthBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace tc {

void RoomMobHealthBar::Show() {
    hidden_ = false;
    gameObject()->SetActive(true);
}

void RoomMobHealthBar::Hide() {
    hidden_ = true;
    gameObject()->SetActive(false);
}

void RoomMobHealthBar::SetHealth(int current, int max) {
    // A max of zero or less gives an empty bar instead of a division by zero.
    share_ = max > 0 ? std::clamp(static_cast<float>(current) / static_cast<float>(max), 0.0f, 1.0f) : 0.0f;
    if (auto* f = fill.get()) {
        eng::Transform* t = f->transform();
        t->SetLocalScale({share_, 1, 1});
        eng::Vec3 p = t->localPosition();
        // At 25 of 100 the fill moves to about -3.44, so its left end stays at -FillWidth / 2.
        p.x = -FillWidth * (1 - share_) / 2; // keep the left end in place
        t->SetLocalPosition(p);
    }
}

void RoomMobHealthBar::SetColor(eng::Color c) {
    if (auto* f = fill.get()) f->color = c;
}

} // namespace tc
