#pragma once
#include <SDL.h>

#include <functional>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"

namespace eng {

struct SdlWindowConfig {
    int width = 1024;
    int height = 768;
    bool fullScreen = false;
    std::string title = "Tilecrawl";
};

// The SDL2 window and the frame loop. Each frame: SDL's events go into the input service, the world
// runs a frame (the drawing service, when there is one, clears and draws in its Render phase; else
// the window is only cleared), onPresent runs, and the frame is shown once. The loop keeps the clock's targetFrameRate and applies
// its vSyncCount. Registered as a world service so that drawing can find the renderer.
class SdlBackend : public WindowControl {
public:
    explicit SdlBackend(World& world);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False with the reason in error when SDL or the window cannot start.
    bool Open(const SdlWindowConfig& config, std::string& error);
    // Runs frames until the world asks to quit or the window is closed.
    void Run();
    // One pass of the loop; public so that a caller can drive it.
    void RunOneFrame();

    SDL_Window* window() const { return window_; }
    // The window's SDL renderer; nullptr until one is made for it.
    SDL_Renderer* renderer() const;
    Color clearColor = Color::Black();
    std::function<void()> onPresent;

    int Width() const override;
    int Height() const override;
    void SetWindowed(int width, int height) override;
    void SetFullScreen(bool on) override;
    bool IsFullScreen() const override;

    // SDL's window coordinates to the input service's pixels (y from the bottom).
    Vec2 ToScreen(float x, float y) const;

private:
    void PumpEvents();
    void OnEvent(const SDL_Event& e);
    int FingerIndex(SDL_FingerID id, bool allocate);
    void ApplyVSync();
    SDL_Point PixelSize() const;

    World& world_;
    Input& input_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* ownRenderer_ = nullptr; // only when no drawing service made one
    bool sdlStarted_ = false;
    FramePacer pacer_;
    Uint64 lastCounter_ = 0;
    int appliedVSync_ = -1;
    std::map<SDL_FingerID, int> fingers_;
};

// SDL's key to ours; nullopt for keys the game does not read.
std::optional<Key> KeyFromSdl(SDL_Keycode key);

} // namespace eng
