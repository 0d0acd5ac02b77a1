/*
 * Fills a world with a repeatable set of sprites and texts, then flattens what the engine would
 * draw into a plain list of rectangles, angles and strings. Build creates the objects; BareOf
 * walks the world's sorted draw list through its main camera and looks each sprite up by name in
 * the atlas that MakeOneAtlas packs on first use. Build must come first, since BareOf uses the
 * camera it creates.
 */
#pragma once
// The draw bench's busy screen (300 sprites, 40 texts), and the same screen as the bare SDL2
// baseline draws it: one atlas holding every sprite, a whole-string texture per text.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "bench/bare/BareScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Fonts.h"
#include "engine/render/IconSet.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VectorText.h"

namespace benchscene {

inline void Build(eng::World& world, bool rotate) {
    using namespace eng;
    Random::Seed(1);
    auto* cam = world.CreateGameObject("cam")->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -100});
    const auto& sprites = SpriteLibrary::Default().manifest().sprites();
    for (int i = 0; i < 300; ++i) {
        auto* go = world.CreateGameObject("s");
        go->transform()->SetPosition({Random::Range(-140.0f, 140.0f), Random::Range(-80.0f, 80.0f), Random::Range(-10.0f, 10.0f)});
        // The rotation takes one more random number per sprite, so the positions after the first
        // sprite's come out differently from the plain screen's, though both start from seed 1.
        if (rotate) go->transform()->SetLocalEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(sprites[static_cast<size_t>(i) % sprites.size()].name);
    }
    for (int i = 0; i < 40; ++i) {
        auto* go = world.CreateGameObject("t");
        go->transform()->SetPosition({Random::Range(-120.0f, 120.0f), Random::Range(-70.0f, 70.0f), -20});
        // Odd i give a TextMesh and even i a VectorText, 20 of each: i = 3 reads Score 3702, i = 2
        // reads Gold found: 34!
        if (i % 2) {
            auto* t = go->AddComponent<TextMesh>();
            t->font = static_cast<FontSlot>(i % kFontSlotCount);
            t->SetText("Score " + std::to_string(i * 1234));
        } else {
            auto* t = go->AddComponent<VectorText>();
            t->fontSize = 6;
            t->rectSize = {60, 20};
            t->SetText("Gold found: " + std::to_string(i * 17) + "!");
        }
    }
}

// Every sprite of the manifest rasterised once and shelf-packed into one RGBA atlas.
struct OneAtlas {
    int w = 4096, h = 0;
    std::vector<uint32_t> texels;
    std::map<std::string, SDL_Rect> cells;
};

inline const OneAtlas& MakeOneAtlas() {
    // Built once by the static's initialiser and never freed, so references to it stay valid until
    // the process ends.
    static OneAtlas* atlas = [] {
        using namespace eng;
        auto* a = new OneAtlas;
        const SpriteManifest& m = SpriteLibrary::Default().manifest();
        std::set<std::string> wanted;
        for (auto& d : m.sprites())
            if (!d.icon.empty()) wanted.insert(d.icon);
        IconSet icons;
        icons.Load(IconSet::DefaultPath(), wanted);
        SpriteSheet sheet;
        sheet.Build(m, &icons, kRasterScale);
        int x = 0, y = 0, shelf = 0;
        std::vector<std::pair<const SpriteDef*, const SheetEntry*>> order;
        for (auto& d : m.sprites())
            if (const SheetEntry* e = sheet.Find(d.name)) order.push_back({&d, e});
        // Tallest first, so the first sprite on a shelf sets its height; the stable sort keeps
        // manifest order among equals and so gives the same layout on every run.
        std::stable_sort(order.begin(), order.end(), [](auto& p, auto& q) { return p.second->rect.h > q.second->rect.h; });
        for (auto& [d, e] : order) {
            // Each sprite takes its size plus a one-texel border on every side. At x = 4000 a
            // sprite 100 wide needs 4102, more than 4096, so it opens a new shelf below.
            if (x + e->rect.w + 2 > a->w) x = 0, y += shelf, shelf = 0;
            a->cells[d->name] = {x + 1, y + 1, e->rect.w, e->rect.h};
            x += e->rect.w + 2;
            shelf = std::max(shelf, e->rect.h + 2);
        }
        a->h = y + shelf;
        // The height is known only after packing, so the texels are copied in a second pass. The
        // zero fill leaves the borders transparent, which keeps linear filtering from mixing in a
        // neighbouring sprite.
        a->texels.assign(static_cast<size_t>(a->w) * static_cast<size_t>(a->h), 0);
        for (auto& [d, e] : order) {
            SDL_Surface* page = sheet.pagePixels(e->page);
            const SDL_Rect& to = a->cells[d->name];
            for (int row = 0; row < e->rect.h; ++row) {
                // The pitch is in bytes and may include padding, hence a quarter of it rather than
                // the page width as the row step.
                const auto* src = static_cast<const uint32_t*>(page->pixels) +
                                  static_cast<size_t>(e->rect.y + row) * static_cast<size_t>(page->pitch / 4) +
                                  static_cast<size_t>(e->rect.x);
                std::copy(src, src + e->rect.w, a->texels.data() + static_cast<size_t>(to.y + row) * static_cast<size_t>(a->w) + static_cast<size_t>(to.x));
            }
        }
        return a;
    }();
    return *atlas;
}

// The world's screen as the bare program draws it.
inline bare::Scene BareOf(eng::World& world, int width, int height) {
    using namespace eng;
    const OneAtlas& atlas = MakeOneAtlas();
    bare::Scene s;
    s.width = width;
    s.height = height;
    s.atlasW = atlas.w;
    s.atlasH = atlas.h;
    s.atlas = atlas.texels;
    DrawList& list = DrawList::Of(world);
    list.screenSize = {static_cast<float>(width), static_cast<float>(height)};
    Camera* cam = list.MainCamera();
    float ppu = cam->PixelsPerUnit();
    for (Drawable* d : list.Sorted()) {
        Bounds b = d->bounds();
        Vec2 c = cam->WorldToDrawPoint(b.center);
        if (auto* sr = dynamic_cast<SpriteRenderer*>(d)) {
            auto it = atlas.cells.find(sr->spriteName());
            if (it == atlas.cells.end()) continue;
            Vec2 size = sr->LocalSize() * ppu;
            bare::Sprite sp;
            sp.src = it->second;
            sp.dst = {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
            // SDL turns clockwise for positive angles, so the engine's sign is flipped: 30 becomes
            // -30.
            sp.angle = -sr->transform()->eulerAngles().z;
            sp.additive = sr->additive;
            // The order entry is pushed first because size() is then the index the sprite is about
            // to get.
            s.order.push_back({false, static_cast<int>(s.sprites.size())});
            s.sprites.push_back(sp);
        } else if (auto* t = dynamic_cast<TextDrawable*>(d)) {
            bare::Text bt;
            bt.text = t->text();
            FontFace face;
            float em = 0;
            if (auto* tm = dynamic_cast<TextMesh*>(d)) {
                face = SlotInfo(tm->font).face;
                em = static_cast<float>(SlotInfo(tm->font).pixels) / kPixelsPerUnit;
            } else if (auto* vt = dynamic_cast<VectorText*>(d)) {
                face = VectorFontFace(vt->fontAsset);
                em = vt->fontSize;
            }
            bt.font = face.file;
            // em is in world units on both branches, so multiplying by the scale gives pixels: a
            // fontSize of 6 at 5 pixels per unit asks for 30.
            bt.pixels = FontLibrary::RasterSize(em * ppu);
            Vec3 size = b.size() * ppu;
            bt.x = c.x - size.x * 0.5f;
            bt.y = c.y - size.y * 0.5f;
            bt.w = size.x;
            bt.h = size.y;
            s.order.push_back({true, static_cast<int>(s.texts.size())});
            s.texts.push_back(bt);
        }
    }
    return s;
}

} // namespace benchscene
