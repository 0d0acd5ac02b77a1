// Draws the run's corridor headless in both layouts, with a chest opening and a locked door to a
// new look, into build/<config>/gallery/corridor_*.png, and checks what a player would notice.
#include <SDL_image.h>

#include <cmath>
#include <string>

#include "run/CorridorTemplates.h"
#include "run/Room.h"
#include "run/RoomChest.h"
#include "run/RoomController.h"
#include "run/RoomDoor.h"
#include "run/RoomGenerator.h"
#include "tests/corridor/CorridorFixture.h"
#include "tests/render/RenderFixture.h"

using namespace tc;
using tc::testing::corridor::CorridorWorld;

namespace {

struct Shot {
    const char* name;
    bool portrait;
    int w, h;
};

// A corridor world that draws: the camera sized as the layout's scenes are (landscape 160 units
// high, portrait 133.33 units wide).
struct DrawnCorridor : CorridorWorld {
    eng::Renderer* renderer = nullptr;
    eng::Camera* camera = nullptr;
    CorridorTemplates::Corridor corridor;

    DrawnCorridor(const Shot& s, bool doorAhead) {
        Locator::Portrait = s.portrait;
        renderer = eng::Renderer::AttachOffscreen(world, s.w, s.h);
        auto* cam = world.CreateGameObject("Main Camera");
        cam->transform()->SetPosition({0, 0, -100});
        camera = cam->AddComponent<eng::Camera>();
        const float aspect = static_cast<float>(s.w) / static_cast<float>(s.h);
        camera->orthographicSize = s.portrait ? 66.666f / aspect : 80;
        camera->backgroundColor = eng::Color(1, 0, 1, 1); // shows any hole in the corridor
        world.BeginBuild();
        corridor = CorridorTemplates::Build(world, {.mobTemplate = FakeMobTemplate()});
        world.EndBuild();
        if (doorAhead) {
            // Keys on the board and rooms enough since the last change: the second room is a new look.
            corridor.generator->backpackUnlockablePreference = [] { return 9; };
            corridor.generator->roomsSinceLastChange = 9;
        }
        corridor.controller->Initialise(rank);
        corridor.generator->backpackUnlockablePreference = nullptr;
    }
    SDL_Surface* Shoot() {
        renderer->DrawFrame();
        return renderer->ReadPixels();
    }
    int ScreenY(float worldY) {
        return static_cast<int>(std::lround(camera->WorldToDrawPoint({0, worldY, 0}).y));
    }
};

bool IsBackground(SDL_Color c) { return c.r > 240 && c.g < 20 && c.b > 240; }

// Pixels of the corridor's band (floor to the top of the wall, or the screen's top) that show the
// background through the rooms.
int HolesInBand(DrawnCorridor& d, SDL_Surface* s) {
    const float floor = CorridorTemplates::RoomParentPosition(Locator::Portrait).y;
    int top = std::max(0, d.ScreenY(floor + CorridorTemplates::WallHeight));
    int bottom = std::min(s->h - 1, d.ScreenY(floor - CorridorTemplates::FloorDepth(Locator::Portrait) + 0.5f));
    int holes = 0;
    for (int y = top; y <= bottom; y += 2)
        for (int x = 0; x < s->w; ++x) holes += IsBackground(rendertest::PixelAt(s, x, y)) ? 1 : 0;
    return holes;
}

} // namespace

TEST(CorridorScreenshot, RoomsCoverTheStripInEveryAspectWhileScrolling) {
    const Shot shots[] = {
        {"4:3", false, 320, 240}, {"16:9", false, 400, 225}, {"21:9", false, 525, 225},
        {"9:16", true, 180, 320}, {"9:19.5", true, 180, 390},
    };
    for (const Shot& s : shots) {
        DrawnCorridor d(s, true);
        d.corridor.controller->MoveUp();
        // Through two shifts and more, shot every 0.7 s: the strip never shows a hole.
        for (int i = 0; i < 6; ++i) {
            d.Seconds(0.7f, 1.0f / 30.0f);
            SDL_Surface* shot = d.Shoot();
            ASSERT_NE(shot, nullptr);
            EXPECT_EQ(HolesInBand(d, shot), 0) << s.name << " after " << (i + 1) * 0.7f << " s";
            SDL_FreeSurface(shot);
        }
    }
}

TEST(CorridorScreenshot, ChestOpeningAndALockedDoorInBothLayouts) {
    const Shot shots[] = {{"portrait", true, 540, 960}, {"landscape", false, 1024, 576}};
    for (const Shot& s : shots) {
        DrawnCorridor d(s, true);
        d.camera->backgroundColor = eng::Color(0.08f, 0.07f, 0.1f, 1);
        RoomController* c = d.corridor.controller;
        // Walk a little so the rooms stand off their start; then a chest in front of the hero.
        c->MoveUp();
        d.Seconds(0.4f);
        c->StopMoving();
        Room* active = c->_activeRoom.get();
        const eng::Vec3 at = active->transform()->TransformPoint(CorridorTemplates::SpawnPoints()[1]);
        auto* chest = static_cast<RoomChest*>(
            d.corridor.generator->MakeComponent(RoomGenerator::SpawnKind::Chest, at, active));
        ASSERT_NE(chest, nullptr);
        d.Frames(1);
        RoomDoor* door = c->_nextRoom->gameObject()->GetComponentInChildren<RoomDoor>();
        ASSERT_NE(door, nullptr) << "the second room is a new look behind a locked door";

        SDL_Surface* closed = d.Shoot();
        ASSERT_NE(closed, nullptr);
        EXPECT_EQ(IMG_SavePNG(closed, rendertest::GalleryPath(std::string("corridor_") + s.name + "_closed.png").c_str()), 0);

        chest->Activate();
        chest->NotifyKey(5);
        d.Frames(2);
        EXPECT_EQ(chest->chestSprite->spriteName(), "Room_ChestOpen");
        SDL_Surface* open = d.Shoot();
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(IMG_SavePNG(open, rendertest::GalleryPath(std::string("corridor_") + s.name + "_open.png").c_str()), 0);

        // The chest's place changed and nothing else did.
        const eng::Bounds b = chest->chestSprite->bounds();
        const eng::Vec2 lo = d.camera->WorldToDrawPoint({b.min().x, b.max().y, 0});
        const eng::Vec2 hi = d.camera->WorldToDrawPoint({b.max().x, b.min().y, 0});
        int inside = 0, outside = 0;
        for (int y = 0; y < open->h; y += 2)
            for (int x = 0; x < open->w; x += 2) {
                SDL_Color p = rendertest::PixelAt(open, x, y), q = rendertest::PixelAt(closed, x, y);
                const bool changed = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
                const bool in = x >= lo.x - 2 && x <= hi.x + 2 && y >= lo.y - 2 && y <= hi.y + 2;
                (in ? inside : outside) += changed ? 1 : 0;
            }
        EXPECT_GT(inside, 20) << s.name;
        EXPECT_EQ(outside, 0) << s.name;
        // The shroud still darkens the new look behind the closed door.
        EXPECT_TRUE(door->shroudSprite->enabled());
        EXPECT_EQ(door->shroudSprite->color.a, 1);
        for (auto* sr : d.world.FindObjectsOfType<eng::SpriteRenderer>()) EXPECT_FALSE(sr->IsMissing()) << sr->spriteName();

        // Keys open the door: the new look comes out of the dark.
        door->Activate();
        door->NotifyKey(door->locks);
        d.Seconds(0.5f);
        EXPECT_EQ(door->shroudSprite->color.a, 0);
        c->MoveUp();
        d.Seconds(0.8f);
        SDL_Surface* through = d.Shoot();
        ASSERT_NE(through, nullptr);
        EXPECT_EQ(IMG_SavePNG(through, rendertest::GalleryPath(std::string("corridor_") + s.name + "_door.png").c_str()), 0);
        SDL_FreeSurface(through);
        SDL_FreeSurface(closed);
        SDL_FreeSurface(open);
    }
}
