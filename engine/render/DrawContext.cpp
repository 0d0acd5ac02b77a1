/*
 * Collects textured quads for one camera into a vertex and index batch and hands it to SDL. The
 * constructor copies the camera's scale and centres, so a camera moved later does not shift this
 * context's mapping. SheetQuad turns a sprite part into world corners and page texels, Quad
 * appends them, and Flush draws when the texture or blend changes, on request or at destruction.
 */
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"

namespace eng {

SDL_Color ToSdl(Color c) {
    // Clamps first, since a value outside 0 to 1 would wrap in the byte; 0.5 becomes 127.5 and
    // rounds to 128.
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

DrawContext::DrawContext(SDL_Renderer* renderer, SpriteAtlas& atlas, FontCache& fonts, const Camera& camera)
    : renderer_(renderer), atlas_(atlas), fonts_(fonts), camera_(camera), ppu_(camera.PixelsPerUnit()) {
    Vec3 c = camera.transform()->position();
    cx_ = c.x;
    cy_ = c.y;
    Rect r = camera.pixelRect();
    Vec2 screen = camera.ScreenSize();
    ox_ = r.x + r.w * 0.5f;
    // The viewport is measured from the bottom, so its centre is flipped once here; ToScreen then
    // only subtracts the world y offset.
    oy_ = screen.y - (r.y + r.h * 0.5f);
}

SDL_FPoint DrawContext::ToScreen(Vec3 w) const { return {ox_ + (w.x - cx_) * ppu_, oy_ - (w.y - cy_) * ppu_}; }

void DrawContext::Quad(SDL_Texture* tex, SDL_Point texSize, SDL_BlendMode blend, const Vec3 corners[4], SDL_FRect t,
                       const Color colors[4]) {
    if (!tex) return;
    if (tex != tex_ || blend != blend_) {
        // Must come before the new texture and blend are stored, because Flush draws the waiting
        // quads with the current ones.
        Flush();
        tex_ = tex;
        blend_ = blend;
    }
    float iw = 1.0f / static_cast<float>(texSize.x), ih = 1.0f / static_cast<float>(texSize.y);
    SDL_FPoint uv[4] = {{t.x * iw, t.y * ih},
                        {(t.x + t.w) * iw, t.y * ih},
                        {(t.x + t.w) * iw, (t.y + t.h) * ih},
                        {t.x * iw, (t.y + t.h) * ih}};
    int base = static_cast<int>(verts_.size());
    for (int i = 0; i < 4; ++i) {
        SDL_FPoint p = ToScreen(corners[i]);
        if (snapToPixels) p = {std::round(p.x), std::round(p.y)};
        verts_.push_back({p, ToSdl(colors[i]), uv[i]});
    }
    // Two triangles share the diagonal from corner 0 to corner 2; base shifts them past the
    // vertices already in the batch.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void DrawContext::SheetQuad(const SheetEntry& e, const Mat4& m, Rect l, SDL_FRect src, const Color colors[4],
                            SDL_BlendMode blend) {
    // World y points up and texel y down, so the corners start at y + h to pair with the top of
    // the texel rectangle.
    Vec3 corners[4] = {m.MultiplyPoint({l.x, l.y + l.h, 0}), m.MultiplyPoint({l.x + l.w, l.y + l.h, 0}),
                       m.MultiplyPoint({l.x + l.w, l.y, 0}), m.MultiplyPoint({l.x, l.y, 0})};
    SDL_FRect t{static_cast<float>(e.rect.x) + src.x, static_cast<float>(e.rect.y) + src.y, src.w, src.h};
    Quad(atlas_.Page(e.page), atlas_.PageSize(e.page), blend, corners, t, colors);
}

void DrawContext::Flush() {
    if (verts_.empty()) return;
    SDL_SetTextureBlendMode(tex_, blend_);
    SDL_RenderGeometry(renderer_, tex_, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
    verts_.clear();
    indices_.clear();
}

} // namespace eng
