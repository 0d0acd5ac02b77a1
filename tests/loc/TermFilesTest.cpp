/*
 * Runs two checks over a table of translations: that each character can be drawn in each font
 * face, and that each translation has the same placeholders as its English text. Both checks take
 * a Localization and return a list of problems, so the same code runs on the game's own terms,
 * where the list must be empty, and on small hand-made tables with a planted fault, where it must
 * not be. The game's terms are loaded once and shared read-only by the tests; a hand-made table
 * belongs to the one test that builds it.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/loc/Localization.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextLayout.h"

using namespace eng;

namespace {

// The first call loads the terms and later calls return the same object. It is never deleted, so
// the reference stays good until the process ends. A load that brought in nothing would show in
// the test of term counts below.
const Localization& GameTerms() {
    static const Localization* loc = [] {
        auto* l = new Localization;
        l->LoadDefault();
        return l;
    }();
    return *loc;
}

// Every face a text can be set in: the text mesh's slots and the vector text's fonts.
std::vector<FontFace> TextFaces() {
    std::vector<FontFace> out;
    auto add = [&](const FontFace& f) {
        // One font file can hold several faces, so file and index must both match before a face
        // counts as a repeat. MissingGlyphs reports once per entry, so a repeat here would double
        // its lines.
        if (std::none_of(out.begin(), out.end(), [&](const FontFace& o) { return o.file == f.file && o.index == f.index; }))
            out.push_back(f);
    };
    for (int i = 0; i < kFontSlotCount; ++i) add(SlotInfo(static_cast<FontSlot>(i)).face);
    for (const char* asset : {"Rightsize", "FontJP", "FontKO"}) add(VectorFontFace(asset));
    return out;
}

// Pads to at least four digits: 0x41 gives "U+0041", 0x1F600 gives "U+1F600". The longest result,
// eight digits, needs 11 bytes with its terminator.
std::string Hex(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

// "language term: U+XXXX in face" for each character that neither a face nor the CJK fallback the
// renderer picks for that language can draw.
std::vector<std::string> MissingGlyphs(const Localization& loc) {
    std::vector<std::string> out;
    FontLibrary& lib = FontLibrary::Default();
    const std::vector<FontFace> faces = TextFaces();
    for (const std::string& code : loc.LanguageCodes()) {
        const int cjk = CjkFaceForLanguage(code);
        for (const auto& [term, text] : loc.TermsOf(code))
            for (char32_t cp : DecodeUtf8(text)) {
                // A line feed splits the text and is not drawn, so it needs no glyph.
                if (cp == U'\n') continue;
                for (const FontFace& face : faces) {
                    TTF_Font* f = lib.ForGlyph(face, 16, cp, 0, cjk);
                    // No font at all counts the same as a font without the glyph. Nothing is
                    // merged: a character that occurs twice in a text is listed twice for each
                    // face that fails.
                    if (!f || !TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp)))
                        out.push_back(code + " \"" + term + "\": " + Hex(cp) + " in " + face.file + "#" +
                                      std::to_string(face.index));
                }
            }
    }
    return out;
}

// A multiset ignores order but keeps repeats: "{1} {0}" equals "{0} {1}", while "{0} {0}" differs
// from "{0}". A space inside the braces, as in "{ 1}", means no match.
std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex re(R"(\{[0-9]+\})");
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

std::string Join(const std::multiset<std::string>& s) {
    std::string out;
    for (const auto& p : s) out += p;
    return out.empty() ? "none" : out;
}

// Terms whose translation puts in other placeholders than the English: a value would go missing
// or "{1}" would show as it stands.
std::vector<std::string> PlaceholderMismatches(const Localization& loc) {
    std::vector<std::string> out;
    const auto en = loc.TermsOf(Localization::kFallbackCode);
    // With no English terms the loop below would skip every translation and report nothing, so the
    // check would pass without comparing anything. A made-up problem line makes it fail instead.
    if (en.empty()) return {"no English"};
    for (const std::string& code : loc.LanguageCodes()) {
        if (code == Localization::kFallbackCode) continue;
        for (const auto& [term, text] : loc.TermsOf(code)) {
            auto e = en.find(term);
            if (e == en.end()) continue; // a term of this language's own (how it builds a name, say)
            auto want = Placeholders(e->second), got = Placeholders(text);
            if (want != got) out.push_back(code + " \"" + term + "\": " + Join(got) + ", English " + Join(want));
        }
    }
    return out;
}

// Prints at most 40 entries: a list of 45 gives 40 lines and "... and 5 more".
std::string Lines(const std::vector<std::string>& v) {
    std::string out;
    for (size_t i = 0; i < v.size() && i < 40; ++i) out += v[i] + "\n";
    if (v.size() > 40) out += "... and " + std::to_string(v.size() - 40) + " more\n";
    return out;
}

TEST(TermFiles, EveryLanguageOfferedHasItsTermsLoaded) {
    const Localization& loc = GameTerms();
    std::vector<std::string> codes = loc.LanguageCodes();
    for (const char* code : {"en", "ja", "ko", "zh-Hans", "zh-Hant"}) {
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
        // The glyph check passes over an empty table without complaint, so this floor is what
        // catches a language that is listed but has few or no terms loaded.
        EXPECT_GT(loc.TermsOf(code).size(), 400u) << code;
    }
}

TEST(TermFiles, EveryCharacterOfEveryTextHasAGlyphInTheFontsItIsDrawnWith) {
    std::vector<std::string> missing = MissingGlyphs(GameTerms());
    EXPECT_TRUE(missing.empty()) << Lines(missing);
}

TEST(TermFiles, TheGlyphCheckFindsACharacterNoFontHas) {
    Localization loc;
    loc.AddLanguage("en", "English");
    loc.AddLanguage("ko", "Korean");
    loc.AddTerm("en", "Found {0}", "Found {0}");
    loc.AddTerm("ko", "Found {0}", "{0} 발견");
    EXPECT_TRUE(MissingGlyphs(loc).empty()) << Lines(MissingGlyphs(loc));
    loc.AddTerm("ko", "Made up", "발견\u0F00"); // a Tibetan sign: neither the Latin faces nor the CJK ones have it
    std::vector<std::string> missing = MissingGlyphs(loc);
    // Must stop the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(missing.empty());
    EXPECT_NE(missing.front().find("ko \"Made up\": U+0F00"), std::string::npos) << missing.front();
    EXPECT_EQ(missing.size(), TextFaces().size()); // once per face, and the Hangul was found
}

TEST(TermFiles, EveryTranslationHasTheSamePlaceholdersAsTheEnglish) {
    std::vector<std::string> wrong = PlaceholderMismatches(GameTerms());
    EXPECT_TRUE(wrong.empty()) << Lines(wrong);
}

TEST(TermFiles, ThePlaceholderCheckFindsALostADoubledAndARenumberedPlaceholder) {
    Localization loc;
    loc.AddLanguage("en", "English");
    loc.AddLanguage("ja", "Japanese");
    loc.AddTerm("en", "Hit", "{0} attacks Player for {1}");
    loc.AddTerm("en", "Plain", "Run Again");
    loc.AddTerm("ja", "Hit", "{1}のダメージ、{0}"); // another order is fine
    loc.AddTerm("ja", "Plain", "もう一度");
    loc.AddTerm("ja", "Own", "{2}"); // not an English term: not compared
    EXPECT_TRUE(PlaceholderMismatches(loc).empty()) << Lines(PlaceholderMismatches(loc));
    // In turn: {1} lost, {0} doubled, {1} turned into {2}, and "{ 1}", which the pattern does not
    // match and so counts as lost. Each text replaces the one before under the same term, so there
    // is one mismatch at a time.
    for (const char* bad : {"{0}のダメージ", "{0}{0}{1}", "{0}と{2}", "{0}と{ 1}"}) {
        loc.AddTerm("ja", "Hit", bad);
        EXPECT_EQ(PlaceholderMismatches(loc).size(), 1u) << bad;
    }
    // Mends "Hit" first, so the one mismatch left is "Plain", where the translation adds a
    // placeholder that the English does not have.
    loc.AddTerm("ja", "Hit", "{0}{1}");
    loc.AddTerm("ja", "Plain", "{0}もう一度");
    EXPECT_EQ(PlaceholderMismatches(loc).size(), 1u);
}

} // namespace
