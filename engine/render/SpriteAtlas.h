#pragma once
#include <SDL.h>

#include <vector>

#include "engine/render/SpriteSheet.h"

namespace eng {

// The sprite sheet's pages as textures of one SDL renderer, linearly filtered.
class SpriteAtlas {
public:
    SpriteAtlas(SDL_Renderer* renderer, const SpriteSheet& sheet);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    const SpriteSheet& sheet() const { return sheet_; }
    SDL_Texture* Page(int page) const;
    // Texture size of a page, for texel-to-uv conversion.
    SDL_Point PageSize(int page) const;

private:
    const SpriteSheet& sheet_;
    std::vector<SDL_Texture*> textures_;
};

} // namespace eng
