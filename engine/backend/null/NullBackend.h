#pragma once
#include <memory>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"

namespace eng {

// A screen that exists only as a size: for tests and tilecrawl-sim.
class NullWindow : public WindowControl {
public:
    NullWindow(int w, int h) : width_(w), height_(h) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetWindowed(int w, int h) override {
        width_ = w;
        height_ = h;
        fullScreen_ = false;
    }
    void SetFullScreen(bool on) override { fullScreen_ = on; }
    bool IsFullScreen() const override { return fullScreen_; }

private:
    int width_, height_;
    bool fullScreen_ = false;
};

// Headless frames on a fixed clock: no window, no sound. Registers the platform and input services.
class NullBackend {
public:
    NullBackend(World& world, int width, int height, float step);
    World& world() { return world_; }
    Input& input() { return input_; }
    Platform& platform() { return *platform_; }
    NullWindow& window() { return window_; }
    float step() const { return step_; }

    void Step(int frames = 1);
    // The number of whole frames that cover the seconds (at least one for any time above 0).
    int FramesFor(double seconds) const;
    void RunSeconds(double seconds) { Step(FramesFor(seconds)); }

private:
    World& world_;
    NullWindow window_;
    float step_;
    Input& input_;
    Platform* platform_;
};

} // namespace eng
