#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/platform/LargeBlocks.h"

namespace {

constexpr size_t kLarge = eng::kLargeBlockBytes + 12345;

bool Filled(const void* p, size_t n, unsigned char v) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; i += 4093)
        if (b[i] != v) return false;
    return b[n - 1] == v;
}

TEST(LargeBlocks, LargeBlocksAreMappedAndGivenBack) {
    eng::RouteLargeSdlBlocks();
    eng::RouteLargeSdlBlocks(); // twice must not wrap the functions around themselves
    const size_t before = eng::LargeSdlBlocksHeld();
    void* small = SDL_malloc(1000);
    EXPECT_EQ(eng::LargeSdlBlocksHeld(), before);
    void* big = SDL_malloc(kLarge);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(eng::LargeSdlBlocksHeld(), before + 1);
    std::memset(big, 0x5A, kLarge);
    SDL_free(big);
    SDL_free(small);
    EXPECT_EQ(eng::LargeSdlBlocksHeld(), before);

    void* zeroed = SDL_calloc(kLarge / 8, 8);
    ASSERT_NE(zeroed, nullptr);
    EXPECT_TRUE(Filled(zeroed, kLarge / 8 * 8, 0));
    SDL_free(zeroed);
    EXPECT_EQ(eng::LargeSdlBlocksHeld(), before);
    EXPECT_EQ(SDL_calloc(SIZE_MAX / 2, 4), nullptr); // overflowing count x size
}

// Growing and shrinking across the threshold keeps what the block held.
TEST(LargeBlocks, ReallocKeepsTheBytesAcrossTheThreshold) {
    eng::RouteLargeSdlBlocks();
    const size_t before = eng::LargeSdlBlocksHeld();
    auto* p = static_cast<unsigned char*>(SDL_malloc(5000));
    std::memset(p, 7, 5000);
    p = static_cast<unsigned char*>(SDL_realloc(p, kLarge)); // SDL's own block stays with SDL's allocator
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Filled(p, 5000, 7));
    std::memset(p, 9, kLarge);
    SDL_free(p);

    p = static_cast<unsigned char*>(SDL_malloc(kLarge));
    std::memset(p, 3, kLarge);
    p = static_cast<unsigned char*>(SDL_realloc(p, 2 * kLarge)); // larger: a new mapping with the old bytes
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(eng::LargeSdlBlocksHeld(), before + 1);
    EXPECT_TRUE(Filled(p, kLarge, 3));
    p = static_cast<unsigned char*>(SDL_realloc(p, 100)); // small again: back to SDL's allocator
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(eng::LargeSdlBlocksHeld(), before);
    EXPECT_TRUE(Filled(p, 100, 3));
    SDL_free(p);

    p = static_cast<unsigned char*>(SDL_realloc(nullptr, kLarge));
    EXPECT_EQ(eng::LargeSdlBlocksHeld(), before + 1);
    EXPECT_EQ(SDL_realloc(p, 0), nullptr);
    EXPECT_EQ(eng::LargeSdlBlocksHeld(), before);
}

// A software texture's pixels are such a block; drawing and reading them back works as before.
TEST(LargeBlocks, SoftwareTextureOnALargeBlock) {
    eng::RouteLargeSdlBlocks();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr);
    const size_t before = eng::LargeSdlBlocksHeld();
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 2048, 1024);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(eng::LargeSdlBlocksHeld(), before + 1);
    std::vector<Uint32> row(2048, 0xFF0000FFu); // opaque red in RGBA32 on a little-endian machine
    SDL_Rect band{0, 0, 2048, 1};
    for (band.y = 0; band.y < 1024; ++band.y) SDL_UpdateTexture(t, &band, row.data(), 2048 * 4);
    SDL_Rect src{1000, 500, 8, 8}, dst{0, 0, 64, 64};
    SDL_RenderCopy(r, t, &src, &dst);
    SDL_RenderPresent(r);
    Uint8 red = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(static_cast<Uint32*>(target->pixels)[32 * 64 + 32], target->format, &red, &g, &b, &a);
    EXPECT_EQ(red, 255);
    EXPECT_EQ(g, 0);
    SDL_DestroyTexture(t);
    EXPECT_EQ(eng::LargeSdlBlocksHeld(), before);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

} // namespace
