/*
 * Checks the camera's conversions between screen pixels and world units, which camera counts as
 * the main one, and that drawing agrees with the conversions. A table of screens, camera positions
 * and viewports is run from screen to world, back again, and through the ray. The last test places
 * a sprite at a converted point and looks for it in the rendered surface.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/render/RenderFixture.h"

using namespace eng;

namespace {

struct CameraCase {
    const char* what;
    Vec2 screen;     // pixels
    // Half the height that the viewport shows, in world units. At 80 on 768 pixels a pixel is 160
    // / 768 = 0.2083 units, so 48 pixels right of the centre is 10 units, and a camera at x 12 has
    // 22 there.
    float ortho;
    Vec3 cameraPos;
    // Left, bottom, width and height as fractions of the screen. The letterboxed case starts at
    // 0.125 x 1024 = pixel 128 and is 768 wide and high, so its left edge is at -80.
    Rect viewport;
    Vec2 point;      // screen pixels, y from the bottom
    Vec2 expected;   // world
};

// Landscape: 160 units high at 1024x768. Portrait: 133.33 units wide, so ortho = 66.67 x h / w.
const CameraCase kCases[] = {
    {"landscape centre", {1024, 768}, 80, {0, 0, -10}, {0, 0, 1, 1}, {512, 384}, {0, 0}},
    {"landscape bottom left", {1024, 768}, 80, {0, 0, -10}, {0, 0, 1, 1}, {0, 0}, {-106.6667f, -80}},
    {"landscape top right", {1024, 768}, 80, {0, 0, -10}, {0, 0, 1, 1}, {1024, 768}, {106.6667f, 80}},
    {"landscape moved camera", {1024, 768}, 80, {12, -3.6f, -10}, {0, 0, 1, 1}, {512 + 48, 384}, {22, -3.6f}},
    {"portrait 1080x1920 left edge", {1080, 1920}, 118.5185f, {0, 0, -10}, {0, 0, 1, 1}, {0, 960}, {-66.6667f, 0}},
    {"portrait 1080x1920 top right", {1080, 1920}, 118.5185f, {0, 0, -10}, {0, 0, 1, 1}, {1080, 1920}, {66.6667f, 118.5185f}},
    {"portrait 640x960 corner", {640, 960}, 100, {0, 0, -10}, {0, 0, 1, 1}, {0, 0}, {-66.6667f, -100}},
    {"letterboxed viewport", {1024, 768}, 80, {0, 0, -10}, {0.125f, 0, 0.75f, 1}, {128, 0}, {-80, -80}},
    {"viewport from the bottom", {1000, 1000}, 50, {0, 0, -10}, {0, 0.5f, 1, 0.5f}, {500, 750}, {0, 0}},
};

} // namespace

TEST(Camera, ScreenToWorldInBothLayoutsHonoursPositionAndViewport) {
    for (const CameraCase& c : kCases) {
        World world;
        DrawList::Of(world).screenSize = c.screen;
        auto* go = world.CreateGameObject("cam");
        go->transform()->SetPosition(c.cameraPos);
        auto* cam = go->AddComponent<Camera>();
        cam->orthographicSize = c.ortho;
        cam->rect = c.viewport;
        Vec3 w = cam->ScreenToWorldPoint({c.point.x, c.point.y, 0});
        EXPECT_NEAR(w.x, c.expected.x, 1e-3) << c.what;
        EXPECT_NEAR(w.y, c.expected.y, 1e-3) << c.what;
        // The way back must land on the starting pixel. The tolerance is wider because a unit
        // spans several pixels, 4.8 of them at 1024x768.
        Vec3 back = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, c.point.x, 1e-2) << c.what;
        EXPECT_NEAR(back.y, c.point.y, 1e-2) << c.what;
        Ray ray = cam->ScreenPointToRay({c.point.x, c.point.y, 0});
        EXPECT_NEAR(ray.origin.x, c.expected.x, 1e-3) << c.what;
        EXPECT_FLOAT_EQ(ray.origin.z, c.cameraPos.z) << c.what;
        EXPECT_EQ(ray.direction, Vec3(0, 0, 1)) << c.what;
    }
}

// Switching the first camera off hands the role to the next, and switching it on again takes it
// back. The search counter of the world must not move meanwhile.
TEST(Camera, TheMainCameraIsTheFirstMadeAndFindingItDoesNotSearch) {
    World world;
    EXPECT_EQ(Camera::Main(world), nullptr);
    auto* a = world.CreateGameObject("a")->AddComponent<Camera>();
    auto* b = world.CreateGameObject("b")->AddComponent<Camera>();
    long finds = world.findCount;
    EXPECT_EQ(Camera::Main(world), a);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(world), b);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::Main(world), a);
    EXPECT_EQ(world.findCount, finds);
}

TEST(Camera, DrawsWhereScreenToWorldSaysAndClearsOutsideTheViewport) {
    rendertest::OffscreenScene scene(200, 100, 50); // one pixel a unit
    scene.camera->rect = {0.5f, 0, 0.5f, 1};          // the right half only
    scene.camera->backgroundColor = Color(0, 0, 1);
    auto* go = scene.world.CreateGameObject("dot");
    go->transform()->SetPosition(scene.camera->ScreenToWorldPoint({170, 20, 0}));
    // The factor cancels the sprite's own size of 16 / kPixelsPerUnit units, which leaves a dot
    // three pixels wide around the tested one.
    go->transform()->SetLocalScale({3 * kPixelsPerUnit / 16.0f, 3 * kPixelsPerUnit / 16.0f, 1}); // 3 units
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite("Plane");
    sr->color = Color(1, 0, 0);
    SDL_Surface* s = scene.Shoot();
    // Surface rows count from the top while screen points count from the bottom, so y 20 is row
    // 80.
    SDL_Color dot = rendertest::PixelAt(s, 170, 100 - 20);
    SDL_Color inside = rendertest::PixelAt(s, 120, 50);
    // The viewport begins at x 100, so this pixel must be black and not the blue of the
    // background.
    SDL_Color outside = rendertest::PixelAt(s, 50, 50);
    SDL_FreeSurface(s);
    EXPECT_EQ(dot.r, 255);
    EXPECT_EQ(dot.b, 0);
    EXPECT_EQ(inside.b, 255);
    EXPECT_EQ(outside.r + outside.g + outside.b, 0);
}
