/*
 * Stores a drawn screen in a binary file, reads it back and draws it with SDL. Save and Load walk
 * the same fields in the same order, so a change to one needs the same change in the other. The
 * values are raw memory bytes, which ties a file to builds with the same struct layout and byte
 * order. Drawer turns a scene into textures once, and Draw then replays the scene's order list,
 * whose entries index the sprites or the texts.
 */
#include "bench/bare/BareScene.h"

#include <cstdio>
#include <map>
#include <memory>
#include <utility>

namespace bare {
namespace {

struct File {
    FILE* f;
    explicit File(FILE* file) : f(file) {}
    ~File() {
        if (f) std::fclose(f);
    }
};

template <class T>
bool Put(FILE* f, const T& v) { return std::fwrite(&v, sizeof v, 1, f) == 1; }
template <class T>
bool Get(FILE* f, T& v) { return std::fread(&v, sizeof v, 1, f) == 1; }

bool PutString(FILE* f, const std::string& s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    return Put(f, n) && std::fwrite(s.data(), 1, n, f) == n;
}
// The length is capped at 1 MiB before the resize, so a damaged length cannot ask for a huge
// string.
bool GetString(FILE* f, std::string& s) {
    uint32_t n = 0;
    if (!Get(f, n) || n > (1u << 20)) return false;
    s.resize(n);
    return std::fread(s.data(), 1, n, f) == n;
}

constexpr uint32_t kMagic = 0x45524142; // "BARE"

} // namespace

bool Save(const std::string& path, const Scene& s) {
    File file(std::fopen(path.c_str(), "wb"));
    FILE* f = file.f;
    if (!f) return false;
    bool ok = Put(f, kMagic) && Put(f, s.width) && Put(f, s.height) && Put(f, s.atlasW) && Put(f, s.atlasH);
    // No texel count is written: Load derives it from atlasW times atlasH, so the atlas must hold
    // exactly that many.
    ok = ok && std::fwrite(s.atlas.data(), 4, s.atlas.size(), f) == s.atlas.size();
    ok = ok && Put(f, static_cast<uint32_t>(s.sprites.size()));
    for (const Sprite& sp : s.sprites) ok = ok && Put(f, sp);
    ok = ok && Put(f, static_cast<uint32_t>(s.texts.size()));
    for (const Text& t : s.texts)
        ok = ok && PutString(f, t.font) && Put(f, t.pixels) && PutString(f, t.text) && Put(f, t.x) && Put(f, t.y) &&
             Put(f, t.w) && Put(f, t.h) && Put(f, t.color);
    ok = ok && Put(f, static_cast<uint32_t>(s.order.size()));
    for (const Item& i : s.order) ok = ok && Put(f, i);
    return ok;
}

// On false the scene may be left partly filled.
bool Load(const std::string& path, Scene& s) {
    File file(std::fopen(path.c_str(), "rb"));
    FILE* f = file.f;
    if (!f) return false;
    uint32_t magic = 0, n = 0;
    if (!Get(f, magic) || magic != kMagic) return false;
    if (!Get(f, s.width) || !Get(f, s.height) || !Get(f, s.atlasW) || !Get(f, s.atlasH)) return false;
    // Checked before the sizes are multiplied and allocated; the largest atlas let through is
    // 16384 by 16384 texels, 1 GiB.
    if (s.atlasW <= 0 || s.atlasH <= 0 || s.atlasW > 16384 || s.atlasH > 16384) return false;
    s.atlas.resize(static_cast<size_t>(s.atlasW) * static_cast<size_t>(s.atlasH));
    if (std::fread(s.atlas.data(), 4, s.atlas.size(), f) != s.atlas.size()) return false;
    if (!Get(f, n) || n > 100000) return false;
    s.sprites.resize(n);
    for (Sprite& sp : s.sprites)
        if (!Get(f, sp)) return false;
    if (!Get(f, n) || n > 100000) return false;
    s.texts.resize(n);
    for (Text& t : s.texts)
        if (!GetString(f, t.font) || !Get(f, t.pixels) || !GetString(f, t.text) || !Get(f, t.x) || !Get(f, t.y) ||
            !Get(f, t.w) || !Get(f, t.h) || !Get(f, t.color))
            return false;
    // Twice the other limits, as each sprite and each text may have an entry.
    if (!Get(f, n) || n > 200000) return false;
    s.order.resize(n);
    for (Item& i : s.order)
        if (!Get(f, i)) return false;
    return true;
}

// The scene is kept by reference and must outlive the drawer.
Drawer::Drawer(SDL_Renderer* renderer, const Scene& scene) : renderer_(renderer), scene_(scene) {
    // SDL reads this hint when a texture is created, so it comes before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    atlas_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, scene.atlasW, scene.atlasH);
    if (atlas_) {
        SDL_UpdateTexture(atlas_, nullptr, scene.atlas.data(), scene.atlasW * 4);
        SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
    }
    if (!TTF_WasInit()) TTF_Init();
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    for (const Text& t : scene.texts) {
        TTF_Font*& font = fonts[{t.font, t.pixels}];
        if (!font) font = TTF_OpenFont(t.font.c_str(), t.pixels);
        SDL_Surface* s = font ? TTF_RenderUTF8_Blended(font, t.text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
        SDL_Texture* tex = s ? SDL_CreateTextureFromSurface(renderer, s) : nullptr;
        if (s) SDL_FreeSurface(s);
        if (tex) SDL_SetTextureColorMod(tex, t.color.r, t.color.g, t.color.b);
        // Pushed even when null, so that texts_ keeps the same indices as scene.texts; Draw skips
        // the nulls.
        texts_.push_back(tex);
    }
    for (auto& [key, font] : fonts)
        if (font) TTF_CloseFont(font);
}

Drawer::~Drawer() {
    for (SDL_Texture* t : texts_)
        if (t) SDL_DestroyTexture(t);
    if (atlas_) SDL_DestroyTexture(atlas_);
}

void Drawer::Draw() {
    SDL_SetRenderDrawColor(renderer_, 13, 10, 18, 255);
    SDL_RenderClear(renderer_);
    bool additive = false;
    for (const Item& item : scene_.order) {
        if (item.text) {
            const Text& t = scene_.texts[static_cast<size_t>(item.index)];
            SDL_Texture* tex = texts_[static_cast<size_t>(item.index)];
            if (!tex) continue;
            SDL_Rect dst{static_cast<int>(t.x), static_cast<int>(t.y), static_cast<int>(t.w), static_cast<int>(t.h)};
            SDL_RenderCopyEx(renderer_, tex, nullptr, &dst, 0, nullptr, SDL_FLIP_NONE);
            continue;
        }
        const Sprite& sp = scene_.sprites[static_cast<size_t>(item.index)];
        // The blend mode belongs to the atlas texture, so it is changed only where additive and
        // normal sprites meet in the order.
        if (sp.additive != additive) {
            additive = sp.additive;
            SDL_SetTextureBlendMode(atlas_, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        }
        // Positions are cut to whole pixels while sizes are rounded: x 10.7 becomes 10 and width
        // 15.6 becomes 16.
        SDL_Rect dst{static_cast<int>(sp.dst.x), static_cast<int>(sp.dst.y), static_cast<int>(sp.dst.w + 0.5f),
                     static_cast<int>(sp.dst.h + 0.5f)};
        SDL_RenderCopyEx(renderer_, atlas_, &sp.src, &dst, sp.angle, nullptr, SDL_FLIP_NONE);
    }
    // The next Draw starts with additive false, which must match the texture's mode.
    if (additive) SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
}

} // namespace bare
