/*
 * Runs a Mixer with no audio device: a test queues clips on a channel, pulls blocks of interleaved
 * stereo floats out of it, and counts or reads the samples that come back. Time is therefore
 * measured in frames, and starts, lengths and positions are checked by arithmetic instead of a
 * clock. The order of setting, playing, rendering and stopping is part of what is tested, because
 * pitch, volume and position act differently on a running voice, a waiting one and the next one.
 * The fixture builds a fresh mixer and channel for each test, and the last test moves the
 * rendering to a second thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/Mixer.h"

using namespace eng;

namespace {

// A flat clip makes the output level equal to value times the volumes, and the number of
// non-silent frames equal to the number of clip frames played.
ClipPtr Constant(size_t frames, float value, std::string name = "c") {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->samples.assign(frames, value);
    return c;
}

// Sample i has the value i / frames, so an output value tells which position was read: 0.25 from a
// ramp of 1000 is sample 250. Sample 0 is exactly 0 and counts as silence.
ClipPtr Ramp(size_t frames) {
    auto c = std::make_shared<AudioClip>();
    c->name = "ramp";
    for (size_t i = 0; i < frames; ++i) c->samples.push_back(float(i) / float(frames));
    return c;
}

struct MixerTest : ::testing::Test {
    Mixer mixer;
    // Must stay below mixer: members are initialised in the order of declaration, and the channel
    // comes from that mixer.
    Mixer::ChannelId ch = mixer.CreateChannel();

    // Left channel of n rendered frames, in blocks like the device asks for.
    std::vector<float> Render(int n, int block = 512) {
        std::vector<float> out, buf(size_t(block) * 2);
        while (n > 0) {
            // The last block is cut to what is left, so 1200 frames go out as 512, 512 and 176.
            // With n = 0 the mixer is not called and the result is empty.
            int m = std::min(n, block);
            mixer.Render(buf.data(), m);
            for (int i = 0; i < m; ++i) out.push_back(buf[size_t(2 * i)]);
            n -= m;
        }
        return out;
    }
    // Counts frames wherever they lie, with or without gaps between them; anything up to 1e-6 is
    // taken as silence, so rounding residue does not count.
    static int Sounding(const std::vector<float>& v) {
        int n = 0;
        for (float x : v) n += std::fabs(x) > 1e-6f;
        return n;
    }
    static int FirstSound(const std::vector<float>& v) {
        for (size_t i = 0; i < v.size(); ++i)
            if (std::fabs(v[i]) > 1e-6f) return int(i);
        return -1;
    }
};

} // namespace

// The clip is read pitch times as fast, so 1000 frames at pitch 1.25 last 1000 / 1.25 = 800 output
// frames. The longest case takes 2000 of the 4000 rendered, which leaves the channel idle for the
// next case.
TEST_F(MixerTest, PitchScalesTheLength) {
    struct Case {
        float pitch;
        int frames;
    } cases[] = {{1.0f, 1000}, {2.0f, 500}, {0.5f, 2000}, {1.25f, 800}};
    for (auto c : cases) {
        mixer.SetPitch(ch, c.pitch);
        mixer.Play(ch, Constant(1000, 0.5f));
        auto out = Render(4000);
        EXPECT_NEAR(Sounding(out), c.frames, 1) << "pitch " << c.pitch;
        EXPECT_FALSE(mixer.IsPlaying(ch));
    }
}

TEST_F(MixerTest, PitchInterpolatesBetweenSamples) {
    // Output frame i reads clip position i / 2: frame 1 lands on 0.5, between 0.00 and 0.01, and
    // frame 21 on 10.5, between 0.10 and 0.11.
    mixer.SetPitch(ch, 0.5f);
    mixer.Play(ch, Ramp(100));
    auto out = Render(200);
    // Clips keep 16-bit samples: the ramp's values are good to one step of 1/32768.
    const float step = 1.0f / Samples::kScale;
    EXPECT_NEAR(out[1], 0.005f, step);  // halfway between samples 0 and 1
    EXPECT_NEAR(out[21], 0.105f, step); // halfway between 10 and 11
    EXPECT_GT(out[1], out[0] + 0.004f) << "between samples, not the nearest one";
}

TEST_F(MixerTest, DelayStartsExactlyThatManySamplesLate) {
    // The delays surround the edge of a 512-frame block: 511 starts on the last frame of the first
    // block, 512 on the first frame of the second, and 1500 inside the third.
    for (uint64_t delay : {0ull, 1ull, 300ull, 511ull, 512ull, 1500ull}) {
        mixer.Play(ch, Constant(200, 0.5f), delay);
        EXPECT_TRUE(mixer.IsPlaying(ch)) << "waiting counts as playing";
        EXPECT_DOUBLE_EQ(mixer.Time(ch), 0.0);
        auto out = Render(3000);
        EXPECT_EQ(FirstSound(out), int(delay)) << "delay " << delay;
        EXPECT_EQ(Sounding(out), 200) << "delay " << delay;
    }
}

// A tune made on the sound thread may come after the scene asked it to play: the main voice waits
// for it (and its delay) and then starts where it was told to; a one-shot of it stays silent.
TEST_F(MixerTest, AMainVoiceWaitsForAClipStillBeingMade) {
    // The delay runs from Play, not from the arrival of the samples. Made at 512 with a delay of
    // 1500, the clip starts at 1500; made at 1024 with a delay of 300, it starts at 1024 and the
    // delay is not added again. Starting at sample 1000 leaves 1000 of the 2000 frames to hear.
    struct Case {
        const char* what;
        uint64_t delay;
        int madeAfter;   // frames rendered before the samples come
        double startAt;  // seconds set while waiting
        bool stopFirst;  // stopped while still waiting
        int firstSound;  // -1: never sounds
        int sounding;
    } cases[] = {
        {"made before the delay is over", 1500, 512, 0, false, 1500, 2000},
        {"made after the delay", 300, 1024, 0, false, 1024, 2000},
        {"made at once, no delay", 0, 0, 0, false, 0, 2000},
        {"started from a set position", 0, 512, 1000.0 / kAudioRate, false, 512, 1000},
        {"stopped while waiting", 0, 512, 0, true, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mixer.Reset();
        std::shared_ptr<AudioClip> pending = AudioClip::Pending("tune");
        // If this one-shot sounded once the samples came, the first case would start at 512
        // instead of 1500.
        mixer.PlayOneShot(ch, pending, 1.0f);
        // Comes before Play because a position set on a stopped channel is where the next Play
        // begins.
        if (c.startAt > 0) mixer.SetTime(ch, c.startAt);
        mixer.Play(ch, pending, c.delay);
        EXPECT_TRUE(mixer.IsPlaying(ch)) << "waiting counts as playing";
        EXPECT_DOUBLE_EQ(mixer.Time(ch), c.startAt);
        // The frames rendered while waiting are kept in front of the later ones, so indices in out
        // count from the Play call.
        std::vector<float> out = Render(c.madeAfter);
        if (c.stopFirst) mixer.Stop(ch);
        AudioClip made;
        made.samples.assign(2000, 0.5f);
        // The samples go into the very clip object the waiting voice was given; a new clip would
        // not reach it.
        pending->Fill(std::move(made));
        std::vector<float> rest = Render(6000);
        out.insert(out.end(), rest.begin(), rest.end());
        EXPECT_EQ(FirstSound(out), c.firstSound);
        EXPECT_EQ(Sounding(out), c.sounding);
        EXPECT_FALSE(mixer.IsPlaying(ch));
    }

    // Samples that never come, or come empty, end the wait without a sound.
    std::shared_ptr<AudioClip> empty = AudioClip::Pending("empty");
    mixer.Play(ch, empty);
    Render(512);
    empty->Fill(AudioClip{});
    EXPECT_EQ(Sounding(Render(512)), 0);
    EXPECT_FALSE(mixer.IsPlaying(ch));
}

TEST_F(MixerTest, OneShotsOverlapAndKeepTheirOwnPitchAndVolumeScale) {
    auto clip = Constant(1000, 0.25f, "shot");
    mixer.PlayOneShot(ch, clip, 1.0f);
    // A one-shot takes the channel's pitch at the moment it starts, so only the second one runs at
    // 2 and ends after 1000 / 2 = 500 frames.
    mixer.SetPitch(ch, 2.0f);
    mixer.PlayOneShot(ch, clip, 0.5f);
    mixer.SetPitch(ch, 1.0f); // later changes leave running one-shots alone

    auto voices = mixer.Voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(voices[1].pitch, 2.0f);
    EXPECT_FLOAT_EQ(voices[1].volumeScale, 0.5f);
    EXPECT_FALSE(mixer.IsPlaying(ch)) << "one-shots are not the main clip";

    auto out = Render(1200);
    EXPECT_NEAR(out[100], 0.25f + 0.125f, 1e-5f); // both sounding
    EXPECT_NEAR(out[700], 0.25f, 1e-5f);          // the pitched one ended at 500
    EXPECT_NEAR(out[1100], 0.0f, 1e-6f);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(MixerTest, MainVoiceFollowsVolumeAndPitchLive) {
    // Looping keeps the 1000-frame clip alive through the 2048 frames rendered here.
    mixer.SetLoop(ch, true);
    mixer.Play(ch, Constant(1000, 0.5f));
    Render(512);
    mixer.SetVolume(ch, 0.5f);
    // Frame 10 is still on the way down from 0.5, while frame 1000 is in the next block, where the
    // level has settled at 0.5 * 0.5 = 0.25.
    auto out = Render(1024);
    EXPECT_GT(out[10], 0.25f) << "volume ramps over a block, not a step";
    EXPECT_NEAR(out[1000], 0.25f, 1e-5f);
    mixer.SetPitch(ch, 2.0f);
    Render(512);
    EXPECT_FLOAT_EQ(mixer.Voices()[0].pitch, 2.0f);
}

TEST_F(MixerTest, PlayPositionReadsAndSets) {
    auto clip = Constant(size_t(kAudioRate) * 8, 0.1f); // 8 s
    mixer.Play(ch, clip);
    Render(kAudioRate / 2);
    EXPECT_NEAR(mixer.Time(ch), 0.5, 1e-6);
    mixer.SetPitch(ch, 2.0f);
    // Time is the position in the clip, not the time elapsed: half a second at pitch 2 moves it by
    // 1 s, from 0.5 to 1.5.
    Render(kAudioRate / 2);
    EXPECT_NEAR(mixer.Time(ch), 1.5, 1e-6);
    mixer.SetTime(ch, 4.0);
    EXPECT_NEAR(mixer.Time(ch), 4.0, 1e-6);

    // Set while stopped: the next play starts there (the credits start their music at 5.8 s).
    mixer.Stop(ch);
    mixer.SetPitch(ch, 1.0f);
    mixer.SetTime(ch, 5.8);
    EXPECT_NEAR(mixer.Time(ch), 5.8, 1e-6);
    mixer.Play(ch, clip);
    Render(441);
    EXPECT_NEAR(mixer.Time(ch), 5.81, 1e-6);
    // A restart goes back to the beginning.
    mixer.Play(ch, clip);
    // The position set while stopped was used up by the Play before this one.
    EXPECT_NEAR(mixer.Time(ch), 0.0, 1e-9);
}

TEST_F(MixerTest, LoopWrapsAndOneShotClipEnds) {
    mixer.SetLoop(ch, true);
    mixer.Play(ch, Ramp(1000));
    // Three full passes and 500 frames of a fourth. Sample 0 is met at frames 0, 1000, 2000 and
    // 3000, hence four silent frames, and frame 2250 reads sample 250.
    auto out = Render(3500);
    EXPECT_TRUE(mixer.IsPlaying(ch));
    EXPECT_EQ(Sounding(out), 3500 - 4) << "silent only where the ramp is 0";
    EXPECT_NEAR(mixer.Time(ch), 500.0 / kAudioRate, 1e-9);
    EXPECT_NEAR(out[2250], 0.25f, 1e-6f);

    mixer.SetLoop(ch, false); // the loop flag is read live: this pass is the last
    out = Render(1000);
    EXPECT_FALSE(mixer.IsPlaying(ch));
    EXPECT_EQ(Sounding(out), 500);
}

TEST_F(MixerTest, StopSilencesEverythingAfterAShortFade) {
    auto clip = Constant(10000, 0.5f);
    mixer.Play(ch, clip);
    mixer.PlayOneShot(ch, clip, 1.0f);
    Render(256);
    mixer.Stop(ch);
    // False at once, although both voices are still fading and the mixer still has to render them.
    EXPECT_FALSE(mixer.IsPlaying(ch));
    auto out = Render(1024);
    EXPECT_GT(out[0], 0.5f) << "fades instead of clicking";
    for (int i = 1; i < Mixer::kStopFadeFrames; ++i) EXPECT_LE(out[i], out[i - 1]);
    EXPECT_EQ(Sounding(out), Mixer::kStopFadeFrames);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(MixerTest, RestartCutsTheOldVoiceAndAStopDuringTheDelayNeverSounds) {
    auto clip = Constant(10000, 0.5f);
    mixer.Play(ch, clip);
    Render(256);
    mixer.Play(ch, clip);
    auto voices = mixer.Voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_TRUE(voices[0].stopping);
    EXPECT_FALSE(voices[1].stopping);

    // Stops both voices and renders their fades outside out, so that sound found later could come
    // only from the delayed voice.
    mixer.Stop(ch);
    Render(256);
    mixer.Play(ch, clip, 60000);
    Render(256);
    mixer.Stop(ch);
    // 59744 frames of the delay remain, so 70000 frames reach past the moment the clip would have
    // started and would hold all 10000 of its frames.
    auto out = Render(70000);
    EXPECT_EQ(Sounding(out), 0);
}

TEST_F(MixerTest, DestroyedChannelFadesOutAndIgnoresLaterCalls) {
    mixer.Play(ch, Constant(10000, 0.5f));
    Render(64);
    mixer.DestroyChannel(ch);
    mixer.Play(ch, Constant(100, 0.5f));
    EXPECT_FALSE(mixer.IsPlaying(ch));
    // Only 64 of the 10000 frames had played, so an empty voice list after this block means the
    // destroy ended the voice.
    Render(512);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(MixerTest, PileUpSaturatesSoftlyAndVoiceCountIsBounded) {
    auto loud = Constant(2000, 0.9f);
    // Two of these already add up to 1.8, so the limit of 1.0 is tested hard; the later check
    // above 0.95 rules out a mix that is simply turned down.
    for (int i = 0; i < 200; ++i) mixer.PlayOneShot(ch, loud, 1.0f);
    EXPECT_LE(mixer.VoiceCount(), size_t(Mixer::kMaxVoices) * 2);
    auto out = Render(2000);
    for (float x : out) ASSERT_LE(std::fabs(x), 1.0f);
    EXPECT_GT(out[1000], 0.95f);
}

TEST_F(MixerTest, StereoClipKeepsItsSides) {
    auto c = std::make_shared<AudioClip>();
    c->channels = 2;
    c->samples = {0.25f, -0.5f, 0.25f, -0.5f, 0.25f, -0.5f};
    mixer.Play(ch, c);
    // Four frames for a clip of three: buf[6] is the left side of the frame after the end. The
    // fixture's Render is not used because it drops the right side.
    std::vector<float> buf(8);
    mixer.Render(buf.data(), 4);
    EXPECT_FLOAT_EQ(buf[0], 0.25f);
    EXPECT_FLOAT_EQ(buf[1], -0.5f);
    EXPECT_FLOAT_EQ(buf[6], 0.0f);
}

// The device callback renders while the game plays, stops and drops sources.
TEST_F(MixerTest, RenderingOnAnotherThreadWhileTheGameChangesThings) {
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        std::vector<float> buf(512);
        while (!stop) {
            mixer.Render(buf.data(), 256);
            std::this_thread::sleep_for(std::chrono::microseconds(50)); // a device asks now and then
        }
    });
    for (int i = 0; i < 300; ++i) {
        auto id = mixer.CreateChannel();
        mixer.SetLoop(id, i % 2 == 0);
        // The clip is a temporary, so the test keeps no reference to it while the other thread may
        // be rendering it.
        mixer.Play(id, Constant(size_t(50 + i), 0.1f), uint64_t(i));
        mixer.PlayOneShot(id, Constant(64, 0.1f), 0.5f);
        mixer.SetTime(id, 0.001);
        (void)mixer.Time(id);
        if (i % 3 == 0) mixer.Stop(id);
        mixer.DestroyChannel(id);
    }
    stop = true;
    // Joined before the final block, so that this thread alone renders it. That block finishes the
    // remaining fades; looping voices would never end by themselves, so a count of 0 shows that
    // destroying their channel ended them.
    audio.join();
    std::vector<float> buf(2 * 512);
    mixer.Render(buf.data(), 512);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}
