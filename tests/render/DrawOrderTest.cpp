/*
 * Stacks opaque single-colour planes at the centre of a small offscreen scene and reads the middle
 * pixel, so the colour found there names the plane drawn on top. One test builds a fresh scene for
 * each list of depths. The other keeps one scene and changes it between pictures, so its steps
 * depend on their order: each one uncovers or hides the plane the next check expects.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/render/RenderFixture.h"

using namespace eng;
using namespace rendertest;

namespace {

struct Layer {
    float z;
    Color color;
};

// Full-frame opaque planes in the given order of creation; returns the colour in the middle.
SDL_Color FrontColour(const std::vector<Layer>& layers, std::vector<GameObject*>* made = nullptr) {
    // 32 pixels show 32 units, since the orthographic size is half the height, so a pixel is one
    // unit wide.
    OffscreenScene scene(32, 32, 16);
    for (const Layer& l : layers) {
        auto* go = scene.world.CreateGameObject("plane");
        go->transform()->SetPosition({0, 0, l.z});
        go->transform()->SetLocalScale({40, 40, 1});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite("Plane");
        sr->color = l.color;
        if (made) made->push_back(go);
    }
    SDL_Surface* s = scene.Shoot();
    SDL_Color c = PixelAt(s, 16, 16);
    SDL_FreeSurface(s);
    return c;
}

const Color kRed(1, 0, 0), kGreen(0, 1, 0), kBlue(0, 0, 1);

} // namespace

TEST(DrawOrder, MoreNegativeZIsInFrontAndTiesGoToTheLaterObject) {
    struct Case {
        std::vector<Layer> layers;
        SDL_Color front;
    };
    // In the last case blue is made first and lies just 0.05 nearer. If the two depths were
    // rounded to one value, the tie rule would show red instead.
    const Case cases[] = {
        {{{0, kRed}, {-1, kGreen}, {1, kBlue}}, {0, 255, 0, 255}},  // nearest wins whatever the order
        {{{-5, kRed}, {-1, kGreen}, {1, kBlue}}, {255, 0, 0, 255}}, // made first, still in front
        {{{-2, kRed}, {-2, kGreen}}, {0, 255, 0, 255}},             // tie: the later one on top
        {{{-2, kGreen}, {-2, kRed}, {-2, kBlue}}, {0, 0, 255, 255}},
        {{{-1.1f, kBlue}, {-1.05f, kRed}}, {0, 0, 255, 255}},       // close depths keep their order
    };
    for (const Case& c : cases) {
        SDL_Color got = FrontColour(c.layers);
        EXPECT_EQ(got.r, c.front.r);
        EXPECT_EQ(got.g, c.front.g);
        EXPECT_EQ(got.b, c.front.b);
    }
}

TEST(DrawOrder, HiddenTreesAndDisabledRenderersAreNotDrawn) {
    OffscreenScene scene(32, 32, 16);
    auto make = [&](float z, Color c) {
        auto* go = scene.world.CreateGameObject("plane");
        go->transform()->SetPosition({0, 0, z});
        go->transform()->SetLocalScale({40, 40, 1});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite("Plane");
        sr->color = c;
        return sr;
    };
    make(0, kRed);
    auto* parent = scene.world.CreateGameObject("parent");
    SpriteRenderer* green = make(-1, kGreen);
    // Only green hangs under the parent, so switching the parent off hides green while its own
    // renderer stays enabled.
    green->transform()->SetParent(parent->transform());
    SpriteRenderer* blue = make(-2, kBlue);

    auto centre = [&] {
        SDL_Surface* s = scene.Shoot();
        SDL_Color c = PixelAt(s, 16, 16);
        SDL_FreeSurface(s);
        return c;
    };
    EXPECT_EQ(centre().b, 255);
    blue->SetEnabled(false);
    EXPECT_EQ(centre().g, 255);
    parent->SetActive(false);
    EXPECT_EQ(centre().r, 255);
    parent->SetActive(true);
    EXPECT_EQ(centre().g, 255);
    scene.world.Destroy(green->gameObject());
    // The check comes after a whole frame, so the test does not ask for the object to vanish
    // within Destroy itself.
    scene.world.Frame(0.016f);
    EXPECT_EQ(centre().r, 255);
    EXPECT_EQ(DrawList::Of(scene.world).size(), 1u); // red only: the disabled blue is off the list
}
