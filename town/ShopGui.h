#pragma once
#include <array>
#include <optional>
#include <string>

#include "data/GameData.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "town/OverworldGui.h"

namespace eng {
class SpriteRenderer;
class VectorText;
} // namespace eng

namespace tc {

class Armour;
class BattlefieldFilter;
class BuildingUpgradeLevel;
class CurrencyDisplay;
class Database;
class FingerTappable;
class GeneralPurposeBar;
class Player;
class Ring;
class Shield;
class Upgrade;
class Weapon;

// Which price filter a part's price goes through.
enum class UpgradeType { Weapon = 0, Staff = 1, Armour = 2, Shield = 3 };

// One part's button in a shop: the next level's caption and price, or why there is none.
class UpgradePanel : public eng::Component {
public:
    eng::Ref<eng::VectorText> upgradeDesciptionMesh;
    eng::Ref<CurrencyDisplay> costDisplay;
    eng::Ref<FingerTappable> tap;
    eng::Ref<BattlefieldFilter> filter;
    bool landscape = false;

    static constexpr eng::Color GreenTop{0, 0.9f, 0, 1}, GreenBottom{0.1f, 0.6f, 0.1f, 1};
    static constexpr eng::Color RedTop{0.9f, 0, 0, 1}, RedBottom{0.6f, 0.1f, 0.1f, 1};

    void InitialiseTo(const Upgrade* fromUpgrade, const Upgrade* toUpgrade, int MaxUpgradeLevel,
                      const std::string& buttonText, bool canAfford, UpgradeType source);
    void SetTextGreen();
    void SetTextRed();
    // Whether the button takes taps.
    bool Live() const;

    // The price of a level through the shop's filter, as gold, wood, stone, experience.
    static std::array<int, 4> Price(BattlefieldFilter* filter, const Upgrade& upgrade, UpgradeType source);
};

// The current item's name and its two stats.
class WeaponInformationPanel : public eng::Component {
public:
    eng::Ref<eng::VectorText> itemName, firstLineText, secondLineText;
    eng::Ref<eng::SpriteRenderer> firstLineSprite, secondLineSprite;

    void InitialiseToWeapon(const Weapon& weapon);
    void InitialiseToArmour(const Armour& armour);
    void InitialiseToRing(const Ring& ring);
    void InitialiseToShield(const Shield& shield);

    // A stat as the panel writes it: at most one digit after the point, halves to even, none when zero.
    static std::string OneDecimal(float value);

private:
    void Lines(const std::string& name, const std::string& first, const std::string& second, const char* firstIcon,
               const char* secondIcon);
};

// The four equipment shops are one screen with a table of differences; each shop is a subclass that
// picks its row.
class ShopGui : public OverworldGui {
public:
    struct Row {
        TownScreen kind;
        const char* building;           // the building's settings name
        std::array<const char*, 3> captions;
        const char* descriptor;         // "Current Weapon:"
        const char* titlePrefix;        // "Blacksmith Lv."
        const char* upgradeCaption;     // the building-upgrade dialog's text
        UpgradeType type;
        float barOffset;                // taken off the forging bar's maximum
    };
    static const Row& RowOf(TownScreen kind);

    const BuildingUpgradeLevel* _buildingUpgradeLevel = nullptr;
    std::array<eng::Ref<UpgradePanel>, 3> panels;
    eng::Ref<WeaponInformationPanel> _currentWeaponPanel;
    eng::Ref<Player> thePlayer;
    eng::Ref<Database> theDatabase;
    std::array<Upgrade*, 3> next{};
    eng::Ref<FingerTappable> _backButton, _upgradeButton;
    eng::Ref<eng::VectorText> _upgradeButtonTextMesh, backButtonTextMesh, descriptorMesh;
    eng::Ref<GeneralPurposeBar> _upgradeProgessBar;
    eng::Template confirmationTemplate, particleTemplate;
    bool allowInput = true;
    eng::Ref<eng::VectorText> buildingNameMesh;
    eng::Ref<BattlefieldFilter> filter;
    std::optional<std::string> CurrentDescriptor;
    eng::Ref<eng::SpriteRenderer> buildingSign;
    // The last forging run: its steps, for whoever watches the bar.
    int forgeSteps = 0;
    float lastBarPosition = -1, lastBarMaximum = 0;

    static constexpr eng::Color Greyed{0.5f, 0.5f, 0.5f, 1};
    static constexpr eng::Color White{1, 1, 1, 1};

    TownScreen Kind() const override = 0;
    const Row& row() const { return RowOf(Kind()); }

    void Start() override;
    void OnDestroy() override;
    void CloseGui() override;
    void SyncDisplay();
    void OnUpgradeCommand();
    // Taps of a part's button, by its place (0 type, 1 material, 2 the third part).
    void OnPartTap(int part);

    const RecordList<BuildingUpgradeLevel>* Levels() const;
    // The item's three parts, in panel order.
    std::array<const Upgrade*, 3> CurrentParts() const;

    // Puts a level of the part's own kind into the hero's item.
    void SetPart(int part, Upgrade* upgrade);

private:
    void OnUpgradeTap(eng::Object* sender);
    void OnBackTap(eng::Object* sender);
    eng::Routine Forge(float seconds);
    bool closing_ = false;
    eng::Color backInk{0.17f, 0.12f, 0.2f, 1};
};

class BlacksmithGui : public ShopGui {
public:
    TownScreen Kind() const override { return TownScreen::Blacksmith; }
};
class ArmourerGui : public ShopGui {
public:
    TownScreen Kind() const override { return TownScreen::Armourer; }
};
class JewelerGui : public ShopGui {
public:
    TownScreen Kind() const override { return TownScreen::Jeweler; }
};
class ShieldmakerGui : public ShopGui {
public:
    TownScreen Kind() const override { return TownScreen::Shieldmaker; }
};

} // namespace tc
