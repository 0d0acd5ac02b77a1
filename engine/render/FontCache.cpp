/*
 * Renders each glyph once per font and code point, and packs it into a texture for later drawing.
 * Get looks in the map first; on a miss it renders the glyph, asks Place for room and uploads the
 * pixels. Place tries the shared strip, then the existing pages, then a new page, with a
 * GlyphShelves packer tracking the free space of each.
 */
#include "engine/render/FontCache.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

void ClearForGlyphs(SDL_Texture* texture, SDL_Rect area) {
    // In bands: the whole area is never held in memory twice.
    std::vector<Uint32> clear(static_cast<size_t>(area.w) * 16, 0x00FFFFFFu);
    for (int y = 0; y < area.h; y += 16) {
        // The last band is cut to what is left: a height of 40 is filled as 16, 16 and 8 rows.
        SDL_Rect r{area.x, area.y + y, area.w, std::min(16, area.h - y)};
        SDL_UpdateTexture(texture, &r, clear.data(), area.w * 4);
    }
}

FontCache::~FontCache() {
    // Only the cache's own pages are destroyed; the shared texture belongs to the caller. SDL
    // frees textures along with their renderer, so the cache must go first.
    for (SDL_Texture* t : pages_) SDL_DestroyTexture(t);
}

bool GlyphShelves::Place(int w, int h, SDL_Rect& out) {
    constexpr int pad = 1;
    const int cw = w + 2 * pad, ch = h + 2 * pad;
    if (cw > area_.w || ch > area_.h) return false;
    // The lowest shelf that takes the glyph, preferring one that wastes at most a quarter of its
    // height; a new shelf before one that wastes more, while there is room for one.
    auto lowest = [&](int slack) {
        Shelf* best = nullptr;
        for (Shelf& s : shelves_)
            if (s.height >= ch && s.height <= ch + slack && s.x + cw <= area_.w && (!best || s.height < best->height))
                best = &s;
        return best;
    };
    // A glyph 18 high needs 20 with padding and so accepts shelves from 20 to 25 high. Only when
    // no new shelf fits is any taller shelf with room taken.
    Shelf* best = lowest(std::max(2, ch / 4));
    if (!best && next_ + ch <= area_.h) {
        shelves_.push_back({next_, ch, 0});
        next_ += ch;
        best = &shelves_.back();
    }
    if (!best) best = lowest(area_.h);
    if (!best) return false;
    out = {area_.x + best->x + pad, area_.y + best->y + pad, w, h};
    best->x += cw;
    return true;
}

bool FontCache::Place(int w, int h, SDL_Rect& out, SDL_Texture*& texture, SDL_Point& size) {
    if (shared_ && sharedShelves_.Place(w, h, out)) {
        texture = shared_;
        size = sharedSize_;
        return true;
    }
    texture = nullptr;
    size = {kPageWidth, kPageHeight};
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pageShelves_[i].Place(w, h, out)) {
            texture = pages_[i];
            return true;
        }
    // The 2 is the packer's padding on both sides. Without this test a glyph too large for any
    // page would add an empty page on each attempt.
    if (w + 2 > kPageWidth || h + 2 > kPageHeight) return false;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPageWidth, kPageHeight);
    if (!t) return false;
    ClearForGlyphs(t, {0, 0, kPageWidth, kPageHeight});
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    pages_.push_back(t);
    // Pages and their packers are added together, because the search above pairs them by index.
    pageShelves_.emplace_back(SDL_Rect{0, 0, kPageWidth, kPageHeight});
    texture = t;
    return pageShelves_.back().Place(w, h, out);
}

const CachedGlyph& FontCache::Get(TTF_Font* font, char32_t cp) {
    auto key = std::make_pair(font, cp);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    CachedGlyph g;
    if (font && cp != U' ') {
        SDL_Surface* s = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (s) SDL_FreeSurface(s);
        if (rgba && rgba->w > 0 && rgba->h > 0 && Place(rgba->w, rgba->h, g.rect, g.texture, g.textureSize)) {
            SDL_UpdateTexture(g.texture, &g.rect, rgba->pixels, rgba->pitch);
        }
        if (rgba) SDL_FreeSurface(rgba);
    }
    // Blanks and failures are stored as well, with a null texture that DrawContext::Quad skips, so
    // they are not tried again. The returned reference stays valid as the map grows, since
    // std::map does not move its entries.
    return glyphs_.emplace(key, g).first->second;
}

} // namespace eng
