#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {
class VectorText;
}

namespace tc {

class BattlefieldFilter;
class BuildingUpgradeLevel;
class CameraFade;
class CurrencyDisplay;
class FingerTappable;
class OverworldGui;
class Player;

// The dialog through which a shop or the trainer raises its building's level. It stands over its
// screen, and the back key closes it before the screen behind it. The payment, the level rise (the
// callback) and the save happen at the tap; the fade then shows the screen closing.
class UpgradeConfirmationGui : public eng::Component {
public:
    eng::Ref<eng::VectorText> _upgradeTextMesh, _upgradeButtonTextMesh;
    eng::Ref<FingerTappable> _upgradeButton, _cancelButton;
    eng::Ref<CurrencyDisplay> _upgradeCostDisplay;
    eng::Ref<OverworldGui> _parentGui;
    std::function<void()> _upgradeCallback;
    eng::Ref<Player> _thePlayer;
    const BuildingUpgradeLevel* targetLevel = nullptr;
    eng::Template fadeTemplate;
    eng::Ref<BattlefieldFilter> filter;
    bool processed = false;
    bool canAfford = false;

    static constexpr eng::Color Greyed{0.5f, 0.5f, 0.5f, 1};

    void LoadTo(const BuildingUpgradeLevel* level, const std::string& caption, bool canAfford,
                std::function<void()> callback, OverworldGui* parentGui);
    void Start() override;
    // The back key, after every screen has seen it this frame: the dialog closes as a cancel does.
    void LateUpdate() override;
    void OnDestroy() override;

    int GoldPrice() const;
    int WoodPrice() const;
    int StonePrice() const;

private:
    void OnUpgrade(eng::Object* sender);
    void OnCancel(eng::Object* sender);
    void AtApex();
};

} // namespace tc
