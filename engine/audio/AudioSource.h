#pragma once
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace eng {

// Plays clips through the process mixer. Volume and pitch apply live to the main clip; a one-shot
// keeps the pitch the source had when it started, and its own volume scale.
class AudioSource : public Component {
public:
    AudioSource();
    explicit AudioSource(Mixer& mixer);
    ~AudioSource() override;

    const ClipPtr& clip() const { return clip_; }
    void SetClip(ClipPtr clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void SetVolume(float v); // clamped to 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float p);
    bool loop() const { return loop_; }
    void SetLoop(bool on);

    // Restarts the clip from the start (or from a position set while stopped).
    void Play();
    // Starts after delaySamples samples at 44,100 per second; playing counts from the call.
    void Play(uint64_t delaySamples);
    void PlayOneShot(const ClipPtr& clip, float volumeScale = 1.0f);
    void Stop();
    bool isPlaying() const;
    // Play position in seconds.
    float time() const;
    void SetTime(float seconds);

    Mixer& mixer() const { return mixer_; }
    Mixer::ChannelId channel() const { return channel_; }

private:
    Mixer& mixer_;
    Mixer::ChannelId channel_;
    ClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
};

} // namespace eng
