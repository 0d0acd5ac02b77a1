#include "engine/render/SpriteAtlas.h"

#include "engine/core/Log.h"

namespace eng {

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, const SpriteSheet& sheet) : sheet_(sheet) {
    for (SDL_Surface* s : sheet.pages()) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        if (!t) {
            Log::Error(std::string("Sprite atlas texture failed: ") + SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        textures_.push_back(t);
    }
}

SpriteAtlas::~SpriteAtlas() {
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
}

SDL_Texture* SpriteAtlas::Page(int page) const {
    return page >= 0 && page < static_cast<int>(textures_.size()) ? textures_[static_cast<size_t>(page)] : nullptr;
}

SDL_Point SpriteAtlas::PageSize(int page) const {
    if (page < 0 || page >= static_cast<int>(sheet_.pages().size())) return {1, 1};
    SDL_Surface* s = sheet_.pages()[static_cast<size_t>(page)];
    return {s->w, s->h};
}

} // namespace eng
