// Renders every sprite, both kinds of text in three scripts and a particle burst into
// build/<config>/gallery/*.png, and checks the pictures for what a player would notice.
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VectorText.h"
#include "tests/render/RenderFixture.h"

using namespace eng;
using namespace rendertest;

namespace {

// Pixel rectangle with x1 and y1 just outside it, as the loops of CountInk stop before them; the
// width is x1 - x0.
struct Region {
    int x0, y0, x1, y1;
};

struct InkCount {
    int ink = 0;     // pixels that differ from the background
    int marker = 0;  // pixels of the missing-name marker's magenta
};

// Counts within the part of the region that lies on the picture, so a region reaching past an edge
// is cut and one wholly outside gives zeros. A magenta pixel can add to both counts.
InkCount CountInk(SDL_Surface* s, Region r, SDL_Color bg) {
    InkCount n;
    for (int y = std::max(0, r.y0); y < std::min(s->h, r.y1); ++y)
        for (int x = std::max(0, r.x0); x < std::min(s->w, r.x1); ++x) {
            SDL_Color c = PixelAt(s, x, y);
            // The three channel differences are summed: 10 off in each channel gives 30 and is
            // ignored, 14 off in each gives 42 and counts as ink.
            if (std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b) > 40) ++n.ink;
            if (c.r > 235 && c.g < 40 && c.b > 190) ++n.marker;
        }
    return n;
}

// Screen rectangle (y down) of world bounds seen by the camera.
Region ScreenRegion(const Camera& cam, const Bounds& b) {
    // World y grows upwards and picture y downwards, so the top left corner takes the smallest x
    // but the largest y. Rounding down here and up for the other corner keeps partly covered edge
    // pixels inside the region.
    Vec2 lo = cam.WorldToDrawPoint({b.min().x, b.max().y, 0});
    Vec2 hi = cam.WorldToDrawPoint({b.max().x, b.min().y, 0});
    return {static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)), static_cast<int>(std::ceil(hi.x)),
            static_cast<int>(std::ceil(hi.y))};
}

} // namespace

TEST(Gallery, EverySpriteOfTheManifestDrawsItsOwnPicture) {
    const auto& sprites = SpriteLibrary::Default().manifest().sprites();
    ASSERT_FALSE(sprites.empty());
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(SpriteSheet::Default().missingIcons().empty())
        << "first sprite whose icon is missing: " << SpriteSheet::Default().missingIcons().front();

    const int cols = 8, cellPx = 128, labelPx = 22;
    // Rounds up so that a part-filled last row gets its space: 17 sprites in 8 columns give (17 +
    // 7) / 8 = 3 rows.
    const int rows = static_cast<int>((sprites.size() + cols - 1) / cols);
    const int w = cols * cellPx, h = rows * (cellPx + labelPx);
    // One world unit per pixel makes the grid easy to lay out.
    OffscreenScene scene(w, h, static_cast<float>(h) * 0.5f);
    scene.camera->backgroundColor = Color(0.18f, 0.16f, 0.22f);
    std::vector<SpriteRenderer*> placed;
    for (size_t i = 0; i < sprites.size(); ++i) {
        int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
        // The origin is the middle of the picture, so the grid starts half a width to the left and
        // half a height up. With w = 1024 the first cell's centre is at x = -512 + 64 = -448.
        float cx = -w * 0.5f + (c + 0.5f) * cellPx, cy = h * 0.5f - r * (cellPx + labelPx) - cellPx * 0.5f;
        auto* go = scene.world.CreateGameObject(sprites[i].name);
        go->transform()->SetPosition({cx, cy, 0});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(sprites[i].name);
        // The size is known only after SetSprite. The smaller of the two ratios makes the longer
        // side 110 pixels: a sprite of 10 by 5 units gets min(11, 22) = 11 and becomes 110 by 55,
        // leaving 9 pixels to each side of its 128 pixel cell.
        Vec2 size = sr->LocalSize();
        float fit = std::min(110.0f / size.x, 110.0f / size.y);
        go->transform()->SetLocalScale({fit, fit, 1});
        placed.push_back(sr);

        auto* label = scene.world.CreateGameObject("label");
        label->transform()->SetPosition({cx, cy - cellPx * 0.5f - labelPx * 0.45f, 0});
        label->transform()->SetLocalScale({kPixelsPerUnit, kPixelsPerUnit, 1});
        auto* t = label->AddComponent<TextMesh>();
        t->font = FontSlot::FixedSysExtraSmall;
        t->SetText(sprites[i].name);
        t->SetColors(Color(0.95f, 0.92f, 0.85f), Color(0.75f, 0.72f, 0.68f));
    }
    SDL_Surface* shot = scene.Shoot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(IMG_SavePNG(shot, GalleryPath("sprites.png").c_str()), 0);
    SDL_Color bg = ToSdl(scene.camera->backgroundColor);
    for (SpriteRenderer* sr : placed) {
        EXPECT_FALSE(sr->IsMissing()) << sr->spriteName();
        Region reg = ScreenRegion(*scene.camera, sr->bounds());
        // The bounds are used to find the sprite in the finished picture, so a sprite drawn away
        // from its bounds fails as well. At 110 by 110 pixels, more than 1210 must differ from the
        // background.
        InkCount n = CountInk(shot, reg, bg);
        int area = (reg.x1 - reg.x0) * (reg.y1 - reg.y0);
        EXPECT_GT(n.ink, area / 10) << sr->spriteName() << " is nearly invisible";
        EXPECT_EQ(n.marker, 0) << sr->spriteName() << " shows the missing-name marker";
    }
    SDL_FreeSurface(shot);
}

TEST(Gallery, AMissingSpriteIsLoggedOnceAndDrawnAsTheMarker) {
    // The capture starts before the sprites are set, so it sees a message from SetSprite as well
    // as one from drawing.
    LogCapture log;
    OffscreenScene scene(64, 64, 32);
    for (int i = 0; i < 3; ++i) {
        auto* go = scene.world.CreateGameObject("m");
        go->transform()->SetLocalScale({8, 8, 1});
        go->AddComponent<SpriteRenderer>()->SetSprite("NoSuchSpriteAnywhere");
    }
    SDL_Surface* shot = scene.Shoot();
    EXPECT_EQ(log.Count("NoSuchSpriteAnywhere"), 1);
    InkCount n = CountInk(shot, {0, 0, 64, 64}, ToSdl(scene.camera->backgroundColor));
    // The three objects lie on the same spot, so together they cover 40 x 40 = 1600 pixels, not
    // three times that, and half of these must be magenta.
    EXPECT_GT(n.marker, 40 * 40 / 2); // 5 units wide, scaled by 8, one pixel a unit
    SDL_FreeSurface(shot);
}

namespace {

struct Sample {
    const char* language;
    const char* text;
};
// The loops below index this with % 3 or a counter up to 3, so a fourth sample would not be drawn,
// and a shorter list would be read past its end.
const Sample kSamples[] = {
    {"English", "Gold found: 1250! The quick brown fox."},
    {"Russian", "Найдено золото: 1250! Съешь же ещё."},
    {"Japanese", "金貨を見つけた：1250！ダンジョンへ"},
};

} // namespace

TEST(Gallery, BothKindsOfTextInThreeScriptsStayInsideTheirBoundsAndThePicture) {
    const int w = 1280, h = 720;
    // At 4.5 pixels a unit the picture spans about 142 units to either side of the origin, so
    // texts starting at x = -130 begin about 55 pixels from the left edge.
    OffscreenScene scene(w, h, 80); // landscape: 160 units high
    scene.camera->backgroundColor = Color(0.14f, 0.12f, 0.18f);
    std::vector<TextDrawable*> texts;
    float y = 72;
    // Bitmap-font meshes: every slot once, in the three scripts in turn.
    for (int i = 0; i < kFontSlotCount; ++i) {
        auto slot = static_cast<FontSlot>(i);
        auto* go = scene.world.CreateGameObject(SlotInfo(slot).name);
        auto* t = go->AddComponent<TextMesh>();
        t->font = slot;
        t->anchor = TextAnchor::MiddleLeft;
        const Sample& s = kSamples[i % 3];
        t->SetText(std::string(SlotInfo(slot).name) + ": " + s.text);
        t->SetColors(Color(1, 0.92f, 0.4f), Color(0.95f, 0.45f, 0.1f));
        float px = static_cast<float>(SlotInfo(slot).pixels);
        // Keeps the rows of similar height: a 60 pixel font is drawn as 21 and an 8 pixel one as
        // 16.
        float scale = px > 40 ? 0.35f : px < 9 ? 2 : 1;
        go->transform()->SetLocalScale({scale, scale, 1});
        go->transform()->SetPosition({-130, y, 0});
        // Moves down for the next slot only after this one is placed. The step follows the scaled
        // height but is at least 6 units, so small fonts do not crowd together.
        y -= std::max(6.0f, px * scale / kPixelsPerUnit + 2.2f);
        texts.push_back(t);
    }
    // Vector texts in the three font assets, with gradient, spacing and a wrapping rectangle.
    const char* assets[] = {"Rightsize", "FontJP", "FontKO"};
    for (int i = 0; i < 3; ++i) {
        auto* go = scene.world.CreateGameObject("vector");
        // The rectangles are 66 units wide and start 75 apart, at -105, -30 and 45, which leaves 9
        // units between neighbours.
        go->transform()->SetPosition({-105.0f + 75.0f * static_cast<float>(i), -48, 0});
        auto* t = go->AddComponent<VectorText>();
        t->fontAsset = assets[i];
        t->fontSize = 5.5f;
        t->rectSize = {66, 50};
        t->characterSpacing = 4;
        t->alignment = i == 0 ? TextAlign::Left : i == 1 ? TextAlign::Center : TextAlign::Right;
        // Joining two samples mixes scripts in one text and makes it long enough to need wrapping:
        // the first holds English and Russian, the last Japanese and English.
        t->SetText(std::string(kSamples[i].text) + " " + kSamples[(i + 1) % 3].text);
        t->enableVertexGradient = true;
        t->topLeft = Color(1, 1, 1);
        t->topRight = Color(0.6f, 0.9f, 1);
        t->bottomLeft = Color(1, 0.75f, 0.3f);
        t->bottomRight = Color(0.9f, 0.4f, 0.9f);
        texts.push_back(t);
    }
    SDL_Surface* shot = scene.Shoot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(IMG_SavePNG(shot, GalleryPath("text.png").c_str()), 0);
    SDL_Color bg = ToSdl(scene.camera->backgroundColor);
    for (TextDrawable* t : texts) {
        // Staying in the picture is judged from the bounds alone; the ink count then shows that
        // something was really drawn there, as bounds could be right for a text that draws
        // nothing.
        Region r = ScreenRegion(*scene.camera, t->bounds());
        EXPECT_GE(r.x0, 0) << t->text();
        EXPECT_GE(r.y0, 0) << t->text();
        EXPECT_LE(r.x1, w) << t->text();
        EXPECT_LE(r.y1, h) << t->text();
        InkCount inside = CountInk(shot, r, bg);
        EXPECT_GT(inside.ink, 20) << t->text();
    }
    SDL_FreeSurface(shot);
}
