// The language picker: the languages it offers, its arrows, and what a choice does at once: stored
// and on disk, the localisation service switched, every text bound to a term shown again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ExtensionMethods.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/loc/Localization.h"
#include "engine/loc/Localize.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "presentation/FingerTappable.h"
#include "profile/SerialisationHelper.h"
#include "shell/ConfirmQuitGui.h"
#include "shell/LanguageGui.h"
#include "tests/settings/TempFolder.h"
#include "tests/shell/SettingsGame.h"

using namespace tc;

namespace {

// A scene with the settings file, a localisation service, one text bound to a term, and the picker.
struct PickerWorld {
    // Declared before the world so that it is destroyed after it: the folder outlasts the store
    // that keeps its file there.
    TempFolder dir;
    eng::World world;
    // These pointers borrow. The two services are handed to the world as shared pointers; label
    // and picker stay null until Open.
    eng::SettingsStore* store = nullptr;
    eng::Localization* loc = nullptr;
    eng::VectorText* label = nullptr;
    LanguageGui* picker = nullptr;

    // The caches are cleared before the new store goes in, so that nothing kept from an earlier
    // test answers for this one. The language is set in memory only; a test that needs it in the
    // file calls Save itself.
    explicit PickerWorld(const std::string& storedLanguage) {
        SerialisationHelper::ClearCaches();
        store = world.SetService(std::make_shared<eng::SettingsStore>(dir.File("settings.txt")));
        store->SetString("LanguageName", storedLanguage);
        loc = world.SetService(std::make_shared<eng::Localization>());
    }
    // Call it after the languages and terms are added, since the frame at its end already runs the
    // picker against the service. Localize is on the label before the term is set, so that the
    // text is bound to the term and not just filled with it.
    void Open(const std::string& term) {
        eng::GameObject* go = world.CreateGameObject("Label");
        label = go->AddComponent<eng::VectorText>();
        go->AddComponent<eng::Localize>();
        ExtensionMethods::FancySetText(label, term);
        picker = world.Instantiate(LanguageGui::MakeTemplate(false))->GetComponent<LanguageGui>();
        world.Frame(1.0f / 60);
    }
    // Joins name and flag, as in "Italian/Flag_IT", so that one comparison covers the languages,
    // their flags and their order.
    std::vector<std::string> Offered() const {
        std::vector<std::string> names;
        for (const LanguagePair& p : picker->languagePairs) names.push_back(p.LanguageName + "/" + p.SpriteName);
        return names;
    }
    // Reads the file through a fresh store, so a value that was set but not saved does not show up
    // here.
    std::string OnDisk() { return eng::SettingsStore(dir.File("settings.txt")).GetString("LanguageName"); }
};

TEST(LanguagePicker, OffersEnglishFirstThenTheServicesLanguagesItKnowsAndWrapsBothWays) {
    PickerWorld w("English");
    w.loc->AddLanguage("en", "English");
    w.loc->AddLanguage("it", "Italian");
    w.loc->AddLanguage("tlh", "Klingon"); // not a language of the game
    w.loc->AddLanguage("de", "German");
    w.loc->AddLanguage("ja", "Japanese");
    w.Open("Play");
    EXPECT_EQ(w.Offered(), (std::vector<std::string>{"English/Flag_UK", "Italian/Flag_IT", "German/Flag_DE",
                                                     "Japanese/Flag_JP"}));
    EXPECT_EQ(w.picker->CurrentIndex, 0);
    // Left and Right are called directly, with no frame between call and check. With four entries,
    // a step left from 0 lands on 3 and a step right from 3 lands on 0.
    w.picker->Left();
    EXPECT_EQ(w.picker->CurrentIndex, 3) << "from English to the last";
    EXPECT_EQ(SerialisationHelper::GetLanguage(w.world), "Japanese");
    EXPECT_EQ(w.picker->CurrentSprite->spriteName(), "Flag_JP");
    w.picker->Right();
    EXPECT_EQ(w.picker->CurrentIndex, 0) << "from the last to English";
    EXPECT_EQ(w.picker->CurrentSprite->spriteName(), "Flag_UK");
}

TEST(LanguagePicker, EachArrowStoresAtOnceSwitchesAndRendersTheTextsAgain) {
    PickerWorld w("Korean"); // stored, but the service does not have it
    w.loc->AddLanguage("en", "English");
    w.loc->AddLanguage("it", "Italian");
    w.loc->AddTerm("en", "Play", "Play");
    w.loc->AddTerm("it", "Play", "Gioca");
    // Puts Korean in the file, so that reading Italian there later proves that the tap wrote it.
    w.store->Save();
    w.Open("Play");
    EXPECT_EQ(w.picker->CurrentIndex, 0) << "opens on English";
    EXPECT_EQ(w.picker->CurrentSprite->spriteName(), "Flag_UK");
    EXPECT_EQ(SerialisationHelper::GetLanguage(w.world), "Korean") << "and changes nothing until a tap";

    // No frame runs between the tap and the checks, so storing, switching and showing the text
    // again all have to happen inside the tap.
    w.picker->switchLanguageRight->Tap();
    EXPECT_EQ(w.OnDisk(), "Italian") << "stored and on disk at once";
    EXPECT_EQ(w.loc->CurrentLanguage(), "Italian");
    EXPECT_EQ(w.label->text(), "Gioca");
    // The picker shows a language by its own name, while the English name is what gets stored.
    EXPECT_EQ(w.picker->nameText->text(), "Italiano");
    w.picker->switchLanguageLeft->Tap();
    EXPECT_EQ(w.OnDisk(), "English");
    EXPECT_EQ(w.label->text(), "Play");

    // The back key closes it, from the frame after it was made; so does its return button.
    eng::Input::Of(w.world).InjectKeyPress(eng::Key::Back);
    w.world.Frame(1.0f / 60);
    w.world.Frame(1.0f / 60);
    EXPECT_EQ(w.world.FindObjectOfType<LanguageGui>(), nullptr);
}

TEST(LanguagePicker, EveryLanguageOfTheGameIsOfferedWithItsFlagAndShowsEnglishUntilItsTextsCome) {
    PickerWorld w("English");
    ASSERT_TRUE(w.loc->LoadDefault());
    // Starts after LoadDefault, so the checks at the end cover only what opening the picker and
    // switching languages log.
    eng::LogCapture log;
    w.Open("Settings");
    ASSERT_EQ(w.picker->languagePairs.size(), LanguageGui::Table().size());
    // The literal pins the number of languages; the comparison with the table alone would still
    // pass if an entry were dropped from the table.
    EXPECT_EQ(w.picker->languagePairs.size(), 11u);
    // The picker opens at entry 0, so tap i lands on entry i. The eleventh gives 11 % 11 = 0 and
    // wraps back to the first, which means each of the eleven is visited once.
    for (size_t i = 1; i <= LanguageGui::Table().size(); ++i) {
        w.picker->switchLanguageRight->Tap();
        const LanguagePair& want = LanguageGui::Table()[i % LanguageGui::Table().size()];
        SCOPED_TRACE(want.LanguageName);
        EXPECT_EQ(w.OnDisk(), want.LanguageName);
        EXPECT_EQ(w.loc->CurrentLanguage(), want.LanguageName);
        EXPECT_EQ(w.picker->CurrentSprite->spriteName(), want.SpriteName);
        EXPECT_NE(w.picker->CurrentSprite->sprite(), nullptr) << "a flag drawn from the manifest";
        EXPECT_EQ(w.picker->nameText->text(), LanguageGui::OwnName(want.LanguageName));
        // The bound text shows the language's own text, or the English one where it has none yet.
        EXPECT_EQ(w.label->text(), w.loc->Translate("Settings"));
        EXPECT_FALSE(w.label->text().empty());
    }
    EXPECT_FALSE(log.Contains("[error]")) << log.Text();
    EXPECT_EQ(log.Text().find("error"), std::string::npos) << log.Text();
    EXPECT_EQ(log.Text().find("warning"), std::string::npos) << log.Text();
}

// Over the town (where it is one of the town's screens) and over a run.
class LanguagePickerInEachScene : public ::testing::TestWithParam<bool> {};

TEST_P(LanguagePickerInEachScene, OpensFromTheSettingsAndEscapeClosesItAndAsksToQuit) {
    const bool run = GetParam();
    TempFolder dir;
    tc::testing::SettingsGame game(dir.path);
    ASSERT_TRUE(game.started);
    if (run) game.EnterRun();
    ASSERT_EQ(game.world.sceneName(), run ? tc::testing::SettingsGame::RunScene(false) : tc::testing::SettingsGame::TownScene(false));
    game.Press("SettingsButton");
    WideSettingsGui* settings = game.Settings();
    ASSERT_NE(settings, nullptr);
    game.Press("LanguageButton");
    LanguageGui* picker = game.world.FindObjectOfType<LanguageGui>();
    ASSERT_NE(picker, nullptr);
    // A smaller z is nearer to the viewer: the picker stands 5 in front of the settings.
    EXPECT_FLOAT_EQ(picker->transform()->position().z, settings->transform()->position().z - 5);
    game.Press("LanguageButton");
    EXPECT_EQ(game.world.FindObjectsOfType<LanguageGui>().size(), 1u) << "the picker covers the button";

    game.Press("RightArrow");
    EXPECT_EQ(game.OnDisk().GetString("LanguageName"), "Japanese");
    EXPECT_EQ(game.world.Service<eng::Localization>()->CurrentLanguage(), "Japanese");
    game.Press("ReturnButton");
    EXPECT_EQ(game.world.FindObjectOfType<LanguageGui>(), nullptr);
    // Closing the picker leaves the settings open beneath it, ready for the second round.
    ASSERT_NE(game.Settings(), nullptr);

    game.Press("LanguageButton");
    ASSERT_NE(game.world.FindObjectOfType<LanguageGui>(), nullptr);
    // One press does two things: it closes the picker and makes the settings ask whether to quit.
    game.Key(eng::Key::Back);
    game.Frames(1);
    EXPECT_EQ(game.world.FindObjectOfType<LanguageGui>(), nullptr);
    EXPECT_NE(game.world.FindObjectOfType<ConfirmQuitGui>(), nullptr) << "the screen beneath saw the same press";
}

// Names the two instances Town and Run in the test output instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Scenes, LanguagePickerInEachScene, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Run" : "Town"; });

} // namespace
