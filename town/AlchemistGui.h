#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "town/OverworldGui.h"

namespace eng {
class SpriteRenderer;
class VectorText;
} // namespace eng

namespace tc {

class Database;
class FingerTappable;
class Player;
class Potion;

// One potion's place at the alchemist: its bottle once the hero's rank allows it, else the rank it
// waits for. A name the game data does not know stays locked.
class AlchemistSlot : public eng::Component {
public:
    std::string _potionRepresentedName;
    Potion* _potionRepresented = nullptr;
    eng::Ref<Database> _theDatabase;
    eng::Ref<Player> _thePlayer;
    eng::Ref<eng::SpriteRenderer> slotSprite, slotBackground;
    eng::Ref<eng::VectorText> slotTextMesh;
    eng::Ref<FingerTappable> tap;
    bool isAvailable = false;
    bool PotionIsActive = false;

    void Start() override;
    void SetActive(bool on);
};

class AlchemistGui : public OverworldGui {
public:
    eng::Ref<eng::VectorText> _potionNameMesh, _potionPositiveMesh, _potionNegativeMesh;
    std::vector<eng::Ref<AlchemistSlot>> slots;
    eng::Ref<FingerTappable> activateButton, backButton;
    eng::Ref<eng::VectorText> _activateTextMesh;
    eng::Ref<AlchemistSlot> currentlySelectedSlot;

    static constexpr eng::Color Greyed{0.5f, 0.5f, 0.5f, 1};

    TownScreen Kind() const override { return TownScreen::Alchemist; }
    void Start() override;
    void OnDestroy() override;
    void CloseGui() override;
    void PopulateInformation(const Potion& potion, AlchemistSlot& inSlot);
    void PopulateNullInformation();
    void OnSlotTap(AlchemistSlot* slot);
    void OnActivateTap(eng::Object* sender);

private:
    bool closing_ = false;
};

} // namespace tc
