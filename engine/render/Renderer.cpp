/*
 * Owns the SDL renderer with its sprite atlas and font cache, and turns the world's draw list into
 * a frame once per Render phase. The attach functions create the SDL objects and register the
 * result with the world; from then on OnPhase calls DrawFrame, which clears, draws the sorted list
 * once for each camera, captures if asked and presents last. Captures share one path:
 * pendingCapture_ is set before a frame and used up between drawing and presenting.
 */
#include "engine/render/Renderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"
#include "engine/render/FontCache.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteSheet.h"

namespace eng {

// The shared pointer given to the world is the owner; the system list gets the plain pointer,
// which the destructor takes out again. The screen size is filled in here so that it can be read
// before the first frame is drawn.
Renderer* Renderer::Register(World& world, Renderer* r) {
    std::shared_ptr<Renderer> owned(r);
    world.SetService(owned);
    world.AddSystem(r);
    DrawList::Of(world).screenSize = {static_cast<float>(r->OutputSize().x), static_cast<float>(r->OutputSize().y)};
    return r;
}

Renderer* Renderer::AttachToWindow(World& world, SDL_Window* window) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r) {
        Log::Info(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    return Register(world, new Renderer(world, r, nullptr, window));
}

Renderer* Renderer::AttachOffscreen(World& world, int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) {
        Log::Error(std::string("No offscreen renderer: ") + SDL_GetError());
        // A software renderer does not own its surface, so it is freed here, or in the destructor
        // once a Renderer holds it.
        if (s) SDL_FreeSurface(s);
        return nullptr;
    }
    return Register(world, new Renderer(world, r, s, nullptr));
}

Renderer::Renderer(World& world, SDL_Renderer* renderer, SDL_Surface* target, SDL_Window* window)
    : world_(world), renderer_(renderer), target_(target), window_(window) {
    SDL_RendererInfo info{};
    // The flag is read back from SDL because a window may have ended up with either kind of
    // renderer.
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Software drawing takes any size; the others say how large a texture may be.
    int maxTexture = software_ ? 0 : std::min(info.max_texture_width, info.max_texture_height);
    // The atlas comes first: the font cache is given a strip of its last texture to put glyphs in.
    atlas_ = std::make_unique<SpriteAtlas>(renderer_, SpriteSheet::ForTextureLimit(maxTexture));
    fonts_ = std::make_unique<FontCache>(renderer_, atlas_->glyphTexture(), atlas_->glyphArea());
}

Renderer::~Renderer() {
    world_.RemoveSystem(this);
    // Order matters: the font cache uses the atlas texture, destroying the SDL renderer also frees
    // its textures, and an offscreen renderer draws into target_ until it is gone.
    fonts_.reset();
    atlas_.reset();
    SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

SDL_Point Renderer::OutputSize() const {
    SDL_Point p{0, 0};
    SDL_GetRendererOutputSize(renderer_, &p.x, &p.y);
    return p;
}

void Renderer::OnPhase(World& world, FramePhase phase) {
    // With drawEveryFrame off, a pending capture still gets its frame.
    if (phase == FramePhase::Render && &world == &world_ && (drawEveryFrame || !pendingCapture_.empty())) DrawFrame();
}

void Renderer::DrawFrame() {
    DrawList& list = DrawList::Of(world_);
    SDL_Point out = OutputSize();
    // Refreshed each frame, so a resized window is picked up before the cameras compute their
    // rectangles.
    list.screenSize = {static_cast<float>(out.x), static_cast<float>(out.y)};
    stats_ = {};
    std::vector<Drawable*> items = list.Sorted();
    stats_.drawables = static_cast<int>(items.size());
    // Until there is something to show, the window is left alone: no blank frame, no clear.
    drewLastFrame_ = shownAny_ || !items.empty() || !pendingCapture_.empty();
    if (!drewLastFrame_) return;
    shownAny_ = true;
    SDL_RenderSetClipRect(renderer_, nullptr);
    bool cleared = false;
    for (Camera* cam : list.Cameras()) {
        if (cam->IsDestroyPending()) continue;
        Rect pr = cam->pixelRect();
        // Camera rectangles count y from the bottom, SDL from the top. In an output 768 high, a
        // camera at y 0 with height 384 gets clip.y = 768 - 0 - 384 = 384, the lower half.
        SDL_Rect clip{static_cast<int>(std::lround(pr.x)), static_cast<int>(std::lround(out.y - pr.y - pr.h)),
                      static_cast<int>(std::lround(pr.w)), static_cast<int>(std::lround(pr.h))};
        SDL_Color bg = ToSdl(cam->backgroundColor);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        // A first camera over the whole output clears it in its colour: one clear, no fill after it.
        bool whole = clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= out.x && clip.y + clip.h >= out.y;
        if (!cleared && whole) {
            SDL_RenderClear(renderer_);
        } else {
            // The first camera covers only part of the output, so the rest is made black before
            // its own area is filled. Later cameras only fill their area, which keeps what earlier
            // ones drew around it.
            if (!cleared) {
                SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
                SDL_RenderClear(renderer_);
                SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
            }
            SDL_RenderSetClipRect(renderer_, &clip);
            SDL_RenderFillRect(renderer_, &clip);
        }
        cleared = true;
        // The branch that clears sets no clip, so it is set here for both.
        SDL_RenderSetClipRect(renderer_, &clip);
        DrawContext ctx(renderer_, *atlas_, *fonts_, *cam);
        ctx.snapToPixels = software_;
        // The same sorted list is drawn for each camera; only the context differs.
        for (Drawable* d : items) world_.Guarded(d, "Draw", [&] { d->Draw(ctx); });
        // Must come before the draw calls are counted and before the next camera changes the clip.
        ctx.Flush();
        stats_.drawCalls += ctx.drawCalls();
    }
    // No camera drew, so the frame is plain black instead of whatever the target held.
    if (!cleared) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!pendingCapture_.empty()) {
        // Has to precede the present, after which the back buffer's contents are undefined.
        WritePng(pendingCapture_);
        pendingCapture_.clear();
    }
    if (window_ && presentAfterDraw) SDL_RenderPresent(renderer_);
}

SDL_Surface* Renderer::ReadPixels() {
    SDL_Point out = OutputSize();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, out.x, out.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // Reading fails with a non-zero result; the surface is then freed here, so a caller only ever
    // owns a filled one.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool Renderer::WritePng(const std::string& path) {
    SDL_Surface* s = ReadPixels();
    if (!s) {
        Log::Error(std::string("Frame capture failed: ") + SDL_GetError());
        return false;
    }
    std::error_code ec;
    auto dir = std::filesystem::path(path).parent_path();
    // An error here is not reported by itself; it shows when saving the PNG fails.
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    // The picture is opaque: a frame has no meaningful alpha.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    Uint32* px = static_cast<Uint32*>(s->pixels);
    Uint32 alpha = s->format->Amask;
    // The pitch is in bytes and a pixel takes 4, so this walks whole rows, padding included, and
    // sets only the alpha bits.
    for (int i = 0; i < s->h * s->pitch / 4; ++i) px[i] |= alpha;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("Frame capture to '" + path + "' failed: " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

bool Renderer::SavePng(const std::string& path) {
    if (window_) {
        // A shown window frame cannot be read back; draw it again and capture before showing.
        CaptureNextFrame(path);
        bool present = presentAfterDraw;
        // Presenting is held back so that the extra drawing does not show a second frame; the
        // caller's setting returns afterwards.
        presentAfterDraw = false;
        DrawFrame();
        presentAfterDraw = present;
        return std::filesystem::exists(path);
    }
    // An offscreen surface keeps its last frame, so it is written without drawing again.
    return WritePng(path);
}

} // namespace eng
