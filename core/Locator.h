#pragma once
#include "engine/core/Math.h"

namespace tc {

enum class PlatformKind { LinuxDesktop, WindowsDesktop, MacDesktop, Android, IPhone, Other };

// What start-up knows about the screen when the layout is decided.
struct ScreenFacts {
    int width = 0;
    int height = 0;
    PlatformKind platform = PlatformKind::LinuxDesktop;
    // The --portrait option: a tall window laid out as a phone held upright.
    bool inEditor = false;
};

// The layout flags and the run pieces whose place differs by layout. The flags stay false until Init
// runs at start-up and are not recomputed when the window changes.
namespace Locator {
inline bool Portrait = false;
inline bool IsTall = false;      // height / width >= 1.58; never cleared
inline bool IsSuperTall = false; // height / width >= 2.0; never cleared
inline PlatformKind Platform = PlatformKind::LinuxDesktop;

// Sets the flags; also records the screen size for Helpers::GetScreenWidth/Height.
void Init(const ScreenFacts& screen);
// Back to the state before start-up (tests).
void ResetForTests();

bool IsGooglePlay();

eng::Vec3 CorridorFlashPosition();
float CorridorFlashXScale();
eng::Vec3 RankUpPosition();
eng::Vec3 LevelFailPosition();
eng::Vec3 RewardTickerPosition();
eng::Vec3 LevelCompletePopup();
float SpawnAtX();
eng::Vec3 ShieldPosition();
eng::Vec3 TwinkleParticles();
} // namespace Locator

} // namespace tc
