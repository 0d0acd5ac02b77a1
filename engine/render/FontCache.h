#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <utility>
#include <vector>

namespace eng {

struct CachedGlyph {
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{};        // texels on the page; empty for blanks
    SDL_Point textureSize{}; // of the texture, for texel-to-uv conversion
};

// Glyphs rendered once (white, so any colour can tint them) onto a few texture pages of one
// SDL renderer; every text of every frame draws from there. Given a strip of the sprite atlas,
// glyphs go there first, so that text and sprites share one texture and one draw call.
class FontCache {
public:
    explicit FontCache(SDL_Renderer* renderer, SDL_Texture* shared = nullptr, SDL_Rect sharedArea = {})
        : renderer_(renderer), shared_(shared), area_(sharedArea) {
        if (shared_) SDL_QueryTexture(shared_, nullptr, nullptr, &sharedSize_.x, &sharedSize_.y);
    }
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    const CachedGlyph& Get(TTF_Font* font, char32_t cp);
    size_t glyphCount() const { return glyphs_.size(); }
    int pageCount() const { return static_cast<int>(pages_.size()); }

    static constexpr int kPageSize = 1024;

private:
    bool Place(int w, int h, SDL_Rect& out, SDL_Texture*& texture, SDL_Point& size);
    bool PlaceShared(int w, int h, SDL_Rect& out);
    SDL_Renderer* renderer_;
    SDL_Texture* shared_;
    SDL_Rect area_;
    SDL_Point sharedSize_{};
    int sx_ = 0, sy_ = 0, sshelf_ = 0; // the shared strip's shelf
    std::map<std::pair<TTF_Font*, char32_t>, CachedGlyph> glyphs_;
    std::vector<SDL_Texture*> pages_;
    int x_ = 0, y_ = 0, shelf_ = 0;
};

} // namespace eng
