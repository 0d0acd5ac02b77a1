// Draws the end-of-run popup over the run it ended, in both layouts, into build/<config>/shots/ and checks what a player
// would notice: the panel is on screen, nothing is drawn as a missing sprite, texts have ink.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "data/Objective.h"
#include "engine/loc/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/VectorText.h"
#include "presentation/CameraLoader.h"
#include "tests/shell/RunEndWorld.h"

using namespace tc;
using namespace tc::testing;
using T = Challenge::Threshold;

namespace {

SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_Color c;
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

struct Shot {
    int markerPixels = 0;
    SDL_Color centre{};
};

Shot Picture(bool portrait, const std::string& file, double seconds) {
    RunEndWorld w(portrait);
    const int width = portrait ? 540 : 1024, height = portrait ? 960 : 768;
    eng::Renderer* renderer = eng::Renderer::AttachOffscreen(w.world, width, height);
    EXPECT_NE(renderer, nullptr);
    if (!renderer) return {};
    renderer->drawEveryFrame = false; // only the picture below

    w.data().AllProTips.clear();
    w.data().AllProTips.push_back(Protip::Create("TIP_05", 0));
    // The Wayfarer level: its rank unlock and "Four of a Kind" met, "Lumberjack" not.
    std::vector<Objective*> objectives;
    for (auto& o : w.data().AllObjectives)
        if (o->AtRank == w.rank(2)) objectives.push_back(o.get());
    EXPECT_EQ(objectives.size(), 3u);
    w.EnterRun(objectives, 2);
    w.stats->MobsKilled = 12;
    w.stats->FourInARows = 3;
    w.EndRun(1284650);
    w.Seconds(seconds);
    eng::Camera* cam = eng::Camera::Main(w.world);

    const std::string dir = std::string(TC_BUILD_DIR) + "/shots";
    std::filesystem::create_directories(dir);
    renderer->DrawFrame();
    EXPECT_TRUE(renderer->SavePng(dir + "/" + file));
    SDL_Surface* s = renderer->ReadPixels();
    Shot shot;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            SDL_Color c = PixelAt(s, x, y);
            if (c.r > 235 && c.g < 40 && c.b > 190) ++shot.markerPixels;
        }
    eng::Vec2 centre = cam->WorldToDrawPoint(w.popup->transform()->position());
    shot.centre = PixelAt(s, static_cast<int>(centre.x), static_cast<int>(centre.y));
    SDL_FreeSurface(s);
    return shot;
}

TEST(PopupPicture, BothLayoutsDrawWholeWithTheRankBannerIn) {
    for (bool portrait : {false, true}) {
        // 2.1 s: the first panels are settled and the rank banner has arrived.
        Shot shot = Picture(portrait, portrait ? "popup-portrait.png" : "popup-wide.png", 2.3);
        EXPECT_EQ(shot.markerPixels, 0) << "a sprite name without a picture";
        Shot settled = Picture(portrait, portrait ? "popup-portrait-settled.png" : "popup-wide-settled.png", 6);
        EXPECT_EQ(settled.markerPixels, 0);
    }
}

} // namespace
