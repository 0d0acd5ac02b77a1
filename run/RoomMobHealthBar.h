#pragma once
#include "engine/core/Object.h"
#include "run/RoomMobParts.h"

namespace eng {
class SpriteRenderer;
}

namespace tc {

// A plain bar over a mob: a dark trough and a fill that shrinks from the right.
class RoomMobHealthBar : public MobHealthBarBase {
public:
    static constexpr float FillWidth = 44.0f / 4.8f; // the fill sprite's width in world units

    eng::Ref<eng::SpriteRenderer> back; // set in the template
    eng::Ref<eng::SpriteRenderer> fill;

    void Initialise(int current, int max) override { SetHealth(current, max); }
    void Show() override;
    void Hide() override;
    bool IsHidden() const override { return hidden_; }
    void SetHealth(int current, int max) override;
    void SetColor(eng::Color c) override;

    float Share() const { return share_; }

private:
    bool hidden_ = false;
    float share_ = 1;
};

} // namespace tc
