#include <gtest/gtest.h>

#include <vector>

#include "engine/render/FontCache.h"

namespace {

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

struct Glyph {
    int w, h;
};

// Glyphs as a run's texts ask for them: small labels first, then a few large numbers and
// titles, then small ones again, over and over.
std::vector<Glyph> MixedGlyphs() {
    std::vector<Glyph> v;
    const int heights[] = {14, 18, 23, 30, 14, 61, 18, 94, 23, 37, 14, 149};
    for (int round = 0; round < 60; ++round)
        for (int h : heights) v.push_back({h * 3 / 5 + round % 5, h});
    return v;
}

TEST(GlyphShelves, GlyphsStayInsideTheAreaAndApart) {
    const SDL_Rect area{0, 900, 1024, 256};
    eng::GlyphShelves shelves(area);
    std::vector<SDL_Rect> placed;
    for (const Glyph& g : MixedGlyphs()) {
        SDL_Rect r;
        if (!shelves.Place(g.w, g.h, r)) continue;
        EXPECT_EQ(r.w, g.w);
        EXPECT_EQ(r.h, g.h);
        EXPECT_GE(r.x, area.x + 1);
        EXPECT_GE(r.y, area.y + 1);
        EXPECT_LE(r.x + r.w, area.x + area.w - 1);
        EXPECT_LE(r.y + r.h, area.y + area.h - 1);
        for (const SDL_Rect& o : placed) ASSERT_FALSE(Overlap(r, o)) << "glyph " << placed.size();
        placed.push_back(r);
    }
    EXPECT_FALSE(placed.empty());
}

// A tall glyph among small ones must not cost the small ones its height. Rows filled in arrival
// order use 45% of the area before the first refusal with these glyphs.
TEST(GlyphShelves, MixedHeightsFillMostOfTheArea) {
    const SDL_Rect area{0, 0, 1024, 512};
    eng::GlyphShelves shelves(area);
    long used = 0;
    for (const Glyph& g : MixedGlyphs()) {
        SDL_Rect r;
        if (!shelves.Place(g.w, g.h, r)) break;
        used += static_cast<long>(g.w + 2) * (g.h + 2);
    }
    EXPECT_GT(used, 1024L * 512 * 55 / 100);
}

TEST(GlyphShelves, TooLargeIsRefused) {
    eng::GlyphShelves shelves({0, 0, 64, 32});
    SDL_Rect r;
    EXPECT_FALSE(shelves.Place(63, 10, r)); // with its texel of room either side it is 65 wide
    EXPECT_FALSE(shelves.Place(10, 31, r));
    EXPECT_TRUE(shelves.Place(62, 30, r));
    EXPECT_FALSE(shelves.Place(1, 1, r)) << "full";
}

} // namespace
