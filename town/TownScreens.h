#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "town/OverworldGui.h"

namespace eng {
class Transform;
class VectorText;
} // namespace eng

namespace tc {

class FingerTappable;

// The templates of the town's screens and the widgets they share: a dimmed town behind a parchment
// panel that takes every tap, a title ribbon, buttons with labels.
namespace TownScreens {

struct Look {
    bool portrait = false;
};

// The restore screen (its own template in both layouts).
eng::Template Restore(const Look& look);
// The dungeon selection: the portrait screen, and the landscape one (the wide template).
eng::Template DungeonSelect(const Look& look);
// An equipment shop in portrait (one screen per shop), or in landscape the wide shop: one object
// that carries all four shops over the same widgets, of which the registry switches on one.
eng::Template Shop(const Look& look, TownScreen kind);
eng::Template UniversalShop(const Look& look);
// The alchemist: one slot per potion, and what the selected one does.
eng::Template Alchemist(const Look& look);
// The trainer: the perks of its level in a scrolling list, the train and upgrade buttons.
eng::Template Trainer(const Look& look);
// One row of the trainer's list.
eng::Template PerkRow(const Look& look);
// The building-upgrade confirmation the shops and the trainer open over themselves.
eng::Template UpgradeConfirmation(const Look& look);

// ---- widgets
eng::VectorText* Text(eng::World& w, eng::Transform* parent, const std::string& name, eng::Vec3 at, float size,
                      eng::Color color, bool localised = true, float width = 0);
// A parchment button with a label; its collider covers it.
FingerTappable* Button(eng::World& w, eng::Transform* parent, const std::string& name, const std::string& term,
                       eng::Vec3 at, eng::Vec2 sizeUnits, eng::VectorText** label = nullptr);
// The round back button.
FingerTappable* RoundButton(eng::World& w, eng::Transform* parent, const std::string& name, const std::string& sprite,
                            eng::Vec3 at, float scale);
// The town dimmed behind a screen; it takes the taps the screen does not.
void Dim(eng::World& w, eng::Transform* parent, float alpha);
// The panel and its title ribbon; returns the title text.
eng::VectorText* Panel(eng::World& w, eng::Transform* parent, eng::Vec3 centre, eng::Vec2 sizeUnits, float titleY,
                       const std::string& titleTerm);

inline constexpr eng::Color Ink{0.17f, 0.12f, 0.2f, 1};
inline constexpr eng::Color SoftInk{0.38f, 0.28f, 0.22f, 1};
inline constexpr eng::Color Cream{1, 0.96f, 0.88f, 1};

} // namespace TownScreens
} // namespace tc
