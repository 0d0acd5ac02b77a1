/*
 * Holds the one generator state that all draws advance, so an extra draw anywhere shifts every
 * later result. Seed expands its argument into the four state words, and both Range overloads
 * scale what NextU32 returns. Without a Seed call the sequence starts from the fixed words below.
 */
#include "engine/core/Random.h"

namespace eng {
namespace {
// xoshiro128** : small, fast, and the same sequence on every platform.
uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    s[0] = static_cast<uint32_t>(a);
    s[1] = static_cast<uint32_t>(a >> 32);
    s[2] = static_cast<uint32_t>(b);
    s[3] = static_cast<uint32_t>(b >> 32);
    // From an all-zero state the generator would produce nothing but zeros.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

uint32_t Random::NextU32() {
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Computed in 64 bits because the span of two ints can exceed the range of int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Keeps the high half of the product: Range(0, 10) with a draw of 0x80000000 gives 5.
    uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r));
}

float Random::Range(float min, float maxInclusive) {
    // 24 bits over [0, 2^24 - 1] so that 1.0 itself can come out.
    float u = static_cast<float>(NextU32() >> 8) / 16777215.0f;
    return min + (maxInclusive - min) * u;
}

} // namespace eng
