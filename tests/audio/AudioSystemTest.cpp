/*
 * Opens the audio system under a driver name that does not exist, then follows one source through
 * the mixer while world.Frame supplies the time.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace eng;

// Without a device the game runs silent, says so once, and the frame clock still moves the mixer
// so that voices end and play positions advance.
TEST(AudioSystem, NoDeviceRunsSilentAndTheClockDrivesTheMixer) {
    // Copied to a string because setenv may invalidate the pointer from getenv; afterwards the
    // pointer only tells whether the variable was set.
    const char* was = std::getenv("SDL_AUDIODRIVER");
    std::string previous = was ? was : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);

    const std::string dir = std::string(TC_BUILD_DIR) + "/audio-system-test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/t.snd") << "sound Blip\n  sine freq=880 a=0.001 d=0.1 s=0\nend\n";

    World world;
    LogCapture log;
    AudioSystem::GetMixer().Reset();
    EXPECT_FALSE(AudioSystem::Open(world, dir));
    EXPECT_FALSE(AudioSystem::HasDevice());
    EXPECT_EQ(log.Count("the game runs silent"), 1);
    ASSERT_TRUE(AudioSystem::Bank().Has("Blip"));

    auto* src = world.CreateGameObject("speaker")->AddComponent<AudioSource>();
    src->SetClip(AudioSystem::Bank().Get("Blip"));
    src->Play();
    src->PlayOneShot(src->clip());
    EXPECT_TRUE(src->isPlaying());
    world.Frame(0.05f);
    EXPECT_NEAR(src->time(), 0.05f, 1e-3f);
    // With the frame above this makes 4 x 0.05 = 0.2 s, past the end of a blip that decays in
    // about 0.1 s, so both the main voice and the one-shot must be gone.
    for (int i = 0; i < 3; ++i) world.Frame(0.05f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(AudioSystem::GetMixer().VoiceCount(), 0u);

    AudioSystem::Close();
    if (was) setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}
