#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"

// Start-up cost: every clip and loop of assets/sounds, parsed and synthesised.
static void BM_SynthesiseAllClips(benchmark::State& state) {
    size_t clips = 0;
    for (auto _ : state) {
        eng::SoundBank bank;
        bank.LoadDirectory(eng::AudioSystem::DefaultSoundDir());
        clips = bank.Names().size();
        benchmark::DoNotOptimize(bank);
    }
    state.counters["clips"] = double(clips);
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond)->UseRealTime();

// The audio thread's cost for one second of output with 16 voices at assorted pitches,
// in device-sized blocks of 1024 frames.
static void BM_MixOneSecond16Voices(benchmark::State& state) {
    eng::Mixer mixer;
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = "tone";
    for (int i = 0; i < eng::kAudioRate; ++i) clip->samples.push_back(0.05f * std::sin(float(i) * 0.05f));
    std::vector<eng::Mixer::ChannelId> channels;
    for (int v = 0; v < 16; ++v) {
        auto ch = mixer.CreateChannel();
        mixer.SetLoop(ch, true);
        mixer.SetPitch(ch, 0.75f + 0.05f * float(v));
        mixer.Play(ch, clip);
        channels.push_back(ch);
    }
    std::vector<float> buf(2 * 1024);
    for (auto _ : state) {
        for (int done = 0; done < eng::kAudioRate; done += 1024) mixer.Render(buf.data(), 1024);
        benchmark::DoNotOptimize(buf.data());
    }
    state.counters["voices"] = double(mixer.VoiceCount());
}
BENCHMARK(BM_MixOneSecond16Voices)->Unit(benchmark::kMicrosecond);
