/*
 * Converts the enums to names, and block and resource types back again, through tables indexed by
 * the enumerator's number. Each table must therefore keep the order of its enum. ToString and
 * TryParse share a table, so what one writes the other reads.
 */
#include "core/Types.h"

#include <array>

namespace tc {
namespace {
constexpr std::array<std::string_view, 10> kBlockNames = {"Stone", "Wood", "Boots", "Key", "Sword",
                                                          "Ring",  "Item", "Wild",  "Null", "Other"};
// Wood comes before Stone here but after it in the block names, so the numbers of the two enums
// are not interchangeable.
constexpr std::array<std::string_view, 5> kResourceNames = {"Wood", "Stone", "Gold", "Experience", "Score"};

template <class E, size_t N>
std::string_view NameOf(E e, const std::array<std::string_view, N>& names) {
    // A negative value becomes a huge size_t, so the single test against N catches it too and
    // gives "?".
    auto i = static_cast<size_t>(e);
    return i < N ? names[i] : std::string_view("?");
}
template <class E, size_t N>
bool ParseOf(std::string_view s, E& out, const std::array<std::string_view, N>& names) {
    // The match is exact, including letter case; on failure out keeps its old value.
    for (size_t i = 0; i < N; ++i)
        if (names[i] == s) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}
} // namespace

std::string_view ToString(BlockType t) { return NameOf(t, kBlockNames); }
std::string_view ToString(ResourceType t) { return NameOf(t, kResourceNames); }
std::string_view ToString(MatchSource t) {
    // The array is a temporary, but the returned view points at a string literal, which outlives
    // it.
    return NameOf(t, std::array<std::string_view, 3>{"None", "BoardMovement", "ScrollTransform"});
}
std::string_view ToString(AttackSource t) { return NameOf(t, std::array<std::string_view, 2>{"Sword", "Staff"}); }
std::string_view ToString(AttackSpecialEffect t) {
    return NameOf(t, std::array<std::string_view, 4>{"None", "CriticalHit", "Freeze", "Poison"});
}
std::string_view ToString(RewardSource t) {
    return NameOf(t, std::array<std::string_view, 4>{"Unspecified", "Mob", "Chest", "Objective"});
}
bool TryParse(std::string_view s, BlockType& out) { return ParseOf(s, out, kBlockNames); }
bool TryParse(std::string_view s, ResourceType& out) { return ParseOf(s, out, kResourceNames); }

} // namespace tc
