#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SpriteSheet.h"

namespace eng {

class Camera;
class FontCache;
class SpriteAtlas;

// What a drawable draws with during one camera's pass: the world-to-screen mapping and a
// batch of textured triangles that is sent to SDL whenever the texture or blend changes.
class DrawContext {
public:
    DrawContext(SDL_Renderer* renderer, SpriteAtlas& atlas, FontCache& fonts, const Camera& camera);
    ~DrawContext() { Flush(); }
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    SpriteAtlas& atlas() const { return atlas_; }
    FontCache& fonts() const { return fonts_; }
    const Camera& camera() const { return camera_; }
    // Screen pixels per world unit.
    float ppu() const { return ppu_; }

    // World point to drawing pixels (y down).
    SDL_FPoint ToScreen(Vec3 world) const;

    // A quad given by its four corners in world space (top left, top right, bottom right,
    // bottom left), a texel rectangle of the texture and one colour per corner.
    void Quad(SDL_Texture* tex, SDL_Point texSize, SDL_BlendMode blend, const Vec3 corners[4], SDL_FRect texels,
              const Color colors[4]);
    // The part src (texels, relative to the sprite's cell) of a sheet entry, placed by the matrix
    // on the local rectangle (x, y the bottom left, in world units before the matrix).
    void SheetQuad(const SheetEntry& e, const Mat4& m, Rect local, SDL_FRect src, const Color colors[4],
                   SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    void Flush();

    int drawCalls() const { return drawCalls_; }
    // Software drawing blits axis-aligned quads with whole-pixel rectangles; corners snapped to
    // whole pixels make neighbouring quads (sliced sprites) meet without a seam.
    bool snapToPixels = false;

private:
    SDL_Renderer* renderer_;
    SpriteAtlas& atlas_;
    FontCache& fonts_;
    const Camera& camera_;
    float ppu_;
    float cx_, cy_, ox_, oy_; // camera centre in world, viewport centre in drawing pixels
    SDL_Texture* tex_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    int drawCalls_ = 0;
};

SDL_Color ToSdl(Color c);

} // namespace eng
