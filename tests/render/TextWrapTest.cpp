/*
 * Lays out short Korean, Chinese and Japanese strings at a width of five full-width characters and
 * compares the resulting lines with the expected ones. The layout hands back placed glyphs, not
 * strings, so Lines recovers the breaks from the glyph positions and Utf8 turns the code points
 * back into text that can be compared and printed.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Fonts.h"
#include "engine/render/TextLayout.h"

using namespace eng;

namespace {

// U+4E00 takes the three-byte branch: 0xE0 | 4, 0x80 | 0x38 and 0x80 | 0 give E4 B8 80.
std::string Utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

LayoutOptions Options(float wrapWidth) {
    LayoutOptions o;
    o.face = VectorFontFace("Rightsize");
    o.rasterPixels = 16;
    o.worldPerPixel = 1;
    o.align = TextAlign::Left;
    o.wrapWidth = wrapWidth;
    return o;
}

// The laid-out lines as text: each line's glyphs run left to right, so a step back starts the next.
std::vector<std::string> Lines(const std::string& text, float wrapWidth) {
    TextLayoutResult r = LayoutText(text, Options(wrapWidth));
    std::vector<std::u32string> lines;
    float lastX = 1e30f;
    for (const PlacedGlyph& g : r.glyphs) {
        // The 0.01 absorbs float noise in x. A one-glyph line followed by another at the same x
        // would not step back, so the expected lines hold at least two glyphs.
        if (lines.empty() || g.x < lastX - 0.01f) lines.emplace_back();
        lines.back() += g.cp;
        lastX = g.x;
    }
    std::vector<std::string> out;
    for (auto& l : lines) out.push_back(Utf8(l));
    return out;
}

struct WrapCase {
    const char* name;
    const char* text;
    std::vector<std::string> lines; // at a width of five full-width characters
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class WrapsLikeItsScript : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapsLikeItsScript, AtFiveCharactersWide) {
    const float em = LayoutText("一", Options(0)).box.w;
    ASSERT_GT(em, 10);
    // Half a unit of slack lets five characters fit despite rounding, while a sixth needs more
    // than 10. With a full stop sixth, お would fit on the first line but 。 would open the second,
    // so both move down.
    EXPECT_EQ(Lines(GetParam().text, 5 * em + 0.5f), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, WrapsLikeItsScript,
    ::testing::Values(
        WrapCase{"KoreanBreaksBetweenWords", "가나다 라마바 사아자", {"가나다", "라마바", "사아자"}},
        WrapCase{"AKoreanWordTooLongBreaksInside", "가나다라마바사아자차", {"가나다라마", "바사아자차"}},
        WrapCase{"ChineseBreaksAnywhere", "一二三四五六七八", {"一二三四五", "六七八"}},
        WrapCase{"AFullStopNeverBeginsALine", "あいうえお。かきく", {"あいうえ", "お。かきく"}},
        WrapCase{"AClosingMarkNeverBeginsALine", "一二三四五！六七", {"一二三四", "五！六七"}},
        WrapCase{"AnOpeningBracketNeverEndsALine", "あいうえ「かき」", {"あいうえ", "「かき」"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
