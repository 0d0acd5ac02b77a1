// Writes the draw bench's screen for the bare program: tilecrawl-bare-scene FILE [WIDTH HEIGHT].
#include <cstdio>
#include <cstdlib>

#include "bench/DrawBenchScene.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tilecrawl-bare-scene FILE [WIDTH HEIGHT]\n");
        return 2;
    }
    // A width without a height is ignored: fewer than three arguments give 1024 by 768.
    int w = argc > 3 ? std::atoi(argv[2]) : 1024, h = argc > 3 ? std::atoi(argv[3]) : 768;
    // Set before the world is built, so that informational messages from the build are not logged.
    eng::Log::SetMinLevel(eng::LogLevel::Warning);
    eng::World world;
    benchscene::Build(world, false);
    bare::Scene s = benchscene::BareOf(world, w, h);
    // Save returns false for a failed write as well as for a failed open.
    if (!bare::Save(argv[1], s)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%zu sprites, %zu texts, atlas %dx%d\n", s.sprites.size(), s.texts.size(), s.atlasW, s.atlasH);
    return 0;
}
