#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "presentation/ScrollingListItem.h"
#include "town/OverworldGui.h"

namespace eng {
class SpriteRenderer;
class VectorText;
} // namespace eng

namespace tc {

class BattlefieldFilter;
class BuildingUpgradeLevel;
class Database;
class FingerTappable;
class Perk;
class Player;
class ScrollingList;

// One perk's row at the trainer: its name, what it does, and its experience price or "Trained!".
class PerkHeader : public ScrollingListItem {
public:
    eng::Ref<eng::SpriteRenderer> backgroundSprite;
    Perk* _underlyingPerk = nullptr;
    eng::Ref<eng::VectorText> perkName, perkDescription, costOverlay;
    eng::Ref<eng::SpriteRenderer> PerkCostIcon, perkIcon;
    eng::Ref<eng::VectorText> PerkCost;

    static constexpr eng::Color SelectedTint{1, 1, 0.46f, 1};
    static constexpr eng::Color DeselectedTint{0.8f, 0.8f, 0.8f, 1};
    static constexpr eng::Color RedTop{0.9f, 0.2f, 0.2f, 1}, RedBottom{0.6f, 0, 0, 1};
    static constexpr eng::Color CostInk{0.17f, 0.12f, 0.2f, 1};

    Perk* UnderlyingPerk() const { return _underlyingPerk; }
    void SetUnderlyingPerk(Perk* perk) { _underlyingPerk = perk; }

    float GetYSize() override { return 32; }
    void Select() override;
    void Deselect() override;
    void Init(bool canAfford);

    // Whether the row shows its price in red (experience short of it).
    bool CostIsRed() const;
    // The picture of a perk by its name; an unknown name gets the trainer's own.
    static std::string IconOf(std::string_view perkName);
};

// The trainer's screen: the perks its level offers, untrained and cheapest first; a selected perk is
// trained for its experience and gold, and the building's own upgrade offers more perks.
class NewTrainerGui : public OverworldGui {
public:
    const BuildingUpgradeLevel* _buildingUpgradeLevel = nullptr;
    eng::Ref<eng::VectorText> _upgradeButtonTextMesh;
    eng::Template confirmationTemplate;
    eng::Ref<eng::VectorText> buildingNameMesh;
    eng::Ref<ScrollingList> _scrollingPerkList;
    eng::Ref<eng::VectorText> _trainButtonTextMesh;
    eng::Ref<Player> _thePlayer;
    eng::Ref<FingerTappable> _trainButton, _upgradeButton, _backButton;
    eng::Template perkRowTemplate;
    eng::Ref<Database> theDatabase;
    eng::Ref<BattlefieldFilter> filter;
    std::vector<eng::Ref<PerkHeader>> allItems;
    std::vector<eng::Ref<PerkHeader>> currentItems;
    eng::Ref<eng::GameObject> loadingText;
    eng::Ref<eng::GameObject> modelRow;
    Perk* selectedPerk = nullptr;
    // The band of the screen the list shows through, in world y: a row shows while it reaches no
    // further past it than the screen's frame covers.
    float windowTop = 0, windowBottom = 0, coverAbove = 0, coverBelow = 0;

    static constexpr eng::Color Greyed{0.5f, 0.5f, 0.5f, 1};
    // A live label keeps the button's own ink: it stands on parchment, where white would not read.
    static constexpr eng::Color Live{0.17f, 0.12f, 0.2f, 1};
    static constexpr int MaxLevel = 4;

    TownScreen Kind() const override { return TownScreen::Trainer; }
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void CloseGui() override;

    void CreateHeaders();
    std::vector<eng::Ref<PerkHeader>>& GetSortedItems();
    // Untrained before trained, then the lower experience price first; 0 when neither comes first.
    static int CustomCompare(const ScrollingListItem* x, const ScrollingListItem* y);
    void UpdateHeaders();
    void SyncUpgradeState();
    void OnUpgradeCommand();
    // Whether the list has been built (the end of the screen's first frame).
    bool Built() const { return built_; }
    // Whether the train button takes taps.
    bool TrainLive() const;
    // The row of a perk by its name, if the list shows it.
    PerkHeader* RowOf(std::string_view perkName) const;

private:
    eng::Routine BuildList();
    void OnSelectionChanged(ScrollingListItem* item);
    void OnTrainTap(eng::Object* sender);
    void OnUpgradeTap(eng::Object* sender);
    void SetTrainLive(bool on);
    void LoadList(bool reseek);
    bool closing_ = false;
    bool built_ = false;
};

} // namespace tc
