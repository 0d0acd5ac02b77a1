#include "engine/render/TextLayout.h"

#include <algorithm>
#include <string_view>

namespace eng {

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + static_cast<size_t>(n) > s.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out += ok ? cp : U'\uFFFD';
        i += ok ? static_cast<size_t>(n) : 1;
    }
    return out;
}

namespace {

// Japanese and Chinese text may break between any two characters.
bool IsCjk(char32_t c) {
    return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Korean is written with spaces between words and breaks there, like Latin text; only a word too
// long for the line breaks inside.
bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

// Closing punctuation, small kana and the long-vowel mark never begin a line; opening brackets
// never end one.
bool NoLineStart(char32_t c) {
    static constexpr std::u32string_view kChars =
        U"、。，．：；！？）」』】〉》”’"
        U"ーぁぃぅぇぉっゃゅょァィゥェォッャ"
        U"ュョ・…!?),.:;";
    return kChars.find(c) != std::u32string_view::npos;
}
bool NoLineEnd(char32_t c) {
    static constexpr std::u32string_view kChars = U"（「『【〈《“‘(";
    return kChars.find(c) != std::u32string_view::npos;
}

struct Glyph {
    char32_t cp;
    TTF_Font* font;
    float advance; // world units, spacing included
    float left;    // cell offset from the pen
    int index;
};

} // namespace

TextLayoutResult LayoutText(const std::string& utf8, const LayoutOptions& o) {
    TextLayoutResult r;
    FontLibrary& lib = FontLibrary::Default();
    TTF_Font* primary = lib.Get(o.face, o.rasterPixels);
    if (!primary) return r;
    const float k = o.worldPerPixel;
    const float lineHeight = static_cast<float>(TTF_FontLineSkip(primary)) * k * o.lineSpacing;
    const float ascent = static_cast<float>(TTF_FontAscent(primary)) * k;

    // Break into lines of glyphs.
    std::vector<std::vector<Glyph>> lines(1);
    std::vector<float> widths(1, 0);
    std::u32string text = DecodeUtf8(utf8);
    int index = 0;
    int breakAt = -1; // glyph position in the current line after which it may break
    char32_t prev = 0;
    TTF_Font* prevFont = nullptr;
    for (char32_t cp : text) {
        if (cp == U'\r') continue;
        if (cp == U'\n') {
            lines.emplace_back();
            widths.push_back(0);
            breakAt = -1;
            prev = 0;
            continue;
        }
        TTF_Font* f = lib.ForGlyph(o.face, o.rasterPixels, cp, 0, o.cjkFace);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv);
        float kern = (prev && prevFont == f) ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f, prev, cp)) : 0;
        auto& line = lines.back();
        Glyph g{cp, f, static_cast<float>(adv) * k + o.charSpacing, static_cast<float>(std::min(0, minx)) * k, index++};
        if (!line.empty()) line.back().advance += kern * k;
        float width = widths.back();
        if (o.wrapWidth > 0 && !line.empty() && cp != U' ' && width + g.advance > o.wrapWidth + 1e-4f) {
            int cut = IsCjk(cp) || (breakAt < 0 && IsHangul(cp)) ? static_cast<int>(line.size()) - 1 : breakAt;
            // Between two CJK characters, move the break back while it would begin the next
            // line with a closing mark or end this one with an opening bracket.
            if (cut == static_cast<int>(line.size()) - 1 && IsCjk(cp))
                while (cut > 0 && (NoLineStart(cut + 1 < static_cast<int>(line.size()) ? line[static_cast<size_t>(cut) + 1].cp : cp) ||
                                   NoLineEnd(line[static_cast<size_t>(cut)].cp)))
                    --cut;
            if (cut >= 0) {
                std::vector<Glyph> rest(line.begin() + cut + 1, line.end());
                line.resize(static_cast<size_t>(cut) + 1);
                // A space at the break is dropped from the line's width.
                while (!line.empty() && line.back().cp == U' ') line.pop_back();
                float w = 0;
                for (auto& x : line) w += x.advance;
                widths.back() = w;
                while (!rest.empty() && rest.front().cp == U' ') rest.erase(rest.begin());
                float rw = 0;
                for (auto& x : rest) rw += x.advance;
                lines.push_back(std::move(rest));
                widths.push_back(rw);
                breakAt = -1;
            }
        }
        lines.back().push_back(g);
        widths.back() += g.advance;
        if (cp == U' ' || IsCjk(cp)) breakAt = static_cast<int>(lines.back().size()) - 1;
        prev = cp;
        prevFont = f;
    }
    r.characters = index;
    r.lines = static_cast<int>(lines.size());

    // Trailing spacing after the last character is not part of the text's width.
    for (size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].empty()) widths[i] -= o.charSpacing;
    float maxWidth = 0;
    for (float w : widths) maxWidth = std::max(maxWidth, w);
    float textHeight = lineHeight * static_cast<float>(lines.size());
    float boxW = o.boxWidth > 0 ? o.boxWidth : maxWidth;
    float boxH = o.boxHeight > 0 ? o.boxHeight : textHeight;
    float top = o.valign == TextVAlign::Top      ? boxH * 0.5f
                : o.valign == TextVAlign::Bottom ? -boxH * 0.5f + textHeight
                                                 : textHeight * 0.5f;
    if (o.boxHeight <= 0) top = o.valign == TextVAlign::Top ? 0 : o.valign == TextVAlign::Bottom ? textHeight : textHeight * 0.5f;
    float left = -boxW * 0.5f;
    if (o.boxWidth <= 0) left = o.align == TextAlign::Left ? 0 : o.align == TextAlign::Right ? -maxWidth : -maxWidth * 0.5f;

    float minX = 1e30f, maxX = -1e30f;
    for (size_t i = 0; i < lines.size(); ++i) {
        float lineTop = top - lineHeight * static_cast<float>(i);
        float slack = boxW - widths[i];
        float x = left + (o.align == TextAlign::Left ? 0 : o.align == TextAlign::Right ? slack : slack * 0.5f);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x + widths[i]);
        float baseline = lineTop - ascent;
        for (auto& g : lines[i]) {
            float gAscent = static_cast<float>(TTF_FontAscent(g.font)) * k;
            r.glyphs.push_back({g.cp, g.font, x + g.left, baseline + gAscent, g.index});
            x += g.advance;
        }
    }
    if (maxX < minX) minX = maxX = 0;
    r.box = {minX, top - textHeight, maxX - minX, textHeight};
    return r;
}

} // namespace eng
