#pragma once
#include "engine/core/Component.h"

namespace eng {
class Localization;
class World;
} // namespace eng

namespace tc {

// Which town screen a screen component is; the landscape layout opens its wide screens by it.
enum class TownScreen { Other, Restore, DungeonSelect, Blacksmith, Armourer, Jeweler, Shieldmaker, Trainer, Alchemist };

// The base of every town screen. The back key, the frame it goes down, closes the screen. A screen
// that was made this frame first hears it next frame, so one press closes one screen.
class OverworldGui : public eng::Component {
public:
    virtual void CloseGui() {}
    virtual TownScreen Kind() const { return TownScreen::Other; }

    void Update() override;

    // Whether the back key this frame belongs to a dialog standing over the town screens (a
    // building-upgrade confirmation closes first).
    static bool BackKeyTakenByDialog(eng::World& world);
};

// Small steps the town's screens share.
namespace ScreenHelp {
// Switches the collider of the component's object, if it has one.
void SetCollider(eng::Component* c, bool on);
// The world's translations; a world without them shows the terms as they stand.
const eng::Localization& LocalizationOf(eng::World& world);
} // namespace ScreenHelp

} // namespace tc
