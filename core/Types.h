#pragma once
#include <string_view>

namespace tc {

// The kind of a board tile and of a match.
enum class BlockType { Stone = 0, Wood = 1, Boots = 2, Key = 3, Sword = 4, Ring = 5, Item = 6, Wild = 7, Null = 8, Other = 9 };
// What produced a match.
enum class MatchSource { None = 0, BoardMovement = 1, ScrollTransform = 2 };
enum class ResourceType { Wood = 0, Stone = 1, Gold = 2, Experience = 3, Score = 4 };
enum class AttackSource { Sword = 0, Staff = 1 };
enum class AttackSpecialEffect { None = 0, CriticalHit = 1, Freeze = 2, Poison = 3 };
enum class RewardSource { Unspecified = 0, Mob = 1, Chest = 2, Objective = 3 };

std::string_view ToString(BlockType t);
std::string_view ToString(MatchSource t);
std::string_view ToString(ResourceType t);
std::string_view ToString(AttackSource t);
std::string_view ToString(AttackSpecialEffect t);
std::string_view ToString(RewardSource t);

// Parses a name written by ToString; false when it is not one.
bool TryParse(std::string_view s, BlockType& out);
bool TryParse(std::string_view s, ResourceType& out);

} // namespace tc
