// Preloaded into a program (LD_PRELOAD) to time its start: the first frame shown after anything
// was drawn is reported as milliseconds since TC_LAUNCH_NS (CLOCK_REALTIME nanoseconds, set by
// the launcher just before exec). With TC_EXIT_AT_FIRST_FRAME=1 the program ends right there.
// It sees only SDL's calls, so the game, an older build of it and the bare program are timed alike.
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int g_drawn = 0, g_reported = 0;

static double NowMs(void) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return (double)ts.tv_sec * 1000.0 + (double)ts.tv_nsec / 1e6;
}

typedef int (*GeometryFn)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
typedef int (*CopyExFn)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*, double, const SDL_Point*,
                        SDL_RendererFlip);
typedef int (*CopyExFFn)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double, const SDL_FPoint*,
                         SDL_RendererFlip);
typedef void (*PresentFn)(SDL_Renderer*);

// dlsym hands back an object pointer; copying its bytes is the portable way to a function pointer.
static void* Next(const char* name) { return dlsym(RTLD_NEXT, name); }
#define NEXT_FN(type, name, out) type out; { void* p = Next(name); memcpy(&out, &p, sizeof out); }

int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    NEXT_FN(GeometryFn, "SDL_RenderGeometry", next)
    g_drawn = 1;
    return next(r, t, v, nv, idx, ni);
}

int SDL_RenderCopyEx(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d, double a,
                     const SDL_Point* c, SDL_RendererFlip f) {
    NEXT_FN(CopyExFn, "SDL_RenderCopyEx", next)
    g_drawn = 1;
    return next(r, t, s, d, a, c, f);
}

int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d, double a,
                      const SDL_FPoint* c, SDL_RendererFlip f) {
    NEXT_FN(CopyExFFn, "SDL_RenderCopyExF", next)
    g_drawn = 1;
    return next(r, t, s, d, a, c, f);
}

void SDL_RenderPresent(SDL_Renderer* r) {
    NEXT_FN(PresentFn, "SDL_RenderPresent", next)
    next(r);
    if (!g_drawn || g_reported) return;
    g_reported = 1;
    const char* launch = getenv("TC_LAUNCH_NS");
    double ms = launch ? NowMs() - (double)strtoll(launch, NULL, 10) / 1e6 : -1;
    fprintf(stderr, "first_frame_ms=%.1f\n", ms);
    const char* quit = getenv("TC_EXIT_AT_FIRST_FRAME");
    if (quit && quit[0] == '1') _exit(0);
}
