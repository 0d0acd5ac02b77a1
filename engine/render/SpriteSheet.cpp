#include "engine/render/SpriteSheet.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/IconSet.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteSvg.h"

namespace eng {
namespace {

constexpr int kPad = 2; // transparent texels around each cell, so linear filtering never bleeds

struct Slot {
    const SpriteDef* def; // nullptr for the marker and white block
    int w, h;             // texels
    int page = 0, x = 0, y = 0;
    std::string special;
    float scale = 0; // texels per sprite pixel
};

SDL_Surface* Rasterise(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) return nullptr;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return out;
}

void Fill(SDL_Surface* s, SDL_Rect r, Uint8 cr, Uint8 cg, Uint8 cb) {
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, cr, cg, cb, 255));
}

// A flat magenta square with a dark cross: nobody mistakes it for art.
void DrawMarker(SDL_Surface* s, SDL_Rect r) {
    Fill(s, r, 30, 22, 38);
    SDL_Rect in{r.x + 2, r.y + 2, r.w - 4, r.h - 4};
    Fill(s, in, 255, 0, 220);
    int t = std::max(2, r.w / 10);
    for (int i = 0; i < in.w; ++i) {
        SDL_Rect a{in.x + i, in.y + i * in.h / in.w, 1, t};
        SDL_Rect b{in.x + in.w - 1 - i, in.y + i * in.h / in.w, 1, t};
        a.h = std::min(a.h, in.y + in.h - a.y);
        b.h = std::min(b.h, in.y + in.h - b.y);
        Fill(s, a, 30, 22, 38);
        Fill(s, b, 30, 22, 38);
    }
}

} // namespace

SpriteSheet::~SpriteSheet() { Clear(); }

void SpriteSheet::Clear() {
    for (SDL_Surface* s : pages_) SDL_FreeSurface(s);
    pages_.clear();
    entries_.clear();
    missingIcons_.clear();
}

SpriteSheet& SpriteSheet::Default() {
    static SpriteSheet* sheet = [] {
        auto* s = new SpriteSheet;
        const SpriteManifest& m = SpriteLibrary::Default().manifest();
        std::set<std::string> wanted;
        for (auto& d : m.sprites())
            if (!d.icon.empty()) wanted.insert(d.icon);
        IconSet icons;
        auto t0 = std::chrono::steady_clock::now();
        bool ok = icons.Load(IconSet::DefaultPath(), wanted);
        double iconSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        s->Build(m, ok ? &icons : nullptr, kRasterScale);
        s->buildSeconds_ += iconSeconds;
        Log::Info("Sprite atlas: " + std::to_string(m.sprites().size()) + " sprites on " +
                  std::to_string(s->pages_.size()) + " page(s) in " +
                  std::to_string(static_cast<int>(s->buildSeconds_ * 1000)) + " ms");
        return s;
    }();
    return *sheet;
}

void SpriteSheet::Build(const SpriteManifest& manifest, const IconSet* icons, float rasterScale) {
    auto t0 = std::chrono::steady_clock::now();
    Clear();
    rasterScale_ = rasterScale;
    std::vector<Slot> slots;
    const int markerTexels = static_cast<int>(std::ceil(SpriteLibrary::kMarkerPixels * rasterScale));
    slots.push_back({nullptr, markerTexels, markerTexels, 0, 0, 0, "marker", rasterScale});
    slots.push_back({nullptr, 4, 4, 0, 0, 0, "white", rasterScale});
    const float fit = static_cast<float>(kPageSize - 2 * kPad);
    for (auto& d : manifest.sprites()) {
        // A sprite larger than a page is rasterised more coarsely rather than left out; it still draws at its size.
        float scale = rasterScale;
        float largest = static_cast<float>(std::max(d.width, d.height)) * scale;
        if (largest > fit) {
            scale *= fit / largest;
            Log::Warning("Sprite '" + d.name + "' is larger than an atlas page; it is rasterised at reduced detail");
        }
        int w = std::min(static_cast<int>(fit), static_cast<int>(std::ceil(static_cast<float>(d.width) * scale)));
        int h = std::min(static_cast<int>(fit), static_cast<int>(std::ceil(static_cast<float>(d.height) * scale)));
        slots.push_back({&d, w, h, 0, 0, 0, "", scale});
    }
    // Shelf packing, tallest first.
    std::vector<Slot*> order;
    for (auto& s : slots) order.push_back(&s);
    std::stable_sort(order.begin(), order.end(), [](Slot* a, Slot* b) { return a->h > b->h; });
    std::vector<int> pageHeights{0};
    int page = 0, x = 0, y = 0, shelf = 0;
    for (Slot* s : order) {
        int cw = s->w + 2 * kPad, ch = s->h + 2 * kPad;
        if (x + cw > kPageSize) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (y + ch > kPageSize) {
            ++page;
            pageHeights.push_back(0);
            x = y = shelf = 0;
        }
        s->page = page;
        s->x = x + kPad;
        s->y = y + kPad;
        x += cw;
        shelf = std::max(shelf, ch);
        pageHeights[static_cast<size_t>(page)] = std::max(pageHeights[static_cast<size_t>(page)], y + ch);
    }
    std::vector<std::string> docs(pageHeights.size());
    int id = 0;
    for (auto& s : slots) {
        if (!s.def) continue;
        std::string iconPath;
        if (!s.def->icon.empty()) {
            const std::string* p = icons ? icons->Path(s.def->icon) : nullptr;
            if (p)
                iconPath = *p;
            else
                missingIcons_.push_back(s.def->name);
        }
        docs[static_cast<size_t>(s.page)] += SpriteSvgFragment(*s.def, iconPath, static_cast<float>(s.x),
                                                               static_cast<float>(s.y), s.scale, id++);
    }
    for (auto& n : missingIcons_) Log::Warning("Sprite '" + n + "': its icon is not in the icon set");
    // Pages rasterise independently, each on its own thread: start-up waits for the slowest only.
    pages_.assign(docs.size(), nullptr);
    std::vector<std::thread> workers;
    for (size_t p = 0; p < docs.size(); ++p) {
        int h = std::max(8, pageHeights[p]);
        workers.emplace_back([this, p, h, &docs] { pages_[p] = Rasterise(SvgPage(kPageSize, h, docs[p]), kPageSize, h); });
    }
    for (auto& w : workers) w.join();
    for (size_t p = 0; p < pages_.size(); ++p) {
        if (pages_[p]) continue;
        Log::Error(std::string("Sprite atlas page could not be rasterised: ") + IMG_GetError());
        pages_[p] = SDL_CreateRGBSurfaceWithFormat(0, kPageSize, std::max(8, pageHeights[p]), 32, SDL_PIXELFORMAT_RGBA32);
    }
    for (auto& s : slots) {
        SheetEntry e{s.page, {s.x, s.y, s.w, s.h}};
        if (s.special == "marker") {
            marker_ = e;
            DrawMarker(pages_[static_cast<size_t>(s.page)], e.rect);
        } else if (s.special == "white") {
            white_ = e;
            SDL_Rect r{e.rect.x - 1, e.rect.y - 1, e.rect.w + 2, e.rect.h + 2};
            Fill(pages_[static_cast<size_t>(s.page)], r, 255, 255, 255);
        } else {
            entries_[s.def->name] = e;
        }
    }
    buildSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

const SheetEntry* SpriteSheet::Find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

} // namespace eng
