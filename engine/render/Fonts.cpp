/*
 * Maps the font slots, asset names and language codes to font files and faces, and opens those
 * fonts through SDL_ttf on demand. FontLibrary keeps opened fonts in a map shared by its callers,
 * so the pointers it returns must not be closed by them. ForGlyph builds on Get and turns to the
 * CJK collection when the requested face lacks a character.
 */
#include "engine/render/Fonts.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/Log.h"

namespace eng {
namespace {

const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const char* kMonoBold = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// The order must match the FontSlot enum, because SlotInfo indexes with the enum value and
// FontSlotByName casts the index back.
const SlotFont kSlots[kFontSlotCount] = {
    {"FourteenBorderCollected", {kBold, 0}, 14, true},
    {"FixedSysFourteen", {kMonoBold, 0}, 14, false},
    {"FixedSysSixtyFour", {kMonoBold, 0}, 64, false},
    {"RegularSix", {kSans, 0}, 6, false},
    {"DroidFont", {kSans, 0}, 16, false},
    {"NineSixty", {kBold, 0}, 20, false},
    {"BiggyFont", {kBold, 0}, 32, true},
    {"EvenBiggier", {kBold, 0}, 48, true},
    {"CollectedExtraSmall", {kBold, 0}, 10, false},
    {"FixedSysExtraSmall", {kMono, 0}, 10, false},
    {"ProggySquare", {kMono, 0}, 12, false},
    {"DoublePixelBerry", {kBold, 0}, 16, true},
};

// Raster sizes glyphs are cached at; text between them is scaled from the next size up.
constexpr int kRasterSizes[] = {8, 10, 12, 14, 16, 18, 20, 24, 28, 32, 40, 48, 56, 64, 80, 96, 128};

} // namespace

const SlotFont& SlotInfo(FontSlot slot) { return kSlots[static_cast<int>(slot)]; }

// The comparison is exact, and out is left untouched when the name is not found.
bool FontSlotByName(const std::string& name, FontSlot& out) {
    for (int i = 0; i < kFontSlotCount; ++i)
        if (name == kSlots[i].name) {
            out = static_cast<FontSlot>(i);
            return true;
        }
    return false;
}

FontFace VectorFontFace(const std::string& asset) {
    // The Noto collection holds Japanese first, then Korean.
    if (asset == "FontJP") return {kCjk, 0};
    if (asset == "FontKO") return {kCjk, 1};
    return {kBold, 0};
}

FontFace CjkFace(int index) { return {kCjk, std::clamp(index, 0, kCjkFaceCount - 1)}; }

// Codes must match exactly: a bare "zh" or "zh-CN" gets face 0, as any unlisted code does.
int CjkFaceForLanguage(std::string_view code) {
    if (code == "ko") return 1;
    if (code == "zh-Hans") return 2;
    if (code == "zh-Hant") return 3;
    return 0;
}

FontLibrary& FontLibrary::Default() {
    static FontLibrary* lib = [] {
        if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("Font engine failed: ") + TTF_GetError());
        return new FontLibrary; // fonts stay open for the process
    }();
    return *lib;
}

int FontLibrary::RasterSize(float px) {
    // The 0.95 lets a size be enlarged by about five per cent before the next one is used: 21
    // pixels needs 19.95 and gets 20, while 22 needs 20.9 and gets 24. Requests beyond the table
    // get 128.
    for (int s : kRasterSizes)
        if (static_cast<float>(s) >= px * 0.95f) return s;
    return kRasterSizes[std::size(kRasterSizes) - 1];
}

TTF_Font* FontLibrary::Get(const FontFace& face, int pixels, int outline) {
    // The outline is part of the key because it is set on the font object itself; sharing one
    // object would change text that is drawn without a rim.
    auto key = std::make_tuple(face.file, face.index, pixels, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), pixels, face.index);
    if (!f) {
        // Failures are noted by file, so asking for the same file at several sizes logs a single
        // error.
        if (!failed_[face.file]) Log::Error("Font '" + face.file + "' cannot be opened: " + TTF_GetError());
        failed_[face.file] = true;
    } else {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
    }
    // A null result is stored too, so a font that failed to open is not tried again for this key.
    fonts_[key] = f;
    return f;
}

TTF_Font* FontLibrary::ForGlyph(const FontFace& face, int pixels, char32_t cp, int outline, int cjkFace) {
    TTF_Font* f = Get(face, pixels, outline);
    if (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) return f;
    // A face already from the collection is not looked up there a second time.
    if (face.file != kCjk) {
        TTF_Font* cjk = Get(CjkFace(cjkFace), pixels, outline);
        if (cjk && TTF_GlyphIsProvided32(cjk, static_cast<Uint32>(cp))) return cjk;
    }
    // Neither font has the character, so the face's own font is returned; it is null when that
    // face could not be opened.
    return f;
}

} // namespace eng
