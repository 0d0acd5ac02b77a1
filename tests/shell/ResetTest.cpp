// Both resets of the settings screen, from the town and from a run, as the player makes them: every kept hand-over
// destroyed, the caches refreshed, the game rebuilt through "InitialScene" from the store as the
// reset left it.
#include <gtest/gtest.h>

#include <string>

#include "core/ObjectBroker.h"
#include "profile/Database.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "profile/LevelToken.h"
#include "profile/LifetimeStats.h"
#include "profile/Player.h"
#include "presentation/OverworldJukebox.h"
#include "shell/InitialDisplay.h"
#include "tests/settings/TempFolder.h"
#include "tests/shell/SettingsGame.h"

using namespace tc;
using tc::testing::SettingsGame;

namespace {

enum class Way { FourthTap, FullResetButton, NewGamePlus };

struct ResetCase {
    const char* name;
    Way way;
    bool portrait;
    bool run; // else from the town
};

class ResetFromTheGame : public ::testing::TestWithParam<ResetCase> {};

TEST_P(ResetFromTheGame, LeavesNoHandOverAndRebuildsTheGameFromTheStore) {
    const ResetCase& c = GetParam();
    const bool plus = c.way == Way::NewGamePlus;
    const bool doorOpen = c.way != Way::FourthTap;
    TempFolder dir;
    {
        eng::SettingsStore s(dir.File("settings.txt"));
        s.SetInt("VeryFirstRun", 1);
        s.SetInt("ParadigmLevel", 2);
        s.SetInt("DoorOpen", doorOpen ? 1 : 0);
        // The town opens the door for a best of ten million, so a shut door goes with a lower best.
        s.SetInt("TopScore", doorOpen ? 12000000 : 9500000);
        s.SetInt("TopTopScore", 9000000);
        // Longer than the best time: an open door keeps the lower of the two.
        s.SetString("LifetimeStats", "sTimeSpent=5000;");
        s.SetInt("BestRuntime", 4321);
        s.SetInt("MusicVolume", 30);
        s.SetInt("SoundVolume", 70);
        s.SetInt("FullScreen", 1);
        s.SetString("LanguageName", "German");
        s.SetString("Achievements", ";Freedom=100;Excalibur=100");
        s.SetString("ActivePotions", "Bottled Wind=true;Potion of Midas=true;");
        s.SetInt("BlacksmithRestored", 3);
        s.Save();
    }
    SettingsGame game(dir.path, c.portrait);
    ASSERT_TRUE(game.started);
    eng::World& w = game.world;
    if (c.run) game.EnterRun();
    game.Seconds(1);

    // What runs and the town leave behind: the level the run was entered with, two rank unlocks, two
    // record scores.
    Database* db = w.FindObjectOfType<Database>();
    Player* player = w.FindObjectOfType<Player>();
    LifetimeStats* lifetime = w.FindObjectOfType<LifetimeStats>();
    ASSERT_TRUE(db && player && lifetime);
    player->Gold = 5000;
    player->Save();
    HandOver::MakeLevelToken(w, db->AllRanks()[1].get(), {});
    HandOver::MakeRankUpToken(w);
    HandOver::MakeRankUpToken(w);
    HandOver::MakeLevelScoreToken(w, 9000000, 11000000);
    HandOver::MakeLevelScoreToken(w, 11000000, 12000000);
    EXPECT_TRUE(SerialisationHelper::IsPotionActive(w, "Bottled Wind")) << "now in the potion cache";
    eng::Ref<Database> oldDb(db);
    eng::Ref<Player> oldPlayer(player);
    eng::Ref<LifetimeStats> oldLifetime(lifetime);

    game.Press("SettingsButton");
    for (int i = 0; i < 4; ++i) game.Press("ResetButton");
    if (c.way == Way::FullResetButton) game.Press("FullResetButton");
    if (c.way == Way::NewGamePlus) game.Press("NewGamePlusButton");
    ASSERT_TRUE(game.Settings() == nullptr || game.Settings()->Resetting()) << "the reset began";

    // A tenth of a second, then start-up runs again and enters the game.
    game.Seconds(0.5);
    ASSERT_EQ(w.sceneName(), SettingsGame::TownScene(c.portrait));
    EXPECT_EQ(w.FindObjectOfType<WideSettingsGui>(), nullptr);

    // No stale hand-over of any kind.
    EXPECT_EQ(w.Find(std::string(HandOver::RankUpTokenName)), nullptr);
    EXPECT_EQ(w.Find(std::string(HandOver::LevelTokenName)), nullptr);
    EXPECT_TRUE(w.FindObjectsOfType<LevelDescriptorToken>().empty());
    EXPECT_TRUE(w.FindObjectsOfType<LevelScoreToken>().empty());

    // The lasting objects are new ones, made from the store, and every cache finds them.
    EXPECT_FALSE(eng::alive(oldDb));
    EXPECT_FALSE(eng::alive(oldPlayer));
    EXPECT_FALSE(eng::alive(oldLifetime));
    Player* fresh = w.FindObjectOfType<Player>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Gold, 0);
    EXPECT_EQ(ObjectBroker::Find<Player>(w).get(), fresh);
    ASSERT_TRUE(ObjectBroker::Get(w));
    EXPECT_EQ(ObjectBroker::Find<Database>(w).get(), w.FindObjectOfType<Database>());
    EXPECT_NE(w.FindObjectOfType<LifetimeStats>(), nullptr);
    EXPECT_FALSE(SerialisationHelper::IsPotionActive(w, "Bottled Wind"));
    EXPECT_TRUE(SerialisationHelper::GetActivePotions(w).empty());

    // The store as the reset left it, on disk.
    eng::SettingsStore disk = game.OnDisk();
    EXPECT_EQ(disk.GetInt("ParadigmLevel"), plus ? 3 : 1);
    EXPECT_EQ(disk.GetInt("TopTopScore"), plus ? 12000000 : 0);
    EXPECT_EQ(disk.GetInt("TopScore"), 0);
    EXPECT_EQ(disk.GetInt("BestRuntime"), plus ? 4321 : SerialisationHelper::DefaultBestRuntime);
    EXPECT_EQ(SerialisationHelper::GetAcheivementProgress(w, "Freedom"), plus ? 100 : -1);
    EXPECT_EQ(SerialisationHelper::GetAcheivementProgress(w, "Excalibur"), plus ? 100 : -1);
    EXPECT_EQ(disk.GetInt("DoorOpen"), 0);
    EXPECT_EQ(disk.GetInt("BlacksmithRestored"), 0);
    EXPECT_EQ(disk.GetString("Player"), fresh->Serialize());
    // The player's own settings stay.
    EXPECT_EQ(disk.GetString("LanguageName"), "German");
    EXPECT_EQ(disk.GetInt("FullScreen"), 1);
    EXPECT_EQ(disk.GetInt("MusicVolume"), 30);
    EXPECT_EQ(disk.GetInt("SoundVolume"), 70);
    // A fresh profile has never entered the dungeon: the town greets it again, and once the veil is
    // tapped the town has its music and time runs as ever.
    auto* overlay = w.FindObjectOfType<InitialDisplay>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(w.time.paused());
    game.Press("TapToBegin");
    EXPECT_TRUE(overlay->Tapped());
    auto* music = w.FindObjectOfType<OverworldJukebox>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->MusicCued() || music->musicSource->isPlaying());
    eng::AudioSystem::Bank().WaitUntilMade();
    game.Frames(1);
    EXPECT_TRUE(music->musicSource->isPlaying());
    EXPECT_EQ(w.time.timeScale, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ResetFromTheGame,
    ::testing::Values(ResetCase{"FourthTapWithTheDoorShutInARun", Way::FourthTap, false, true},
                      ResetCase{"FourthTapWithTheDoorShutInTheTown", Way::FourthTap, true, false},
                      ResetCase{"FullResetButtonWithTheDoorOpenInARun", Way::FullResetButton, false, true},
                      ResetCase{"NewGamePlusInARun", Way::NewGamePlus, false, true},
                      ResetCase{"NewGamePlusInTheTown", Way::NewGamePlus, false, false},
                      ResetCase{"NewGamePlusInAPortraitRun", Way::NewGamePlus, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Reset, TapsAfterTheResetBeganChangeNothing) {
    TempFolder dir;
    {
        eng::SettingsStore s(dir.File("settings.txt"));
        s.SetInt("ParadigmLevel", 2);
        s.SetInt("DoorOpen", 1);
        s.Save();
    }
    SettingsGame game(dir.path);
    ASSERT_TRUE(game.started);
    game.Press("SettingsButton");
    WideSettingsGui* gui = game.Settings();
    ASSERT_NE(gui, nullptr);
    for (int i = 0; i < 4; ++i) gui->resetButton->Tap();
    // Two taps in the same moment: the second must not add a second cycle.
    gui->NewGamePlusButton->Tap();
    gui->NewGamePlusButton->Tap();
    gui->FullResetButton->Tap();
    gui->closeButton->Tap();
    EXPECT_EQ(SerialisationHelper::GetParadigmLevel(game.world), 3);
    game.Seconds(0.5);
    EXPECT_EQ(game.OnDisk().GetInt("ParadigmLevel"), 3);
}

} // namespace
