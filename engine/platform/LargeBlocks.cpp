#include "engine/platform/LargeBlocks.h"

#include <SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {
namespace {

struct Block {
    void* base;
    size_t size;
};

struct Original {
    SDL_malloc_func malloc = nullptr;
    SDL_calloc_func calloc = nullptr;
    SDL_realloc_func realloc = nullptr;
    SDL_free_func free = nullptr;
};

std::mutex& Mu() {
    static std::mutex mu;
    return mu;
}
std::vector<Block>& Blocks() {
    static auto* blocks = new std::vector<Block>; // outlives every static SDL may free from
    return *blocks;
}
Original& Orig() {
    static Original o;
    return o;
}

// Touches every page of the block on several threads at once: page faults are what a fresh
// block costs, and the kernel takes them side by side.
void FaultIn(char* p, size_t length) {
    constexpr size_t kPage = 4096;
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    const size_t chunk = (length / threads + kPage - 1) / kPage * kPage;
    auto touch = [p, length](size_t from, size_t to) {
        for (size_t i = from; i < std::min(to, length); i += kPage) reinterpret_cast<volatile char*>(p)[i] = 0;
    };
    std::vector<std::thread> workers;
    size_t done = chunk; // what this thread touches when no other can be started
    try {
        for (size_t t = 1; t < threads && t * chunk < length; ++t) {
            workers.emplace_back(touch, t * chunk, (t + 1) * chunk);
            done = (t + 1) * chunk;
        }
    } catch (...) {
    }
    touch(0, chunk);
    touch(done, length);
    for (auto& w : workers) w.join();
}

void* MapLarge(size_t size) {
    void* base = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) return nullptr;
    FaultIn(static_cast<char*>(base), size);
    std::lock_guard lock(Mu());
    Blocks().push_back({base, size});
    return base;
}

// The block's size when it is one of ours (and forgets it when asked); 0 when it is not.
size_t Ours(void* p, bool remove) {
    if (!p) return 0;
    std::lock_guard lock(Mu());
    auto& v = Blocks();
    auto it = std::find_if(v.begin(), v.end(), [p](const Block& b) { return b.base == p; });
    if (it == v.end()) return 0;
    const size_t size = it->size;
    if (remove) v.erase(it);
    return size;
}

void* Malloc(size_t size) { return size >= kLargeBlockBytes ? MapLarge(size) : Orig().malloc(size); }

void* Calloc(size_t n, size_t size) {
    if (size != 0 && n > SIZE_MAX / size) return nullptr;
    // Fresh mappings read as zero already.
    return n * size >= kLargeBlockBytes ? MapLarge(n * size) : Orig().calloc(n, size);
}

void Free(void* p) {
    if (const size_t size = Ours(p, true)) munmap(p, size);
    else Orig().free(p);
}

void* Realloc(void* p, size_t size) {
    if (!p) return Malloc(size);
    const size_t had = Ours(p, false);
    // A block SDL's own allocator made stays with it: only that allocator knows its size.
    if (!had) return Orig().realloc(p, size);
    if (size == 0) {
        Free(p);
        return nullptr;
    }
    void* q = Malloc(size);
    if (!q) return nullptr;
    std::memcpy(q, p, std::min(had, size));
    Free(p);
    return q;
}

} // namespace

void RouteLargeSdlBlocks() {
    std::lock_guard lock(Mu());
    SDL_malloc_func m;
    SDL_calloc_func c;
    SDL_realloc_func r;
    SDL_free_func f;
    SDL_GetMemoryFunctions(&m, &c, &r, &f);
    if (m == &Malloc) return;
    Orig() = {m, c, r, f};
    SDL_SetMemoryFunctions(&Malloc, &Calloc, &Realloc, &Free);
}

size_t LargeSdlBlocksHeld() {
    std::lock_guard lock(Mu());
    return Blocks().size();
}

} // namespace eng
