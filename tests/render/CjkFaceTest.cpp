#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loc/Localization.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VectorText.h"
#include "tests/render/RenderFixture.h"

using namespace eng;
using rendertest::OffscreenScene;

namespace {

Localization& AllScripts(World& world) {
    auto* loc = world.SetService(std::make_shared<Localization>());
    for (auto [code, name] : {std::pair{"en", "English"}, {"ja", "Japanese"}, {"ko", "Korean"},
                              {"zh-Hans", "Simplified Chinese"}, {"zh-Hant", "Traditional Chinese"}, {"de", "German"}})
        loc->AddLanguage(code, name);
    return *loc;
}

std::string Family(TTF_Font* f) {
    const char* n = f ? TTF_FontFaceFamilyName(f) : nullptr;
    return n ? n : "";
}

struct FaceCase {
    const char* language;
    const char* family; // of the face the CJK characters are drawn with
};

class CjkFaceFollowsTheLanguage : public ::testing::TestWithParam<FaceCase> {};

// Han characters shared by all four scripts take each one's own shapes; Latin letters stay in the
// text's own face, and a language with no CJK script of its own gets the Japanese shapes.
TEST_P(CjkFaceFollowsTheLanguage, ForBothKindsOfText) {
    OffscreenScene scene(320, 180, 20);
    Localization& loc = AllScripts(scene.world);
    ASSERT_TRUE(loc.SetCurrentLanguage(GetParam().language));
    auto* mesh = scene.world.CreateGameObject("mesh")->AddComponent<TextMesh>();
    mesh->font = FontSlot::BiggyFont;
    mesh->SetText("A直");
    auto* vec = scene.world.CreateGameObject("vector")->AddComponent<VectorText>();
    vec->SetText("A直");
    for (TextDrawable* t : std::vector<TextDrawable*>{mesh, vec}) {
        TextLayoutResult r = t->Layout();
        ASSERT_EQ(r.glyphs.size(), 2u);
        EXPECT_EQ(Family(r.glyphs[0].font), "DejaVu Sans");
        EXPECT_EQ(Family(r.glyphs[1].font), GetParam().family);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CjkFaceFollowsTheLanguage,
                         ::testing::Values(FaceCase{"Japanese", "Noto Sans CJK JP"}, FaceCase{"Korean", "Noto Sans CJK KR"},
                                           FaceCase{"Simplified Chinese", "Noto Sans CJK SC"},
                                           FaceCase{"Traditional Chinese", "Noto Sans CJK TC"},
                                           FaceCase{"German", "Noto Sans CJK JP"}, FaceCase{"English", "Noto Sans CJK JP"}));

std::vector<Uint32> Pixels(SDL_Surface* s) {
    std::vector<Uint32> out;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

// The same text on screen, drawn again after each change of language: the glyphs already cached
// for one script must not stand in for another's, and changing back shows the first picture again.
TEST(CjkFace, ALanguageChangeRedrawsCachedCharactersInTheNewShapes) {
    OffscreenScene scene(320, 180, 20);
    Localization& loc = AllScripts(scene.world);
    auto* mesh = scene.world.CreateGameObject("mesh")->AddComponent<TextMesh>();
    mesh->font = FontSlot::EvenBiggier; // bordered: the rim follows the face too
    mesh->SetText("直骨");
    auto shoot = [&](const char* language) {
        EXPECT_TRUE(loc.SetCurrentLanguage(language));
        SDL_Surface* s = scene.Shoot();
        EXPECT_NE(s, nullptr);
        std::vector<Uint32> p = s ? Pixels(s) : std::vector<Uint32>{};
        if (s) SDL_FreeSurface(s);
        return p;
    };
    std::vector<Uint32> ja = shoot("Japanese");
    std::vector<Uint32> sc = shoot("Simplified Chinese");
    std::vector<Uint32> tc = shoot("Traditional Chinese");
    std::vector<Uint32> ko = shoot("Korean");
    std::vector<Uint32> jaAgain = shoot("Japanese");
    EXPECT_NE(ja, sc);
    EXPECT_NE(ja, tc);
    EXPECT_NE(sc, tc);
    EXPECT_NE(ko, sc);
    EXPECT_EQ(ja, jaAgain);
}

} // namespace
