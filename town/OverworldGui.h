#pragma once
#include "engine/core/Component.h"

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

} // namespace tc
