#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/platform/EngineServices.h"

#include <fstream>
#include <string>

namespace {

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM"); 0 where there is none.
double StatusMegabytes(const std::string& key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0;
}

// Starts a new high-water mark of the resident set at the present size.
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

} // namespace

// Start-up cost: every clip and loop of assets/sounds, parsed and synthesised.
static void BM_SynthesiseAllClips(benchmark::State& state) {
    size_t clips = 0;
    for (auto _ : state) {
        eng::SoundBank bank;
        bank.LoadDirectory(eng::AudioSystem::DefaultSoundDir());
        std::vector<eng::ClipPtr> held; // tunes are made when asked for
        for (const auto& n : bank.Names()) held.push_back(bank.Get(n));
        clips = held.size();
        benchmark::DoNotOptimize(held);
    }
    state.counters["clips"] = double(clips);
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond)->UseRealTime();

// As the game makes its clips at start: on the sound thread beside start-up, with the game's
// allocator settings, the sounds and the one tune the first scene plays. peak_MB is how far the
// resident set rose above where it was while synthesising, held_MB what stayed once they were
// made, clip_MB the bytes of their samples.
static void BM_SynthesiseInBackground(benchmark::State& state) {
    eng::LimitAllocatorArenas();
    double peak = 0, held = 0, bytes = 0;
    size_t clips = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = StatusMegabytes("VmRSS");
        ResetPeakResident();
        state.ResumeTiming();
        {
            eng::SoundBank bank;
            bank.LoadDirectoryInBackground(eng::AudioSystem::DefaultSoundDir());
            eng::ClipPtr tune = bank.Get("TownMusic");
            bank.WaitUntilMade();
            state.PauseTiming();
            clips = 0;
            bytes = 0;
            const std::vector<std::string> tunes = bank.TuneNames();
            for (const auto& n : bank.Names()) {
                if (n != "TownMusic" && std::count(tunes.begin(), tunes.end(), n)) continue;
                bytes += double(bank.Get(n)->samples.size() * sizeof(int16_t));
                ++clips;
            }
            held = std::max(held, StatusMegabytes("VmRSS") - before);
            peak = std::max(peak, StatusMegabytes("VmHWM") - before);
        }
        state.ResumeTiming();
    }
    state.counters["clips"] = double(clips);
    state.counters["peak_MB"] = peak;
    state.counters["held_MB"] = held;
    state.counters["clip_MB"] = bytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_SynthesiseInBackground)->Unit(benchmark::kMillisecond)->UseRealTime();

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
