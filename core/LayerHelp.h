#pragma once

namespace tc::LayerHelp {

// Drawing depths of the run; a more negative z is drawn in front.
inline constexpr float MatchVisLayer = -1.1f;
inline constexpr float SkillAnimationLayer = -1.05f;
inline constexpr float RoomLayer = -2.0f;
inline constexpr float ContractLayer = -6.0f;
inline constexpr float CorridorNotificationLayer = -12.0f;
inline constexpr float BoardNotificationLayer = -12.0f;
// Broken tiles' fragments: over the board, the corridor and the objective panels; under the notices
// that name the move and under the end-of-run popup.
inline constexpr float DebrisLayer = -11.0f;
inline constexpr float UpgradeConfirmationLayer = -14.0f;
inline constexpr float LevelEndNotificationLayer = -15.0f;
inline constexpr float RankUpNotificationLayer = -70.0f;

} // namespace tc::LayerHelp
