/*
 * Gives each source one mixer channel for its lifetime and forwards its calls there. The settings
 * are also kept in the source, for its getters. The destructor calls the mixer, so the mixer must
 * outlive the source.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace eng {

AudioSource::AudioSource() : AudioSource(AudioSystem::GetMixer()) {}

AudioSource::AudioSource(Mixer& mixer) : mixer_(mixer), channel_(mixer.CreateChannel()) {}

AudioSource::~AudioSource() { mixer_.DestroyChannel(channel_); }

void AudioSource::SetVolume(float v) {
    // std::clamp would let NaN through, so non-finite values become 0; infinity is therefore
    // silent, while 1.5 becomes 1.
    volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    mixer_.SetVolume(channel_, volume_);
}

void AudioSource::SetPitch(float p) {
    pitch_ = p;
    mixer_.SetPitch(channel_, p);
}

void AudioSource::SetLoop(bool on) {
    loop_ = on;
    mixer_.SetLoop(channel_, on);
}

void AudioSource::Play() { Play(0); }

// SetClip alone tells the mixer nothing; the clip is handed over here.
void AudioSource::Play(uint64_t delaySamples) { mixer_.Play(channel_, clip_, delaySamples); }

void AudioSource::PlayOneShot(const ClipPtr& clip, float volumeScale) {
    mixer_.PlayOneShot(channel_, clip, volumeScale);
}

void AudioSource::Stop() { mixer_.Stop(channel_); }

bool AudioSource::isPlaying() const { return mixer_.IsPlaying(channel_); }

float AudioSource::time() const { return float(mixer_.Time(channel_)); }

void AudioSource::SetTime(float seconds) { mixer_.SetTime(channel_, seconds); }

} // namespace eng
