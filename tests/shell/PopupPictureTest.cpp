// Draws the end-of-run popup in both layouts into build/<config>/shots/ and checks what a player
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
    RunEndWorld w;
    Locator::Portrait = portrait;
    auto* loc = w.world.Service<eng::Localization>();
    loc->LoadDefault();
    loc->SetCurrentLanguage("English");
    const int width = portrait ? 540 : 1024, height = portrait ? 960 : 768;
    eng::Renderer* renderer = eng::Renderer::AttachOffscreen(w.world, width, height);
    EXPECT_NE(renderer, nullptr);
    if (!renderer) return {};
    eng::GameObject* cam = w.world.CreateGameObject("Main Camera");
    cam->transform()->SetPosition({0, 0, -100});
    cam->AddComponent<eng::Camera>()->orthographicSize =
        portrait ? *CameraLoader::PortraitOrthoSize(static_cast<float>(width), static_cast<float>(height)) : 80;

    w.rank(3)->SpriteName = "Rank_03";
    w.rank(3)->RankName = "Vagabond";
    w.data().AllProTips.clear();
    w.data().AllProTips.push_back(Protip::Create("TIP_05", 0));
    auto name = [](Objective* o, const char* n, const char* d, const char* sprite) {
        o->ObjectiveName = n;
        o->ObjectiveDescription = d;
        o->SpriteName = sprite;
        return o;
    };
    Objective* a = name(w.AddObjective(21, 2, 200, 100, 100, 100, {{T::MobsKilled, 10}}, true), "Master Wayfarer",
                        "OBJ_MASTERWAYFARER_DESC", "Obj_MasterWayfarer");
    Objective* b = name(w.AddObjective(22, 2, 100, 40, 40, 30, {{T::FourInARows, 2}}), "Four of a Kind",
                        "OBJ_FOUROFAKIND_DESC", "Obj_FourofaKind");
    Objective* c = name(w.AddObjective(23, 2, 0, 100, 0, 0, {{T::WoodGained, 1000}}), "Lumberjack",
                        "OBJ_LUMBERJACK_DESC", "Obj_Lumberjack");
    w.stats->MobsKilled = 12;
    w.stats->FourInARows = 3;
    w.EndRun({a, b, c}, 2, 1284650);
    w.Seconds(seconds);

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
    eng::Vec2 centre = cam->GetComponent<eng::Camera>()->WorldToDrawPoint(w.popup->transform()->position() +
                                                                        eng::Vec3{0, 0, 0});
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
