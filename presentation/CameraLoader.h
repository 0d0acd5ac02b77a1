#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace eng {
class Camera;
}

namespace tc {

// Fits the scene's orthographic camera to the screen and switches the desktop window between full
// screen and a 1024 x 768 window. Every scene holds one: when its scene starts it sizes that
// scene's camera; Init (start-up only) also sets the window mode and the layout flags.
class CameraLoader : public eng::Component {
public:
    float resultOrtho = 0;

    // Start-up: the window mode (landscape) from the stored "FullScreen", then Locator::Init, then
    // the camera.
    void Init();
    // Sizes the camera for a portrait screen, and lifts the portrait run camera on tall screens.
    void Start() override;
    // Before everything else of its scene starts, so that what records the camera's place (the
    // shake's rest) or lays itself out by the view finds the camera where it stays.
    int ExecutionOrder() const override { return -1000; }

    void DoOrthoSizing();
    void GoFullScreen();
    void GoWindowed();
    // Letterboxes the main camera's viewport to the aspect; a size of 0 is the screen's own.
    void DoBroScale(int fakeWidth, int fakeHeight, float aspect);

    // The portrait size for a screen of w x h pixels: 66.67 x (h / w) on screens taller than 3:2;
    // nothing (the scene's own size stays) at exactly 3:2 or wider.
    static std::optional<float> PortraitOrthoSize(float width, float height);
    // The viewport that letterboxes a w x h picture of the given aspect onto the screen.
    static eng::Rect BroScaleRect(float width, float height, float aspect);
    // How far the portrait run camera rises on a tall screen, for a camera of the given size.
    static float TestbedOffset(float orthoSize);

    static bool IsLowQuality() { return false; }
    static float GetBaseDecrement() { return 1.0f; }

    static constexpr int kWindowWidth = 1024;
    static constexpr int kWindowHeight = 768;

private:
    void SizeCamera();
    eng::Camera* OwnCamera() const;
    eng::Routine SetWindowAgain();
    eng::Routine RefreshFonts();
    bool sized_ = false;
};

} // namespace tc
