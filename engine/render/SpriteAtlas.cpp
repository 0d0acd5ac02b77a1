/*
 * Copies the sheet's pages into static textures of one renderer and reserves space for glyphs
 * below the last page. The constructor creates the textures, uploads the pixels, has them rebuilt
 * once if a page cannot be read, and finally lets the sheet release its memory. After that only
 * the textures are used, looked up by page number.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/FontCache.h"

namespace eng {

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, SpriteSheet& sheet, int glyphRows) : sheet_(sheet) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // A limit of 0 means the renderer states none, so 16384 is used.
    const int maxH = info.max_texture_height > 0 ? info.max_texture_height : 1 << 14;
    for (int p = 0; p < sheet.pageCount(); ++p) {
        SDL_Point size = sheet.pageSize(p);
        // Only the last page may grow, and only if it still fits: 1900 rows plus 256 exceed a
        // limit of 2048, so there would be no glyph strip.
        bool glyphs = p == sheet.pageCount() - 1 && glyphRows > 0 && size.y + glyphRows <= maxH;
        if (glyphs) size.y += glyphRows;
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
        if (!t) {
            Log::Error(std::string("Sprite atlas texture failed: ") + SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        // A failed texture is stored as null too, so that indexes stay equal to page numbers;
        // later uses check for it.
        textures_.push_back(t);
        sizes_.push_back(size);
        if (glyphs && t) {
            glyphTexture_ = t;
            glyphArea_ = {0, sheet.pageSize(p).y, size.x, glyphRows};
            ClearForGlyphs(t, glyphArea_);
        }
    }
    bool damaged = false;
    for (int p = 0; p < sheet.pageCount(); ++p)
        if (textures_[static_cast<size_t>(p)] && !Upload(renderer, p)) damaged = true;
    if (damaged) {
        // The cache file changed under us: make the pixels again and upload those.
        sheet.RebuildPixels();
        for (int p = 0; p < sheet.pageCount(); ++p)
            if (textures_[static_cast<size_t>(p)]) Upload(renderer, p);
    }
    // The textures hold the pixels now; the cache file gives them back to any later renderer.
    sheet.ReleasePixels();
}

// Pixels arrive in bands of rows. The result is false when the page could not be read, which makes
// the constructor rebuild.
bool SpriteAtlas::Upload(SDL_Renderer* renderer, int page) {
    SDL_Texture* t = textures_[static_cast<size_t>(page)];
    const int w = sheet_.pageSize(page).x;
    return sheet_.ReadPage(page, [&](int y, int rows, const Uint32* texels, int pitch) {
        SDL_Rect r{0, y, w, rows};
        // The pitch counts texels; SDL wants bytes, 4 for each.
        SDL_UpdateTexture(t, &r, texels, pitch * 4);
    });
}

SpriteAtlas::~SpriteAtlas() {
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
}

SDL_Texture* SpriteAtlas::Page(int page) const {
    return page >= 0 && page < static_cast<int>(textures_.size()) ? textures_[static_cast<size_t>(page)] : nullptr;
}

SDL_Point SpriteAtlas::PageSize(int page) const {
    // An unknown page gets 1 x 1 rather than 0, so dividing by the size stays defined.
    return page >= 0 && page < static_cast<int>(sizes_.size()) ? sizes_[static_cast<size_t>(page)] : SDL_Point{1, 1};
}

} // namespace eng
