#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <utility>
#include <vector>

namespace eng {

struct CachedGlyph {
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{}; // texels on the page; empty for blanks
};

// Glyphs rendered once (white, so any colour can tint them) onto a few texture pages of one
// SDL renderer; every text of every frame draws from there.
class FontCache {
public:
    explicit FontCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    const CachedGlyph& Get(TTF_Font* font, char32_t cp);
    size_t glyphCount() const { return glyphs_.size(); }
    int pageCount() const { return static_cast<int>(pages_.size()); }

    static constexpr int kPageSize = 1024;

private:
    bool Place(int w, int h, SDL_Rect& out);
    SDL_Renderer* renderer_;
    std::map<std::pair<TTF_Font*, char32_t>, CachedGlyph> glyphs_;
    std::vector<SDL_Texture*> pages_;
    int x_ = 0, y_ = 0, shelf_ = 0;
};

} // namespace eng
