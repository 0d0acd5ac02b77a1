/*
 * Decides the layout from the screen facts and answers where run pieces go in it. Init stores the
 * platform, passes the size on to Helpers and sets the flags; the position functions read Portrait
 * at each call, so before Init they give the landscape places.
 */
#include "core/Locator.h"

#include <string>

#include "core/Helpers.h"
#include "core/LayerHelp.h"
#include "engine/core/Log.h"

namespace tc::Locator {
namespace {
bool IsDesktop(PlatformKind p) {
    return p == PlatformKind::LinuxDesktop || p == PlatformKind::WindowsDesktop || p == PlatformKind::MacDesktop;
}
const char* Text(bool b) { return b ? "True" : "False"; }
eng::Vec3 Pick(eng::Vec3 portrait, eng::Vec3 landscape) { return Portrait ? portrait : landscape; }
} // namespace

void Init(const ScreenFacts& screen) {
    Platform = screen.platform;
    Helpers::SetScreenSize(screen.width, screen.height);
    // The order matters, as later tests override earlier ones. A desktop window of 600 x 1000
    // turns landscape by platform, then portrait again if inEditor is set; a square Android screen
    // keeps the initial portrait.
    Portrait = true;
    if (IsDesktop(screen.platform)) Portrait = false;
    if (screen.height < screen.width) Portrait = false;
    if (screen.width < screen.height && screen.inEditor) Portrait = true;
    if (screen.width > 0) {
        float ratio = static_cast<float>(screen.height) / static_cast<float>(screen.width);
        // The tall flags ignore Portrait and are only raised here: 1080 x 2340 gives 2.17 and sets
        // both, and a later Init with a wider screen leaves them set.
        if (ratio >= 1.58f) IsTall = true;
        if (ratio >= 2.0f) IsSuperTall = true;
    }
    eng::Log::Debug(std::string("after all that decided ") + Text(Portrait) + Text(IsTall));
}

void ResetForTests() {
    // The screen size held by Helpers is not reset.
    Portrait = IsTall = IsSuperTall = false;
    Platform = PlatformKind::LinuxDesktop;
}

bool IsGooglePlay() { return Platform == PlatformKind::Android; }

eng::Vec3 CorridorFlashPosition() { return Pick({0, 62, -6.02f}, {27.60188f, 64.44146f, -6.02f}); }
float CorridorFlashXScale() { return 320; }
eng::Vec3 RankUpPosition() { return Pick({64, 57.09323f, -5.10656f}, {92.4f, 59.25f, -5.10656f}); }
eng::Vec3 LevelFailPosition() { return Pick({-64, 57.09323f, -5.10656f}, {-35.2f, 59.25f, -5.10656f}); }
eng::Vec3 RewardTickerPosition() {
    return Pick({-10, 70, LayerHelp::BoardNotificationLayer}, {28, 68, LayerHelp::BoardNotificationLayer});
}
eng::Vec3 LevelCompletePopup() {
    return Pick({0, 0, LayerHelp::LevelEndNotificationLayer}, {0, 20, LayerHelp::LevelEndNotificationLayer});
}
float SpawnAtX() { return Portrait ? 68.0f : 100.0f; }
// Our layouts: beside the score above the corridor in portrait, under the objectives in landscape.
eng::Vec3 ShieldPosition() { return Pick({21, 89, -9}, {-95, -47, -9}); }
eng::Vec3 TwinkleParticles() { return Pick({36, 13, -8}, {32, -10, -8}); }

} // namespace tc::Locator
