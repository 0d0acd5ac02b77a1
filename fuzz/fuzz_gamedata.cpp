// Feeds arbitrary text to the game-data loader. Every input either loads or is rejected with a
// DataLoadError that names a line and what was expected; nothing else may escape.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/GameDataLoader.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool quiet = [] {
        eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(bytes), size);
    tc::GameData data;
    try {
        tc::GameDataLoader(data, text, "fuzz.txt").LoadAll();
    } catch (const tc::DataLoadError& e) {
        if (e.Expected().empty() || e.Line() < 1) std::abort(); // a rejection must say where and why
    }
    return 0;
}
