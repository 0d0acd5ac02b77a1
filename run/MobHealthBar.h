#pragma once
#include "engine/core/Object.h"
#include "run/HealthBar.h"
#include "run/RoomMobParts.h"

namespace eng {
class SpriteRenderer;
}

namespace tc {

// The bar over a mob: a dark trough and a fill that shrinks from the right as the mob is hurt.
// The mob hides it until its first hit.
class MobHealthBar : public MobHealthBarBase {
public:
    // Set in the template.
    eng::Ref<eng::SpriteRenderer> healthSprite; // the fill
    BarStart start;

    // Takes the full bar's place and size, once.
    void init();
    void SetHealth(int currentHealth, int maxHealth) override;

    void Initialise(int current, int max) override {
        init();
        SetHealth(current, max);
    }
    void Show() override;
    void Hide() override;
    bool IsHidden() const override { return hidden_; }
    void SetColor(eng::Color c) override;

    float Share() const { return share_; }

private:
    bool initialised_ = false;
    bool hidden_ = false;
    float share_ = 1;
};

} // namespace tc
