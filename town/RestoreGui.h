#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "town/OverworldGui.h"

namespace eng {
class SpriteRenderer;
class VectorText;
} // namespace eng

namespace tc {

class BattlefieldFilter;
class BuildingUpgradeLevel;
class CameraFade;
class CurrencyDisplay;
class Database;
class FingerTappable;
class OverworldActioner;
class Player;
class Rank;

// Sells the restoration of a ruined building: its price, the rank it needs, and the restore button,
// live only when the player has both. The payment, the new level and the save happen at the tap;
// the fade that follows only shows the restored building, and the screen cannot be closed meanwhile.
class RestoreGui : public OverworldGui {
public:
    eng::Ref<CurrencyDisplay> restoreCostDisplay;
    eng::Ref<Player> thePlayer;
    eng::Ref<FingerTappable> RestoreButton, BackButton;
    Rank* requiredRank = nullptr;
    eng::Ref<Database> _theDatabase;
    eng::Ref<eng::VectorText> requiredRankMesh, repairButtonTextMesh;
    eng::Ref<eng::SpriteRenderer> rankSprite;
    eng::Template fadeTemplate;
    std::string _underlyingBuildingName;
    const BuildingUpgradeLevel* _targetUpgradeLevel = nullptr;
    eng::Ref<OverworldActioner> actioner;
    eng::Ref<BattlefieldFilter> filter;
    eng::Ref<CameraFade> restoreFade;
    bool doingRestore = false;
    // Scene data beyond the price: the building's name and picture.
    eng::Ref<eng::VectorText> titleMesh;
    eng::Ref<eng::SpriteRenderer> buildingPicture;

    static constexpr eng::Color RankReachedTop{0, 1, 0, 1}, RankReachedBottom{0, 0.6f, 0, 1};
    static constexpr eng::Color RankMissingTop{1, 0, 0, 1}, RankMissingBottom{0.6f, 0, 0, 1};
    static constexpr eng::Color Greyed{0.5f, 0.5f, 0.5f, 1};

    TownScreen Kind() const override { return TownScreen::Restore; }
    // Right after the screen is made, before it first runs.
    void Init(const std::string& buildingName, const BuildingUpgradeLevel* buildingUpgradeLevel);
    void Start() override;
    void OnDestroy() override;
    void CloseGui() override;

    // The filtered price, and whether the restore button takes taps.
    int GoldPrice() const;
    int WoodPrice() const;
    int StonePrice() const;
    bool CanRestore() const;

    // The restored picture and title term of a building, as the screen shows it.
    static std::string BuildingTerm(const std::string& buildingName);
    static std::string BuildingPictureName(const std::string& buildingName);

private:
    void UpdateRankDisplay();
    void OnRestore(eng::Object* sender);
    void OnBack(eng::Object* sender);
};

} // namespace tc
