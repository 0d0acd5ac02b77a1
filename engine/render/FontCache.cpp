#include "engine/render/FontCache.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

FontCache::~FontCache() {
    for (SDL_Texture* t : pages_) SDL_DestroyTexture(t);
}

bool FontCache::PlaceShared(int w, int h, SDL_Rect& out) {
    constexpr int pad = 1;
    if (!shared_ || w + 2 * pad > area_.w || h + 2 * pad > area_.h) return false;
    if (sx_ + w + 2 * pad > area_.w) {
        sx_ = 0;
        sy_ += sshelf_;
        sshelf_ = 0;
    }
    if (sy_ + h + 2 * pad > area_.h) return false;
    out = {area_.x + sx_ + pad, area_.y + sy_ + pad, w, h};
    sx_ += w + 2 * pad;
    sshelf_ = std::max(sshelf_, h + 2 * pad);
    return true;
}

bool FontCache::Place(int w, int h, SDL_Rect& out, SDL_Texture*& texture, SDL_Point& size) {
    if (PlaceShared(w, h, out)) {
        texture = shared_;
        size = sharedSize_;
        return true;
    }
    texture = nullptr;
    size = {kPageSize, kPageSize};
    constexpr int pad = 1;
    if (w + 2 * pad > kPageSize || h + 2 * pad > kPageSize) return false;
    if (pages_.empty() || x_ + w + 2 * pad > kPageSize) {
        x_ = 0;
        y_ += shelf_;
        shelf_ = 0;
    }
    if (pages_.empty() || y_ + h + 2 * pad > kPageSize) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
        if (!t) return false;
        std::vector<Uint32> clear(static_cast<size_t>(kPageSize) * kPageSize, 0x00FFFFFFu);
        SDL_UpdateTexture(t, nullptr, clear.data(), kPageSize * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        pages_.push_back(t);
        x_ = y_ = shelf_ = 0;
    }
    out = {x_ + pad, y_ + pad, w, h};
    texture = pages_.back();
    x_ += w + 2 * pad;
    shelf_ = std::max(shelf_, h + 2 * pad);
    return true;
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
    return glyphs_.emplace(key, g).first->second;
}

} // namespace eng
