#pragma once
#include <SDL.h>

#include <vector>

#include "engine/render/SpriteSheet.h"

namespace eng {

// The sprite sheet's pages as textures of one SDL renderer, linearly filtered. The last page is
// made taller where the renderer allows, and that strip is left to the glyph cache, so that text
// and sprites draw from one texture.
class SpriteAtlas {
public:
    SpriteAtlas(SDL_Renderer* renderer, SpriteSheet& sheet, int glyphRows = kGlyphRows);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    const SpriteSheet& sheet() const { return sheet_; }
    SDL_Texture* Page(int page) const;
    // Texture size of a page, for texel-to-uv conversion.
    SDL_Point PageSize(int page) const;
    // The texture and texels kept for glyphs; no texture when there is no room for them.
    SDL_Texture* glyphTexture() const { return glyphTexture_; }
    SDL_Rect glyphArea() const { return glyphArea_; }

    static constexpr int kGlyphRows = 256;

private:
    bool Upload(SDL_Renderer* renderer, int page);
    SpriteSheet& sheet_;
    std::vector<SDL_Texture*> textures_;
    std::vector<SDL_Point> sizes_;
    SDL_Texture* glyphTexture_ = nullptr;
    SDL_Rect glyphArea_{};
};

} // namespace eng
