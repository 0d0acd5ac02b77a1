#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/World.h"

namespace eng {

class FontCache;
class SpriteAtlas;

// Draws a world's draw list through SDL's 2D renderer in the frame's Render phase. It draws
// into a window (accelerated when the system has it, software otherwise) or into a surface of
// its own, which needs no video driver at all: headless pictures, tests and benchmarks.
class Renderer : public FrameSystem {
public:
    // Both register the renderer with the world (as a service and a frame system); the world
    // owns it. They return nullptr, after logging, when SDL cannot make a renderer.
    static Renderer* AttachToWindow(World& world, SDL_Window* window);
    static Renderer* AttachOffscreen(World& world, int width, int height);
    static Renderer* Of(World& world) { return world.Service<Renderer>(); }

    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void OnPhase(World& world, FramePhase phase) override;
    // Draws the world as it stands now (the Render phase calls this).
    void DrawFrame();
    // Writes what was last drawn to a PNG file; false (logged) on failure. A window's frame is
    // captured as it is drawn, before it is shown, so ask before the frame.
    bool SavePng(const std::string& path);
    void CaptureNextFrame(const std::string& path) { pendingCapture_ = path; }
    // The last drawn frame as an RGBA32 surface (the caller frees it).
    SDL_Surface* ReadPixels();

    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Point OutputSize() const;
    bool isSoftware() const { return software_; }
    // Whether DrawFrame shows the frame in the window (the app's loop may do it instead).
    bool presentAfterDraw = true;
    // Off, the Render phase draws only a frame that is to be captured: a headless run that wants
    // no pictures then goes many times faster.
    bool drawEveryFrame = true;
    // Whether the last DrawFrame drew: frames before the first one with anything to show are
    // skipped whole, so that the first frame the window shows is a real one.
    bool drewLastFrame() const { return drewLastFrame_; }

    struct Stats {
        int drawables = 0;
        int drawCalls = 0;
    };
    const Stats& lastStats() const { return stats_; }
    SpriteAtlas& atlas() { return *atlas_; }
    FontCache& fonts() { return *fonts_; }

private:
    Renderer(World& world, SDL_Renderer* renderer, SDL_Surface* target, SDL_Window* window);
    static Renderer* Register(World& world, Renderer* r);
    bool WritePng(const std::string& path);

    World& world_;
    SDL_Renderer* renderer_;
    SDL_Surface* target_; // offscreen only
    SDL_Window* window_;
    bool software_ = false;
    std::unique_ptr<SpriteAtlas> atlas_;
    std::unique_ptr<FontCache> fonts_;
    std::string pendingCapture_;
    Stats stats_;
    bool shownAny_ = false;
    bool drewLastFrame_ = false;
};

} // namespace eng
