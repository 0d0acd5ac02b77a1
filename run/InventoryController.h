#pragma once
#include <utility>
#include <vector>

#include "data/EventArgs.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace tc {

class BattlefieldFilter;
class EventPublisher;
class FingerInputManager;
class InactiveInventoryItem;
class InventoryItem;
class InventorySlot;
class ItemEffectProcessorBase;
class Jukebox;
class Player;
class Rank;

// The hero's backpack: two slots, three with the perk "Big Pockets". Backpack matches may find an
// item (likelier with every match since the last find), and mobs and chests drop them; a found
// item flies into the first free slot, or falls off the screen when there is none. A tap on a held
// item uses it. What is left at the end of a run is carried into the next one by the profile.
class InventoryController : public eng::Component {
public:
    // ---- scene values
    std::vector<eng::Ref<InventorySlot>> slots; // replaced by the slots among the active children
    eng::Ref<InventorySlot> thirdItemSlot;
    eng::Ref<eng::GameObject> displayParent;
    eng::Vec3 displayPositionWithTwo{};
    eng::Template itemTemplate;            // an InventoryItem
    eng::Template invalidNotifierTemplate; // the marker over a slot whose item could not be used
    // Tall portrait screens may give the slots a row of their own under the board, between the
    // board's lower edge (world y) and the bottom of the view: as large as that room allows up to
    // tallSlotScale, tallSlotSpacing apart. When the room would make them smaller than
    // tallMinSlotScale they keep their scene places.
    float tallBoardBottom = 0;
    float tallSlotScale = 1;
    float tallMinSlotScale = 1;
    float tallSlotSpacing = 0;

    // ---- state
    int matchesSinceLastSpawn = 0;
    bool suspendRolling = false; // backpack matches find nothing while set (the tutorial's start)
    Rank* levelRank = nullptr;   // the run's start rank, whose item chart the finds roll
    float PickupTime = 1.5f;     // seconds of an item's flight into its slot

    static constexpr float FindChancePerMatch = 9;
    static constexpr float FallTime = 1;
    static constexpr float FallY = -150;
    static constexpr float FallZ = -10;
    static constexpr float FlightStartScale = 0.4f;
    static constexpr int PreferencePerItem = 3;
    static constexpr const char* DisusedSlotSprite = "DisusedGenericSquareButtonDown";

    // ---- services
    eng::Ref<FingerInputManager> _theFingerInputManager;
    eng::Ref<EventPublisher> _theEventPublisher;
    eng::Ref<ItemEffectProcessorBase> _theItemEffectProcessor;
    eng::Ref<BattlefieldFilter> _theBattlefieldFilter;
    eng::Ref<Player> _thePlayer;
    eng::Ref<Jukebox> _theJukebox;

    void Start() override;
    void OnDestroy() override;

    // A found item, flying in from where it was found.
    void AddItem(InactiveInventoryItem* item, eng::Vec3 spawnPosition);
    // Straight into the first free slot, without flight or sound.
    void AddItemDirect(InactiveInventoryItem* item);
    // The definitions held, in slot order (flying ones included, free slots left out).
    std::vector<InactiveInventoryItem*> GetItemsForSave() const;
    // 3 for each held item that fights, and for each that unlocks.
    int GetFightablePreference() const;
    int GetUnlockablePreference() const;

    // Ends of the icon tweens.
    void ItemMoved(std::pair<eng::Ref<InventorySlot>, eng::Ref<InventoryItem>> seat);
    void ItemKilled(eng::Ref<InventoryItem> icon);

    // A tap on a slot: uses its item when it may be used now.
    void SlotTapped(InventorySlot* slot);
    void OnBackpackPickup(const BackpackPickupEventArgs& e);
    void OnItemFound(const ItemFoundEventArgs& e);

private:
    void TakeServices();
    void LayOutForTallScreen();
    InventorySlot* FirstFreeSlot() const;
    InventoryItem* MakeIcon(InactiveInventoryItem* item, eng::Vec3 at);
    int CountFirstEffects(int kind) const;
    eng::Ref<EventPublisher> subscribedBus_;
};

} // namespace tc
