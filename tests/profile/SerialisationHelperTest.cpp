/*
 * Checks how profile values are kept in the settings store: their defaults, the full reset, the
 * text form of the stored lists and what becomes of text that does not parse. Most tests write
 * through a setter, look at the raw text under the key, then read it back through a getter. The
 * calls are static and reach the store through the world they are given. IsPotionActive answers
 * from a cache, so after a direct write to the store ClearCaches has to run before its answer
 * reflects the new text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "tests/profile/ProfileWorld.h"
#include "tests/settings/TempFolder.h"

using namespace tc;
using tc::testing::ProfileWorld;
using SH = SerialisationHelper;

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with its own world and an
// empty store.
struct SerialisationHelperTest : ::testing::Test {
    ProfileWorld w;
    eng::SettingsStore& store() { return *w.store; }
};

// One row of the table that the reset test walks three times: on an empty store, after
// ChangeEverything and after the reset. Reading everything as int lets one loop compare flags,
// numbers, texts and lists.
struct Getter {
    const char* what;
    std::function<int(eng::World&)> get;
    // Also the value that the getter must no longer return once ChangeEverything has run.
    int onEmpty;
    int afterReset;
};

// Every stored value, read as a number (flags as 0/1, texts as their length).
std::vector<Getter> Getters() {
    // Wraps a getter that returns text into one that returns its length, so an empty text counts
    // as 0. The function pointer is captured by value because the inner lambda outlives this call.
    auto len = [](std::string (*f)(eng::World&)) {
        return [f](eng::World& w) { return static_cast<int>(f(w).size()); };
    };
    // SoundVolume is the one row whose two numbers differ: it reads 96 when it was never stored,
    // but the reset leaves it at 50. That is why a row holds both values.
    return {
        {"TopScore", SH::GetTopScore, 0, 0},
        {"TopTopScore", SH::GetTopTopScore, 0 /* max(-1, TopScore 0) */, 0},
        {"BestRuntime", SH::GetBestBestTime, 99999999, 99999999},
        {"ParadigmLevel", SH::GetParadigmLevel, 1, 1},
        {"MusicVolume", SH::GetMusicVolume, 50, 50},
        {"SoundVolume", SH::GetSoundVolume, 96, 50},
        {"LastProTip", SH::GetLastProTipIndex, -1, -1},
        {"HasSaidWhereAmI", [](eng::World& w) { return int(SH::HasSaidWhereAmI(w)); }, 0, 0},
        {"IsVeryFirstRun", [](eng::World& w) { return int(SH::IsVeryFirstRun(w)); }, 1, 1},
        {"DoorOpen", [](eng::World& w) { return int(SH::GetDoorOpen(w)); }, 0, 0},
        {"CreditsWatched", [](eng::World& w) { return int(SH::GetCreditsWatched(w)); }, 0, 0},
        {"AllDragonsKilled", [](eng::World& w) { return int(SH::AllDragonsKilled(w)); }, 0, 0},
        {"FullScreen", [](eng::World& w) { return int(SH::GetFullScreen(w)); }, 0, 0},
        {"Blacksmith level", [](eng::World& w) { return SH::GetBuildingLevel(w, "Blacksmith"); }, 0, 0},
        {"Puzzled level", [](eng::World& w) { return SH::GetBuildingLevel(w, "Puzzled"); }, 0, 0},
        {"Language is Unset", [](eng::World& w) { return int(SH::GetLanguage(w) == "Unset"); }, 1, 1},
        {"Player", len(SH::GetPlayerString), 0, 0},
        {"LifetimeStats", len(SH::GetLifetimeStats), 0, 0},
        {"objectives", [](eng::World& w) { return int(SH::GetCompletedObjectives(w).size()); }, 0, 0},
        {"ranks", [](eng::World& w) { return int(SH::GetCompletedRanks(w).size()); }, 0, 0},
        {"perks", [](eng::World& w) { return int(SH::GetOwnedPerkNames(w).size()); }, 0, 0},
        {"potions", [](eng::World& w) { return int(SH::GetActivePotions(w).size()); }, 0, 0},
        {"achievements", [](eng::World& w) { return int(SH::GetAcheivementProgresses(w).size()); }, 0, 0},
    };
}

// Moves each value in the Getters table away from its default. A new row there needs a matching
// call here with a value other than its onEmpty, or the "was changed" check fails.
void ChangeEverything(eng::World& w) {
    SH::SetTopScore(w, 300);
    SH::SetTopTopScore(w, 900);
    SH::SetBestBestTime(w, 1234);
    SH::SetParadigmLevel(w, 3);
    SH::SetMusicVolume(w, 10);
    SH::SetSoundVolume(w, 20);
    SH::SetLastProTipIndex(w, 2);
    SH::SetHasSaidWhereAmI(w);
    // Takes no value: the call turns the flag off, so IsVeryFirstRun goes from its default 1 to 0.
    SH::SetVeryFirstRun(w);
    SH::SetDoorOpen(w, 1);
    SH::SetCreditsWatched(w);
    SH::SetWhiteDragonKilled(w);
    SH::SetRedDragonKilled(w);
    SH::SetBlackDragonKilled(w);
    SH::SetFullScreen(w, 1);
    // The table reads back only Blacksmith and Puzzled; the other buildings are set along with
    // them.
    for (const char* b : {"Blacksmith", "Armourer", "Jeweler", "Trainer", "Puzzled", "Shieldmaker"})
        SH::SetBuildingLevel(w, b, 2);
    SH::SetLanguage(w, "German");
    SH::SavePlayer(w, "Version=1;");
    SH::SetLifetimeStats(w, "sMobsKilled=1;");
    SH::SetObjectiveComplete(w, 4);
    SH::SetRankAvailable(w, 2);
    SH::SetPerkOwned(w, "Lucky");
    SH::SetPotionActive(w, "Bottled Wind", true);
    SH::SetAchievementProgress(w, "Excalibur", 100);
}

} // namespace

TEST_F(SerialisationHelperTest, EveryKeyReadsItsDefaultWhenMissingAndItsResetValueAfterTheReset) {
    for (const Getter& g : Getters()) EXPECT_EQ(g.get(w.world), g.onEmpty) << g.what << " on an empty store";
    // Asking whether the rank fix is due also records it as done, so this call uses up the one
    // true answer. It has to come before the reset, or the check at the end would not show that
    // the reset gave it back.
    EXPECT_TRUE(SH::DoRankFix(w.world));
    ChangeEverything(w.world);
    // No row of the table reads this setting, so it is set here and checked through its raw key,
    // GPAuto, after the reset.
    SH::SetGoogleAutoSignIn(w.world, 1);
    for (const Getter& g : Getters()) EXPECT_NE(g.get(w.world), g.onEmpty) << g.what << " was changed";
    SH::ExtraHardDeleteAll(w.world);
    for (const Getter& g : Getters()) EXPECT_EQ(g.get(w.world), g.afterReset) << g.what << " after the reset";
    EXPECT_EQ(store().GetInt("GPAuto", -1), 0);
    // GetTopTopScore never goes below TopScore, so it would read 0 for a missing key as well. The
    // raw read with -1 as its fallback shows that the reset really stored a 0.
    EXPECT_EQ(store().GetInt("TopTopScore", -1), 0);
    EXPECT_TRUE(SH::DoRankFix(w.world)) << "the reset clears the rank fix";
    EXPECT_FALSE(SH::DoRankFix(w.world));
}

// The getter returns the larger of the two stored scores. With only TopScore at 300 it gives
// max(-1, 300) = 300, and once 1000 is stored it gives max(1000, 300) = 1000.
TEST_F(SerialisationHelperTest, TopTopScoreIsAtLeastTheCycleBest) {
    SH::SetTopScore(w.world, 300);
    EXPECT_EQ(SH::GetTopTopScore(w.world), 300);
    SH::SetTopTopScore(w.world, 1000);
    EXPECT_EQ(SH::GetTopTopScore(w.world), 1000);
}

// The text "11=true;" contains "1=true;", so a plain search for the entry would take objective 1
// as already listed and drop it. Entries must be compared as a whole, a repeat must add nothing,
// and the order stays that of the first write.
TEST_F(SerialisationHelperTest, ListEntriesAreMatchedWholeAndAppendedOnce) {
    SH::SetObjectiveComplete(w.world, 11);
    SH::SetObjectiveComplete(w.world, 1);
    SH::SetObjectiveComplete(w.world, 1);
    SH::SetObjectiveComplete(w.world, 111);
    EXPECT_EQ(store().GetString("ObjectivesStatus"), "11=true;1=true;111=true;");
    EXPECT_EQ(SH::GetCompletedObjectives(w.world), (std::vector<int>{11, 1, 111}));

    SH::SetRankAvailable(w.world, 10);
    SH::SetRankAvailable(w.world, 1);
    SH::SetRankAvailable(w.world, 10);
    EXPECT_EQ(SH::GetCompletedRanks(w.world), (std::vector<int>{10, 1}));

    SH::SetPerkOwned(w.world, "Armourer");
    SH::SetPerkOwned(w.world, "Master Armourer"); // holds the first as a part
    // Here the name is the beginning of an entry already listed, the opposite case to the line
    // above. The repeated "Armourer" after it must not add a fourth entry.
    SH::SetPerkOwned(w.world, "Armour");
    SH::SetPerkOwned(w.world, "Armourer");
    EXPECT_EQ(SH::GetOwnedPerkNames(w.world),
              (std::vector<std::string>{"Armourer", "Master Armourer", "Armour"}));
}

// A semicolon ends an entry and an equals sign parts name from value, so a name holding either
// would read back as something else. Each refused call leaves its list untouched and logs one
// line, three in all.
TEST_F(SerialisationHelperTest, NamesThatWouldBreakTheListAreRefused) {
    eng::LogCapture log;
    SH::SetPerkOwned(w.world, "Evil;Name");
    SH::SetPotionActive(w.world, "a=b", true);
    SH::SetAchievementProgress(w.world, "x;y", 3);
    EXPECT_EQ(store().GetString("OwnedPerks"), "");
    EXPECT_EQ(store().GetString("ActivePotions"), "");
    EXPECT_EQ(store().GetString("Achievements"), "");
    EXPECT_EQ(log.Count("may not hold"), 3);
}

TEST_F(SerialisationHelperTest, PotionsToggleInPlaceAndTheCacheFollows) {
    SH::SetPotionActive(w.world, "Bottled Wind", false); // not listed yet
    // Switching off a potion that was never listed still adds an entry, with the value false.
    // Being listed is therefore not the same as being active.
    EXPECT_EQ(store().GetString("ActivePotions"), "Bottled Wind=false;");
    EXPECT_FALSE(SH::IsPotionActive(w.world, "Bottled Wind"));
    EXPECT_TRUE(SH::GetActivePotions(w.world).empty());

    SH::SetPotionActive(w.world, "Hero's Elixir", true);
    SH::SetPotionActive(w.world, "Bottled Wind", true);
    SH::SetPotionActive(w.world, "Hero's Elixir", false);
    SH::SetPotionActive(w.world, "Hero's Elixir", true);
    // After being switched on, off and on again, the second potion still has one entry in its
    // first place, because a switch rewrites the value where it stands.
    EXPECT_EQ(store().GetString("ActivePotions"), "Bottled Wind=true;Hero's Elixir=true;");
    EXPECT_EQ(SH::GetActivePotions(w.world), (std::vector<std::string>{"Bottled Wind", "Hero's Elixir"}));
    EXPECT_TRUE(SH::IsPotionActive(w.world, "Hero's Elixir"));

    // A name that is the end of another's is its own entry.
    SH::SetPotionActive(w.world, "Wind", true);
    SH::SetPotionActive(w.world, "Bottled Wind", false);
    EXPECT_TRUE(SH::IsPotionActive(w.world, "Wind"));
    EXPECT_EQ(store().GetString("ActivePotions"), "Bottled Wind=false;Hero's Elixir=true;Wind=true;");

    // The cache answers until it is cleared; the store then decides.
    store().SetString("ActivePotions", "");
    EXPECT_TRUE(SH::IsPotionActive(w.world, "Wind"));
    SH::ClearCaches();
    EXPECT_FALSE(SH::IsPotionActive(w.world, "Wind"));
}

// An entry with nothing before its equals sign is passed over, whatever its value, and reading
// goes on with the next one. This is milder than the treatment of text that does not parse, where
// the whole list is set aside.
TEST_F(SerialisationHelperTest, AStoredPotionWithoutANameIsSkippedAndTheOthersKept) {
    struct Case {
        const char* stored;
        std::vector<std::string> active;
    };
    // The nameless entry stands first, in the middle, last and alone. The fourth text also lacks
    // its closing semicolon, and its last potion must still be read.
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
        EXPECT_EQ(SH::GetActivePotions(w.world), c.active);
        // Reading must not rewrite the list: the nameless entry stays in the stored text.
        EXPECT_EQ(store().GetString("ActivePotions"), c.stored) << "nothing is set aside";
        EXPECT_FALSE(store().HasKey("ActivePotions.unreadable"));
        EXPECT_FALSE(log.Contains("could not be read"));
    }
}

// An empty name is ignored in both directions, on an empty list and on a filled one. Otherwise the
// setter would itself write the nameless entries that the reader has to skip.
TEST_F(SerialisationHelperTest, SwitchingAPotionWithoutANameChangesNothingStored) {
    for (const char* stored : {"", "Bottled Wind=true;"}) {
        SCOPED_TRACE(stored);
        store().SetString("ActivePotions", stored);
        SH::ClearCaches();
        for (bool on : {true, false}) SH::SetPotionActive(w.world, "", on);
        EXPECT_EQ(store().GetString("ActivePotions"), stored);
        EXPECT_FALSE(SH::IsPotionActive(w.world, ""));
    }
}

// This list puts its semicolon in front of each entry, not behind it as the other lists do. A new
// value replaces the old one in place, so Excalibur stays ahead of Vibranium when it goes from 40
// to 100.
TEST_F(SerialisationHelperTest, AchievementsReplaceTheirEntryOrAppendOne) {
    // -1 means that nothing is stored, which keeps it apart from a stored progress of 0.
    EXPECT_EQ(SH::GetAcheivementProgress(w.world, "Excalibur"), -1);
    SH::SetAchievementProgress(w.world, "Excalibur", 40);
    SH::SetAchievementProgress(w.world, "Vibranium", 0);
    SH::SetAchievementProgress(w.world, "Excalibur", 100);
    EXPECT_EQ(store().GetString("Achievements"), ";Excalibur=100;Vibranium=0");
    EXPECT_EQ(SH::GetAcheivementProgress(w.world, "Excalibur"), 100);
    EXPECT_EQ(SH::GetAcheivementProgresses(w.world),
              (std::map<std::string, int>{{"Excalibur", 100}, {"Vibranium", 0}}));
}

// Round trip with awkward but allowed input: negative numbers, zero, 5 beside 50, and names with
// spaces, apostrophes and a question mark.
TEST_F(SerialisationHelperTest, StoredListsReadBackAsWritten) {
    for (int i : {5, 50, -3, 0}) SH::SetObjectiveComplete(w.world, i);
    for (int i : {2, 3, 10}) SH::SetRankAvailable(w.world, i);
    for (const char* p : {"Lucky", "Big Pockets", "Spiky Armor"}) SH::SetPerkOwned(w.world, p);
    for (const char* p : {"Gambler's Brew", "Bottled Wind", "Potion of Midas"})
        SH::SetPotionActive(w.world, p, true);
    // The entry stays in the text as false, so the potion must be missing from the active list
    // below while its neighbours keep their order.
    SH::SetPotionActive(w.world, "Bottled Wind", false);
    SH::SetAchievementProgress(w.world, "Who's OP now?", 1);
    SH::SetAchievementProgress(w.world, "Fus Do Rah", -7);
    // Drops what the setters left in memory, so that the answers come from the stored text.
    SH::ClearCaches();
    EXPECT_EQ(SH::GetCompletedObjectives(w.world), (std::vector<int>{5, 50, -3, 0}));
    EXPECT_EQ(SH::GetCompletedRanks(w.world), (std::vector<int>{2, 3, 10}));
    EXPECT_EQ(SH::GetOwnedPerkNames(w.world),
              (std::vector<std::string>{"Lucky", "Big Pockets", "Spiky Armor"}));
    EXPECT_EQ(SH::GetActivePotions(w.world), (std::vector<std::string>{"Gambler's Brew", "Potion of Midas"}));
    EXPECT_EQ(SH::GetAcheivementProgresses(w.world),
              (std::map<std::string, int>{{"Who's OP now?", 1}, {"Fus Do Rah", -7}}));
}

// One bad entry condemns the whole list: the valid "1=true" beside "x=true" is not kept either.
// The read returns nothing, moves the old text to a key ending in ".unreadable" and leaves an
// empty list to start from.
TEST_F(SerialisationHelperTest, AStoredListThatDoesNotReadIsSetAsideAndStartsFresh) {
    struct Case {
        std::string key;
        std::string text;
        std::function<size_t(eng::World&)> read;
    };
    // The faults are an id that is no number, one too large for an int (99999999999 against a
    // maximum of 2147483647), an entry without an equals sign, and a progress that is no number.
    const Case cases[] = {
        {"ObjectivesStatus", "1=true;x=true;",
         [](eng::World& w) { return SH::GetCompletedObjectives(w).size(); }},
        {"RanksUnlocked", "2=true;99999999999=true;",
         [](eng::World& w) { return SH::GetCompletedRanks(w).size(); }},
        {"ActivePotions", "Bottled Wind=true;garbage;",
         [](eng::World& w) { return SH::GetActivePotions(w).size(); }},
        {"Achievements", ";Excalibur=lots",
         [](eng::World& w) { return SH::GetAcheivementProgresses(w).size(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        store().SetString(c.key, c.text);
        eng::LogCapture log;
        EXPECT_EQ(c.read(w.world), 0u);
        // The fallback "missing" would come back if the key had been deleted, so this shows that
        // it still exists and holds an empty text.
        EXPECT_EQ(store().GetString(c.key, "missing"), "");
        EXPECT_EQ(store().GetString(c.key + ".unreadable"), c.text);
        EXPECT_TRUE(log.Contains("could not be read"));
        EXPECT_TRUE(log.Contains(c.key + ".unreadable"));
        // A second bad text keeps the first one too.
        store().SetString(c.key, c.text);
        // Called for its effect alone, since it is the read that moves the bad text away. The
        // plain ".unreadable" key is taken by now, so the copy goes to "-2".
        c.read(w.world);
        EXPECT_EQ(store().GetString(c.key + ".unreadable-2"), c.text);
    }
}

// A stored language wins over the system's. Without one, a known system name is translated to the
// game's own name, such as ChineseSimplified to Simplified Chinese, and an unknown one falls back
// to English. The choice is stored.
TEST_F(SerialisationHelperTest, InitLanguagePicksAKnownSystemLanguageOnceThenKeepsTheStoredOne) {
    struct Case {
        const char* system;
        const char* stored; // nullptr: never set
        const char* result;
        // Compared letter for letter with the logged text, so a change of wording there has to be
        // made here too.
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
        // A new folder and world for each case, so that the language stored by one cannot decide
        // the next.
        ProfileWorld local(dir.File("settings.txt"));
        if (c.stored) SH::SetLanguage(local.world, c.stored);
        eng::LogCapture log;
        SH::InitLanguage(local.world, c.system);
        EXPECT_EQ(SH::GetLanguage(local.world), c.result);
        EXPECT_TRUE(log.Contains(std::string("System language is ") + c.system));
        EXPECT_TRUE(log.Contains(c.logLine)) << log.Text();
        // Every branch flushes the store.
        EXPECT_EQ(eng::SettingsStore(dir.File("settings.txt")).GetString("LanguageName"), c.result);
    }
}

// Setters change the store in memory only. The component writes it to disk when its scene is
// replaced, so a scene without the component gives no such flush.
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
        ASSERT_NE(w.world.FindObjectOfType<SerialisationHelper>(), nullptr);
        SH::SetTopScore(w.world, 77);
        // A second store opened on the same path sees only what has reached the disk, so the 77
        // must not show yet.
        EXPECT_EQ(eng::SettingsStore(file).GetInt("TopScore"), 0);
        w.world.LoadSceneNow("B");
        EXPECT_EQ(eng::SettingsStore(file).GetInt("TopScore"), 77);
    }
}

// A bare world has no store attached. Callers can ask HasStore first, because a getter throws
// instead of returning its default.
TEST(SerialisationHelperComponent, WithoutAStoreTheOperationsSaySo) {
    eng::World world;
    EXPECT_FALSE(SH::HasStore(world));
    EXPECT_THROW(SH::GetTopScore(world), std::logic_error);
}

// The old entry has to be found by its name. Rebuilding it from the parsed number would look for
// "Excalibur=50", miss the stored "Excalibur=050" and leave the old value in the list.
TEST_F(SerialisationHelperTest, AnAchievementWrittenWithLeadingZerosIsStillReplaced) {
    store().SetString("Achievements", ";Excalibur=050;Vibranium=3");
    SH::SetAchievementProgress(w.world, "Excalibur", 5);
    EXPECT_EQ(store().GetString("Achievements"), ";Excalibur=5;Vibranium=3");
    EXPECT_EQ(SH::GetAcheivementProgress(w.world, "Excalibur"), 5);
}
