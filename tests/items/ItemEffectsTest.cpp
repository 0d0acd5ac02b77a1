/*
 * Uses backpack items through ItemEffectProcessor in a corridor and checks the answer, the sound
 * cue, the fate of the icon and what reaches the target. The fixture sets the hero walking; a test
 * then engages a mob or a chest if it needs one, makes an icon and hands it to ProcessEffects with
 * a list of effects. Damage and keys land only when the icon's flight ends, so the tests run the
 * world on before reading them, while food is reported on the event bus at once. The mixer
 * outlives a fixture, so it is reset both before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/ObjectBroker.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "presentation/Jukebox.h"
#include "run/BackpackTemplates.h"
#include "run/InventorySlot.h"
#include "run/ItemEffectProcessor.h"
#include "tests/items/ItemsWorld.h"
#include "tests/mobs/FightFixture.h"

using namespace tc;
using tc::testing::mobs::FakeUnlockable;
using tc::testing::mobs::FightFixture;
namespace ti = tc::testing::items;

namespace {

enum class Target { Nothing, Mob, Chest };

// The corridor with the hero on his track and the run's item processor; an item's icon stands
// where a backpack slot would be.
struct ItemEffects : FightFixture {
    ti::ItemSet items{pw.data()};
    eng::SoundBank bank;
    // Initialising this member fills the bank declared just above it, before the constructor body
    // passes the bank to the Jukebox. Members are initialised in declaration order, so it has to
    // stay below bank.
    bool bankFilled = ti::FillCueBank(bank);
    ItemEffectProcessor* processor = nullptr;
    RoomMob* mob = nullptr;
    FakeUnlockable* chest = nullptr;
    std::vector<FoodEffect*> eaten;

    ItemEffects() {
        eng::AudioSystem::GetMixer().Reset();
        AddHero({0, 0, 0});
        world.BeginBuild();
        world.CreateGameObject("ObjectBroker")->AddComponent<ObjectBroker>();
        Jukebox::Create(world, bank);
        processor = world.CreateGameObject("ItemEffectProcessor")->AddComponent<ItemEffectProcessor>();
        world.EndBuild();
        // Keeps the published pointers themselves, so a test can check which effect was eaten as
        // well as how many. They point into the item's effect list, which has to outlive the
        // comparison.
        bus->FoodEaten.Add([this](eng::Object*, const EventArgs<FoodEffect*>& e) { eaten.push_back(e.TheValue()); });
        Run(InGameCharacterBase::RunInTime + dt); // the hero walks
    }
    ~ItemEffects() override { eng::AudioSystem::GetMixer().Reset(); }

    // Puts the wanted target at x = 8 and steps the world so that the controller can engage it.
    // The closing assertion also covers Nothing: there the controller must have no engaged
    // component, or the refusal cases would prove little.
    void Engage(Target t) {
        if (t == Target::Mob) mob = AddMob(Definition("Target", 1000, 1000), {8, 0, 0});
        if (t == Target::Chest) {
            world.BeginBuild();
            eng::GameObject* go = world.CreateGameObject("Chest");
            go->transform()->SetPosition({8, 0, 0});
            chest = go->AddComponent<FakeUnlockable>();
            auto* box = go->AddComponent<eng::BoxCollider>();
            box->isTrigger = true;
            box->size = {12, 12};
            world.EndBuild();
        }
        Step(2);
        ASSERT_EQ(controller->EngagedComponent() != nullptr, t != Target::Nothing);
    }
    // The returned object may be destroyed by the processor, so a test that looks at it after
    // ProcessEffects holds it in an eng::Ref and not in this raw pointer.
    eng::GameObject* Icon(InactiveInventoryItem* item) {
        eng::GameObject* go = world.Instantiate(BackpackTemplates::ItemIcon(), {-40, -60, -8});
        go->GetComponent<InventoryItem>()->SetBaseItem(item);
        return go;
    }
};

struct UseCase {
    const char* name;
    // A pointer to member, because the case table is built without a fixture and its ItemSet; the
    // test resolves it with items.*c.item.
    InactiveInventoryItem* ti::ItemSet::*item;
    Target target;
    // The expected answer of ProcessEffects. It is separate from cue: an axe with nothing engaged
    // answers false and still sounds AxeThrow.
    bool valid;
    const char* cue;  // nullptr: none
    bool flies;       // the icon flies to the target and lands its effect there
    bool stays;       // the processor leaves the icon where it is
};

class UseByKind : public ItemEffects, public ::testing::WithParamInterface<UseCase> {};

// Checks one use in time order: the answer and the cue straight away, the icon after a step, then
// the flight and its landing, and last the totals for damage, keys and food.
TEST_P(UseByKind, EachKindNeedsItsOwnTarget) {
    const UseCase& c = GetParam();
    Engage(c.target);
    InactiveInventoryItem* item = items.*c.item;
    eng::Ref<eng::GameObject> icon(Icon(item));
    const bool ok = processor->ProcessEffects(item->effects, icon.get());
    EXPECT_EQ(ok, c.valid);
    const std::vector<std::string> sounding = ti::Sounding();
    if (c.cue) {
        EXPECT_NE(std::find(sounding.begin(), sounding.end(), c.cue), sounding.end()) << c.cue;
    }
    // The item cues that do not belong to this case must be silent; with a null cue that means all
    // four.
    for (const char* other : {"AxeThrow", "SpellThrow", "LockpickSwoosh", "Gulp"})
        if (!c.cue || std::string(other) != c.cue) {
            EXPECT_EQ(std::find(sounding.begin(), sounding.end(), other), sounding.end()) << other;
        }

    Step();
    // An icon that neither flies nor stays is gone by now. That holds for eaten food and also for
    // a refused throw or pick, so a refused use still costs the item.
    EXPECT_EQ(eng::alive(icon), c.flies || c.stays);
    if (c.flies) {
        eng::Component* target = c.target == Target::Mob ? static_cast<eng::Component*>(mob) : chest;
        // The flight ends two units above the target's position, so the distance is measured to
        // that point and not to the target itself.
        const eng::Vec3 aim = target->transform()->position() + eng::Vec3{0, 2, 0};
        auto away = [&] {
            const eng::Vec3 d = icon->transform()->position() - aim;
            return std::sqrt(d.x * d.x + d.y * d.y);
        };
        const float start = away();
        // Stops just short of the landing, to show that the icon still exists, has covered over
        // four fifths of the way and has had no effect yet. The three further steps below carry it
        // past the end.
        Run(ItemEffectProcessor::FlightTime - 2 * dt);
        ASSERT_TRUE(icon) << "still on its way";
        EXPECT_LT(away(), start * 0.2f) << "heading for just above the target";
        if (mob) {
            EXPECT_EQ(mob->currentHealth, 1000) << "nothing lands before the icon";
        }
        if (chest) {
            EXPECT_TRUE(chest->keys.empty());
        }
        Run(3 * dt);
        EXPECT_FALSE(icon) << "used up where it landed";
    }
    if (c.stays) {
        Run(1);
        EXPECT_TRUE(icon);
    }
    const int damage = mob ? 1000 - mob->currentHealth : 0;
    if (c.flies && c.target == Target::Mob) {
        // The cast holds because the table's only items that fly at a mob are the axe and the
        // spell, whose first effect is a DamageEffect. The axe may do 5 to 9, the spell exactly 3.
        auto* d = static_cast<const DamageEffect*>(item->effects[0].get());
        EXPECT_GE(damage, d->MinDamage);
        EXPECT_LE(damage, d->MaxDamage);
    } else {
        EXPECT_EQ(damage, 0);
    }
    if (chest) {
        // The pick is created with UnlockEffect::Create(2), so a landed pick leaves the single key
        // value 2; a spell refused at a chest leaves none.
        EXPECT_EQ(chest->keys, c.flies ? std::vector<int>{2} : std::vector<int>{});
    }
    EXPECT_EQ(eaten.size(), c.item == &ti::ItemSet::food ? 1u : 0u);
}

// Each kind of use appears with a fitting target and, where it needs one, with a wrong or absent
// one. The names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    ItemEffects, UseByKind,
    ::testing::Values(UseCase{"AxeAtAMob", &ti::ItemSet::axe, Target::Mob, true, "AxeThrow", true, false},
                      UseCase{"SpellAtAMob", &ti::ItemSet::spell, Target::Mob, true, "SpellThrow", true, false},
                      UseCase{"AxeWithNothingEngaged", &ti::ItemSet::axe, Target::Nothing, false, "AxeThrow", false, false},
                      UseCase{"SpellAtAChest", &ti::ItemSet::spell, Target::Chest, false, "SpellThrow", false, false},
                      UseCase{"PickAtAChest", &ti::ItemSet::pick, Target::Chest, true, "LockpickSwoosh", true, false},
                      UseCase{"PickAtAMob", &ti::ItemSet::pick, Target::Mob, false, "LockpickSwoosh", false, false},
                      UseCase{"PickWithNothingEngaged", &ti::ItemSet::pick, Target::Nothing, false, "LockpickSwoosh", false, false},
                      UseCase{"FoodAnyTime", &ti::ItemSet::food, Target::Nothing, true, "Gulp", false, false},
                      UseCase{"FoodInAFight", &ti::ItemSet::food, Target::Mob, true, "Gulp", false, false},
                      UseCase{"PotionHasNoUse", &ti::ItemSet::potion, Target::Mob, false, nullptr, false, true},
                      UseCase{"NoEffectsNoUse", &ti::ItemSet::empty, Target::Nothing, false, nullptr, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemEffects, FoodIsReportedWithItsOwnEffect) {
    eng::GameObject* icon = Icon(items.food);
    processor->ProcessEffects(items.food->effects, icon);
    ASSERT_EQ(eaten.size(), 1u);
    EXPECT_EQ(eaten[0], items.food->effects[0].get());
    EXPECT_EQ(eaten[0]->EnergyBoost, 30);
}

// "Tinker" puts item damage through the rules filter: round(3 x 1.25) = 4, a staff hit that
// counts as an orb's.
TEST_F(ItemEffects, TinkerRaisesItemDamageThroughTheFilter) {
    pw.db->SetPerkOwned(*pw.perk(BattlefieldFilter::pTinker));
    Engage(Target::Mob);
    // The spell's range is 3 to 3, so chance plays no part and the damage can be compared exactly.
    processor->ProcessEffects(items.spell->effects, Icon(items.spell));
    Run(ItemEffectProcessor::FlightTime + 2 * dt);
    EXPECT_EQ(1000 - mob->currentHealth, 4);
}

TEST_F(ItemEffects, AMobThatDiesDuringTheFlightTakesNothingAndNothingBreaks) {
    Engage(Target::Mob);
    eng::Ref<eng::GameObject> icon(Icon(items.axe));
    ASSERT_TRUE(processor->ProcessEffects(items.axe->effects, icon.get()));
    Step();
    // 5000 against 1000 health kills the mob while the axe is in the air. Afterwards only the icon
    // is checked, as the mob may no longer exist.
    mob->TakeDamage({.damage = 5000, .mSource = MatchSource::BoardMovement, .skipSound = true});
    Run(ItemEffectProcessor::FlightTime + 2 * dt);
    EXPECT_FALSE(icon);
}

TEST_F(ItemEffects, TwoEffectsOnOneItemAreLoggedAndBothTried) {
    ItemEffectList both;
    both.push_back(DamageEffect::Create(AttackSource::Sword, 1, 1));
    both.push_back(FoodEffect::Create(0, 10));
    eng::LogCapture log;
    // Nothing is engaged, so the sword effect fails and the food succeeds. The axe icon is only
    // the object to act on; the effects come from the list passed in.
    const bool ok = processor->ProcessEffects(both, Icon(items.axe));
    EXPECT_TRUE(log.Contains("Multiple Effects wont work"));
    EXPECT_TRUE(ok) << "the food, last, decides";
    EXPECT_EQ(eaten.size(), 1u);
}

} // namespace
