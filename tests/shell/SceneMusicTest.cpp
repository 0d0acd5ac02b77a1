#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "presentation/Jukebox.h"
#include "presentation/OverworldJukebox.h"
#include "tests/settings/TempFolder.h"
#include "tests/shell/ShellGame.h"

namespace tc {
namespace {

using Tunes = std::vector<std::string>;

// The main voice of a source as the mixer has it; its clip name is empty when there is none.
eng::VoiceInfo MainVoice(const eng::AudioSource* source) {
    for (const auto& v : eng::AudioSystem::GetMixer().Voices())
        if (v.main && !v.stopping && v.channel == source->channel()) return v;
    return {};
}

// The game as a player starts it: the sounds are made at start-up, a scene's tune only once the
// scene asks for it, so the run's music comes after the run has started and must still play.
// Only the piece a scene plays is held; a scene change lets the last one go.
TEST(SceneMusic, EachSceneHoldsOnlyItsOwnPieceAndTheRunsPlaysThoughMadeLate) {
    TempFolder dir;
    tc::testing::ShellGame game(dir.path, "WideTestbed");
    ASSERT_TRUE(game.started);
    eng::SoundBank& bank = eng::AudioSystem::Bank();
    game.Frames(1);
    EXPECT_EQ(bank.TunesHeld(), Tunes{"RunMusic"});

    auto* jukebox = game.world.FindObjectOfType<Jukebox>();
    ASSERT_NE(jukebox, nullptr);
    ASSERT_TRUE(jukebox->musicSource);
    EXPECT_TRUE(jukebox->musicSource->isPlaying()) << "cued before its samples exist";
    bank.WaitUntilMade();
    game.Seconds(2); // past the music's delay
    eng::VoiceInfo voice = MainVoice(jukebox->musicSource);
    EXPECT_EQ(voice.clip, "RunMusic");
    EXPECT_EQ(voice.delay, 0u);
    EXPECT_GT(voice.time, 0.3) << "sounding, not waiting";

    game.world.LoadScene("NewOverworldLandscape");
    game.Frames(3);
    bank.WaitUntilMade();
    ASSERT_EQ(game.world.sceneName(), "NewOverworldLandscape");
    EXPECT_EQ(bank.TunesHeld(), Tunes{"TownMusic"}) << "the run's piece is let go with its scene";
    auto* town = game.world.FindObjectOfType<OverworldJukebox>();
    ASSERT_NE(town, nullptr);

    game.world.LoadScene("WideTestbed");
    game.Frames(3);
    bank.WaitUntilMade(); // the sound thread holds a piece while it makes it
    EXPECT_EQ(bank.TunesHeld(), Tunes{"RunMusic"});
    game.Seconds(2);
    jukebox = game.world.FindObjectOfType<Jukebox>();
    ASSERT_NE(jukebox, nullptr);
    voice = MainVoice(jukebox->musicSource);
    EXPECT_EQ(voice.clip, "RunMusic") << "made again for the second run";
    EXPECT_GT(voice.time, 0.3);
}

} // namespace
} // namespace tc
