#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "run/RoomNotices.h"

namespace eng {
class GameObject;
}

namespace tc {

// The row of padlocks over a chest or a door: it slides into place, opens a padlock for every
// lock the keys open, and slides back out of the way once all are open.
class LockDisplay : public LockDisplayBase {
public:
    static constexpr const char* UnlockedSprite = "LockUnlocked";
    static constexpr float SlideTime = 1;
    static constexpr float AwayDelay = 0.4f;
    static constexpr float UnlockAnimationLife = 1.5f;
    static constexpr eng::Vec3 UnlockAnimationOffset{0, 4, 0.5f};
    // The template's step between padlocks; a chest or door centres its row with it.
    static constexpr float Spacing = 7;
    static constexpr float RowStart(int padlocks) { return -Spacing * static_cast<float>(padlocks - 1) / 2; }

    // Set in the template.
    eng::Template lockTemplate;            // one padlock: a sprite at its root
    eng::Template unlockAnimationTemplate; // what shows over a padlock as it opens
    eng::Vec3 lockSeperator{};
    eng::Vec3 startPositionOffset{};

    std::vector<eng::Ref<eng::GameObject>> lockItems;
    int locks = 0;
    int currentUnlocked = 0;

    void Initialise(int amount, eng::Vec3 startPos) override;
    void UpdateLockDisplay(int totalUnlocked) override;
    // Slides away with the padlocks as they are (a chest left behind).
    void DismissAsIs();
    void InPosition() {}
    void FinishedAnimatingAway();

    bool AnimatingAway() const { return animatingAway_; }

    // A display with padlocks the width of a chest apart, sliding down into place.
    static eng::Template MakeTemplate();

private:
    void AnimateAway();
    // Ends an unlock burst UnlockAnimationLife seconds after it was made.
    void DestroyLater(eng::GameObject* burst);
    eng::Vec3 restPosition_{};
    eng::TweenHandle slideIn_;
    bool animatingAway_ = false;
};

} // namespace tc
