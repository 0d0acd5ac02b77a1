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
// Rows of glyphs in a box, each row kept for glyphs of about its height: text is drawn at a few
// sizes at once, and one tall glyph would otherwise reserve its height across a row of small ones.
class GlyphShelves {
public:
    explicit GlyphShelves(SDL_Rect area = {}) : area_(area) {}
    // Where a w x h glyph goes (with a texel of room around it); false when the box is full.
    bool Place(int w, int h, SDL_Rect& out);
    int usedHeight() const { return next_; }

private:
    struct Shelf {
        int y, height, x;
    };
    SDL_Rect area_;
    std::vector<Shelf> shelves_;
    int next_ = 0;
};

// Fills a texture's area with transparent white, so that linear filtering at a glyph's edge fades
// to clear, not black.
void ClearForGlyphs(SDL_Texture* texture, SDL_Rect area);

class FontCache {
public:
    explicit FontCache(SDL_Renderer* renderer, SDL_Texture* shared = nullptr, SDL_Rect sharedArea = {})
        : renderer_(renderer), shared_(shared), sharedShelves_(sharedArea) {
        if (shared_) SDL_QueryTexture(shared_, nullptr, nullptr, &sharedSize_.x, &sharedSize_.y);
    }
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    const CachedGlyph& Get(TTF_Font* font, char32_t cp);
    size_t glyphCount() const { return glyphs_.size(); }
    int pageCount() const { return static_cast<int>(pages_.size()); }

    // Pages for glyphs the shared strip has no room for: small, since a run needs few of them.
    static constexpr int kPageWidth = 1024, kPageHeight = 256;

private:
    bool Place(int w, int h, SDL_Rect& out, SDL_Texture*& texture, SDL_Point& size);
    SDL_Renderer* renderer_;
    SDL_Texture* shared_;
    GlyphShelves sharedShelves_;
    SDL_Point sharedSize_{};
    std::map<std::pair<TTF_Font*, char32_t>, CachedGlyph> glyphs_;
    std::vector<SDL_Texture*> pages_;
    std::vector<GlyphShelves> pageShelves_; // one a page
};

} // namespace eng
