/*
 * Init and Start both lead to SizeCamera, which does its work once per loader. Init first settles
 * the window mode, then gives the resulting pixels to Locator, and sizes the camera last, because
 * each step uses what the one before it left. GoFullScreen and GoWindowed store the choice, set
 * the viewport, switch the window and leave the fonts to a delayed routine.
 */
#include "presentation/CameraLoader.h"

#include <algorithm>
#include <string>

#include "core/Helpers.h"
#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "presentation/FontLoader.h"
#include "profile/SerialisationHelper.h"

namespace tc {
namespace {

// The window's pixels; before a window layer exists, what the layout last recorded.
eng::Vec2 ScreenPixels(eng::World& world) {
    if (auto* p = eng::Platform::Of(world); p && p->ScreenWidth() > 0)
        return {static_cast<float>(p->ScreenWidth()), static_cast<float>(p->ScreenHeight())};
    return {static_cast<float>(Helpers::GetScreenWidth()), static_cast<float>(Helpers::GetScreenHeight())};
}

std::string Size(eng::Vec2 s) { return std::to_string(static_cast<int>(s.x)) + "x" + std::to_string(static_cast<int>(s.y)); }

} // namespace

// The size grows with the height so that the visible width stays the same. A 640 x 1136 screen has
// r = 1.775 and gets 640 / 540.8 x 100 = 118.3.
std::optional<float> CameraLoader::PortraitOrthoSize(float width, float height) {
    float r = height / width;
    if (r > 1.5f) return 640.0f / ((960.0f / height) * width) * 100.0f;
    return std::nullopt;
}

// r compares the screen's aspect with the wanted one. Below 1 the screen is too narrow and the
// bars go above and below; otherwise they go left and right. For 1920 x 1080 at 4:3, r is 1.333,
// so the viewport is 0.75 wide and starts at 0.125.
eng::Rect CameraLoader::BroScaleRect(float width, float height, float aspect) {
    float r = (width / height) / aspect;
    if (r < 1) return {0, (1 - r) * 0.5f, 1, r};
    return {(1 - 1 / r) * 0.5f, 0, 1 / r, 1};
}

// A size of 118.33 gives 5.83 - 3.6 = 2.23; sizes up to 106.67 give -3.6.
float CameraLoader::TestbedOffset(float orthoSize) { return std::max(0.0f, (orthoSize - 106.67f) * 0.5f) - 3.6f; }

// A camera on the loader's own object goes before the main camera.
eng::Camera* CameraLoader::OwnCamera() const {
    if (auto* c = gameObject()->GetComponent<eng::Camera>()) return c;
    return eng::Camera::Main(world());
}

void CameraLoader::Init() {
    eng::Vec2 screen = ScreenPixels(world());
    const bool portrait = screen.y > screen.x;
    eng::Log::Debug(std::string(portrait ? "Portrait" : "Landscape") + " screen of " + Size(screen));
    if (!portrait) {
        if (SerialisationHelper::GetFullScreen(world())) GoFullScreen();
        else GoWindowed();
        // Read again, since the switch of mode may have changed the window's pixels.
        screen = ScreenPixels(world());
    }
    auto* platform = eng::Platform::Of(world());
    // Must come before SizeCamera, which reads Locator::IsTall.
    Locator::Init({static_cast<int>(screen.x), static_cast<int>(screen.y), PlatformKind::LinuxDesktop,
                   platform && platform->portrait});
    SizeCamera();
}

void CameraLoader::Start() { SizeCamera(); }

// Once per loader: Init at start-up and the scene's own start both lead here.
void CameraLoader::SizeCamera() {
    // Translate adds to the camera's position, so a second pass would lift the testbed camera
    // twice. The flag is set before the camera is looked up, so a loader that finds none does not
    // try again.
    if (sized_) return;
    sized_ = true;
    eng::Vec2 screen = ScreenPixels(world());
    // Comes before the testbed lift, which is worked out from the camera's size.
    if (screen.y > screen.x) DoOrthoSizing();
    eng::Camera* cam = OwnCamera();
    if (!cam) {
        eng::Log::Warning("CameraLoader on '" + gameObject()->name() + "' found no camera to size");
        return;
    }
    if (world().sceneName() == "testbed" && Locator::IsTall)
        if (eng::Camera* main = eng::Camera::Main(world()))
            main->transform()->Translate({0, TestbedOffset(cam->orthographicSize), 0});
    resultOrtho = cam->orthographicSize;
    eng::Log::Debug("Loaded with ortho " + std::to_string(resultOrtho));
}

void CameraLoader::DoOrthoSizing() {
    eng::Camera* cam = eng::Camera::Main(world());
    eng::Vec2 screen = ScreenPixels(world());
    if (!cam || screen.x <= 0) return;
    const float r = screen.y / screen.x;
    // An exact comparison: 640 x 960, for example, gives 1.5 without rounding. Screens below that
    // ratio reach the last branch and keep the scene's size.
    if (r == 1.5f) {
        eng::Log::Debug("Standard Aspect");
    } else if (auto size = PortraitOrthoSize(screen.x, screen.y)) {
        cam->orthographicSize = *size;
        eng::Log::Debug("Ortho size " + std::to_string(*size));
    } else {
        eng::Log::Warning("More W");
    }
}

void CameraLoader::DoBroScale(int fakeWidth, int fakeHeight, float aspect) {
    eng::Vec2 screen = ScreenPixels(world());
    const float w = fakeWidth == 0 ? screen.x : static_cast<float>(fakeWidth);
    const float h = fakeHeight == 0 ? screen.y : static_cast<float>(fakeHeight);
    eng::Camera* cam = eng::Camera::Main(world());
    if (!cam || w <= 0 || h <= 0 || aspect <= 0) return;
    cam->rect = BroScaleRect(w, h, aspect);
}

void CameraLoader::GoFullScreen() {
    SerialisationHelper::SetFullScreen(world(), 1);
    // 1024 / 768 matches this aspect, so the ratio is 1 and the viewport covers the whole window.
    DoBroScale(kWindowWidth, kWindowHeight, 1.3333334f);
    if (auto* p = eng::Platform::Of(world())) p->SetFullScreen(true);
    StartRoutine(RefreshFonts());
}

void CameraLoader::GoWindowed() {
    SerialisationHelper::SetFullScreen(world(), 0);
    DoBroScale(kWindowWidth, kWindowHeight, 1.3333334f);
    if (auto* p = eng::Platform::Of(world())) p->SetWindowed(kWindowWidth, kWindowHeight);
    StartRoutine(SetWindowAgain());
    StartRoutine(RefreshFonts());
}

// Some window managers resize a window that has just left full screen; ask once more.
eng::Routine CameraLoader::SetWindowAgain() {
    co_await eng::WaitForSeconds(0.5f);
    if (auto* p = eng::Platform::Of(world())) p->SetWindowed(kWindowWidth, kWindowHeight);
}

// The short wait gives the window time to change before the fonts are rebuilt for its height. A
// world without a FontLoader is left as it is.
eng::Routine CameraLoader::RefreshFonts() {
    co_await eng::WaitForSeconds(0.1f);
    if (auto fonts = ObjectBroker::Find<FontLoader>(world())) {
        fonts->LoadFonts(false);
        fonts->RebuildFontsForHeight();
    }
}

} // namespace tc
