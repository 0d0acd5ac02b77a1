#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Every clip and the output run at this rate; delays are counted in its samples.
constexpr int kAudioRate = 44100;

// A decoded sound: float samples, mono or interleaved stereo.
struct AudioClip {
    std::string name;
    int channels = 1;
    int frequency = kAudioRate;
    std::vector<float> samples;

    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    double length() const { return frequency > 0 ? double(frames()) / frequency : 0.0; }
};

// Clips are shared, immutable once made: the audio thread may still read one the game let go.
using ClipPtr = std::shared_ptr<const AudioClip>;

} // namespace eng
