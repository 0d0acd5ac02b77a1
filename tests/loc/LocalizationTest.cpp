/*
 * Checks how Localization reads its language folders and falls back for missing texts, and how a
 * Localize component keeps a text in step with the current language. The loading tests write small
 * tab-separated files into a temporary folder, load it and read back languages, translations and
 * log messages; one loads the game's own data instead. The Localize tests add languages and terms
 * in code, register the service with a world and switch the language to see what the text shows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/World.h"
#include "engine/loc/Localization.h"
#include "engine/loc/Localize.h"
#include "tests/loc/FakeText.h"

using eng::Localization;

namespace {

// A folder that lives as long as one test. Its name includes the running test's name, so it can
// only be created inside a test, where current_test_info() is not null.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = std::filesystem::temp_directory_path() /
               ("tc-loc-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run may have left under the same name; stale term files would
        // otherwise be loaded too.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    void Write(const std::string& rel, const std::string& content) {
        auto p = path / rel;
        std::filesystem::create_directories(p.parent_path());
        // Binary mode keeps \n and \r\n exactly as given on every platform, which the line-end
        // check relies on. The temporary stream closes at the end of the statement, so the content
        // is on disk before the load.
        std::ofstream(p, std::ios::binary) << content;
    }
};

} // namespace

TEST(Localization, LoadsEveryTermFileOfEachLanguageFolder) {
    TempDir dir;
    dir.Write("languages.tsv", "# code name\nen\tEnglish\nde\tGerman\n");
    // The doubled backslash puts a backslash and an n into the file, not a line break. The loader
    // turns them into one, as the TwoLines check shows.
    dir.Write("en/a.tsv", "# comment\nPlay\tPlay\n\nQuit\tQuit\r\nTwoLines\tOne\\nTwo\n");
    dir.Write("en/b.tsv", "Score\tScore: {0}\nbroken line without a tab\n");
    dir.Write("de/a.tsv", "Play\tSpielen\n");
    Localization loc;
    eng::LogCapture log;
    ASSERT_TRUE(loc.LoadFrom(dir.path));
    // The line without a tab is the second in its file. It is logged with file name and line
    // number, and the load still succeeds.
    EXPECT_TRUE(log.Contains("b.tsv:2"));
    EXPECT_EQ(loc.Languages(), (std::vector<std::string>{"English", "German"}));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(loc.Translate("Quit"), "Quit"); // the \r of a Windows line end is not part of the text
    EXPECT_EQ(loc.Translate("Score"), "Score: {0}");
    EXPECT_EQ(loc.Translate("TwoLines"), "One\nTwo");

    ASSERT_TRUE(loc.SetCurrentLanguage("German"));
    EXPECT_EQ(loc.CurrentCode(), "de");
    EXPECT_EQ(loc.Translate("Play"), "Spielen");
    EXPECT_EQ(loc.Translate("Quit"), "Quit"); // English fills what German lacks
    EXPECT_TRUE(loc.HasTranslation("Quit"));
    EXPECT_FALSE(loc.HasTranslation("Nowhere"));
    // A term found in no language comes back as its own key, so a missing text shows up as its
    // name.
    EXPECT_EQ(loc.Translate("Nowhere"), "Nowhere");
}

// The list combines both sources: the names in languages.tsv come first, in file order, then the
// folder it does not mention, shown by its code "it".
TEST(Localization, UnknownLanguagesAreRefusedAndUnlistedFoldersNamedByCode) {
    TempDir dir;
    dir.Write("languages.tsv", "en\tEnglish\nfr\tFrench\n"); // French is listed but has no terms yet
    dir.Write("en/a.tsv", "Play\tPlay\n");
    dir.Write("it/a.tsv", "Play\tGioca\n");
    Localization loc;
    eng::LogCapture log;
    ASSERT_TRUE(loc.LoadFrom(dir.path));
    EXPECT_EQ(loc.Languages(), (std::vector<std::string>{"English", "French", "it"}));
    EXPECT_FALSE(loc.HasLanguage("Klingon"));
    // A refused switch returns false and leaves the current language as it was.
    EXPECT_FALSE(loc.SetCurrentLanguage("Klingon"));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    // A listed language without translations is offered, and shows the English texts.
    EXPECT_TRUE(loc.SetCurrentLanguage("French"));
    EXPECT_EQ(loc.Translate("Play"), "Play");
    EXPECT_TRUE(loc.SetCurrentLanguage("it"));
    EXPECT_EQ(loc.Translate("Play"), "Gioca");
}

// English is the fallback for the other languages, so a folder holding only German is refused as a
// whole.
TEST(Localization, NoEnglishFailsTheLoad) {
    TempDir dir;
    dir.Write("de/a.tsv", "Play\tSpielen\n");
    Localization loc;
    eng::LogCapture log;
    EXPECT_FALSE(loc.LoadFrom(dir.path));
    EXPECT_TRUE(log.Contains("No English"));
}

// Guards the shipped data: a malformed line or a term defined twice is only logged and would not
// fail the load, so the log is searched for both.
TEST(Localization, TheGamesOwnTranslationsLoad) {
    Localization loc;
    eng::LogCapture log;
    ASSERT_TRUE(loc.LoadDefault()) << log.Text();
    EXPECT_TRUE(loc.HasLanguage("English"));
    EXPECT_FALSE(log.Contains("line skipped")) << log.Text();
    EXPECT_FALSE(log.Contains("already defined")) << log.Text();
}

TEST(Localize, RendersItsTermAndAgainWhenTheLanguageChanges) {
    eng::World world;
    auto* loc = world.SetService(std::make_shared<Localization>());
    loc->AddLanguage("en", "English");
    loc->AddLanguage("de", "German");
    loc->AddTerm("en", "Hello", "Hello {0}");
    loc->AddTerm("de", "Hello", "Hallo {0}");
    loc->AddTerm("de", "friend", "Freund");
    auto* go = world.CreateGameObject("label");
    auto* text = go->AddComponent<FakeText>();
    auto* binding = go->AddComponent<eng::Localize>();
    // SetTerm renders at once. Its arguments are looked up as terms too: "friend" has no English
    // text and appears as its key, while German turns it into "Freund".
    binding->SetTerm("Hello", {"friend"});
    EXPECT_EQ(text->text(), "Hello friend");
    loc->SetCurrentLanguage("German");
    EXPECT_EQ(text->text(), "Hallo Freund");

    // A destroyed text is forgotten, not rendered into.
    world.Destroy(go);
    // The frame lets the destruction take effect before the language changes. From here text and
    // binding must not be used; the test passes if the switch below runs without touching them.
    world.Frame(0.016f);
    loc->SetCurrentLanguage("English");
}

TEST(Localize, AnUnboundTextIsLeftAlone) {
    eng::World world;
    auto* loc = world.SetService(std::make_shared<Localization>());
    loc->AddLanguage("en", "English");
    loc->AddLanguage("de", "German");
    auto* go = world.CreateGameObject("label");
    auto* text = go->AddComponent<FakeText>();
    // No SetTerm follows, so this component has no term to render and the language change must not
    // overwrite the text.
    go->AddComponent<eng::Localize>();
    text->SetText("set by hand");
    loc->SetCurrentLanguage("German");
    EXPECT_EQ(text->text(), "set by hand");
}
