/*
 * Joins an SDL window to the world and times its frames. Open must succeed before the loop runs,
 * as it makes the window and starts the clock that the first frame is measured from. RunOneFrame
 * then turns waiting events into input calls, measures the time since the last pass, runs the
 * world, shows the picture and waits if a target rate asks for it. Mouse and touch share one set
 * of finger indexes, and positions reach the input service in pixels counted from the bottom left.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace eng {

SdlBackend::SdlBackend(World& world) : world_(world), input_(Input::Of(world)) {}

// Tears down in reverse order of creation, since the renderer belongs to the window and both need
// SDL running. The null and started checks let this work after an Open that failed halfway. A
// renderer made by the drawing service is not held in ownRenderer_.
SdlBackend::~SdlBackend() {
    if (ownRenderer_) SDL_DestroyRenderer(ownRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

bool SdlBackend::Open(const SdlWindowConfig& config, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL could not start: ") + SDL_GetError();
        return false;
    }
    // Set before the window is made, so that the destructor still shuts SDL down if the window
    // fails to open.
    sdlStarted_ = true;
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (config.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, flags);
    if (!window_) {
        error = std::string("The window could not open: ") + SDL_GetError();
        return false;
    }
    // A window has one SDL renderer; the drawing service makes it (Renderer::AttachToWindow), or the
    // first frame makes a bare one that only clears.
    ApplyVSync();
    // Without this the first frame's dt would be measured from a counter of zero and come out
    // huge.
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

SDL_Renderer* SdlBackend::renderer() const { return window_ ? SDL_GetRenderer(window_) : nullptr; }

// Gives the size in real pixels, which on a high-density display is larger than the window's own
// units. Before Open it is 0 by 0.
SDL_Point SdlBackend::PixelSize() const {
    SDL_Point p{0, 0};
    if (SDL_Renderer* r = renderer()) SDL_GetRendererOutputSize(r, &p.x, &p.y);
    else if (window_) SDL_GetWindowSizeInPixels(window_, &p.x, &p.y);
    return p;
}

int SdlBackend::Width() const { return PixelSize().x; }
int SdlBackend::Height() const { return PixelSize().y; }

void SdlBackend::SetWindowed(int width, int height) {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlBackend::SetFullScreen(bool on) {
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlBackend::IsFullScreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

// Scales window units to pixels and flips y. In an 800 by 600 window with 1600 by 1200 pixels,
// (100, 50) becomes (200, 1100).
Vec2 SdlBackend::ToScreen(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = static_cast<float>(Width()) / static_cast<float>(ww > 0 ? ww : 1);
    float sy = static_cast<float>(Height()) / static_cast<float>(wh > 0 ? wh : 1);
    return {x * sx, static_cast<float>(Height()) - y * sy};
}

// Maps SDL's arbitrary finger ids to small indexes that stay the same while the finger is down.
// With 0 and 2 in use, the next finger gets 1.
int SdlBackend::FingerIndex(SDL_FingerID id, bool allocate) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    // A move or release of a finger not seen going down gets -1, and OnEvent drops it.
    if (!allocate) return -1;
    // The lowest free index, so the first finger down is 0 as the mouse is.
    int index = 0;
    // The break skips the loop's increment, so index is left on the free value.
    for (bool taken = true; taken; ++index) {
        taken = false;
        for (auto& [k, v] : fingers_) taken = taken || v == index;
        if (!taken) break;
    }
    fingers_[id] = index;
    return index;
}

void SdlBackend::OnEvent(const SDL_Event& e) {
    switch (e.type) {
    // The window's close button quits the way the game's own quit does.
    case SDL_QUIT:
        if (Platform* p = Platform::Of(world_)) p->Quit();
        else world_.RequestQuit();
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also sends touches as mouse events; skipping those keeps one touch from being
        // injected twice.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            input_.InjectFingerDown(0, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            input_.InjectFingerUp(0, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // With the left button held, motion is a drag of finger 0; otherwise it just moves the
        // pointer.
        if (e.motion.state & SDL_BUTTON_LMASK)
            input_.InjectFingerMove(0, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        else
            input_.InjectPointer(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEWHEEL: {
        float steps = e.wheel.preciseY;
        // A flipped wheel reports the opposite sign, so it is turned back to give one meaning to
        // both settings.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        input_.InjectWheel(steps);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Touch positions arrive as fractions of the window from 0 to 1, so they are scaled by the
        // pixel size directly and do not go through ToScreen.
        Vec2 p{e.tfinger.x * static_cast<float>(Width()), (1 - e.tfinger.y) * static_cast<float>(Height())};
        int index = FingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (index < 0) break;
        if (e.type == SDL_FINGERDOWN) input_.InjectFingerDown(index, p);
        else if (e.type == SDL_FINGERMOTION) input_.InjectFingerMove(index, p);
        else {
            input_.InjectFingerUp(index, p);
            // Frees the index for the next finger; the release above still needed it.
            fingers_.erase(e.tfinger.fingerId);
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The system repeats a held key; dropping the repeats leaves one down and one up per
        // press.
        if (e.key.repeat) break;
        if (auto k = KeyFromSdl(e.key.keysym.sym)) {
            if (e.type == SDL_KEYDOWN) input_.InjectKeyDown(*k);
            else input_.InjectKeyUp(*k);
        }
        break;
    default: break;
    }
}

void SdlBackend::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) OnEvent(e);
}

void SdlBackend::ApplyVSync() {
    int want = world_.time.vSyncCount > 0 ? 1 : 0;
    SDL_Renderer* r = renderer();
    // With no renderer yet, appliedVSync_ is left alone, so a later frame tries again. Its
    // starting value of -1 matches neither setting, which makes the first try go through.
    if (want == appliedVSync_ || !r) return;
    // Recorded before the call, so a driver that refuses is warned about once and not on every
    // frame.
    appliedVSync_ = want;
    if (SDL_RenderSetVSync(r, want) != 0) Log::Warning(std::string("Vertical sync not changed: ") + SDL_GetError());
}

void SdlBackend::RunOneFrame() {
    PumpEvents();
    ApplyVSync();
    Uint64 now = SDL_GetPerformanceCounter();
    double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // The ticks are subtracted as integers and divided as doubles, to keep precision when the
    // counter is large: 160000 ticks at 10 MHz give 0.016 s.
    float dt = static_cast<float>(static_cast<double>(now - lastCounter_) / freq);
    lastCounter_ = now;
    // The drawing service clears and draws in the frame's Render phase; the loop shows the result
    // once, after onPresent.
    Renderer* drawing = Renderer::Of(world_);
    SDL_Renderer* r = renderer();
    // Once made, this renderer is what renderer() returns for the window, so it is not made again.
    // If creation fails, the world still runs its frame, with nothing cleared or shown here.
    if (!r) r = ownRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (drawing) {
        // Leaves showing the picture to this loop; otherwise the frame could be presented twice.
        drawing->presentAfterDraw = false;
    } else if (r) {
        // Clamps to the byte range and rounds to nearest: 0.5 gives 128.
        auto byte = [](float c) { return static_cast<Uint8>(c <= 0 ? 0 : c >= 1 ? 255 : c * 255 + 0.5f); };
        SDL_SetRenderDrawColor(r, byte(clearColor.r), byte(clearColor.g), byte(clearColor.b), 255);
        SDL_RenderClear(r);
    }
    world_.Frame(dt);
    // A drawing service that drew nothing yet leaves the window as it is.
    drawing = Renderer::Of(world_);
    if (onPresent) onPresent();
    if (r && (!drawing || drawing->drewLastFrame())) SDL_RenderPresent(r);
    // With vertical sync on, the display paces us; a target rate above it changes nothing.
    auto seconds = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
    double start = seconds();
    double wait = pacer_.Wait(start, world_.time.targetFrameRate);
    if (wait <= 0) return;
    // Sleep most of the wait; the last millisecond is spun, as SDL_Delay oversleeps.
    if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000));
    while (seconds() < start + wait) {
    }
}

void SdlBackend::Run() {
    while (!world_.QuitRequested()) RunOneFrame();
}

// The three ranges rely on both SDL and Key listing letters, digits and function keys without gaps
// and in the same order: SDLK_c is 2 past SDLK_a, so it becomes Key::A plus 2.
std::optional<Key> KeyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_MENU:
    case SDLK_APPLICATION: return Key::Menu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_SPACE: return Key::Space;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    default: return std::nullopt;
    }
}

} // namespace eng
