#include <benchmark/benchmark.h>

#include "data/GameDataLoader.h"

namespace {

// The whole shipped game data, from text already in memory to every record.
void BM_LoadShippedGameData(benchmark::State& state) {
    const std::string path = std::string(TC_SOURCE_DIR) + "/assets/gamedata.txt";
    const std::string text = tc::ReadTextFile(path);
    for (auto _ : state) {
        tc::GameData data;
        tc::GameDataLoader(data, text, path).LoadAll();
        benchmark::DoNotOptimize(data.AllObjectives.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadShippedGameData)->Unit(benchmark::kMillisecond);

// The same with the file read, as start-up does it.
void BM_ReadAndLoadShippedGameData(benchmark::State& state) {
    const std::string path = std::string(TC_SOURCE_DIR) + "/assets/gamedata.txt";
    for (auto _ : state) {
        std::string text = tc::ReadTextFile(path);
        tc::GameData data;
        tc::GameDataLoader(data, text, path).LoadAll();
        benchmark::DoNotOptimize(data.AllObjectives.data());
    }
}
BENCHMARK(BM_ReadAndLoadShippedGameData)->Unit(benchmark::kMillisecond);

} // namespace
