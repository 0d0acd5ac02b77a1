/*
 * Times turning a player into text, building one back from that text, and saving a filled settings
 * store. Setup stays outside the timed loops, so each figure covers just the loop body.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "engine/settings/SettingsStore.h"
#include "tests/profile/ProfileWorld.h"

using tc::testing::ProfileWorld;

static void BM_ProfileSerialize(benchmark::State& state) {
    ProfileWorld w;
    tc::Player* p = tc::Player::LoadOrCreate(w.world, ProfileWorld::PlayerTemplate());
    p->Gold = 123456;
    for (auto _ : state) benchmark::DoNotOptimize(p->Serialize());
}
BENCHMARK(BM_ProfileSerialize);

static void BM_ProfileDeserialize(benchmark::State& state) {
    ProfileWorld w;
    tc::Player* p = tc::Player::LoadOrCreate(w.world, ProfileWorld::PlayerTemplate());
    // Made once, before timing, so every pass parses the same text.
    const std::string text = p->Serialize();
    std::string error;
    for (auto _ : state) {
        tc::Player* q = tc::Player::Deserialize(w.world, text, ProfileWorld::PlayerTemplate(), error);
        benchmark::DoNotOptimize(q);
        // Each pass makes another player, so it is destroyed before the next one; this and the
        // zero-length frame count in the measured time.
        w.world.Destroy(q->gameObject());
        w.world.Frame(0.0f);
    }
}
BENCHMARK(BM_ProfileDeserialize);

// One save of a store the size of a played game: every key the game writes, with long lists.
static void BM_SettingsStoreSave(benchmark::State& state) {
    // The process id keeps runs going at the same time out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("tilecrawl-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    eng::SettingsStore store((dir / "settings.txt").string());
    for (int i = 0; i < 40; ++i) store.SetInt("Key" + std::to_string(i), i * 1000);
    std::string list;
    // Gives "0=true;1=true;" and so on up to 29: 10 entries of 7 characters and 20 of 8, 230 in
    // all.
    for (int i = 0; i < 30; ++i) list += std::to_string(i) + "=true;";
    store.SetString("ObjectivesStatus", list);
    store.SetString("Player", std::string(220, 'p'));
    store.SetString("LifetimeStats", std::string(400, 's'));
    for (auto _ : state) benchmark::DoNotOptimize(store.Save());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsStoreSave)->Unit(benchmark::kMicrosecond);
