#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "tests/profile/ProfileWorld.h"
#include "tests/settings/TempFolder.h"

using namespace tc;
using tc::testing::ProfileWorld;
using SH = SerialisationHelper;

namespace {

struct SerialisationHelperTest : ::testing::Test {
    ProfileWorld w;
    eng::SettingsStore& store() { return *w.store; }
};

struct Getter {
    const char* what;
    std::function<int()> get;
    int onEmpty;
    int afterReset;
};

// Every stored value, read as a number (flags as 0/1, texts as their length).
std::vector<Getter> Getters() {
    auto len = [](std::function<std::string()> f) { return [f] { return static_cast<int>(f().size()); }; };
    return {
        {"TopScore", SH::GetTopScore, 0, 0},
        {"TopTopScore", SH::GetTopTopScore, 0 /* max(-1, TopScore 0) */, 0},
        {"BestRuntime", SH::GetBestBestTime, 99999999, 99999999},
        {"ParadigmLevel", SH::GetParadigmLevel, 1, 1},
        {"MusicVolume", SH::GetMusicVolume, 50, 50},
        {"SoundVolume", SH::GetSoundVolume, 96, 50},
        {"LastProTip", SH::GetLastProTipIndex, -1, -1},
        {"HasSaidWhereAmI", [] { return int(SH::HasSaidWhereAmI()); }, 0, 0},
        {"IsVeryFirstRun", [] { return int(SH::IsVeryFirstRun()); }, 1, 1},
        {"DoorOpen", [] { return int(SH::GetDoorOpen()); }, 0, 0},
        {"CreditsWatched", [] { return int(SH::GetCreditsWatched()); }, 0, 0},
        {"AllDragonsKilled", [] { return int(SH::AllDragonsKilled()); }, 0, 0},
        {"FullScreen", [] { return int(SH::GetFullScreen()); }, 0, 0},
        {"Blacksmith level", [] { return SH::GetBuildingLevel("Blacksmith"); }, 0, 0},
        {"Puzzled level", [] { return SH::GetBuildingLevel("Puzzled"); }, 0, 0},
        {"Language is Unset", [] { return int(SH::GetLanguage() == "Unset"); }, 1, 1},
        {"Player", len(SH::GetPlayerString), 0, 0},
        {"LifetimeStats", len(SH::GetLifetimeStats), 0, 0},
        {"objectives", [] { return int(SH::GetCompletedObjectives().size()); }, 0, 0},
        {"ranks", [] { return int(SH::GetCompletedRanks().size()); }, 0, 0},
        {"perks", [] { return int(SH::GetOwnedPerkNames().size()); }, 0, 0},
        {"potions", [] { return int(SH::GetActivePotions().size()); }, 0, 0},
        {"achievements", [] { return int(SH::GetAcheivementProgresses().size()); }, 0, 0},
    };
}

void ChangeEverything() {
    SH::SetTopScore(300);
    SH::SetTopTopScore(900);
    SH::SetBestBestTime(1234);
    SH::SetParadigmLevel(3);
    SH::SetMusicVolume(10);
    SH::SetSoundVolume(20);
    SH::SetLastProTipIndex(2);
    SH::SetHasSaidWhereAmI();
    SH::SetVeryFirstRun();
    SH::SetDoorOpen(1);
    SH::SetCreditsWatched();
    SH::SetWhiteDragonKilled();
    SH::SetRedDragonKilled();
    SH::SetBlackDragonKilled();
    SH::SetFullScreen(1);
    for (const char* b : {"Blacksmith", "Armourer", "Jeweler", "Trainer", "Puzzled", "Shieldmaker"})
        SH::SetBuildingLevel(b, 2);
    SH::SetLanguage("German");
    SH::SavePlayer("Version=1;");
    SH::SetLifetimeStats("sMobsKilled=1;");
    SH::SetObjectiveComplete(4);
    SH::SetRankAvailable(2);
    SH::SetPerkOwned("Lucky");
    SH::SetPotionActive("Bottled Wind", true);
    SH::SetAchievementProgress("Excalibur", 100);
}

} // namespace

TEST_F(SerialisationHelperTest, EveryKeyReadsItsDefaultWhenMissingAndItsResetValueAfterTheReset) {
    for (const Getter& g : Getters()) EXPECT_EQ(g.get(), g.onEmpty) << g.what << " on an empty store";
    EXPECT_TRUE(SH::DoRankFix());
    ChangeEverything();
    SH::SetGoogleAutoSignIn(1);
    for (const Getter& g : Getters()) EXPECT_NE(g.get(), g.onEmpty) << g.what << " was changed";
    SH::ExtraHardDeleteAll();
    for (const Getter& g : Getters()) EXPECT_EQ(g.get(), g.afterReset) << g.what << " after the reset";
    EXPECT_EQ(store().GetInt("GPAuto", -1), 0);
    EXPECT_EQ(store().GetInt("TopTopScore", -1), 0);
    EXPECT_TRUE(SH::DoRankFix()) << "the reset clears the rank fix";
    EXPECT_FALSE(SH::DoRankFix());
}

TEST_F(SerialisationHelperTest, TopTopScoreIsAtLeastTheCycleBest) {
    SH::SetTopScore(300);
    EXPECT_EQ(SH::GetTopTopScore(), 300);
    SH::SetTopTopScore(1000);
    EXPECT_EQ(SH::GetTopTopScore(), 1000);
}

TEST_F(SerialisationHelperTest, ListEntriesAreMatchedWholeAndAppendedOnce) {
    SH::SetObjectiveComplete(11);
    SH::SetObjectiveComplete(1);
    SH::SetObjectiveComplete(1);
    SH::SetObjectiveComplete(111);
    EXPECT_EQ(store().GetString("ObjectivesStatus"), "11=true;1=true;111=true;");
    EXPECT_EQ(SH::GetCompletedObjectives(), (std::vector<int>{11, 1, 111}));

    SH::SetRankAvailable(10);
    SH::SetRankAvailable(1);
    SH::SetRankAvailable(10);
    EXPECT_EQ(SH::GetCompletedRanks(), (std::vector<int>{10, 1}));

    SH::SetPerkOwned("Armourer");
    SH::SetPerkOwned("Master Armourer"); // holds the first as a part
    SH::SetPerkOwned("Armour");
    SH::SetPerkOwned("Armourer");
    EXPECT_EQ(SH::GetOwnedPerkNames(), (std::vector<std::string>{"Armourer", "Master Armourer", "Armour"}));
}

TEST_F(SerialisationHelperTest, NamesThatWouldBreakTheListAreRefused) {
    eng::LogCapture log;
    SH::SetPerkOwned("Evil;Name");
    SH::SetPotionActive("a=b", true);
    SH::SetAchievementProgress("x;y", 3);
    EXPECT_EQ(store().GetString("OwnedPerks"), "");
    EXPECT_EQ(store().GetString("ActivePotions"), "");
    EXPECT_EQ(store().GetString("Achievements"), "");
    EXPECT_EQ(log.Count("may not hold"), 3);
}

TEST_F(SerialisationHelperTest, PotionsToggleInPlaceAndTheCacheFollows) {
    SH::SetPotionActive("Bottled Wind", false); // not listed yet
    EXPECT_EQ(store().GetString("ActivePotions"), "Bottled Wind=false;");
    EXPECT_FALSE(SH::IsPotionActive("Bottled Wind"));
    EXPECT_TRUE(SH::GetActivePotions().empty());

    SH::SetPotionActive("Hero's Elixir", true);
    SH::SetPotionActive("Bottled Wind", true);
    SH::SetPotionActive("Hero's Elixir", false);
    SH::SetPotionActive("Hero's Elixir", true);
    EXPECT_EQ(store().GetString("ActivePotions"), "Bottled Wind=true;Hero's Elixir=true;");
    EXPECT_EQ(SH::GetActivePotions(), (std::vector<std::string>{"Bottled Wind", "Hero's Elixir"}));
    EXPECT_TRUE(SH::IsPotionActive("Hero's Elixir"));

    // A name that is the end of another's is its own entry.
    SH::SetPotionActive("Wind", true);
    SH::SetPotionActive("Bottled Wind", false);
    EXPECT_TRUE(SH::IsPotionActive("Wind"));
    EXPECT_EQ(store().GetString("ActivePotions"), "Bottled Wind=false;Hero's Elixir=true;Wind=true;");

    // The cache answers until it is cleared; the store then decides.
    store().SetString("ActivePotions", "");
    EXPECT_TRUE(SH::IsPotionActive("Wind"));
    SH::ClearCaches();
    EXPECT_FALSE(SH::IsPotionActive("Wind"));
}

TEST_F(SerialisationHelperTest, AStoredPotionWithoutANameIsSkippedAndTheOthersKept) {
    struct Case {
        const char* stored;
        std::vector<std::string> active;
    };
    const Case cases[] = {
        {"=true;Bottled Wind=true;", {"Bottled Wind"}},
        {"Bottled Wind=true;=true;Potion of Midas=true;", {"Bottled Wind", "Potion of Midas"}},
        {"Hero's Elixir=true;=false;", {"Hero's Elixir"}},
        {"=;Gambler's Brew=true", {"Gambler's Brew"}},
        {"=true;", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store().SetString("ActivePotions", c.stored);
        SH::ClearCaches();
        eng::LogCapture log;
        EXPECT_EQ(SH::GetActivePotions(), c.active);
        EXPECT_EQ(store().GetString("ActivePotions"), c.stored) << "nothing is set aside";
        EXPECT_FALSE(store().HasKey("ActivePotions.unreadable"));
        EXPECT_FALSE(log.Contains("could not be read"));
    }
}

TEST_F(SerialisationHelperTest, SwitchingAPotionWithoutANameChangesNothingStored) {
    for (const char* stored : {"", "Bottled Wind=true;"}) {
        SCOPED_TRACE(stored);
        store().SetString("ActivePotions", stored);
        SH::ClearCaches();
        for (bool on : {true, false}) SH::SetPotionActive("", on);
        EXPECT_EQ(store().GetString("ActivePotions"), stored);
        EXPECT_FALSE(SH::IsPotionActive(""));
    }
}

TEST_F(SerialisationHelperTest, AchievementsReplaceTheirEntryOrAppendOne) {
    EXPECT_EQ(SH::GetAcheivementProgress("Excalibur"), -1);
    SH::SetAchievementProgress("Excalibur", 40);
    SH::SetAchievementProgress("Vibranium", 0);
    SH::SetAchievementProgress("Excalibur", 100);
    EXPECT_EQ(store().GetString("Achievements"), ";Excalibur=100;Vibranium=0");
    EXPECT_EQ(SH::GetAcheivementProgress("Excalibur"), 100);
    EXPECT_EQ(SH::GetAcheivementProgresses(), (std::map<std::string, int>{{"Excalibur", 100}, {"Vibranium", 0}}));
}

TEST_F(SerialisationHelperTest, StoredListsReadBackAsWritten) {
    for (int i : {5, 50, -3, 0}) SH::SetObjectiveComplete(i);
    for (int i : {2, 3, 10}) SH::SetRankAvailable(i);
    for (const char* p : {"Lucky", "Big Pockets", "Spiky Armor"}) SH::SetPerkOwned(p);
    for (const char* p : {"Gambler's Brew", "Bottled Wind", "Potion of Midas"}) SH::SetPotionActive(p, true);
    SH::SetPotionActive("Bottled Wind", false);
    SH::SetAchievementProgress("Who's OP now?", 1);
    SH::SetAchievementProgress("Fus Do Rah", -7);
    SH::ClearCaches();
    EXPECT_EQ(SH::GetCompletedObjectives(), (std::vector<int>{5, 50, -3, 0}));
    EXPECT_EQ(SH::GetCompletedRanks(), (std::vector<int>{2, 3, 10}));
    EXPECT_EQ(SH::GetOwnedPerkNames(), (std::vector<std::string>{"Lucky", "Big Pockets", "Spiky Armor"}));
    EXPECT_EQ(SH::GetActivePotions(), (std::vector<std::string>{"Gambler's Brew", "Potion of Midas"}));
    EXPECT_EQ(SH::GetAcheivementProgresses(),
              (std::map<std::string, int>{{"Who's OP now?", 1}, {"Fus Do Rah", -7}}));
}

TEST_F(SerialisationHelperTest, AStoredListThatDoesNotReadIsSetAsideAndStartsFresh) {
    struct Case {
        std::string key;
        std::string text;
        std::function<size_t()> read;
    };
    const Case cases[] = {
        {"ObjectivesStatus", "1=true;x=true;", [] { return SH::GetCompletedObjectives().size(); }},
        {"RanksUnlocked", "2=true;99999999999=true;", [] { return SH::GetCompletedRanks().size(); }},
        {"ActivePotions", "Bottled Wind=true;garbage;", [] { return SH::GetActivePotions().size(); }},
        {"Achievements", ";Excalibur=lots", [] { return SH::GetAcheivementProgresses().size(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        store().SetString(c.key, c.text);
        eng::LogCapture log;
        EXPECT_EQ(c.read(), 0u);
        EXPECT_EQ(store().GetString(c.key, "missing"), "");
        EXPECT_EQ(store().GetString(c.key + ".unreadable"), c.text);
        EXPECT_TRUE(log.Contains("could not be read"));
        EXPECT_TRUE(log.Contains(c.key + ".unreadable"));
        // A second bad text keeps the first one too.
        store().SetString(c.key, c.text);
        c.read();
        EXPECT_EQ(store().GetString(c.key + ".unreadable-2"), c.text);
    }
}

TEST_F(SerialisationHelperTest, InitLanguagePicksAKnownSystemLanguageOnceThenKeepsTheStoredOne) {
    struct Case {
        const char* system;
        const char* stored; // nullptr: never set
        const char* result;
        const char* logLine;
    };
    const Case cases[] = {
        {"ChineseSimplified", nullptr, "Simplified Chinese", "Not set, initailsing to system language of Simplified Chinese"},
        {"ChineseTraditional", nullptr, "Traditional Chinese", "Not set, initailsing to system language of Traditional Chinese"},
        {"German", nullptr, "German", "Not set, initailsing to system language of German"},
        {"English", nullptr, "English", "English or not recognised, defaulting to English"},
        {"Klingon", nullptr, "English", "Klingon or not recognised, defaulting to English"},
        {"German", "French", "French", "Existing langage setting in game settings, loading to French"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        TempFolder dir;
        ProfileWorld local(dir.File("settings.txt"));
        if (c.stored) SH::SetLanguage(c.stored);
        eng::LogCapture log;
        SH::InitLanguage(c.system);
        EXPECT_EQ(SH::GetLanguage(), c.result);
        EXPECT_TRUE(log.Contains(std::string("System language is ") + c.system));
        EXPECT_TRUE(log.Contains(c.logLine)) << log.Text();
        // Every branch flushes the store.
        EXPECT_EQ(eng::SettingsStore(dir.File("settings.txt")).GetString("LanguageName"), c.result);
    }
}

TEST(SerialisationHelperComponent, FlushesTheStoreWhenItsSceneEnds) {
    TempFolder dir;
    const std::string file = dir.File("settings.txt");
    {
        ProfileWorld w(file);
        w.world.RegisterScene("A", [](eng::World& world) {
            world.CreateGameObject("Serialisation")->AddComponent<SerialisationHelper>();
        });
        w.world.RegisterScene("B", [](eng::World&) {});
        w.world.LoadSceneNow("A");
        ASSERT_NE(SH::Get(), nullptr);
        SH::SetTopScore(77);
        EXPECT_EQ(eng::SettingsStore(file).GetInt("TopScore"), 0);
        w.world.LoadSceneNow("B");
        EXPECT_EQ(eng::SettingsStore(file).GetInt("TopScore"), 77);
        EXPECT_EQ(SH::Get(), nullptr);
    }
}

TEST(SerialisationHelperComponent, WithoutAStoreTheOperationsSaySo) {
    eng::World world;
    EXPECT_FALSE(SH::HasStore());
    EXPECT_THROW(SH::GetTopScore(), std::logic_error);
}

TEST_F(SerialisationHelperTest, AnAchievementWrittenWithLeadingZerosIsStillReplaced) {
    store().SetString("Achievements", ";Excalibur=050;Vibranium=3");
    SH::SetAchievementProgress("Excalibur", 5);
    EXPECT_EQ(store().GetString("Achievements"), ";Excalibur=5;Vibranium=3");
    EXPECT_EQ(SH::GetAcheivementProgress("Excalibur"), 5);
}
