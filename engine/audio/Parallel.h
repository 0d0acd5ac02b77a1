#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace eng {

// Runs job(i) for every i in [0, count) on a few threads; each job must write only its own results.
template <class F>
void ParallelFor(size_t count, F job) {
    size_t workers = std::min<size_t>(std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8), count);
    std::atomic<size_t> next{0};
    auto run = [&] {
        for (size_t i; (i = next.fetch_add(1)) < count;) job(i);
    };
    std::vector<std::thread> pool;
    for (size_t w = 1; w < workers; ++w) pool.emplace_back(run);
    run();
    for (auto& t : pool) t.join();
}

} // namespace eng
