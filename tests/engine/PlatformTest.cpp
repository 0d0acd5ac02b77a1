/*
 * Checks the code between the game and the desktop: locale and command-line parsing, folder and
 * URL rules, window requests, frame timing and quitting. The parsers take their input as
 * arguments, so tables of cases can drive them without touching the real environment. Platform is
 * exercised through NullBackend, which runs without a window, or with a replaced launcher that
 * records a command instead of running it. Quit is tested from both sides: it stops further
 * stepping, and the settings are on disk when it returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/null/NullBackend.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/settings/SettingsStore.h"
#include "engine/core/Log.h"
#include "tests/settings/TempFolder.h"

using namespace eng;

// MessageLocale first picks a base locale, the first non-empty of all, messages and lang. If that
// is C or POSIX, or nothing is set, the result is plain C and language is not consulted; otherwise
// the first non-empty entry of language goes before the base. So fr with POSIX gives C, while
// pt_BR:pt with de_DE gives pt_BR.
TEST(Platform, TheMessageLocaleFollowsTheUsualOrderOfTheVariables) {
    struct Case {
        const char *language, *all, *messages, *lang, *want;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de_DE.UTF-8"},
        {nullptr, "fr_FR.UTF-8", "de_DE", "es_ES", "fr_FR.UTF-8"}, // LC_ALL before the others
        {nullptr, nullptr, "ja_JP.UTF-8", "es_ES", "ja_JP.UTF-8"}, // LC_MESSAGES before LANG
        {nullptr, "", "", "es_ES", "es_ES"},                       // empty counts as unset
        {"pt_BR:pt", "de_DE", nullptr, "es_ES", "pt_BR"},          // LANGUAGE's first entry leads
        {"::zh_TW:zh", nullptr, nullptr, "en_US.UTF-8", "zh_TW"},  // empty entries are passed over
        {"", nullptr, nullptr, "ko_KR.UTF-8", "ko_KR.UTF-8"},
        {"fr", nullptr, nullptr, "C.UTF-8", "C"},                  // the C locale ignores LANGUAGE
        {"fr", "POSIX", nullptr, "de_DE", "C"},
        {"fr", nullptr, nullptr, nullptr, "C"},                    // nothing set is the C locale
        {nullptr, nullptr, nullptr, nullptr, "C"},
    };
    // A null is printed as a dash, because streaming a null char pointer is undefined behaviour.
    for (const Case& c : cases)
        EXPECT_EQ(MessageLocale(c.language, c.all, c.messages, c.lang), c.want)
            << (c.language ? c.language : "-") << " " << (c.lang ? c.lang : "-");
}

// The lookup ignores letter case, codeset and modifier, and takes both _ and - as separators. For
// Chinese a script goes before the region: zh_HK is Traditional but zh_Hans_HK Simplified. An
// unknown language keeps its region and loses its codeset.
TEST(Platform, ALocaleNamesItsLanguage) {
    struct Case {
        const char *locale, *want;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "German"},           {"DE_ch", "German"},
        {"fr", "French"},                    {"it_CH.ISO-8859-1", "Italian"},
        {"es_AR", "Spanish"},                {"pt_BR.UTF-8@euro", "Portuguese"},
        {"pt_PT", "Portuguese"},             {"ru_UA.KOI8-U", "Russian"},
        {"ja_JP.eucJP", "Japanese"},         {"ko", "Korean"},
        {"en_AU.UTF-8", "English"},          {"nl_BE", "Dutch"},
        {"sr_RS@latin", "Serbian"},          {"nb_NO.UTF-8", "Norwegian"},
        {"zh_CN.GB18030", "ChineseSimplified"}, {"zh_SG", "ChineseSimplified"},
        {"zh", "ChineseSimplified"},         {"zh-Hans", "ChineseSimplified"},
        {"zh_TW.Big5", "ChineseTraditional"}, {"zh_HK.UTF-8", "ChineseTraditional"},
        {"zh_MO", "ChineseTraditional"},     {"zh-Hant-TW", "ChineseTraditional"},
        {"zh_Hant", "ChineseTraditional"},   {"zh_Hans_HK", "ChineseSimplified"},
        {"C", "English"},                    {"C.UTF-8", "English"},
        {"POSIX", "English"},                {".UTF-8", "English"},
        {"tlh_XX.UTF-8", "tlh_XX"},          // not in the table: named as the system has it
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageNameOfLocale(c.locale), c.want) << c.locale;
}

TEST(Platform, DataFolderDefaultsAndOverride) {
    EXPECT_EQ(Platform::DefaultDataFolder("/xdg", "/home/p"), "/xdg/tilecrawl");
    EXPECT_EQ(Platform::DefaultDataFolder(nullptr, "/home/p"), "/home/p/.local/share/tilecrawl");
    EXPECT_EQ(Platform::DefaultDataFolder("relative/dir", "/home/p"), "/home/p/.local/share/tilecrawl");
    World world;
    NullBackend backend(world, 1024, 768, 1.0f / 60);
    auto dir = std::filesystem::path(TC_BUILD_DIR) / "platform-test-data" / "nested";
    // A folder left by an earlier run would let the is_directory check pass even if SetDataFolder
    // made nothing.
    std::filesystem::remove_all(dir);
    backend.platform().SetDataFolder(dir);
    EXPECT_EQ(backend.platform().DataFolder(), dir);
    EXPECT_TRUE(std::filesystem::is_directory(dir)); // made on request
}

// Only web addresses reach xdg-open, always as one argument of its own.
TEST(Platform, OpenUrlOnlyForWebAddressesAndWithoutAShell) {
    World world;
    Platform platform(world, nullptr);
    std::vector<std::vector<std::string>> launched;
    // Replaced before the first OpenUrl so that no browser starts; returning true plays a
    // successful launch.
    platform.launcher = [&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    };
    LogCapture log;
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x.org", "http://", "https:///path",
                            "http://x.org/ $(reboot)", "http://x.org/\nrm", "httpx://a", "", "mailto:a@b.c"})
        EXPECT_FALSE(platform.OpenUrl(bad)) << bad;
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(log.Contains("Refusing"));
    // The & and ; would split a command in a shell; here they must arrive unchanged inside the
    // second argument.
    EXPECT_TRUE(platform.OpenUrl("https://example.org/a?b=c&d=;e"));
    EXPECT_TRUE(platform.OpenUrl("HTTP://Example.org"));
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.org/a?b=c&d=;e"}));
}

TEST(Platform, WindowRequestsAndQuitGoThroughTheBackend) {
    World world;
    NullBackend backend(world, 1024, 768, 0.25f);
    Platform& p = backend.platform();
    EXPECT_EQ(p.ScreenWidth(), 1024);
    EXPECT_EQ(p.ScreenHeight(), 768);
    p.SetFullScreen(true);
    EXPECT_TRUE(p.IsFullScreen());
    p.SetWindowed(540, 960);
    EXPECT_FALSE(p.IsFullScreen());
    EXPECT_EQ(p.ScreenHeight(), 960);
    // A frame lasts 0.25 s here and a part frame counts as a whole one: 0.3 / 0.25 = 1.2 becomes
    // 2.
    EXPECT_EQ(backend.FramesFor(1.0), 4);
    EXPECT_EQ(backend.FramesFor(0.3), 2);
    EXPECT_EQ(backend.FramesFor(0), 0);
    p.Quit();
    backend.Step(5);
    EXPECT_EQ(world.time.frameCount, 0); // a quit stops the headless loop too
}

TEST(LaunchOptions, GoodAndBadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        Program program;
        bool ok;
    };
    // ParseLaunchOptions reports an error as text and success as an empty string. A number must
    // fill its whole argument, so 12abc and 0,5 fail; a step of 0 or a screen side of 0 is
    // refused. Sim needs --script unless --help is given.
    const Case cases[] = {
        {{}, Program::Game, true},
        {{"--windowed", "--portrait", "--seed", "42", "--data-dir", "/tmp/x", "--scene", "testbed"}, Program::Game, true},
        {{"--windowed", "--fullscreen"}, Program::Game, false},
        {{"--seed"}, Program::Game, false},
        {{"--seed", "-3"}, Program::Game, false},
        {{"--seed", "12abc"}, Program::Game, false},
        {{"--data-dir", ""}, Program::Game, false},
        {{"--frobnicate"}, Program::Game, false},
        {{"--script", "a.sim"}, Program::Game, false},     // a sim option
        {{"--script", "a.sim", "--step", "0.02", "--check"}, Program::Sim, true},
        {{"--script", "a.sim", "--no-draw", "--silent"}, Program::Sim, true},
        {{"--no-draw"}, Program::Game, false},             // the game always draws
        {{"--silent"}, Program::Game, false},
        {{"--script", "a.sim", "--step", "0"}, Program::Sim, false},
        {{"--script", "a.sim", "--step", "0,5"}, Program::Sim, false},
        {{"--check"}, Program::Sim, false},                // no script
        {{"--script", "a.sim", "--screen", "640x960"}, Program::Sim, true},
        {{"--script", "a.sim", "--screen", "640"}, Program::Sim, false},
        {{"--script", "a.sim", "--screen", "640x"}, Program::Sim, false},
        {{"--script", "a.sim", "--screen", "0x960"}, Program::Sim, false},
        {{"--script", "a.sim", "--screen", "640x960x2"}, Program::Sim, false},
        {{"--screen", "640x960"}, Program::Game, false},  // a sim option
        {{"--help"}, Program::Sim, true},
    };
    for (const Case& c : cases) {
        LaunchOptions o;
        std::string err = ParseLaunchOptions(c.args, c.program, o);
        std::string line;
        for (auto& a : c.args) line += a + " ";
        EXPECT_EQ(err.empty(), c.ok) << line << "-> " << err;
    }
    LaunchOptions o;
    // The largest unsigned 64-bit value, 2^64 - 1: a parser going through a signed or floating
    // type would refuse or alter it.
    ASSERT_EQ(ParseLaunchOptions({"--seed", "18446744073709551615", "--portrait"}, Program::Game, o), "");
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_TRUE(o.portrait);
    ASSERT_EQ(ParseLaunchOptions({"--script", "a.sim", "--screen", "768x1024"}, Program::Sim, o), "");
    EXPECT_EQ(o.screenWidth, 768);
    EXPECT_EQ(o.screenHeight, 1024);
}

TEST(FramePacer, KeepsTheTargetRateAndDoesNotRaceAfterAStall) {
    FramePacer p;
    EXPECT_EQ(p.Wait(10.0, 0), 0);
    // The pacer remembers its last deadline, so these calls depend on their order. At 100 frames a
    // second the first deadline is 10.01; the next is 10.02, and 10.02 - 10.014 leaves 0.006. At
    // 11.0 the following deadline, 10.03, is long past, so the grid restarts and the wait is a
    // full 0.01.
    EXPECT_NEAR(p.Wait(10.0, 100), 0.01, 1e-9);  // first frame: one period from now
    EXPECT_NEAR(p.Wait(10.014, 100), 0.006, 1e-9); // deadlines stay on the 10 ms grid
    EXPECT_NEAR(p.Wait(11.0, 100), 0.01, 1e-9);   // a stall: start afresh, no burst of catch-up frames
}

TEST(NullBackend, QuitSavesTheSettingsStoreFirst) {
    TempFolder dir;
    World world;
    NullBackend backend(world, 1024, 768, 0.25f);
    auto* store = world.SetService(std::make_shared<SettingsStore>(dir.File("settings.txt")));
    store->SetInt("MusicVolume", 13);
    LogCapture log;
    backend.platform().Quit();
    EXPECT_TRUE(world.QuitRequested());
    EXPECT_TRUE(log.Contains("Quit Requested"));
    // A second store reads the same file, so 13 can come only from what reached the disk, not from
    // the first store's memory.
    EXPECT_EQ(SettingsStore(dir.File("settings.txt")).GetInt("MusicVolume"), 13);
}
