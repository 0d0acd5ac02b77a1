/*
 * Draws a mob's health as a share of the full bar, whose shape init records before the first draw
 * can shrink it.
 */
#include "run/MobHealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace tc {

void MobHealthBar::init() {
    if (initialised_) return;
    // Without a fill the flag stays false, so a later call can still record the shape.
    if (auto* fill = healthSprite.get()) {
        start = BarStart::Of(*fill, true);
        initialised_ = true;
    }
}

void MobHealthBar::SetHealth(int currentHealth, int maxHealth) {
    init();
    share_ = BarStart::Share(currentHealth, maxHealth);
    if (auto* fill = healthSprite.get()) start.Draw(*fill, share_, true);
}

void MobHealthBar::Show() {
    hidden_ = false;
    gameObject()->SetActive(true);
}

void MobHealthBar::Hide() {
    hidden_ = true;
    gameObject()->SetActive(false);
}

void MobHealthBar::SetColor(eng::Color c) {
    if (auto* fill = healthSprite.get()) fill->color = c;
}

} // namespace tc
