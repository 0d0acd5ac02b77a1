#pragma once
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A real font file and face on this system.
struct FontFace {
    std::string file;
    int index = 0;
};

// The twelve bitmap-font slots of the text mesh, each a real face at a fixed pixel size.
enum class FontSlot {
    FourteenBorderCollected,
    FixedSysFourteen,
    FixedSysSixtyFour,
    RegularSix,
    DroidFont,
    NineSixty,
    BiggyFont,
    EvenBiggier,
    CollectedExtraSmall,
    FixedSysExtraSmall,
    ProggySquare,
    DoublePixelBerry,
};
constexpr int kFontSlotCount = 12;

struct SlotFont {
    const char* name;
    FontFace face;
    int pixels;
    bool outlined; // the "bordered" fonts carry a dark rim
};

const SlotFont& SlotInfo(FontSlot slot);
bool FontSlotByName(const std::string& name, FontSlot& out);

// A vector-text font asset by name ("Rightsize", "FontKO", "FontJP"); unknown names use Rightsize.
FontFace VectorFontFace(const std::string& assetName);
// The face that holds Japanese, Korean and Chinese glyphs, used for any glyph a face lacks. The
// collection holds one face per writing tradition; the same code point takes a different shape in
// each (Japanese 0, Korean 1, Simplified Chinese 2, Traditional Chinese 3, Hong Kong 4).
FontFace CjkFace(int index = 0);
constexpr int kCjkFaceCount = 5;
// The CJK face for a language code ("ko", "zh-Hans", "zh-Hant"); Japanese shapes for any other.
int CjkFaceForLanguage(std::string_view code);

// Opened fonts by face and pixel size, for the life of the process (TTF_Init once).
class FontLibrary {
public:
    static FontLibrary& Default();
    // nullptr (logged once) when the face cannot be opened.
    TTF_Font* Get(const FontFace& face, int pixels, int outline = 0);
    // The font to draw a code point with: the face's own, else the CJK collection's face cjkFace,
    // else the face's.
    TTF_Font* ForGlyph(const FontFace& face, int pixels, char32_t cp, int outline = 0, int cjkFace = 0);
    // The raster size to use for text that shows at the given height in screen pixels.
    static int RasterSize(float screenPixels);

private:
    std::map<std::tuple<std::string, int, int, int>, TTF_Font*> fonts_;
    std::map<std::string, bool> failed_;
};

} // namespace eng
