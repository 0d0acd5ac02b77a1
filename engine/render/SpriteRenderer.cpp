/*
 * Draws named pictures from the shared atlas as textured quads, whole or cut into nine cells.
 * SetSprite resolves the name once; each draw then looks up the definition's name in the sheet and
 * hands SheetQuad a local rectangle, a texel rectangle and the object's matrix. Size comes from
 * the virtual LocalSize, so bounds and both ways of drawing follow an override.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteLibrary.h"

namespace eng {

void SpriteRenderer::SetSprite(const std::string& name) {
    name_ = name;
    def_ = name.empty() ? nullptr : SpriteLibrary::Default().Resolve(name);
}

Vec2 SpriteRenderer::LocalSize() const {
    if (name_.empty()) return {0, 0};
    float w = def_ ? static_cast<float>(def_->width) : static_cast<float>(SpriteLibrary::kMarkerPixels);
    float h = def_ ? static_cast<float>(def_->height) : static_cast<float>(SpriteLibrary::kMarkerPixels);
    return {w / kPixelsPerUnit, h / kPixelsPerUnit};
}

Rect SpriteRenderer::LocalRect() const {
    Vec2 s = LocalSize();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

Bounds SpriteRenderer::bounds() const { return WorldBoundsOf(LocalRect()); }

namespace {

// Mirrors a texel rectangle by swapping its edges.
SDL_FRect Mirrored(SDL_FRect r, bool x, bool y) {
    // The origin moves to the far edge and the extent turns negative: x 0, w 84 becomes x 84, w
    // -84.
    if (x) r.x += r.w, r.w = -r.w;
    if (y) r.y += r.h, r.h = -r.h;
    return r;
}

} // namespace

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (name_.empty() || color.a <= 0) return;
    const SpriteSheet& sheet = ctx.atlas().sheet();
    const SheetEntry* e = def_ ? sheet.Find(def_->name) : nullptr;
    // An unresolved name and a definition without a sheet entry both end up here.
    if (!e) e = &sheet.marker();
    Color c[4] = {color, color, color, color};
    SDL_FRect src{0, 0, static_cast<float>(e->rect.w), static_cast<float>(e->rect.h)};
    ctx.SheetQuad(*e, transform()->localToWorld(), LocalRect(), Mirrored(src, flipX, flipY), c,
                  additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

void SlicedSprite::Draw(DrawContext& ctx) {
    const SpriteDef* def = sprite();
    if (!def || def->slice <= 0) {
        SpriteRenderer::Draw(ctx); // nothing to slice: stretch the whole picture
        return;
    }
    if (color.a <= 0) return;
    const SpriteSheet& sheet = ctx.atlas().sheet();
    const SheetEntry* e = sheet.Find(def->name);
    if (!e) return;
    Rect r = LocalRect();
    // Borders in world units, shrunk together when the sprite is drawn smaller than its corners.
    float b = static_cast<float>(def->slice) / kPixelsPerUnit;
    // With a slice of 20 and a width of 30 pixels, bx stops at 15 pixels' worth and the middle
    // column vanishes.
    float bx = std::min(b, r.w * 0.5f), by = std::min(b, r.h * 0.5f);
    // The texel border does not shrink with bx and by, so a small sprite's corners are scaled
    // down, not cropped.
    float tb = static_cast<float>(def->slice) * sheet.rasterScale();
    float tw = static_cast<float>(e->rect.w), th = static_cast<float>(e->rect.h);
    float xs[4] = {r.x, r.x + bx, r.x + r.w - bx, r.x + r.w};
    float ys[4] = {r.y + r.h, r.y + r.h - by, r.y + by, r.y}; // top to bottom
    float us[4] = {0, tb, tw - tb, tw};
    float vs[4] = {0, tb, th - tb, th};
    // Only the texel edges swap; the cells stay in place and read their texels backwards.
    if (flipX) std::swap(us[0], us[3]), std::swap(us[1], us[2]);
    if (flipY) std::swap(vs[0], vs[3]), std::swap(vs[1], vs[2]);
    Mat4 m = transform()->localToWorld();
    Color c[4] = {color, color, color, color};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Rect cell{xs[i], ys[j + 1], xs[i + 1] - xs[i], ys[j] - ys[j + 1]};
            // Shrunken borders leave middle cells without area.
            if (cell.w <= 0 || cell.h <= 0) continue;
            SDL_FRect src{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            ctx.SheetQuad(*e, m, cell, src, c, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        }
}

} // namespace eng
