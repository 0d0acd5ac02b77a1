/*
 * Draws a string as one textured quad per glyph, first the dark rims, then the coloured fills.
 * Draw asks the subclass for size, face, colours and options, lays the text out at the context's
 * scale, and fetches each glyph from the font cache. The layout is made anew on each call, so
 * changes to text, scale or language need no invalidation.
 */
#include "engine/render/TextDrawable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loc/Localization.h"
#include "engine/render/DrawContext.h"
#include "engine/render/FontCache.h"

namespace eng {

int TextDrawable::CjkFace() const {
    // The same character is drawn in the shapes of the language being shown. Layout runs every
    // frame and glyphs are cached per opened face, so a change of language shows at once.
    const Localization* loc = world().Service<Localization>();
    return loc ? CjkFaceForLanguage(loc->CurrentCode()) : 0;
}

TextLayoutResult TextDrawable::LayoutAt(float ppu) const {
    float em = EmSize();
    float scale = std::fabs(transform()->lossyScale().y);
    LayoutOptions o;
    o.face = Face();
    o.cjkFace = CjkFace();
    // The lower limit keeps the size above zero for an object scaled flat.
    o.rasterPixels = FontLibrary::RasterSize(em * ppu * std::max(scale, 1e-3f));
    // Derived from the size really used, so rounding there doesn't change the text's size: an em
    // of 10 at 40 pixels gives 0.25 units per pixel.
    o.worldPerPixel = em / static_cast<float>(o.rasterPixels);
    FillOptions(o);
    return LayoutText(text_, o);
}

Bounds TextDrawable::bounds() const { return WorldBoundsOf(Layout().box); }

void TextDrawable::Draw(DrawContext& ctx) {
    if (text_.empty()) return;
    Color c[4];
    CornerColors(c);
    if (c[0].a <= 0 && c[1].a <= 0 && c[2].a <= 0 && c[3].a <= 0) return;
    TextLayoutResult r = LayoutAt(ctx.ppu());
    if (r.glyphs.empty()) return;
    float em = EmSize();
    float scale = std::fabs(transform()->lossyScale().y);
    // Must match the size computed in LayoutAt; otherwise glyph quads and their spacing would be
    // scaled differently.
    int raster = FontLibrary::RasterSize(em * ctx.ppu() * std::max(scale, 1e-3f));
    float k = em / static_cast<float>(raster);
    int visible = VisibleCharacters();
    Mat4 m = transform()->localToWorld();
    FontCache& cache = ctx.fonts();

    auto quad = [&](const CachedGlyph& g, float x, float y, const Color* colors) {
        float w = static_cast<float>(g.rect.w) * k, h = static_cast<float>(g.rect.h) * k;
        // Top left, top right, bottom right, bottom left, the order CornerColors uses; y points
        // up, so the bottom is y - h.
        Vec3 corners[4] = {m.MultiplyPoint({x, y, 0}), m.MultiplyPoint({x + w, y, 0}), m.MultiplyPoint({x + w, y - h, 0}),
                           m.MultiplyPoint({x, y - h, 0})};
        SDL_FRect src{static_cast<float>(g.rect.x), static_cast<float>(g.rect.y), static_cast<float>(g.rect.w),
                      static_cast<float>(g.rect.h)};
        ctx.Quad(g.texture, g.textureSize, SDL_BLENDMODE_BLEND, corners, src, colors);
    };

    int outline = OutlinePixels(raster);
    // All rims go down before any fill, so no rim covers a neighbouring letter.
    if (outline > 0) {
        const int cjk = CjkFace();
        float a = std::max({c[0].a, c[1].a, c[2].a, c[3].a});
        Color rim(0.11f, 0.09f, 0.15f, a);
        Color rims[4] = {rim, rim, rim, rim};
        for (auto& pg : r.glyphs) {
            // A negative count shows everything. The whole text is laid out either way, so letters
            // don't move as more appear.
            if (visible >= 0 && pg.index >= visible) continue;
            // The rim is the glyph's own face opened with an outline; glyphs no face has go without.
            TTF_Font* of = FontLibrary::Default().ForGlyph(Face(), raster, pg.cp, outline, cjk);
            if (!of || !TTF_GlyphIsProvided32(of, static_cast<Uint32>(pg.cp))) continue;
            const CachedGlyph& g = cache.Get(of, pg.cp);
            // The outlined glyph is larger by the outline on each side, so it starts that far left
            // and up: 2 pixels at k = 0.25 is 0.5 units.
            if (g.texture) quad(g, pg.x - static_cast<float>(outline) * k, pg.y + static_cast<float>(outline) * k, rims);
        }
    }
    for (auto& pg : r.glyphs) {
        if (visible >= 0 && pg.index >= visible) continue;
        const CachedGlyph& g = cache.Get(pg.font, pg.cp);
        if (g.texture) quad(g, pg.x, pg.y, c);
    }
}

} // namespace eng
