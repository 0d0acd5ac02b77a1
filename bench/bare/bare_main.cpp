// The bare SDL2 program: starts, draws the draw bench's screen (tilecrawl-bare-scene writes it)
// and shows it, with plain SDL calls only. tilecrawl-bare FILE [--software] [--frames N]
// Prints the time to the first shown frame, then after N more frames the frame time and peak memory.
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/bare/BareScene.h"

namespace {
// Set during static initialisation, before main, so the first-frame time covers SDL's start and
// the scene load but not the loading of the process itself.
const auto kStart = std::chrono::steady_clock::now();
double MsSinceStart() { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count(); }
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tilecrawl-bare FILE [--software] [--frames N]\n");
        return 2;
    }
    bool software = false;
    int frames = 0;
    // --frames counts only with a value after it; a value atoi cannot read gives 0, which means
    // one frame and no frame-time line.
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--software")) software = true;
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    bare::Scene scene;
    // Loaded before the window is made, because the window takes its size from the scene.
    if (!bare::Load(argv[1], scene)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, scene.width,
                                          scene.height, SDL_WINDOW_ALLOW_HIGHDPI);
    // A failed window gives a null renderer too, so one test below covers both.
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED)
                             : nullptr;
    if (!r) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    {
        // The block ends the drawer before SDL_DestroyRenderer, so its textures are destroyed
        // while their renderer still exists.
        bare::Drawer drawer(r, scene);
        drawer.Draw();
        SDL_RenderPresent(r);
        std::fprintf(stderr, "bare_first_frame_ms=%.1f\n", MsSinceStart());
        // Started after the first frame, which leaves texture creation out of the average.
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            SDL_Event e;
            // The events are only drained, so the run ends after its frame count, not on a quit
            // event.
            while (SDL_PollEvent(&e)) {
            }
            drawer.Draw();
            SDL_RenderPresent(r);
        }
        if (frames > 0) {
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            rusage u{};
            getrusage(RUSAGE_SELF, &u);
            SDL_RendererInfo info;
            SDL_GetRendererInfo(r, &info);
            // ru_maxrss is in KiB on Linux: 51200 prints as 50.0.
            std::printf("renderer=%s frame_ms=%.3f peak_rss_MiB=%.1f\n", info.name, ms / frames,
                        static_cast<double>(u.ru_maxrss) / 1024.0);
        }
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
