#pragma once
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Fonts.h"

namespace eng {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct LayoutOptions {
    FontFace face;
    int cjkFace = 0;          // the CJK collection's face for glyphs the face lacks (CjkFaceForLanguage)
    int rasterPixels = 16;    // the size glyphs are rasterised at
    float worldPerPixel = 1;  // world units per raster pixel
    float charSpacing = 0;    // extra world units after each character
    float lineSpacing = 1;    // times the font's line height
    float wrapWidth = 0;      // world units; 0 never wraps
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    // With a box, lines are aligned inside it (centred on the origin); without, the text's own
    // extent is aligned on the origin.
    float boxWidth = 0, boxHeight = 0;
};

struct PlacedGlyph {
    char32_t cp;
    TTF_Font* font;
    float x, y;  // the glyph cell's top left, world units relative to the origin, y up
    int index;   // the character's place in the text, for the visible-character count
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    Rect box;            // the laid-out lines (advance widths, line heights), y up
    int characters = 0;  // characters laid out (line breaks not counted)
    int lines = 0;
};

std::u32string DecodeUtf8(const std::string& s);
TextLayoutResult LayoutText(const std::string& utf8, const LayoutOptions& o);

} // namespace eng
