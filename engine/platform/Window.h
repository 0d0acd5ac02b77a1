#pragma once

namespace eng {

// What the game may ask of the window; each backend provides one (the null backend keeps a
// virtual screen of the same size).
class WindowControl {
public:
    virtual ~WindowControl() = default;
    // The drawable size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWindowed(int width, int height) = 0;
    // Full screen at the display's current resolution.
    virtual void SetFullScreen(bool on) = 0;
    virtual bool IsFullScreen() const = 0;
};

} // namespace eng
