/*
 * Measures what one event costs on the publisher as its number of handlers grows. Both benchmarks
 * register their handlers before the timed loop, so only the raising of the event is timed; one
 * event carries a block type and an amount, the other nothing. The totals the handlers keep are
 * handed to DoNotOptimize so that their work stays.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "data/EventPublisher.h"
#include "engine/core/World.h"

namespace {

struct Counter : eng::Component {
    long seen = 0;
    void OnMatch(eng::Object*, const tc::MatchPerformedEventArgs& e) { seen += e.Amount; }
};

// One event raised to N handlers, each bound to a live scene object.
void BM_BusDispatch(benchmark::State& state) {
    eng::World world;
    auto* bus = world.CreateGameObject("bus")->AddComponent<tc::EventPublisher>();
    std::vector<Counter*> handlers;
    for (int i = 0; i < state.range(0); ++i) {
        auto* c = world.CreateGameObject("h")->AddComponent<Counter>();
        bus->MatchPerformed.Add(c, &Counter::OnMatch);
        handlers.push_back(c);
    }
    for (auto _ : state) bus->FireMatch(tc::BlockType::Sword, 3);
    // With no handlers front() would be undefined, hence the empty test for Arg(0).
    benchmark::DoNotOptimize(handlers.empty() ? 0 : handlers.front()->seen);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Arg(0) times the raise alone, the base to compare the others with.
BENCHMARK(BM_BusDispatch)->Arg(0)->Arg(1)->Arg(10)->Arg(100);

void BM_BusDispatchWithoutValue(benchmark::State& state) {
    eng::World world;
    auto* bus = world.CreateGameObject("bus")->AddComponent<tc::EventPublisher>();
    long seen = 0;
    for (int i = 0; i < state.range(0); ++i) {
        auto* owner = world.CreateGameObject("h");
        bus->EnableInput.Add(owner, [&seen](eng::Object*) { ++seen; });
    }
    for (auto _ : state) bus->FireEnableInput();
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_BusDispatchWithoutValue)->Arg(1)->Arg(10)->Arg(100);

} // namespace
