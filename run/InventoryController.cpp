/*
 * Keeps the held items in slots and turns finds and taps into icons that fly, fall or get used.
 * Start gathers the slots, hooks their taps and seats the items the profile carried over. A
 * backpack match rolls for loot and announces a find on the event bus; the handler of that event
 * adds the item, so finds announced elsewhere take the same route. A flying icon holds its slot
 * from take-off but can be used only after landing. A tap hands the item's effects to the
 * processor and then frees the slot.
 */
#include "run/InventoryController.h"

#include <algorithm>

#include "board/FingerInputManager.h"
#include "data/EventPublisher.h"
#include "core/ExtensionMethods.h"
#include "core/LayerHelp.h"
#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "data/ItemEffect.h"
#include "data/Rank.h"
#include "data/Records.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/FingerTappable.h"
#include "presentation/Jukebox.h"
#include "profile/BattlefieldFilter.h"
#include "profile/Player.h"
#include "run/InventorySlot.h"
#include "run/ItemEffectProcessorBase.h"

namespace tc {

void InventoryController::TakeServices() {
    eng::World& w = world();
    if (!_theFingerInputManager) _theFingerInputManager = ObjectBroker::Find<FingerInputManager>(w);
    if (!_theEventPublisher) _theEventPublisher = ObjectBroker::Find<EventPublisher>(w);
    if (!_theJukebox) _theJukebox = ObjectBroker::Find<Jukebox>(w);
    if (auto broker = ObjectBroker::Get(world())) {
        if (!_theItemEffectProcessor) _theItemEffectProcessor = broker->Service<ItemEffectProcessorBase>();
        if (!_theBattlefieldFilter) _theBattlefieldFilter = broker->Service<BattlefieldFilter>();
        if (!_thePlayer) _thePlayer = broker->Service<Player>();
    }
}

void InventoryController::Start() {
    TakeServices();
    if (EventPublisher* bus = _theEventPublisher.get()) {
        // Remembered separately so that OnDestroy unsubscribes from the very bus used here, even
        // if _theEventPublisher has been changed since.
        subscribedBus_ = bus;
        bus->BackpackPickup.Add(this, [this](eng::Object*, const BackpackPickupEventArgs& e) { OnBackpackPickup(e); });
        bus->ItemFound.Add(this, [this](eng::Object*, const ItemFoundEventArgs& e) { OnItemFound(e); });
    }

    // Runs before the third slot is given up, so that slot gets a place in the row too and its
    // locked picture lines up with the others.
    if (Locator::IsTall) LayOutForTallScreen();

    const int slotCount = _theBattlefieldFilter ? _theBattlefieldFilter->ItemSlots() : 2;
    if (slotCount != 3 && thirdItemSlot) {
        if (displayParent) displayParent->transform()->SetLocalPosition(displayPositionWithTwo);
        eng::GameObject* third = thirdItemSlot->gameObject();
        ExtensionMethods::SetSpriteTo(third->GetComponent<eng::SpriteRenderer>(), DisusedSlotSprite);
        // Gone at once, so the slots gathered below leave it out; its picture stays as a locked
        // place, and a tap on it reaches nothing.
        world().Destroy(thirdItemSlot.get());
        if (auto* box = third->GetComponent<eng::Collider>()) box->SetEnabled(false);
    }

    // Gathered before the carried items are seated below, since AddItemDirect looks for free
    // places in this list.
    slots.clear();
    for (InventorySlot* slot : gameObject()->GetComponentsInChildren<InventorySlot>()) {
        slots.emplace_back(slot);
        if (auto* tap = slot->gameObject()->GetComponent<FingerTappable>()) {
            eng::Ref<InventorySlot> ref(slot);
            tap->OnTap.Add(this, [this, ref](eng::Object*) { SlotTapped(ref.get()); });
        }
    }

    // The profile's list is emptied once its items have been handed over; from then on
    // GetItemsForSave reports what is held.
    if (Player* player = _thePlayer.get()) {
        for (InactiveInventoryItem* item : player->CurrentInventory) AddItemDirect(item);
        player->CurrentInventory.clear();
    }
}

void InventoryController::OnDestroy() {
    if (EventPublisher* bus = subscribedBus_.get()) {
        bus->BackpackPickup.RemoveAll(this);
        bus->ItemFound.RemoveAll(this);
    }
}

// Centres the slots in the room between the board's lower edge and the bottom of the view. With
// the edge at -5, the bottom at -11 and a picture 2 high, the room is 6 and the scale (6 - 2) / 2
// = 2, unless tallSlotScale is smaller. Without a camera or slots nothing moves.
void InventoryController::LayOutForTallScreen() {
    eng::Camera* cam = eng::Camera::Main(world());
    std::vector<InventorySlot*> all = gameObject()->GetComponentsInChildren<InventorySlot>();
    if (!cam || all.empty()) return;
    if (thirdItemSlot && std::find(all.begin(), all.end(), thirdItemSlot.get()) == all.end())
        all.push_back(thirdItemSlot.get());
    const float viewBottom = cam->transform()->position().y - cam->orthographicSize;
    const float room = tallBoardBottom - viewBottom;
    auto* picture = all.front()->gameObject()->GetComponent<eng::SpriteRenderer>();
    const float height = picture ? picture->LocalSize().y : 1;
    // A unit of air above and below; never larger than the row is allowed to be.
    const float scale = std::min((room - 2) / height, tallSlotScale);
    // Nothing has been moved before this check, so the scene's places stay intact when the room is
    // too small. With the default minimum of 1, a room under 2 units, which gives a negative
    // scale, ends here too.
    if (scale < tallMinSlotScale) return;
    const float centreX = cam->transform()->position().x;
    const float y = (tallBoardBottom + viewBottom) / 2;
    const float n = static_cast<float>(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        eng::Transform* t = all[i]->transform();
        // Spreads the slots evenly about the centre: three sit at -1, 0 and 1 steps, two at -0.5
        // and 0.5. A step is the spacing times the scale, so the gaps shrink with the slots.
        const float x = centreX + (static_cast<float>(i) - (n - 1) / 2) * tallSlotSpacing * scale;
        // Dividing by the parent's scale gives the wanted size in the world. Only the parent's x
        // scale is read, so the parent must be scaled evenly in x and y.
        const float parentScale = t->parent() ? t->parent()->lossyScale().x : 1;
        t->SetPosition({x, y, t->position().z});
        t->SetLocalScale({scale / parentScale, scale / parentScale, 1});
    }
}

// A slot reserved for an icon in flight counts as taken, because it already contains that icon.
// Null means no slot is free.
InventorySlot* InventoryController::FirstFreeSlot() const {
    for (const eng::Ref<InventorySlot>& slot : slots)
        if (slot && !slot->ContainedItem()) return slot.get();
    return nullptr;
}

// Callers must expect null when the template is unset or yields no InventoryItem. The definition
// is assigned right after creation because the icon reads its picture from it in Start.
InventoryItem* InventoryController::MakeIcon(InactiveInventoryItem* item, eng::Vec3 at) {
    if (!itemTemplate) {
        eng::Log::Error("The backpack has no item template");
        return nullptr;
    }
    eng::GameObject* go = world().Instantiate(itemTemplate, at);
    auto* icon = go ? go->GetComponent<InventoryItem>() : nullptr;
    if (!icon) {
        eng::Log::Error("The backpack's item template holds no InventoryItem");
        world().Destroy(go);
        return nullptr;
    }
    icon->SetBaseItem(item);
    return icon;
}

void InventoryController::AddItemDirect(InactiveInventoryItem* item) {
    if (!item) return;
    InventorySlot* slot = FirstFreeSlot();
    if (!slot) {
        eng::Log::Warning("Could not find any empty slots");
        return;
    }
    if (InventoryItem* icon = MakeIcon(item, slot->transform()->position())) slot->TakeItem(icon);
}

void InventoryController::AddItem(InactiveInventoryItem* item, eng::Vec3 spawn) {
    if (!item) return;
    if (Jukebox* j = _theJukebox.get()) j->PlayItemFind();
    InventorySlot* slot = FirstFreeSlot();
    if (!slot) {
        eng::Log::Warning("Could not find any empty slots");
        // The falling icon belongs to no slot, so ItemKilled has to destroy it when the fall ends.
        // It shrinks from full size to 0.4 while it drops to y = -150 in one second.
        InventoryItem* icon = MakeIcon(item, {spawn.x, spawn.y, FallZ});
        if (!icon) return;
        eng::GameObject* go = icon->gameObject();
        go->transform()->SetLocalScale({1, 1, 1});
        eng::Ref<InventoryItem> ref(icon);
        eng::Tween::MoveTo(go, {spawn.x, FallY, FallZ},
                           {.time = FallTime, .easing = eng::Ease::InQuad, .onComplete = [this, ref] { ItemKilled(ref); }});
        eng::Tween::ScaleTo(go, {FlightStartScale, FlightStartScale, FlightStartScale},
                            {.time = FallTime, .easing = eng::Ease::InQuad});
        return;
    }
    const eng::Vec3 seat = slot->transform()->position();
    InventoryItem* icon = MakeIcon(item, {spawn.x, spawn.y, seat.z});
    if (!icon) return;
    eng::GameObject* go = icon->gameObject();
    go->transform()->SetLocalScale({FlightStartScale, FlightStartScale, FlightStartScale});
    // Reserved at once, so the next find picks another slot even while this one flies.
    slot->SetContainedItem(icon);
    // Refuses taps during the flight; TakeItem sets it back to true on landing.
    slot->ItemAvailable = false;
    std::pair<eng::Ref<InventorySlot>, eng::Ref<InventoryItem>> pair{slot, icon};
    eng::Tween::MoveTo(go, seat + eng::Vec3{0, 0, -0.1f},
                       {.time = PickupTime, .easing = eng::Ease::OutBounce, .onComplete = [this, pair] { ItemMoved(pair); }});
    // It lands at its slot's size, whatever the layout scales the backpack to.
    eng::Tween::ScaleTo(go, slot->transform()->lossyScale(), {.time = PickupTime, .easing = eng::Ease::OutBounce});
}

void InventoryController::ItemMoved(std::pair<eng::Ref<InventorySlot>, eng::Ref<InventoryItem>> seat) {
    // The flight is over: its scale tween, ending in the same frame, must not resize the seated icon.
    if (InventoryItem* icon = seat.second.get()) eng::Tween::Stop(icon->gameObject());
    // If the icon is gone by now, TakeItem gets null, which empties the slot and makes it
    // available again.
    if (InventorySlot* slot = seat.first.get()) slot->TakeItem(seat.second.get());
}

void InventoryController::ItemKilled(eng::Ref<InventoryItem> icon) {
    if (InventoryItem* i = icon.get()) world().Destroy(i->gameObject());
}

// Goes by the contained icon and not by ItemAvailable, which is what includes items still in
// flight. Inactive slots and icons without a definition are skipped.
std::vector<InactiveInventoryItem*> InventoryController::GetItemsForSave() const {
    std::vector<InactiveInventoryItem*> out;
    for (const eng::Ref<InventorySlot>& slot : slots) {
        if (!slot || !slot->gameObject()->activeInHierarchy()) continue;
        if (InventoryItem* icon = slot->ContainedItem())
            if (icon->BaseItem()) out.push_back(icon->BaseItem());
    }
    return out;
}

int InventoryController::CountFirstEffects(int kind) const {
    int n = 0;
    for (const eng::Ref<InventorySlot>& slot : slots) {
        InventoryItem* icon = slot ? slot->ContainedItem() : nullptr;
        InactiveInventoryItem* item = icon ? icon->BaseItem() : nullptr;
        // An item without effects has no first effect and counts for nothing.
        if (item && !item->effects.empty() && static_cast<int>(item->effects.front()->Kind()) == kind) ++n;
    }
    return n;
}

int InventoryController::GetFightablePreference() const {
    return PreferencePerItem * CountFirstEffects(static_cast<int>(ItemEffectKind::Damage));
}
int InventoryController::GetUnlockablePreference() const {
    return PreferencePerItem * CountFirstEffects(static_cast<int>(ItemEffectKind::Unlock));
}

void InventoryController::OnItemFound(const ItemFoundEventArgs& e) {
    // A find of another kind of loot carries no item for the backpack.
    if (e.Item) AddItem(e.Item, e.Location);
}

// The chance grows by 9 for each match counted since the last find. With a count of 3 and no
// filter it is 27, so the roll has to be above 73; from a count of 12 on it is at least 108 and
// any roll succeeds.
void InventoryController::OnBackpackPickup(const BackpackPickupEventArgs& e) {
    matchesSinceLastSpawn += e.matchCount;
    const float base = FindChancePerMatch * static_cast<float>(matchesSinceLastSpawn);
    const float chance = _theBattlefieldFilter ? _theBattlefieldFilter->FindChance(base) : base;
    // Checked after the count is raised, so matches made while rolling is suspended still make the
    // first roll afterwards likelier.
    if (suspendRolling) return;
    const int r = eng::Random::Range(0, 100);
    if (!(100 - chance < static_cast<float>(r))) return;
    matchesSinceLastSpawn = 0;
    if (!levelRank) {
        eng::Log::Error("The backpack found an item but has no rank to roll it from");
        return;
    }
    BaseLootItem* loot = levelRank->RollLoot(100, 0);
    // Loot of another kind, or none, becomes a null item. The event is still fired, and
    // OnItemFound ignores it.
    auto* item = loot && loot->Kind() == LootKind::InventoryItem ? static_cast<InactiveInventoryItem*>(loot) : nullptr;
    if (EventPublisher* bus = _theEventPublisher.get()) bus->FireItemFound(e.location, item);
}

// Every early return leaves the item in its slot. Past the board check the item is spent, whether
// or not its effect finds a target.
void InventoryController::SlotTapped(InventorySlot* slot) {
    if (!slot || !slot->ItemAvailable) return;
    InventoryItem* icon = slot->ContainedItem();
    if (!icon) return;
    InactiveInventoryItem* item = icon->BaseItem();
    const ItemEffect* first = item && !item->effects.empty() ? item->effects.front().get() : nullptr;
    // Tiles may change only while the board is idle: never during a cascade, nor while a line is
    // being dragged (another finger could otherwise change the tiles under the drag).
    if (first && first->Kind() == ItemEffectKind::BoardTransform)
        if (FingerInputManager* input = _theFingerInputManager.get(); input && !input->TileChangesAllowed()) return;

    // Announced before the effects run, because the processor may destroy the icon that is passed
    // to the listeners.
    if (EventPublisher* bus = _theEventPublisher.get()) bus->FireItemUsed(icon);
    ItemEffectProcessorBase* processor = _theItemEffectProcessor.get();
    eng::GameObject* iconObject = icon->gameObject();
    const bool ok = item && processor && processor->ProcessEffects(item->effects, iconObject);
    if (!ok && invalidNotifierTemplate)
        world().Instantiate(invalidNotifierTemplate, ExtensionMethods::OnLayer(slot->transform()->position(),
                                                                              LayerHelp::BoardNotificationLayer));
    // An icon the processor neither used up nor sent flying (a potion, an item without effects)
    // goes with its slot, so no picture of a used item stays behind.
    if (!ok && !iconObject->IsDestroyPending() && eng::Tween::Count(iconObject) == 0) world().Destroy(iconObject);
    // After a success the icon may still be flying to its target; clearing the slot now frees it
    // for the next find without waiting.
    slot->SetContainedItem(nullptr);
}

} // namespace tc
