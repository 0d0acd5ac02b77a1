#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

// What one voice is doing; for tests and debugging.
struct VoiceInfo {
    int channel = 0;
    std::string clip;
    float pitch = 1;
    float volumeScale = 1;
    bool main = false;     // the channel's own clip, as opposed to a one-shot
    bool stopping = false; // in its short fade-out after a stop or restart
    uint64_t delay = 0;    // output samples still to wait
    double time = 0;       // play position in seconds of the clip
};

// Mixes voices into stereo float at kAudioRate. A channel is what an AudioSource plays through:
// one main voice (restartable, delayable, loopable, pitch and volume followed live) and any number
// of one-shot voices that keep the pitch they started with. Every call is safe from any thread;
// the audio callback and the game thread meet at one short lock.
class Mixer {
public:
    using ChannelId = int;
    static constexpr int kMaxVoices = 64;
    // A stopped or cut voice fades over this many samples instead of clicking.
    static constexpr int kStopFadeFrames = 96;

    ChannelId CreateChannel();
    void DestroyChannel(ChannelId id);

    void SetVolume(ChannelId id, float volume);
    void SetPitch(ChannelId id, float pitch);
    void SetLoop(ChannelId id, bool loop);

    // Restarts the channel's main voice with clip after delayFrames output samples. A clip still
    // waiting for its samples is waited for: the voice starts when both the delay is over and the
    // clip is ready, and counts as playing meanwhile.
    void Play(ChannelId id, ClipPtr clip, uint64_t delayFrames = 0);
    void PlayOneShot(ChannelId id, ClipPtr clip, float volumeScale);
    // Stops the main voice and the channel's one-shots.
    void Stop(ChannelId id);
    // The main voice is playing or waiting out its delay.
    bool IsPlaying(ChannelId id) const;
    // Play position of the main voice in seconds; set while stopped, it is where the next Play starts.
    double Time(ChannelId id) const;
    void SetTime(ChannelId id, double seconds);

    void SetMasterVolume(float v);

    // Adds nothing, overwrites: out receives frames interleaved stereo samples.
    void Render(float* out, int frames);

    std::vector<VoiceInfo> Voices() const;
    size_t VoiceCount() const;
    // Drops every voice and channel state; for a fresh test.
    void Reset();

private:
    struct Channel {
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        double pendingTime = 0;
        uint64_t mainVoice = 0; // 0: none
    };
    struct Voice {
        uint64_t id = 0;
        ChannelId channel = 0;
        ClipPtr clip;
        double pos = 0;        // in clip frames
        float pitch = 1;       // one-shots: fixed at start; main voices: copied from the channel
        float volumeScale = 1;
        float gain = -1;       // last applied gain; -1 before the first block
        uint64_t delay = 0;
        bool main = false;
        bool loop = false;
        int fade = -1;         // frames of fade-out left; -1 when not stopping
        bool done = false;
        bool waiting = false;  // the clip has no samples yet; startTime is where it will start
        double startTime = 0;
    };

    Channel* Find(ChannelId id);
    const Channel* Find(ChannelId id) const;
    void StopVoice(Voice& v);
    void EnforceVoiceLimit();
    void MixVoice(Voice& v, const Channel* ch, float* out, int frames);

    mutable std::mutex mu_;
    std::unordered_map<ChannelId, Channel> channels_;
    std::vector<Voice> voices_;
    ChannelId nextChannel_ = 1;
    uint64_t nextVoice_ = 1;
    float master_ = 1;
};

} // namespace eng
