/*
 * Follows sprites from manifest text to pixels: parsing and art files, packing on a sheet, SVG
 * drawing, then bounds, stretching, animation and particles. Tests of state use a bare World or a
 * lone object and step time by hand, so the expected values can be worked out exactly. Tests of
 * appearance render to a surface, sample chosen points and free the surface themselves. Where a
 * message is expected, the log capture is created before the call that should write it.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/DrawContext.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteManifest.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/SpriteSvg.h"
#include "tests/settings/TempFolder.h"
#include "tests/render/RenderFixture.h"

using namespace eng;

// Each change is followed directly by a bounds check with no frame in between, so bounds kept from
// an earlier state would fail. Extents are half sizes, which is why an unscaled sprite gives w /
// 2.
TEST(SpriteBounds, FollowScaleRotationAndSpriteChangesAtOnce) {
    World world;
    auto* go = world.CreateGameObject("s");
    go->transform()->SetPosition({10, 5, -2});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite("BarBackground"); // 120 x 16 pixels
    const float w = 120 / kPixelsPerUnit, h = 16 / kPixelsPerUnit;
    EXPECT_NEAR(sr->bounds().extents.x, w / 2, 1e-4);
    EXPECT_NEAR(sr->bounds().extents.y, h / 2, 1e-4);
    EXPECT_NEAR(sr->bounds().center.x, 10, 1e-4);
    EXPECT_NEAR(sr->bounds().center.z, -2, 1e-4);
    // Half of w / 2 is w / 4, and twice h / 2 is h.
    go->transform()->SetLocalScale({0.5f, 2, 1});
    EXPECT_NEAR(sr->bounds().extents.x, w / 4, 1e-4);
    EXPECT_NEAR(sr->bounds().extents.y, h, 1e-4);
    // A quarter turn swaps the two extents, since the box stays parallel to the axes.
    go->transform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_NEAR(sr->bounds().extents.x, h, 1e-4);
    EXPECT_NEAR(sr->bounds().extents.y, w / 4, 1e-4);
    go->transform()->SetLocalEulerAngles({0, 0, 0});
    sr->SetSprite("SwordBreaky"); // 84 x 84
    // The scale of 0.5 along x is still in force, so the half width of 42 pixels is halved again
    // to 21.
    EXPECT_NEAR(sr->bounds().extents.x, 84 / kPixelsPerUnit / 4, 1e-4);
    go->transform()->SetLocalScale({-1, 1, 1}); // mirrored, same box
    EXPECT_NEAR(sr->bounds().extents.x, 84 / kPixelsPerUnit / 2, 1e-4);

    auto* sliced = world.CreateGameObject("b")->AddComponent<SlicedSprite>();
    sliced->SetSprite("WideSmallButton");
    // Here the bounds follow the dimensions, given in sprite pixels, and not the sprite's own
    // size: 240 wide gives a half width of 120.
    sliced->dimensions = {240, 30};
    EXPECT_NEAR(sliced->bounds().extents.x, 120 / kPixelsPerUnit, 1e-4);
    EXPECT_NEAR(sliced->bounds().extents.y, 15 / kPixelsPerUnit, 1e-4);
}

TEST(SlicedSprite, CornersKeepTheirSizeWhenStretched) {
    rendertest::OffscreenScene scene(400, 100, 50); // one pixel a unit
    scene.camera->backgroundColor = Color(0, 0, 0);
    auto* go = scene.world.CreateGameObject("b");
    go->transform()->SetLocalScale({kPixelsPerUnit, kPixelsPerUnit, 1}); // one sprite pixel a screen pixel
    auto* s = go->AddComponent<SlicedSprite>();
    s->SetSprite("WideSmallButton"); // slice 12
    s->dimensions = {360, 60};
    SDL_Surface* shot = scene.Shoot();
    IMG_SavePNG(shot, rendertest::GalleryPath("sliced.png").c_str());
    // The dark outline sits 1-4 px inside the left edge along the whole height, not stretched.
    auto dark = [&](int x, int y) {
        SDL_Color c = rendertest::PixelAt(shot, x, y);
        return c.r < 90 && c.g < 90;
    };
    // Stretched 3.75 times along x, yet the left border keeps its 12 pixels: parchment starts
    // right after the outline and the middle row has no seam.
    int left = 200 - 180, top = 50 - 30;
    EXPECT_FALSE(dark(left + 4, 50));
    EXPECT_FALSE(dark(200, top + 4));
    for (int y = top + 4; y < top + 56; ++y) EXPECT_FALSE(dark(200, y)) << "seam at row " << y;
    SDL_Color a = rendertest::PixelAt(shot, left + 6, 50), b = rendertest::PixelAt(shot, 200, 50);
    EXPECT_NEAR(a.r, b.r, 12); // edge and middle are the same parchment
    SDL_FreeSurface(shot);
}

// The bad lines cover an unknown shape, a zero size, a repeated name, slices too wide for the
// sprite (two of 50 in 60 pixels) and a clip with no speed. Each is dropped alone and reading goes
// on.
TEST(SpriteManifest, ReadsSpritesAndClipsAndSkipsBadLinesWithAMessage) {
    LogCapture log;
    SpriteManifest m;
    m.Parse("# comment\n"
            "A shape=disc back=#112233 ink=#ffffffff size=20x30 icon=key # trailing comment\n"
            "B shape=blob\n"
            "C size=0\n"
            "A shape=tile\n"
            "D slice=50 size=60\n"
            "clip Run fps=12 loop=no frames=A,E\n"
            "clip Bad fps=0 frames=A\n",
            "mine");
    // The first definition of A wins, so its shape stays Disc after the later tile line. Its size
    // and icon stand behind a colour, so a # inside a value must not be taken for the start of a
    // comment.
    ASSERT_NE(m.Find("A"), nullptr);
    EXPECT_EQ(m.Find("A")->shape, SpriteShape::Disc);
    EXPECT_EQ(m.Find("A")->width, 20);
    EXPECT_EQ(m.Find("A")->height, 30);
    EXPECT_EQ(m.Find("A")->icon, "key");
    EXPECT_EQ(m.Find("A")->collection, "mine");
    EXPECT_NEAR(m.Find("A")->back.b, 0x33 / 255.0f, 1e-6);
    EXPECT_EQ(m.Find("B"), nullptr);
    EXPECT_EQ(m.Find("C"), nullptr);
    EXPECT_EQ(m.Find("D"), nullptr);
    EXPECT_EQ(m.sprites().size(), 1u);
    EXPECT_TRUE(log.Contains("mine:3"));
    EXPECT_TRUE(log.Contains("already defined"));
    ASSERT_NE(m.FindClip("Run"), nullptr);
    EXPECT_FALSE(m.FindClip("Run")->loop);
    // Frame E has no sprite in this manifest, yet the clip keeps both names: parsing a clip does
    // not require its frames to be defined.
    EXPECT_EQ(m.FindClip("Run")->frames.size(), 2u);
    EXPECT_EQ(m.FindClip("Bad"), nullptr);
}

TEST(SpriteManifest, TheNineBoardTilesDifferInShapeAndColour) {
    const char* tiles[] = {"SwordBreaky", "RingBreaky", "KeyBreaky", "ItemBreaky", "BootsBreaky",
                           "StoneBreaky", "WoodBreaky", "WildBreaky", "NullBreaky"};
    auto& lib = SpriteLibrary::Default();
    for (int i = 0; i < 9; ++i)
        for (int j = i + 1; j < 9; ++j) {
            const SpriteDef* a = lib.Resolve(tiles[i]);
            const SpriteDef* b = lib.Resolve(tiles[j]);
            ASSERT_TRUE(a && b);
            EXPECT_NE(a->shape, b->shape) << tiles[i] << " " << tiles[j];
            EXPECT_NE(a->icon, b->icon) << tiles[i] << " " << tiles[j];
            EXPECT_FALSE(a->back == b->back) << tiles[i] << " " << tiles[j];
        }
}

TEST(SpriteAnimator, PlaysClipsByNameLoopingOrResting) {
    World world;
    auto* go = world.CreateGameObject("hero");
    auto* sr = go->AddComponent<SpriteRenderer>();
    auto* anim = go->AddComponent<SpriteAnimator>();
    // The last two values are frames per second and whether the clip loops.
    anim->AddClip({"Run", {"SwordBreaky", "RingBreaky", "KeyBreaky"}, 10, true});
    anim->AddClip({"Climb", {"WoodBreaky", "StoneBreaky"}, 4, false});
    ASSERT_TRUE(anim->Play("Run"));
    // Play shows the first frame at once, before any Step.
    EXPECT_EQ(sr->spriteName(), "SwordBreaky");
    // At 10 frames a second, 0.25 s falls in frame 2, counted from 0.
    anim->Step(0.25f);
    EXPECT_EQ(sr->spriteName(), "KeyBreaky");
    anim->Step(0.1f); // 0.35 s: wrapped to the first frame
    EXPECT_EQ(sr->spriteName(), "SwordBreaky");
    ASSERT_TRUE(anim->Play("Climb"));
    // Two frames at 4 a second last 0.5 s, so 5 s runs far past the end: a clip that does not loop
    // rests on its last frame and stops playing.
    anim->Step(5);
    EXPECT_EQ(sr->spriteName(), "StoneBreaky");
    EXPECT_FALSE(anim->isPlaying());
    LogCapture log;
    EXPECT_FALSE(anim->Play("Fly"));
    EXPECT_TRUE(log.Contains("Fly"));
    // An unknown clip leaves the picture as it was.
    EXPECT_EQ(sr->spriteName(), "StoneBreaky");
}

TEST(Particles, BurstsAndRateLiveTheirLifetime) {
    Random::Seed(7);
    World world;
    auto* e = world.CreateGameObject("fx")->AddComponent<ParticleEmitter>();
    // With the steady rate off, the count comes from Emit alone. A lifetime of 0.5 s lies between
    // the two checks at 0.3 s and 0.6 s.
    e->emitting = false;
    e->startLifetime = 0.5f;
    e->Emit(30);
    EXPECT_EQ(e->particleCount(), 30);
    e->Step(0.3f);
    EXPECT_EQ(e->particleCount(), 30);
    e->Step(0.3f);
    EXPECT_EQ(e->particleCount(), 0);
    e->emitting = true;
    e->rate = 20;
    // Each step earns 20 x 0.025 = half a particle, so the fraction has to carry over between
    // steps; dropping it would leave none after ten. Nothing dies meanwhile, as 0.25 s is shorter
    // than the lifetime.
    for (int i = 0; i < 10; ++i) e->Step(0.025f); // 0.25 s at 20 a second
    EXPECT_EQ(e->particleCount(), 5);
    e->maxParticles = 6;
    // Five are alive and the limit is 6, so only one of the 100 is added.
    e->Emit(100);
    EXPECT_EQ(e->particleCount(), 6);
}

TEST(Gallery, AParticleBurstAndATorchGlow) {
    Random::Seed(42);
    rendertest::OffscreenScene scene(640, 480, 80);
    scene.camera->backgroundColor = Color(0.07f, 0.06f, 0.1f);
    auto* torch = scene.world.CreateGameObject("torch");
    torch->transform()->SetPosition({45, 0, 0});
    auto* light = torch->AddComponent<Light2D>();
    light->range = 40;
    light->intensity = 0.8f;
    light->color = Color(1, 0.6f, 0.25f);
    auto* torchSprite = scene.world.CreateGameObject("torch art");
    torchSprite->transform()->SetPosition({45, -5, -1});
    torchSprite->AddComponent<SpriteRenderer>()->SetSprite("Torch");

    auto* fx = scene.world.CreateGameObject("burst");
    fx->transform()->SetPosition({-30, 0, -2});
    auto* e = fx->AddComponent<ParticleEmitter>();
    e->emitting = false;
    // The burst is released as the world runs its frames, not by a call here, so the frames below
    // must come before the count and the picture.
    e->burstOnStart = 120;
    e->startLifetime = 1.2f;
    e->lifetimeJitter = 0.3f;
    e->speedMin = 15;
    e->speedMax = 45;
    e->gravity = 30;
    e->startColor = Color(1, 0.9f, 0.3f, 1);
    e->endColor = Color(1, 0.2f, 0.1f, 0);
    e->startSize = 5;
    e->endSize = 1.5f;
    // 24 frames make 0.4 s, well short of the 1.2 s lifetime even with the jitter, so nearly the
    // whole burst is still alive.
    for (int i = 0; i < 24; ++i) scene.world.Frame(1.0f / 60);
    EXPECT_GT(e->particleCount(), 100);
    SDL_Surface* shot = scene.Shoot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(IMG_SavePNG(shot, rendertest::GalleryPath("particles.png").c_str()), 0);
    Bounds b = e->bounds();
    // The vertical bounds are swapped because picture y runs downwards, and the loops clamp to the
    // picture as particles may have flown out of it.
    Vec2 lo = scene.camera->WorldToDrawPoint({b.min().x, b.max().y, 0});
    Vec2 hi = scene.camera->WorldToDrawPoint({b.max().x, b.min().y, 0});
    int bright = 0;
    for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(480, static_cast<int>(hi.y)); ++y)
        for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(640, static_cast<int>(hi.x)); ++x)
            if (rendertest::PixelAt(shot, x, y).r > 200) ++bright;
    EXPECT_GT(bright, 200); // the burst glows warm
    // This point is 20 units above the light, half its range. The bare background has less red
    // than blue, about 18 against 26, so red leading by more than 20 has to come from the light.
    Vec2 t = scene.camera->WorldToDrawPoint({45, 20, 0});
    SDL_Color glow = rendertest::PixelAt(shot, static_cast<int>(t.x), static_cast<int>(t.y));
    EXPECT_GT(glow.r, glow.b + 20); // the light tints around the torch
    SDL_FreeSurface(shot);
}

// A sprite larger than an atlas page must still get a place (coarser), never silently vanish.
TEST(SpriteSheet, OversizedSpriteIsShrunkOntoAPageWithAWarning) {
    LogCapture log;
    SpriteManifest m;
    m.Parse("Wide shape=plain back=#808080 size=900x40\nSmall shape=disc back=#ff0000 size=20x20\n", "big");
    SpriteSheet sheet;
    // At 2 pixels per sprite pixel Wide would need 1800, more than the 1024 pixel page.
    sheet.Build(m, nullptr, 2.0f, 1024);
    const SheetEntry* wide = sheet.Find("Wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_LE(wide->rect.w, 1024);
    EXPECT_GT(wide->rect.w, 900);
    // The height is a small whole number of pixels, so rounding shifts the ratio: 1024 by 46 gives
    // 22.3 instead of 22.5, and the tolerance allows for that.
    EXPECT_NEAR(static_cast<float>(wide->rect.w) / static_cast<float>(wide->rect.h), 900.0f / 40.0f, 1.5f);
    ASSERT_NE(sheet.Find("Small"), nullptr);
    // Small keeps the full scale, 20 x 2 = 40: shrinking one sprite does not make the others
    // coarser.
    EXPECT_EQ(sheet.Find("Small")->rect.w, 40);
    EXPECT_TRUE(log.Contains("'Wide' is larger than an atlas page"));
}

TEST(SpriteManifest, ArtIsReadFromItsFolderAndUnsafeOrMissingArtSkipsTheLine) {
    TempFolder dir;
    std::filesystem::create_directories(dir.path + "/art");
    TempFolder::Write(dir.File("art/Good.svg"),
                      "<!-- a flag -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 60 40\">"
                      "<rect width=\"60\" height=\"40\" fill=\"#fff4e0\"/><circle cx=\"30\" cy=\"20\" r=\"12\" "
                      "fill=\"#d8433b\"/></svg>\n");
    // Without a viewBox the size comes from width and height; NoSize below has neither and is
    // refused.
    TempFolder::Write(dir.File("art/Sized.svg"), "<svg width=\"30\" height=\"20\"><rect width=\"30\" height=\"20\"/></svg>");
    // An id is enough to have the art refused, and so is the reference in Linked.
    TempFolder::Write(dir.File("art/Named.svg"), "<svg viewBox=\"0 0 6 4\"><rect id=\"x\" width=\"6\" height=\"4\"/></svg>");
    TempFolder::Write(dir.File("art/Linked.svg"), "<svg viewBox=\"0 0 6 4\"><use href=\"#y\"/></svg>");
    TempFolder::Write(dir.File("art/NoSize.svg"), "<svg><rect width=\"6\" height=\"4\"/></svg>");
    TempFolder::Write(dir.File("flags.txt"), "Good shape=frame art=Good size=120x80\n"
                                             "Sized shape=frame art=Sized\n"
                                             "Named shape=frame art=Named\n"
                                             "Linked shape=frame art=Linked\n"
                                             "NoSize shape=frame art=NoSize\n"
                                             "Missing shape=frame art=Missing\n");
    SpriteManifest m;
    LogCapture log;
    // The art is read while the manifest loads, so the files have to be in place before this call.
    m.LoadFolder(dir.path);
    ASSERT_NE(m.Find("Good"), nullptr);
    EXPECT_EQ(m.Find("Good")->shape, SpriteShape::Frame);
    // The art keeps its own measure from the viewBox, 60 by 40, beside the sprite's size of 120 by
    // 80.
    EXPECT_EQ(m.Find("Good")->artWidth, 60);
    EXPECT_EQ(m.Find("Good")->artHeight, 40);
    EXPECT_NE(m.Find("Good")->art.find("<circle"), std::string::npos);
    EXPECT_EQ(m.Find("Good")->art.find("<!--"), std::string::npos);
    ASSERT_NE(m.Find("Sized"), nullptr);
    EXPECT_EQ(m.Find("Sized")->artWidth, 30);
    for (const char* bad : {"Named", "Linked", "NoSize", "Missing"}) {
        EXPECT_EQ(m.Find(bad), nullptr) << bad;
        EXPECT_TRUE(log.Contains(std::string("art '") + bad + "'")) << log.Text();
    }
    // The messages name the list by its file name without the extension, and Missing is on its
    // sixth line.
    EXPECT_TRUE(log.Contains("flags:6"));
}

TEST(SpriteSvg, ArtFillsTheInsideOfItsFrameUnderTheOutline) {
    SpriteDef def;
    def.name = "Flag";
    def.shape = SpriteShape::Frame;
    def.width = 120;
    def.height = 80;
    def.art = "<rect width=\"60\" height=\"40\" fill=\"#ffffff\"/><circle cx=\"30\" cy=\"20\" r=\"12\" fill=\"#ff0000\"/>";
    def.artWidth = 60;
    def.artHeight = 40;
    const std::string svg = SvgPage(120, 80, SpriteSvgFragment(def, "", 0, 0, 1, 7));
    // SDL reads straight from this memory without copying it, so the string must live until the
    // stream is closed. The loader leaves the stream open, hence the close below.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, 120, 80);
    SDL_RWclose(rw);
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // This format puts the bytes in the order red, green, blue, alpha on any machine, which lets
    // the lambda read them by index.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    auto at = [s](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
    };
    // The art is drawn at about twice its size, so the disc has its centre near (60, 40) and a
    // radius near 24. That puts x = 15 well outside it on the white field, and x = 1 on the
    // outline.
    const Color middle = at(60, 40), field = at(15, 40), edge = at(1, 40), corner = at(0, 0);
    EXPECT_GT(middle.r, 0.8f);
    EXPECT_LT(middle.g, 0.3f) << "the disc";
    EXPECT_GT(field.g, 0.8f) << "the white field";
    EXPECT_LT(edge.r + edge.g + edge.b, 0.6f) << "the outline over the art's edge";
    EXPECT_LT(corner.a, 0.9f) << "nothing outside the frame";
    SDL_FreeSurface(s);
}
