#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "town/OverworldGui.h"

namespace tc {

class BuildingUpgradeLevel;
class Database;
class NavPoint;
class RatePrompt;

// A screen template and the screen it makes; an empty one is a screen the game does not have yet.
struct GuiTemplate {
    TownScreen kind = TownScreen::Other;
    eng::Template make;
    explicit operator bool() const { return static_cast<bool>(make); }
};

// The town's registry of its buildings: which screen opens when the hero arrives at a building's
// nav point, the restored pictures, the end-game door, and the rate prompt.
class OverworldActioner : public eng::Component {
public:
    static constexpr std::string_view Dungeon = "Dungeon";
    static constexpr std::string_view Blacksmith = "Blacksmith";
    static constexpr std::string_view Armourer = "Armourer";
    static constexpr std::string_view Jeweler = "Jeweler";
    static constexpr std::string_view Shieldmaker = "Shieldmaker";
    static constexpr std::string_view Trainer = "Trainer";
    static constexpr std::string_view Puzzled = "Puzzled"; // the alchemist
    static constexpr std::string_view DoorOpenPoint = "DoorOpen";
    // The six buildings that lie in ruins until restored, in the order Sync reads them.
    static constexpr std::string_view Buildings[] = {Blacksmith, Armourer, Jeweler, Trainer, Puzzled, Shieldmaker};

    // ---- scene data: the screens of both layouts
    GuiTemplate restoreGui, blacksmithGui, armourerGui, jewelerGui, trainerGui, puzzleGui, dungeonGui, shieldmakerGui;
    eng::Template UniversalShopGui, WideTrainer, WideAlchemist, WideDungeonRun;
    // ---- scene data: the pictures
    eng::Ref<eng::GameObject> blacksmithSprite, trainerSprite, armourerSprite, jewelerSprite, puzzleSprite,
        shieldmakerSprite, openDoorSprite;
    // The ruin each restored picture replaces, by building name.
    std::map<std::string, eng::Ref<eng::GameObject>, std::less<>> ruinPictures;
    // The closed door, shown while the end-game door is shut.
    eng::Ref<eng::GameObject> closedDoorSprite;
    eng::Ref<NavPoint> doorOpenPoint;
    eng::Template transitionTemplate;
    std::shared_ptr<RatePrompt> ratePrompt; // the desktop's when not set

    bool blacksmithUp = false, trainerUp = false, armourerUp = false, jewelerUp = false, puzzleUp = false,
         dungeonUp = false, shieldmakerUp = false;
    eng::Ref<Database> _theDatabase;
    // Building name to the screen its arrival opens.
    std::map<std::string, GuiTemplate, std::less<>> screenTable;

    static constexpr float ScreenDepth = -5;

    int ExecutionOrder() const override { return -20; } // the door's point is on before input subscribes
    void Start() override;

    void Sync();
    // The hero arrived at a nav point; returns the screen it opened, if any.
    OverworldGui* Action(NavPoint* currentTarget);
    void NotifyRestorationComplete(const std::string& underlyingBuildingName);
    void OpenDoor();
    void DoReview();

    // The price of restoring a building: entry 0 of its level list, or the alchemist's own record.
    const BuildingUpgradeLevel* RestorePrice(std::string_view building) const;
    // The alchemist's restore price: 1000 wood, 1000 stone, no gold, the fifth rank.
    const BuildingUpgradeLevel* AlchemistPrice() const;

private:
    eng::Routine MoveCurtainAway();
    eng::Routine Review();
    OverworldGui* MakeScreen(const GuiTemplate& entry);
    mutable std::unique_ptr<BuildingUpgradeLevel> alchemistPrice_;
};

} // namespace tc
