/*
 * Builds a small world for fights between the hero and mobs and records what happens in it. A test
 * adds a hero and mobs, moves time on with Step or Run, then reads the recorded lists. A landed
 * lunge travels over the event bus: it is recorded, and the fake director turns it into damage
 * through the hero's controller, which AddHero has to connect first. Notices and damage numbers
 * are written through static pointers that the fixture's constructor sets and its destructor
 * clears, so only one fixture may be alive at a time.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameDirectorBase.h"
#include "data/EventPublisher.h"
#include "data/Records.h"
#include "data/RoomComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "profile/BattlefieldFilter.h"
#include "profile/Player.h"
#include "run/InGameCharacter.h"
#include "run/InteractionController.h"
#include "run/MobTemplates.h"
#include "run/RoomControllerBase.h"
#include "run/RoomMob.h"
#include "run/RoomMobParts.h"
#include "run/RoomNotices.h"
#include "tests/profile/ProfileWorld.h"

namespace tc::testing::mobs {

// The run director as far as the corridor needs it. Like the real one, it turns a landed lunge
// into damage on the engaged mob; here the damage is a fixed figure per hit.
class FakeDirector : public GameDirectorBase {
public:
    float progress = 50;
    std::vector<std::pair<int, bool>> boosts;
    int damagePerHit = 10;
    AttackSpecialEffect effect = AttackSpecialEffect::None;
    eng::Ref<InteractionControllerBase> controller;

    void BoostTime(int matchCount, bool characterShift) override { boosts.emplace_back(matchCount, characterShift); }
    void HandleMatches(MatchSet, MatchSource) override {}
    float CurrentProgress() const override { return progress; }
    // Passes on damagePerHit times the command's multiplier: with the default 10, a multiplier of
    // 3 gives 30. Without a controller the lunge deals nothing, though the fixture still records
    // it.
    void OnPlayerAttack(eng::Object*, const AttackCommandEventArgs& e) {
        if (auto* c = controller.get()) c->DamageEngaged(e.Source, damagePerHit * e.Multiplier, effect, e.matchSource, false);
    }
};

class FakeRoller : public ItemRollerBase {
public:
    // What each roll returns, null unless a test sets it. The fake does not delete it, so the test
    // has to keep the item alive.
    BaseLootItem* drop = nullptr;
    int rolls = 0;
    BaseLootItem* RollItem() override {
        ++rolls;
        return drop;
    }
};

// A corridor that only counts its starts and stops.
class FakeCorridor : public RoomControllerBase {
public:
    // The counters go up on each call, even when the corridor is already moving or already
    // stopped, so a repeated start or stop shows up in a test. The inherited moving flag is kept
    // in step with the last call.
    int moveUps = 0, stops = 0;
    void Initialise() override {}
    void MoveUp() override {
        ++moveUps;
        moving = true;
    }
    void StopMoving() override {
        ++stops;
        moving = false;
    }
    void GenerateRankUpRoom(Rank*) override {}
    void DoLevelEnd() override {}
    void StopLevelEndScroll() override {}
    void DoSecondStage() override {}
};

// A chest or door that records what reaches it and finishes on demand.
class FakeUnlockable : public RoomComponent {
public:
    // Can be changed by the test, so this one fake serves for other kinds of component as well as
    // chests.
    RoomComponentKind kind = RoomComponentKind::Chest;
    int activations = 0;
    std::vector<std::pair<BlockType, int>> matches;
    std::vector<int> keys;
    RoomComponentKind Kind() const override { return kind; }
    void Activate() override { ++activations; }
    void NotifyMatch(BlockType type, int count, MatchSource) override { matches.emplace_back(type, count); }
    void NotifyKey(int amount) override { keys.push_back(amount); }
    void Finish() {
        // Set before the event goes out, so a listener that looks at the component during the call
        // already finds it handled.
        Handled = true;
        RaiseComponentFinished();
    }
};

// One call of Go on a corridor notice, with the position that the notice had at that moment; later
// movement does not change it.
struct Notice {
    std::string text;
    int gold, wood, stone, exp, score;
    eng::Vec3 at;
};
class FakeCorridorNotification : public CorridorNotificationBase {
public:
    // Static because the notices are made by a template function while the game code runs, and the
    // test never holds a pointer to them. While it is null, calls are dropped.
    static inline std::vector<Notice>* log = nullptr;
    void Go(std::string withText, int gold, int wood, int stone, int exp, int score) override {
        if (log) log->push_back({withText, gold, wood, stone, exp, score, transform()->position()});
    }
};
class FakeDamageNumber : public DamageNotificationBase {
public:
    static inline std::vector<std::pair<int, eng::Vec3>>* log = nullptr;
    void Go(int damage, AttackSpecialEffect) override {
        if (log) log->emplace_back(damage, transform()->position());
    }
};

// A run scene cut down to the corridor: database, filter, profile, bus, a fake director, the hero
// with his controller on his contact collider, and mobs made from the real mob template. Time
// goes in fixed steps; every bus event is written to `events` in the order raised.
struct FightFixture : ::testing::Test {
    // Length of a step in seconds: 40 steps make one second.
    static constexpr float dt = 0.025f;

    // Must stay above world, which is a reference into it: members are initialised in the order
    // they are declared.
    ProfileWorld pw;
    eng::World& world = pw.world;
    BattlefieldFilter* filter = nullptr;
    Player* player = nullptr;
    EventPublisher* bus = nullptr;
    FakeDirector* director = nullptr;
    FakeRoller* roller = nullptr;
    FakeCorridor* corridor = nullptr;
    InGameCharacter* hero = nullptr;
    InteractionController* controller = nullptr;
    std::vector<std::string> events;
    std::vector<ResourceCollectedEventArgs> resources;
    std::vector<AttackResultEventArgs> results;
    std::vector<AttackCommandEventArgs> attacks;   // PlayerAttack: landed lunges
    std::vector<AttackCommandEventArgs> commands;  // PlayerAttackCommand
    std::vector<int> meleeHits;
    std::vector<InactiveRoomMob*> projectileHits;
    std::vector<RoomComponentCompleteEventArgs> completes;
    std::vector<Notice> notices;
    std::vector<std::pair<int, eng::Vec3>> damageNumbers;
    // Owns the definitions that Definition hands out as raw pointers, which mobs and some recorded
    // lists then hold. The unique_ptr keeps each definition at its address when the vector grows.
    std::vector<std::unique_ptr<InactiveRoomMob>> definitions;

    FightFixture() {
        // A fixed seed, set anew for each test, makes random draws repeat whatever tests ran
        // before.
        eng::Random::Seed(7);
        FakeCorridorNotification::log = &notices;
        FakeDamageNumber::log = &damageNumbers;
        world.BeginBuild();
        bus = world.CreateGameObject("EventPublisher")->AddComponent<EventPublisher>();
        filter = world.CreateGameObject("Filter")->AddComponent<BattlefieldFilter>();
        player = world.CreateGameObject("Player")->AddComponent<Player>();
        director = world.CreateGameObject("Director")->AddComponent<FakeDirector>();
        roller = world.CreateGameObject("ItemRoller")->AddComponent<FakeRoller>();
        corridor = world.CreateGameObject("RoomController")->AddComponent<FakeCorridor>();
        world.CreateGameObject("RoomParent");
        world.EndBuild();
        filter->Init();
        // Set after Init, so it replaces whatever rank Init left there.
        filter->battlefieldRank = pw.rank(1);
        player->Init();
        Record();
    }
    // The lists die with this fixture, so the static pointers must not go on pointing at them. The
    // world is torn down after this body, and a notice shown during that time is then simply
    // dropped.
    ~FightFixture() override {
        FakeCorridorNotification::log = nullptr;
        FakeDamageNumber::log = nullptr;
    }

    void Record() {
        // Makes a handler for events that pass only the sender. It keeps the bare pointer, so the
        // name must be a string literal. Events with arguments need handlers of their own below.
        auto note = [this](const char* name) { return [this, name](eng::Object*) { events.push_back(name); }; };
        bus->MobKilled.Add([this](eng::Object*, const EventArgs<InactiveRoomMob*>&) { events.push_back("MobKilled"); });
        bus->BossMobKilled.Add(note("BossMobKilled"));
        bus->MobKilledJustInTime.Add(note("MobKilledJustInTime"));
        bus->MobKilledInOneHit.Add(note("MobKilledInOneHit"));
        bus->RangedMobKilledUsingOnlySwordsAndAxes.Add(note("RangedMobKilledUsingOnlySwordsAndAxes"));
        bus->ArmouredMobKilledWithOnlyOrbsAndStaves.Add(note("ArmouredMobKilledWithOnlyOrbsAndStaves"));
        bus->MobKilledUsingOnlyOrbs.Add(note("MobKilledUsingOnlyOrbs"));
        bus->MobKilledWithPoision.Add(note("MobKilledWithPoision"));
        bus->MobKilledWithScroll.Add(note("MobKilledWithScroll"));
        bus->TwoHundredDamageWithOneAttack.Add(note("TwoHundredDamageWithOneAttack"));
        bus->ResourceCollected.Add([this](eng::Object*, const ResourceCollectedEventArgs& e) {
            events.push_back("ResourceCollected");
            resources.push_back(e);
        });
        bus->AttackResult.Add([this](eng::Object*, const AttackResultEventArgs& e) {
            events.push_back("AttackResult");
            results.push_back(e);
        });
        bus->PlayerAttackCommand.Add([this](eng::Object*, const AttackCommandEventArgs& e) {
            events.push_back("PlayerAttackCommand");
            commands.push_back(e);
        });
        bus->PlayerAttack.Add([this](eng::Object*, const AttackCommandEventArgs& e) {
            events.push_back("PlayerAttack");
            attacks.push_back(e);
        });
        // A second handler for the same event: the one above notes the lunge, this one deals its
        // damage. Keep it after the recorder, so that the lunge is logged before anything the
        // damage raises.
        bus->PlayerAttack.Add(director, &FakeDirector::OnPlayerAttack);
        bus->PlayerAttacked.Add([this](eng::Object*, const EventArgs<int>& e) {
            events.push_back("PlayerAttacked");
            meleeHits.push_back(e.TheValue());
        });
        bus->ProjectileHit.Add([this](eng::Object*, const EventArgs<InactiveRoomMob*>& e) {
            events.push_back("ProjectileHit");
            projectileHits.push_back(e.TheValue());
        });
        bus->RoomComponentComplete.Add([this](eng::Object*, const RoomComponentCompleteEventArgs& e) {
            events.push_back("RoomComponentComplete");
            completes.push_back(e);
        });
        bus->ItemFound.Add([this](eng::Object*, const ItemFoundEventArgs&) { events.push_back("ItemFound"); });
    }

    // The hero at `at` with his contact collider and controller, as the hero template makes him.
    void AddHero(eng::Vec3 at = {-20, 0, 0}) {
        world.BeginBuild();
        eng::GameObject* go = world.CreateGameObject("StandardCharacter");
        go->transform()->SetPosition(at);
        hero = go->AddComponent<InGameCharacter>();
        hero->homePosition = at;
        hero->attackOffset = {-8, 0, 0};
        // The three times come to 4, 4 and 8 steps of dt, 0.4 seconds in all.
        hero->attackTime = 0.1f;
        hero->waitTime = 0.1f;
        hero->retractTime = 0.2f;
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        box->size = {10, 16};
        controller = go->AddComponent<InteractionController>();
        // Gives the controller the counting corridor, so that the starts and stops it asks for can
        // be read from the fixture.
        controller->roomController = corridor;
        world.EndBuild();
        // Until this is set, the director ignores landed lunges.
        director->controller = controller;
    }

    // The fixture keeps ownership; the pointer is good for the whole test. By default the least
    // and greatest damage are both 4, so a mob's hits do not vary. The modifiers are factors,
    // where 1 changes nothing and 0.5 halves. Each definition is level 1 with the goblin sprites,
    // whatever its name.
    InactiveRoomMob* Definition(std::string name, int hp, float period, bool ranged = false, bool boss = false,
                                float physical = 1, float magical = 1, int exp = 10, int minDamage = 4,
                                int maxDamage = 4) {
        definitions.push_back(InactiveRoomMob::Create({.MobName = std::move(name),
                                                       .Level = 1,
                                                       .SpriteName = "RoomMob_Goblin",
                                                       .DeadSprite = "RoomMob_Goblin_Dead",
                                                       .IsRanged = ranged,
                                                       .HitPoints = hp,
                                                       .TimeBetweenAttacks = period,
                                                       .MinDamage = minDamage,
                                                       .MaxDamage = maxDamage,
                                                       .PhysicalModifier = physical,
                                                       .MagicalModifier = magical,
                                                       .ExpReward = exp,
                                                       .IsBoss = boss}));
        return definitions.back().get();
    }

    // Returns a fresh set each time, so a test can change a few values and pass the result to
    // AddMob. The two templates build the fakes, which is how notices and damage numbers reach the
    // fixture's lists.
    static MobTemplates::Options Options() {
        MobTemplates::Options o;
        o.corridorNotificationTemplate = [](eng::World& w) {
            auto* go = w.CreateGameObject("Notice");
            go->AddComponent<FakeCorridorNotification>();
            return go;
        };
        o.damageNotificationTemplate = [](eng::World& w) {
            auto* go = w.CreateGameObject("DamageNumber");
            go->AddComponent<FakeDamageNumber>();
            return go;
        };
        o.projectileMaxHeight = 30;
        // One second of flight is 40 steps.
        o.projectileFlyTime = 1.0f;
        // With the default places, the hero at x -20 and the mob at x 60, the two are 80 apart and
        // so within this distance.
        o.maxRangedAttackDistance = 100;
        return o;
    }

    // The definition must outlive the mob, which it does when it comes from Definition. Run a Step
    // before reading the mob's health or hitting it, so that its own set-up has been done.
    RoomMob* AddMob(InactiveRoomMob* def, eng::Vec3 at = {60, 0, 0}, MobTemplates::Options o = Options()) {
        auto* go = world.Instantiate([&](eng::World& w) { return MobTemplates::MakeMob(w, def, o); }, at);
        return go->GetComponent<RoomMob>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(dt);
    }
    // Rounds to the nearest whole step, so that a float quotient just under 40 still gives 40
    // steps. A time of 0.06 seconds is 2.4 steps and runs 2.
    void Run(float seconds) { Step(static_cast<int>(seconds / dt + 0.5f)); }
    // Compares whole names: "MobKilled" does not count "MobKilledWithScroll".
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& e : events) n += e == name ? 1 : 0;
        return n;
    }
};

} // namespace tc::testing::mobs
