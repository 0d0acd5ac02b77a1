#pragma once
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "run/RoomMobParts.h"

namespace eng {
class TextMesh;
}

namespace tc {

// The damage number over a mob that was hit, with a coloured word for a critical hit, a freeze or
// a poisoning; it rises and fades out like the reward notices.
class DamageNotification : public DamageNotificationBase {
public:
    // Set in the template.
    eng::Ref<eng::TextMesh> damageText;
    eng::Ref<eng::TextMesh> specialEffectText;
    bool animateUp = true;
    float raiseAmount = 0, raiseSpeed = 1;
    float fadeAwayTime = 1, fadeAwayDelay = 0;
    int everyOther = 3;
    int current = 0;

    static constexpr float EffectPunchTime = 0.8f;
    static constexpr eng::Vec3 EffectPunch{0.6f, 0.6f, 0.6f};

    // The word and its two colours for each effect; None has no word. Out-of-range values throw.
    struct EffectLook {
        const char* word;
        eng::Color top, bottom;
    };
    static EffectLook LookOf(AttackSpecialEffect effect);

    void Go(int damage, AttackSpecialEffect effect) override;
    void Start() override;
    void FadeAway(float v);
    void KillAnimation();

    static eng::Template MakeTemplate();
};

} // namespace tc
