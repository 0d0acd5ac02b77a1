#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "data/EventPublisher.h"
#include "data/LevelStatTracker.h"
#include "data/Objective.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/loc/Localization.h"
#include "profile/LevelToken.h"
#include "profile/LifetimeStats.h"
#include "profile/Player.h"
#include "run/LevelCompleteNotification.h"
#include "tests/profile/ProfileWorld.h"

namespace tc::testing {

// Stands in for the run director's ResourceCollected handler: pays the profile and reports the
// gains to the run statistics as the director does.
class RewardPayer : public eng::Component {
public:
    eng::Ref<EventPublisher> bus;
    std::vector<ResourceCollectedEventArgs>* paid = nullptr; // outlives the run scene
    void Start() override {
        bus->ResourceCollected.Add(this, &RewardPayer::OnResource);
    }
    void OnResource(eng::Object*, const ResourceCollectedEventArgs& e) {
        paid->push_back(e);
        if (e.resourceType == ResourceType::Score) return;
        ObjectBroker::Find<Player>(world())->AddResource(e.resourceType, e.amount);
        if (e.resourceType == ResourceType::Wood) bus->FireWoodGained(this, EventArgs<int>(e.amount));
        if (e.resourceType == ResourceType::Stone) bus->FireStoneGained(this, EventArgs<int>(e.amount));
        if (e.resourceType == ResourceType::Experience) bus->FireExpGained(this, EventArgs<int>(e.amount));
        if (e.resourceType == ResourceType::Gold)
            bus->FireGoldGained(this, EventArgs<Tuple<RewardSource, int>>({e.source, e.amount}));
    }
};

// The end of a run at a given rank: the profile, the lifetime totals, the run's bus and statistics,
// a stand-in for the director's payment, the level token and the popup, brought in as the director does.
struct RunEndWorld : ProfileWorld {
    static constexpr float kStep = 1.0f / 60;
    Player* player = nullptr;
    LifetimeStats* lifetime = nullptr;
    EventPublisher* bus = nullptr;
    LevelStatTracker* stats = nullptr;
    RewardPayer* payer = nullptr;
    LevelCompleteNotification* popup = nullptr;
    std::vector<std::string> scenesBuilt;
    std::vector<ResourceCollectedEventArgs> paid;

    explicit RunEndWorld(std::string storePath = {}) : ProfileWorld(std::move(storePath)) {
        Locator::ResetForTests();
        auto* loc = world.SetService(std::make_shared<eng::Localization>());
        loc->AddLanguage("en", "English");
        loc->AddTerm("en", "Rank {0} Unlocked", "Rank {0} Unlocked");
        loc->SetCurrentLanguage("English");
        eng::GameObject* p = world.Instantiate(PlayerTemplate());
        player = p->GetComponent<Player>();
        player->Init();
        world.DontDestroyOnLoad(p);
        eng::GameObject* l = world.CreateGameObject("Lifetime");
        lifetime = l->AddComponent<LifetimeStats>();
        world.DontDestroyOnLoad(l);
        // Where leaving goes: no town yet, so the run scene of the layout.
        for (const char* name : {"WideTestbed", "testbed"})
            world.RegisterScene(name, [this, name](eng::World&) { scenesBuilt.push_back(name); });
        BuildRun();
    }
    ~RunEndWorld() { Locator::ResetForTests(); }

    void BuildRun() {
        world.BeginBuild();
        bus = world.CreateGameObject("EventPublisher")->AddComponent<EventPublisher>();
        stats = world.CreateGameObject("Stats")->AddComponent<LevelStatTracker>();
        stats->_theEventPublisher = bus;
        payer = world.CreateGameObject("Payer")->AddComponent<RewardPayer>();
        payer->bus = bus;
        payer->paid = &paid;
        world.EndBuild();
        Frame(); // the run's first frame: the statistics subscribe
    }

    // An objective of the test's own, added to the game data.
    Objective* AddObjective(int index, int rank, int gold, int wood, int stone, int exp,
                            std::vector<std::pair<Challenge::Threshold, int>> needs, bool rankUnlock = false) {
        Challenge challenge;
        for (auto [t, v] : needs) challenge.Set(t, v);
        data().AllObjectives.push_back(Objective::Create(index, "Objective" + std::to_string(index), "OBJ_DESC",
                                                         "Obj_Matchmaker", this->rank(rank), gold, stone, wood, exp,
                                                         challenge, rankUnlock));
        return data().AllObjectives.back().get();
    }

    // What the director does at the run's end.
    LevelCompleteNotification* EndRun(std::vector<Objective*> objectives, int startRank, int score) {
        HandOver::MakeLevelToken(world, rank(startRank), objectives);
        stats->NotifyLevelEnd(75.4f, score);
        popup = LevelCompleteNotification::CreateNew(world,
                                                     Locator::Portrait
                                                         ? LevelCompleteNotification::MakeTemplate()
                                                         : LevelCompleteNotification::MakeWideTemplate(),
                                                     objectives, rank(startRank));
        popup->currentScore = [score] { return score; };
        popup->transform()->SetPosition({0, 220, -15});
        eng::Tween::MoveTo(popup->gameObject(), Locator::LevelCompletePopup(), {.time = 0.8f, .easing = eng::Ease::OutBounce});
        return popup;
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Frame(kStep);
    }
    void Seconds(double s) { Frame(static_cast<int>(s / kStep + 0.5)); }
};

} // namespace tc::testing
