/*
 * Loads InitialScene on an empty data folder under chosen locale variables and checks which
 * language start-up settles on. LocaleEnvironment puts the variables in place, FirstStart then
 * builds a headless world with its settings store and translations, and the test loads the scene
 * itself. The outcome is read in four places: SerialisationHelper, the settings file, the log and
 * the localization service. The environment has to be set before the scene loads and lasts until
 * the game is gone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Locator.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "engine/platform/AssetFolder.h"
#include "engine/settings/SettingsStore.h"
#include "profile/SerialisationHelper.h"
#include "scenes/SceneRegistry.h"
#include "tests/settings/TempFolder.h"

using namespace tc;

namespace {

// Sets the locale variables for one case and puts the old ones back.
class LocaleEnvironment {
public:
    // The order is that of FirstStartCase::environment, since values are matched by position:
    // index 0 is LANGUAGE, index 3 is LANG.
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // Each old value is copied into a string before its variable is changed, because the pointer
    // from getenv may not survive setenv. A missing or null entry unsets the variable, while ""
    // sets it to empty, so the cases can tell the two apart.
    explicit LocaleEnvironment(const std::vector<const char*>& values) {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            const char* was = std::getenv(kNames[i]);
            saved_.push_back(was ? std::optional<std::string>(was) : std::nullopt);
            const char* v = i < values.size() ? values[i] : nullptr;
            if (v) setenv(kNames[i], v, 1);
            else unsetenv(kNames[i]);
        }
    }
    // A variable that was not set before is removed again, not left behind as an empty one.
    ~LocaleEnvironment() {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (saved_[i]) setenv(kNames[i], saved_[i]->c_str(), 1);
            else unsetenv(kNames[i]);
        }
    }

private:
    std::vector<std::optional<std::string>> saved_;
};

// The stored and the logged name are separate because they can differ: zh_CN stores "Simplified
// Chinese" but logs "ChineseSimplified", and nl_NL stores "English" but logs "Dutch".
struct FirstStartCase {
    // LANGUAGE, LC_ALL, LC_MESSAGES, LANG; nullptr: not set
    std::vector<const char*> environment;
    const char* stored;       // "LanguageName" after the first start
    const char* systemLogged; // what "System language is " names
};

// The game's first start on an empty data folder, with the game's own translations (and, when
// asked, a German term added to them).
struct FirstStart {
    // Declared first, so the folder object is destroyed last, after the world and the backend that
    // work on it.
    TempFolder dir;
    eng::World world;
    eng::NullBackend backend{world, 1024, 768, 1.0f / 60};
    eng::Localization* loc = nullptr;

    // The resets come first because Locator and SerialisationHelper keep state outside the world,
    // which an earlier test could have left. German is added here, before a scene is loaded, so
    // that start-up already finds it on offer.
    explicit FirstStart(bool withGerman = false) {
        Locator::ResetForTests();
        SerialisationHelper::ClearCaches();
        backend.platform().SetDataFolder(dir.path);
        world.SetService(std::make_shared<eng::SettingsStore>(dir.File("settings.txt")));
        loc = world.SetService(std::make_shared<eng::Localization>());
        loc->LoadDefault();
        if (withGerman) {
            loc->AddLanguage("de", "German");
            loc->AddTerm("de", "Play", "Spielen");
        }
        RegisterScenes(world);
    }
    ~FirstStart() {
        Locator::ResetForTests();
        SerialisationHelper::ClearCaches();
    }
};

} // namespace

TEST(StartUpLanguage, TheFirstStartStoresTheSystemLanguageByItsPickerName) {
    const FirstStartCase cases[] = {
        {{nullptr, nullptr, nullptr, "de_DE.UTF-8"}, "German", "German"},
        {{nullptr, nullptr, nullptr, "fr_CA.UTF-8"}, "French", "French"},
        {{nullptr, nullptr, nullptr, "it_IT"}, "Italian", "Italian"},
        {{nullptr, nullptr, nullptr, "es_MX.UTF-8"}, "Spanish", "Spanish"},
        {{nullptr, nullptr, nullptr, "pt_BR.UTF-8"}, "Portuguese", "Portuguese"},
        {{nullptr, nullptr, nullptr, "ru_RU.KOI8-R"}, "Russian", "Russian"},
        {{nullptr, nullptr, nullptr, "ja_JP.UTF-8"}, "Japanese", "Japanese"},
        {{nullptr, nullptr, nullptr, "ko_KR.EUC-KR"}, "Korean", "Korean"},
        {{nullptr, nullptr, nullptr, "zh_CN.UTF-8"}, "Simplified Chinese", "ChineseSimplified"},
        {{nullptr, nullptr, nullptr, "zh_SG.GBK"}, "Simplified Chinese", "ChineseSimplified"},
        {{nullptr, nullptr, nullptr, "zh_TW.UTF-8"}, "Traditional Chinese", "ChineseTraditional"},
        {{nullptr, nullptr, nullptr, "zh_HK.Big5-HKSCS"}, "Traditional Chinese", "ChineseTraditional"},
        {{nullptr, nullptr, nullptr, "en_GB.UTF-8"}, "English", "English"},
        {{nullptr, nullptr, nullptr, "nl_NL.UTF-8"}, "English", "Dutch"},
        {{nullptr, nullptr, nullptr, "C.UTF-8"}, "English", "English"},
        {{nullptr, nullptr, nullptr, nullptr}, "English", "English"},
        // The usual order: LANGUAGE, then LC_ALL, LC_MESSAGES and LANG; empty counts as unset.
        {{"ja:de", nullptr, nullptr, "de_DE.UTF-8"}, "Japanese", "Japanese"},
        {{nullptr, "ko_KR.UTF-8", "ru_RU.UTF-8", "de_DE.UTF-8"}, "Korean", "Korean"},
        {{"", "", "ru_RU.UTF-8", "de_DE.UTF-8"}, "Russian", "Russian"},
        // In the C locale LANGUAGE is not looked at.
        {{"fr", nullptr, nullptr, "C"}, "English", "English"},
    };
    for (const FirstStartCase& c : cases) {
        // A null entry becomes "-", as a std::string must not be made from a null pointer.
        SCOPED_TRACE(std::string(c.environment[3] ? c.environment[3] : "-") + " LANGUAGE=" +
                     (c.environment[0] ? c.environment[0] : "-"));
        // Declared before the game, so the locale is in place when it starts and is put back only
        // after it has been destroyed.
        LocaleEnvironment env(c.environment);
        FirstStart game;
        eng::LogCapture log;
        game.world.LoadSceneNow("InitialScene");
        EXPECT_EQ(SerialisationHelper::GetLanguage(game.world), c.stored);
        // A second store opened on the same path sees only what reached the file, so this fails if
        // the choice was merely held in memory.
        EXPECT_EQ(eng::SettingsStore(game.dir.File("settings.txt")).GetString("LanguageName"), c.stored);
        // The line end is part of the match, so a longer name with the same beginning does not
        // pass.
        EXPECT_TRUE(log.Contains(std::string("System language is ") + c.systemLogged + "\n")) << log.Text();
        // The stored choice is current whenever the service offers it; a language without texts
        // of its own yet shows them in English.
        EXPECT_EQ(game.loc->CurrentLanguage(), game.loc->HasLanguage(c.stored) ? c.stored : "English");
        // A language without this term falls back to the key, which is the English wording itself.
        if (game.loc->TermsOf(game.loc->CurrentCode()).count("Run Again") == 0) {
            EXPECT_EQ(game.loc->Translate("Run Again"), "Run Again");
        }
    }
}

// With one German term added, the language counts as offered, so the name is expected outright
// where the table above also accepts English. The region is de_AT here, which leads to German just
// as de_DE does.
TEST(StartUpLanguage, TheStoredLanguageIsShownWhenItsTranslationsExist) {
    LocaleEnvironment env({nullptr, nullptr, nullptr, "de_AT.UTF-8"});
    FirstStart game(/*withGerman=*/true);
    game.world.LoadSceneNow("InitialScene");
    EXPECT_EQ(SerialisationHelper::GetLanguage(game.world), "German");
    EXPECT_EQ(game.loc->CurrentLanguage(), "German");
}
