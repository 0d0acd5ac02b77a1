/*
 * Builds a run without a corridor for tests of the director, the scoring and the skills, and
 * records what they do as short texts. RunWorld sets up the profile, makes the parts in order,
 * attaches its listeners to the bus and runs one frame of zero length for the first set-up.
 * Afterwards a test changes something, steps frames and compares Events() or the interaction's log
 * with the expected text. The fakes stand in for the hero, the things he meets and his attacks,
 * and give back what the test has put into their fields.
 */
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "board/BoardBuilder.h"
#include "board/BreakyTile.h"
#include "board/GridObject.h"
#include "board/TileGenerator.h"
#include "core/ObjectBroker.h"
#include "data/EventPublisher.h"
#include "data/Records.h"
#include "data/RoomComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "profile/BattlefieldFilter.h"
#include "profile/LevelToken.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"
#include "run/DirectorBuilder.h"
#include "run/GameDirector.h"
#include "run/InGameCharacterBase.h"
#include "run/InteractionControllerBase.h"
#include "run/ScoreTracker.h"
#include "run/SkillManager.h"
#include "tests/profile/ProfileWorld.h"

namespace tc::testing {

// The hero's side as the director and the rewards see it, recorded.
struct FakeInteraction : InteractionControllerBase {
    // Calls in the order they came, as "Notify type count source" or "Damage source amount
    // effect". DamageEngaged's match source and its flag are not recorded, so a test cannot tell
    // calls apart by them.
    std::vector<std::string> log;
    // Independent of mob below: a test that engages a mob sets both, or the two getters will
    // disagree. Null stands for nothing engaged.
    RoomComponent* engaged = nullptr;
    RoomMob* mob = nullptr; // what GetEngagedMob gives
    void NotifyMatch(BlockType type, int count, MatchSource source) override {
        log.push_back("Notify " + std::string(ToString(type)) + " " + std::to_string(count) + " " +
                      std::string(ToString(source)));
    }
    RoomComponent* EngagedComponent() const override { return engaged; }
    RoomMob* GetEngagedMob() const override { return mob; }
    void DamageEngaged(AttackSource source, int damage, AttackSpecialEffect special, MatchSource, bool) override {
        log.push_back("Damage " + std::string(ToString(source)) + " " + std::to_string(damage) + " " +
                      std::string(ToString(special)));
    }
};

// Adds nothing to the base class; it gives the run a hero component that can be created.
struct FakeHero : InGameCharacterBase {};

struct FakeMob : RoomComponent {
    // Set by the test and not owned here; null until then, and MobDefinition() passes the null on.
    InactiveRoomMob* definition = nullptr;
    RoomComponentKind Kind() const override { return RoomComponentKind::Mob; }
    InactiveRoomMob* MobDefinition() const override { return definition; }
};
struct FakeChest : RoomComponent {
    RoomComponentKind Kind() const override { return RoomComponentKind::Chest; }
};

// A run without corridor: locator, bus, filter, profile, the board's tile generator (with
// `withBoard` the board itself, grid, match finder and flashes, and the move resolution), score,
// skills and the director in the run scene's order, from its builders; then a recording hero and
// interaction. Every bus event of interest goes to `events` in order.
struct RunWorld : ProfileWorld {
    EventPublisher* bus = nullptr;
    BattlefieldFilter* filter = nullptr;
    Player* player = nullptr;
    FakeHero* hero = nullptr;
    FakeInteraction* interaction = nullptr;
    Board board; // with `withBoard`
    TileGenerator* generator = nullptr;
    Scoring scoring;
    ScoreTracker* score = nullptr;
    SkillManager* skills = nullptr;
    GameDirector* director = nullptr;
    std::vector<std::string> events;

    // rank: the run's start rank (through a level token); 0 plays the default level.
    explicit RunWorld(int rank = 2, std::vector<std::string_view> perks = {},
                      std::vector<std::string_view> potions = {}, bool withBoard = false) {
        // Seed, perks and potions come before the build, so the components find them in place when
        // they set up.
        eng::Random::Seed(7);
        for (auto p : perks) this->perk(p)->Aquired = true;
        for (auto p : potions) SerialisationHelper::SetPotionActive(world, p, true);
        world.BeginBuild();
        world.CreateGameObject("ObjectBroker")->AddComponent<ObjectBroker>();
        bus = world.CreateGameObject("EventPublisher")->AddComponent<EventPublisher>();
        filter = world.CreateGameObject("BattlefieldFilter")->AddComponent<BattlefieldFilter>();
        player = world.CreateGameObject("Player")->AddComponent<Player>();
        if (rank > 0) {
            // The token has to exist before the director's set-up in the first frame, since the
            // start rank travels through it.
            auto* token = world.CreateGameObject("LevelToken")->AddComponent<LevelDescriptorToken>();
            // The parameter hides the method of the same name, which is why the call goes through
            // this.
            token->_actual.LevelRank = this->rank(rank);
        }
        // Both branches leave a generator, because the director is given one either way. Without
        // the board, the board member keeps its default state and the scoring gets a null pointer
        // for it.
        if (withBoard) {
            board = BuildBoard(world, {.bus = bus, .previews = false, .loader = false, .drag = false});
            generator = board.generator;
        } else {
            generator = world.CreateGameObject("TileGenerator")->AddComponent<TileGenerator>();
        }
        scoring = BuildScoring(world, {.bus = bus,
                                       .filter = filter,
                                       .board = withBoard ? &board : nullptr,
                                       .scoreCounter = false,
                                       .boardNotices = false});
        score = scoring.score;
        skills = scoring.skills;
        director = BuildDirector(world, {.generator = generator,
                                         .scoring = scoring,
                                         .damageMultiplier = 2,
                                         .forwardNotifier = false,
                                         .curtain = false,
                                         .display = {.flash = [this](eng::Color c, float, float, float) {
                                             // Sorts the flash by red and green alone: {0.2, 1,
                                             // 0.2} is green, {1, 0.2, 0.2} red and {1, 1, 1}
                                             // white. Blue is not looked at, so {0.4, 0.4, 1}
                                             // would be logged as red. The lambda keeps a pointer
                                             // to this RunWorld, which therefore must not be moved
                                             // or copied away.
                                             events.push_back(c.g == 1 && c.r < 1 ? "Flash green"
                                                              : c.g < 1           ? "Flash red"
                                                                                  : "Flash white");
                                         }}});
        interaction = world.CreateGameObject("Interaction")->AddComponent<FakeInteraction>();
        hero = world.CreateGameObject("Hero")->AddComponent<FakeHero>();
        world.EndBuild();
        player->Init();
        Record();
        // No game time passes in this frame, so timers do not advance while the set-up runs.
        world.Frame(0.0f); // first runs: the director's set-up
        // Drops what the set-up itself reported, so a test starts from an empty list.
        events.clear();
    }

    void Record() {
        // The handlers copy this small lambda, which holds just a pointer to the RunWorld, so it
        // may go out of scope when Record returns. A second call to Record would log each event
        // twice.
        auto add = [this](std::string s) { events.push_back(std::move(s)); };
        bus->ResourceCollected.Add([add](eng::Object*, const ResourceCollectedEventArgs& e) {
            add("Res " + std::string(ToString(e.resourceType)) + " " + std::to_string(e.amount));
        });
        bus->LongMatch.Add([add](eng::Object*, const EventArgs<int>& e) {
            add("Long " + std::to_string(e.TheValue()));
        });
        bus->FiveWithWildcard.Add([add](eng::Object*) { add("Wild"); });
        bus->ShieldBoost.Add([add](eng::Object*, const EventArgs<int>& e) {
            add("Shield " + std::to_string(e.TheValue()));
        });
        bus->BackpackPickup.Add([add](eng::Object*, const BackpackPickupEventArgs& e) {
            add("Backpack " + std::to_string(e.matchCount));
        });
        bus->AttackResult.Add([add](eng::Object*, const AttackResultEventArgs& e) {
            add("Result " + std::to_string(e.DamageAmount) + " absorbed " + std::to_string(e.absorbed));
        });
    }

    // A match of tiles of these kinds, made outside any board.
    Match MakeMatch(std::vector<BlockType> kinds) {
        // The kinds are taken as given, with no check that they are alike or enough for a real
        // match. The tiles stay in the world after the match has been used.
        std::vector<eng::Ref<GridObject>> tiles;
        int x = 0;
        for (BlockType k : kinds) {
            auto* go = world.CreateGameObject("Tile");
            auto* g = go->AddComponent<GridObject>();
            auto* b = go->AddComponent<BreakyTile>();
            b->SetBlockType(k);
            // Links the two components by hand, as no board does it here; the tile's kind is
            // reached through this link.
            g->breaky = b;
            // Columns count up from 0 in the order of the kinds, so three kinds lie at 0, 1 and 2.
            g->SetCurrentX(x++);
            tiles.emplace_back(g);
        }
        return Match(std::move(tiles), ScrollDirection::Horizontal);
    }

    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }

    // Joins the entries with commas, such as "Long 4, Shield 2", and gives an empty string when
    // nothing happened. It does not clear the list; a test that wants just the later events clears
    // events itself.
    std::string Events() const {
        std::ostringstream o;
        for (size_t i = 0; i < events.size(); ++i) o << (i ? ", " : "") << events[i];
        return o.str();
    }
};

} // namespace tc::testing
