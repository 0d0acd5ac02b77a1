/*
 * Checks the helpers that put translated text on labels, and the small ones for sprites,
 * coordinates and alpha. The text helpers look up a term through the object's Localize component
 * and the localisation service of the world, and write the result to the label. A label set by
 * term follows later language changes, one set as finished text doesn't, and one without the
 * component isn't touched by the term helpers. The fixture sets up two languages, with English in
 * use at first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/ExtensionMethods.h"
#include "engine/core/World.h"
#include "engine/loc/Localization.h"
#include "engine/loc/Localize.h"
#include "tests/loc/FakeText.h"

using namespace tc::ExtensionMethods;

namespace {

struct TextFixture : ::testing::Test {
    eng::World world;
    eng::Localization* loc = world.SetService(std::make_shared<eng::Localization>());
    TextFixture() {
        loc->AddLanguage("en", "English");
        loc->AddLanguage("de", "German");
        loc->AddTerm("en", "Greeting", "{0} meets {1}.");
        loc->AddTerm("en", "Twice", "{0} and {0} again");
        loc->AddTerm("en", "Hero", "the hero");
        loc->AddTerm("en", "Start", "Start");
        // The only term with a German text, so a change of language shows on labels that use
        // Start.
        loc->AddTerm("de", "Start", "Los");
    }
    // Makes a label with or without a Localize component. It already shows "before", so a helper
    // that does nothing can be told from one that writes an empty text.
    FakeText* Text(bool localised) {
        auto* go = world.CreateGameObject("text");
        auto* t = go->AddComponent<FakeText>();
        if (localised) go->AddComponent<eng::Localize>();
        t->shown = "before";
        return t;
    }
};

} // namespace

// The sentence and both parts are looked up separately, then the parts replace {0} and {1}. In the
// first row Hero becomes "the hero", while "a goblin" is no term and goes in as it is.
TEST_F(TextFixture, SpecialSetTextFillsInTranslatedOrRawParts) {
    struct Case {
        const char* s;
        const char* a;
        const char* b;
        const char* want;
    } cases[] = {
        {"Greeting", "Hero", "a goblin", "the hero meets a goblin."}, // b has no translation: as given
        {"Greeting", "Hero", "", "the hero meets ."},                 // b absent: empty
        {"Twice", "Hero", "", "the hero and the hero again"},         // every occurrence is filled
        {"Not a term {0}", "7", "", "Not a term 7"},                  // s without translation stands as given
    };
    for (const auto& c : cases) {
        FakeText* t = Text(true);
        SpecialSetText(t, c.s, c.a, c.b);
        EXPECT_EQ(t->text(), c.want) << c.s << " / " << c.a << " / " << c.b;
    }
}

TEST_F(TextFixture, FancySetTextTranslatesOrShowsTheTermAndFollowsLanguageChanges) {
    FakeText* t = Text(true);
    FancySetText(t, "Start");
    // In English the text equals the term, so this alone doesn't prove a translation; the German
    // check below does.
    EXPECT_EQ(t->text(), "Start");
    FakeText* score = Text(true);
    FancySetText(score, "12345"); // numbers are terms without a translation
    EXPECT_EQ(score->text(), "12345");
    // The language is chosen by its name, although terms are added under its code.
    loc->SetCurrentLanguage("German");
    EXPECT_EQ(t->text(), "Los");
    EXPECT_EQ(score->text(), "12345");
}

TEST_F(TextFixture, WithoutALocalizeTheTextIsUnchanged) {
    FakeText* t = Text(false);
    FancySetText(t, "Start");
    SpecialSetText(t, "Greeting", "Hero", "x");
    EXPECT_EQ(t->text(), "before");
    // SetText writes directly and needs no Localize. The number is printed in its short form,
    // "1.5" and not "1.500000".
    SetText(t, 1.5f);
    EXPECT_EQ(t->text(), "1.5");
    SetText(t, -42);
    EXPECT_EQ(t->text(), "-42");
}

TEST_F(TextFixture, AlreadyLocalisedTextStopsFollowingTheOldTerm) {
    FakeText* t = Text(true);
    FancySetText(t, "Start");
    // Also cuts the tie to the term Start; otherwise the change to German would replace the
    // player's text with "Los".
    SetTextAlreadyLocalised(t, "typed by the player");
    loc->SetCurrentLanguage("German");
    EXPECT_EQ(t->text(), "typed by the player");
}

namespace {
// SetSpriteTo works with whatever type offers SetSprite, so a plain struct will do.
struct FakeSprite {
    std::string name;
    void SetSprite(const std::string& n) { name = n; }
};
} // namespace

TEST(ExtensionMethods, SpritesAndCoordinates) {
    FakeSprite s;
    SetSpriteTo(&s, "Flag_UK");
    EXPECT_EQ(s.name, "Flag_UK");
    // A null target is accepted and nothing happens. The type is written out because nullptr gives
    // the template nothing to deduce it from.
    SetSpriteTo<FakeSprite>(nullptr, "x");
    eng::Vec3 v{1, 2, 3};
    // Each helper returns a changed copy. v keeps 1, 2, 3, which is why the other two coordinates
    // are the old ones in each result.
    EXPECT_EQ(SetX(v, 9), (eng::Vec3{9, 2, 3}));
    EXPECT_EQ(SetY(v, 9), (eng::Vec3{1, 9, 3}));
    EXPECT_EQ(SetZ(v, 9), (eng::Vec3{1, 2, 9}));
    EXPECT_EQ(OnLayer(v, -12), (eng::Vec3{1, 2, -12}));
    EXPECT_EQ(WithA(eng::Color(0.1f, 0.2f, 0.3f, 1), 0.5f), eng::Color(0.1f, 0.2f, 0.3f, 0.5f));
    // The same name also works for HSB colours.
    EXPECT_FLOAT_EQ(WithA(tc::HSBColor(0.5f, 1, 1, 1), 0.25f).a, 0.25f);
}

#include "engine/render/VectorText.h"

// The tests above use a fake label; this one takes the renderer's own text type along the same
// path, including the change of language.
TEST_F(TextFixture, DrivesTheRenderersVectorText) {
    auto* go = world.CreateGameObject("label");
    auto* text = go->AddComponent<eng::VectorText>();
    go->AddComponent<eng::Localize>();
    FancySetText(text, "Start");
    loc->SetCurrentLanguage("German");
    EXPECT_EQ(text->text(), "Los");
}
