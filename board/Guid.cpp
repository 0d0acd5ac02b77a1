/*
 * Formats two 64-bit draws from a generator with a fixed seed, so each process gives out the same
 * sequence.
 */
#include "board/Guid.h"

#include <cstdio>
#include <random>

namespace tc {

std::string NewGuidText() {
    static std::mt19937_64 gen{0x7c1e5a1dULL};
    uint64_t a = gen(), b = gen();
    // version 4, variant 1, as random identifiers are written
    a = (a & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b.
    b = (b & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
    char buf[37];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(a & 0xffff),
                  static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xffffffffffffULL));
    return buf;
}

} // namespace tc
