#pragma once
#include <cstdint>

namespace eng {

// One seedable generator for the whole game (--seed, and every test).
class Random {
public:
    static void Seed(uint64_t seed);
    // Integers: max excluded; max <= min gives min.
    static int Range(int min, int maxExclusive);
    // Floats: max included.
    static float Range(float min, float maxInclusive);
    static float Value() { return Range(0.0f, 1.0f); }
    static uint32_t NextU32();
};

} // namespace eng
