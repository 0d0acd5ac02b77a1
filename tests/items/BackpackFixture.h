/*
 * Builds a small world around one backpack, which tests then drive with bus events, slot taps and
 * fixed-length frames. Make has to come first, because the component pointers are null until it
 * runs. After that a test calls Find, Tap or Run and checks the slots or the log. The processor
 * and the bus handlers write to the same log, so the order of its entries shows which step came
 * first.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/FingerInputManager.h"
#include "data/EventPublisher.h"
#include "core/ObjectBroker.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "presentation/Jukebox.h"
#include "profile/BattlefieldFilter.h"
#include "profile/Player.h"
#include "run/BackpackTemplates.h"
#include "run/InventoryController.h"
#include "run/InventorySlot.h"
#include "run/ItemEffectProcessorBase.h"
#include "tests/items/ItemsWorld.h"

namespace tc::testing::items {

// Records what reaches it; by default it uses the item up as a real use would.
class FakeProcessor : public ItemEffectProcessorBase {
public:
    std::vector<std::string>* log = nullptr;
    bool answer = true;
    // Independent of answer, so a test can have an item refused yet used up, or refused and left
    // in place.
    bool consume = true;
    bool ProcessEffects(const ItemEffectList&, eng::GameObject* item) override {
        if (log) log->push_back("Process");
        if (consume) world().Destroy(item);
        return answer;
    }
};

// The backpack as the run scene builds it, with the pieces around it it talks to: the locator,
// the bus, the rules filter, the profile, the touch router, a sound player and a recording
// processor. Bus events of interest go to `events` in order.
struct BackpackFixture : ::testing::Test {
    static constexpr float dt = 1.0f / 60;

    LayoutGuard guard{false};
    // Must stay ahead of world and items: members are initialised in declaration order, and both
    // take their value from this one.
    ProfileWorld pw;
    eng::World& world = pw.world;
    ItemSet items{pw.data()};
    eng::SoundBank bank;
    // Filled through a member initialiser, so it has to follow bank.
    bool bankFilled = FillCueBank(bank);
    EventPublisher* bus = nullptr;
    BattlefieldFilter* filter = nullptr;
    Player* player = nullptr;
    FingerInputManager* input = nullptr;
    FakeProcessor* processor = nullptr;
    InventoryController* backpack = nullptr;
    std::vector<std::string> events;

    BackpackFixture() {
        eng::Random::Seed(99);
        // The mixer is reached statically and outlives a test, so voices left by one would be
        // counted by the next.
        eng::AudioSystem::GetMixer().Reset();
    }
    ~BackpackFixture() override { eng::AudioSystem::GetMixer().Reset(); }

    void Make(std::vector<std::string_view> perks = {}, std::vector<InactiveInventoryItem*> carried = {},
              bool portrait = true) {
        Locator::Portrait = portrait;
        for (auto p : perks) pw.perk(p)->Aquired = true;
        world.BeginBuild();
        world.CreateGameObject("ObjectBroker")->AddComponent<ObjectBroker>();
        bus = world.CreateGameObject("EventPublisher")->AddComponent<EventPublisher>();
        filter = world.CreateGameObject("BattlefieldFilter")->AddComponent<BattlefieldFilter>();
        player = world.CreateGameObject("Player")->AddComponent<Player>();
        Jukebox::Create(world, bank);
        input = world.CreateGameObject("FingerInputManager")->AddComponent<FingerInputManager>();
        input->_theEventPublisher = bus;
        processor = world.CreateGameObject("Processor")->AddComponent<FakeProcessor>();
        processor->log = &events;
        backpack = BackpackTemplates::Build(world, {.portrait = portrait}).controller;
        backpack->_theItemEffectProcessor = processor;
        world.EndBuild();
        filter->Init();
        filter->battlefieldRank = pw.rank(1);
        player->Init();
        // Has to be set before the frame that ends Make, by which time the backpack has taken the
        // items and emptied this list.
        player->CurrentInventory = std::move(carried);
        backpack->levelRank = pw.rank(1);
        bus->ItemFound.Add([this](eng::Object*, const ItemFoundEventArgs& e) {
            events.push_back("ItemFound " + (e.Item ? e.Item->ItemName : std::string("none")));
        });
        bus->ItemUsed.Add([this](eng::Object*, const EventArgs<InactiveInventoryItem*>& e) {
            events.push_back("ItemUsed " + (e.TheValue() ? e.TheValue()->ItemName : std::string("none")));
        });
        // A step of zero length lets components start without moving any flight or timer forward.
        world.Frame(0); // first runs
    }

    InventorySlot* Slot(size_t i) const { return i < backpack->slots.size() ? backpack->slots[i].get() : nullptr; }
    // An item still flying in already counts as held; a slot index out of range reads as "free",
    // like an empty slot.
    std::string Held(size_t i) const {
        InventorySlot* s = Slot(i);
        InventoryItem* icon = s ? s->ContainedItem() : nullptr;
        return icon && icon->BaseItem() ? icon->BaseItem()->ItemName : "free";
    }
    void Find(InactiveInventoryItem* item, eng::Vec3 at = {0, -40, 0}) { bus->FireItemFound(at, item); }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.5 s gives 30.5, cut to 30 frames, even if the
        // division lands just under 30.
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) world.Frame(dt);
    }
    // What the touch router does for a tap on the slot.
    void Tap(size_t i) { Slot(i)->gameObject()->GetComponent<FingerTappable>()->Tap(); }
    int Count(const std::string& e) const {
        int n = 0;
        // Compares the whole entry, so "ItemUsed" alone does not match "ItemUsed Axe".
        for (auto& x : events) n += x == e ? 1 : 0;
        return n;
    }
};

} // namespace tc::testing::items
