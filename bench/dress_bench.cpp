// Frame cost of a busy run in full dress, in both layouts: the best-move player fighting through
// the second rank (no tutorial) while everything the run can show is kept going: the shield
// counter gaining and losing (falling numbers), the hero's health bar and the mobs' bars, the news
// line (portrait, 9:16), a reward ticker counting, winning and being stopped every 8 s, an item
// found every 2 s flying into the backpack (or falling off it, when full) and one used every 3 s,
// the boost and hit flashes, damage numbers, corridor notices and padlock rows from the fights.
// Per frame, the world's update and the drawing (software, offscreen, at the screen's size) are
// timed apart; the player's search and the driving above are not timed. 1,800 frames after a
// 12 s warm-up; mean, p50 and p99 of each, and what was seen, as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/EventPublisher.h"
#include "data/Records.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/EngineServices.h"
#include "engine/render/Renderer.h"
#include "profile/Database.h"
#include "profile/SerialisationHelper.h"
#include "run/AutoPlayer.h"
#include "run/CorridorFlash.h"
#include "run/DamageNotification.h"
#include "run/GameDirector.h"
#include "run/InformationTicker.h"
#include "run/InventoryController.h"
#include "run/InventorySlot.h"
#include "run/RewardTicker.h"
#include "run/TutorialTrigger.h"
#include "scenes/SceneRegistry.h"
#include "shell/InitialSceneLoader.h"

namespace {

struct Screen {
    const char* scene;
    bool portrait;
    int width, height;
};

struct DressedRun {
    eng::World world;
    eng::NullBackend backend;
    std::filesystem::path data;
    eng::Renderer* renderer = nullptr;
    std::unique_ptr<tc::AutoPlayer> player;
    bool started = false;
    int frame = 0;
    int itemsOffered = 0, itemsUsed = 0;

    explicit DressedRun(const Screen& s) : backend(world, s.width, s.height, 1.0f / 60) {
        eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
        data = std::filesystem::temp_directory_path() / ("tilecrawl-dress-bench-" + std::to_string(s.portrait));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        tc::SerialisationHelper::ClearCaches();
        eng::Random::Seed(11);
        tc::RegisterScenes(world);
        backend.platform().portrait = s.portrait;
        backend.platform().SetDataFolder(data);
        eng::EngineServiceOptions o;
        o.width = s.width;
        o.height = s.height;
        eng::EngineServices services = eng::StartEngineServices(world, o, eng::Program::Sim);
        started = static_cast<bool>(services);
        if (!started) return;
        // Drawn by hand after each update, so the two are timed apart.
        renderer = services.renderer;
        if (renderer) world.RemoveSystem(renderer);
        // Start-up decides the layout flags, then goes straight into the run: the second rank.
        tc::InitialSceneLoader::sceneAfterStartUp = s.scene;
        world.LoadSceneNow("InitialScene");
        for (int i = 0; i < 10 && world.sceneName() != s.scene; ++i) world.Frame(1.0f / 60);
        tc::InitialSceneLoader::sceneAfterStartUp.clear();
        started = world.sceneName() == s.scene;
        player = std::make_unique<tc::AutoPlayer>(world);
        for (int i = 0; i < 60 * 12; ++i) Drive();
    }
    ~DressedRun() {
        if (started) eng::StopEngineServices(world);
        tc::SerialisationHelper::ClearCaches();
        std::filesystem::remove_all(data);
    }

    tc::GameDirector* director() { return world.FindObjectOfType<tc::GameDirector>(); }

    // What the frame's player and the driving do before the timed update.
    void BeforeFrame() {
        player->BeforeFrame();
        tc::GameDirector* d = director();
        if (!d) return;
        const int t = frame % (60 * 8);
        // Held at the top for 6 s (a ticker starts and counts), then dropped under 90 (it stops).
        if (t < 60 * 6) d->SetCurrentProgress(100);
        else if (t == 60 * 6) d->SetCurrentProgress(85);
        else if (d->CurrentProgress() < 60) d->SetCurrentProgress(60);
        auto* bus = world.FindObjectOfType<tc::EventPublisher>();
        if (frame % 120 == 0) {
            d->BoostTime(0, false); // the boost flash
            if (bus) bus->FireShieldBoost(2);
        }
        if (frame % 150 == 75) d->OnPlayerAttacked(2); // the hit flash and a falling number
        if (frame % 120 == 30 && bus) {
            if (auto* db = world.FindObjectOfType<tc::Database>(); db && !db->AllInventoryItems().empty()) {
                const auto& items = db->AllInventoryItems();
                tc::InactiveInventoryItem* item = items[static_cast<size_t>(itemsOffered) % items.size()].get();
                bus->FireItemFound({0, 0, -12}, item);
                ++itemsOffered;
            }
        }
        if (frame % 180 == 90)
            if (auto* backpack = world.FindObjectOfType<tc::InventoryController>())
                for (const auto& slot : backpack->slots)
                    if (slot && slot->ContainedItem() && slot->ItemAvailable) {
                        backpack->SlotTapped(slot.get());
                        ++itemsUsed;
                        break;
                    }
    }
    void Drive() {
        BeforeFrame();
        world.Frame(1.0f / 60);
        if (renderer) renderer->DrawFrame();
        ++frame;
    }
};

struct Figures {
    double mean = 0, p50 = 0, p99 = 0;
};

Figures Of(std::vector<double> us) {
    Figures f;
    if (us.empty()) return f;
    for (double v : us) f.mean += v;
    f.mean /= static_cast<double>(us.size());
    std::sort(us.begin(), us.end());
    f.p50 = us[us.size() / 2];
    f.p99 = us[us.size() * 99 / 100];
    return f;
}

void BM_DressedRunFrame(benchmark::State& state) {
    const Screen s = state.range(0) ? Screen{"testbed", true, 540, 960} : Screen{"WideTestbed", false, 1280, 720};
    DressedRun run(s);
    if (!run.started) {
        state.SkipWithError("the run scene did not start");
        return;
    }
    using Clock = std::chrono::steady_clock;
    int tickers = 0, flashes = 0, damageNumbers = 0, newsLines = 0, messages = 0;
    bool tickerUp = false;
    for (auto _ : state) {
        std::vector<double> update, draw;
        update.reserve(1800);
        draw.reserve(1800);
        for (int i = 0; i < 1800; ++i) {
            run.BeforeFrame();
            const auto t0 = Clock::now();
            run.world.Frame(1.0f / 60);
            const auto t1 = Clock::now();
            if (run.renderer) run.renderer->DrawFrame();
            const auto t2 = Clock::now();
            ++run.frame;
            update.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            draw.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
            // What was on: a ticker made, flashes and damage numbers up.
            const bool up = !run.world.FindObjectsOfType<tc::RewardTicker>().empty();
            tickers += up && !tickerUp;
            tickerUp = up;
            flashes += static_cast<int>(run.world.FindObjectsOfType<tc::CorridorFlash>().size());
            damageNumbers += static_cast<int>(run.world.FindObjectsOfType<tc::DamageNotification>().size());
            newsLines = static_cast<int>(run.world.FindObjectsOfType<tc::InformationTicker>().size());
            messages += static_cast<int>(run.world.FindObjectsOfType<tc::TutorialTrigger>().size());
        }
        const Figures u = Of(update), d = Of(draw);
        state.SetIterationTime((u.mean + d.mean) / 1e6);
        state.counters["update_mean_us"] = u.mean;
        state.counters["update_p50_us"] = u.p50;
        state.counters["update_p99_us"] = u.p99;
        state.counters["draw_mean_us"] = d.mean;
        state.counters["draw_p50_us"] = d.p50;
        state.counters["draw_p99_us"] = d.p99;
    }
    state.counters["tickers"] = tickers;
    state.counters["flash_frames"] = flashes;
    state.counters["damage_number_frames"] = damageNumbers;
    state.counters["news_line"] = newsLines;
    state.counters["tutorial_messages"] = messages; // none: the tutorial is off
    state.counters["items_offered"] = run.itemsOffered;
    state.counters["items_used"] = run.itemsUsed;
    state.counters["moves"] = run.player->MovesMade();
    state.SetLabel(s.portrait ? "portrait 540x960" : "landscape 1280x720");
}

} // namespace

BENCHMARK(BM_DressedRunFrame)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
