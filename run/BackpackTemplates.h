#pragma once
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace tc {

class InventoryController;
class ItemEffectProcessor;
class ItemRoller;
class MatchHelper;
class TheGrid;

// The backpack's scene data: its slots, the item icon, the markers, and the backpack with its
// drop roller and item effects for either layout of the run scene.
namespace BackpackTemplates {

struct Options {
    bool portrait = false;
    TheGrid* grid = nullptr;
    MatchHelper* matchFinder = nullptr;
    float boardBottom = 0; // world y of the board's lower edge: tall portrait screens put the slots under it
};

struct Backpack {
    InventoryController* controller = nullptr;
    ItemRoller* roller = nullptr;
    ItemEffectProcessor* processor = nullptr;
};

// Slot pictures are this many world units square before the backpack's scale.
inline constexpr float SlotSize = 56.0f / 4.8f;
inline constexpr float SlotSpacing = 12.6f;
// Where each layout puts the backpack and how large. Landscape: under the objectives, left of the
// board. Portrait: along the top of the corridor's wall at its left, clear of the hero's and the
// mobs' heads, unless a tall screen leaves a row under the board.
eng::Vec3 Position(bool portrait);
float Scale(bool portrait);
inline constexpr float TallSlotScale = 1.3f;
inline constexpr int MaxRollsBeforeFind = 10;

eng::Template ItemIcon();
// The white cross that fades in and out over a slot whose item could not be used.
eng::Template InvalidMarker();
// The sparkle over a tile that a scroll changes.
eng::Template TileChangeSparkle();

Backpack Build(eng::World& world, const Options& options);

} // namespace BackpackTemplates
} // namespace tc
