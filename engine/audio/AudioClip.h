#pragma once
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Every clip and the output run at this rate; delays are counted in its samples.
constexpr int kAudioRate = 44100;

// A clip's samples, kept as 16-bit integers and read and written as floats in -1..1: half the
// memory of floats, which the mixer still mixes in.
class Samples {
public:
    static constexpr float kScale = 32768.0f;
    static int16_t ToPcm(float v) {
        if (std::isnan(v)) return 0;
        return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 32767.0f / kScale) * kScale));
    }
    static float ToFloat(int16_t v) { return static_cast<float>(v) * (1.0f / kScale); }

    Samples() = default;
    Samples(std::initializer_list<float> v) { *this = v; }
    Samples& operator=(std::initializer_list<float> v) {
        Assign(v.begin(), v.end());
        return *this;
    }
    Samples& operator=(const std::vector<float>& v) {
        Assign(v.begin(), v.end());
        return *this;
    }

    size_t size() const { return pcm_.size(); }
    bool empty() const { return pcm_.empty(); }
    void clear() { pcm_.clear(); }
    void reserve(size_t n) { pcm_.reserve(n); }
    void assign(size_t n, float v) { pcm_.assign(n, ToPcm(v)); }
    void push_back(float v) { pcm_.push_back(ToPcm(v)); }
    float operator[](size_t i) const { return ToFloat(pcm_[i]); }
    void set(size_t i, float v) { pcm_[i] = ToPcm(v); }
    const int16_t* data() const { return pcm_.data(); }
    bool operator==(const Samples& o) const { return pcm_ == o.pcm_; }

    class const_iterator {
    public:
        explicit const_iterator(const int16_t* p) : p_(p) {}
        float operator*() const { return ToFloat(*p_); }
        const_iterator& operator++() {
            ++p_;
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return p_ != o.p_; }
        bool operator==(const const_iterator& o) const { return p_ == o.p_; }

    private:
        const int16_t* p_;
    };
    const_iterator begin() const { return const_iterator(pcm_.data()); }
    const_iterator end() const { return const_iterator(pcm_.data() + pcm_.size()); }

private:
    template <class It>
    void Assign(It b, It e) {
        pcm_.clear();
        pcm_.reserve(static_cast<size_t>(e - b));
        for (; b != e; ++b) pcm_.push_back(ToPcm(*b));
        pcm_.shrink_to_fit();
    }
    std::vector<int16_t> pcm_;
};

// A sound: mono or interleaved stereo samples. A clip made at start-up may still be waiting for
// its samples; until they come it has no frames, so playing it is silent and no error.
struct AudioClip {
    std::string name;
    int channels = 1;
    int frequency = kAudioRate;
    Samples samples;

    AudioClip() = default;
    AudioClip(const AudioClip& o) : name(o.name), channels(o.channels), frequency(o.frequency), samples(o.samples), ready_(o.ready()) {}
    AudioClip(AudioClip&& o) noexcept
        : name(std::move(o.name)), channels(o.channels), frequency(o.frequency), samples(std::move(o.samples)), ready_(o.ready()) {}
    AudioClip& operator=(const AudioClip& o) {
        name = o.name, channels = o.channels, frequency = o.frequency, samples = o.samples;
        ready_.store(o.ready());
        return *this;
    }
    AudioClip& operator=(AudioClip&& o) noexcept {
        name = std::move(o.name), channels = o.channels, frequency = o.frequency, samples = std::move(o.samples);
        ready_.store(o.ready());
        return *this;
    }

    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // A clip whose samples come later; Fill gives them, once, from any thread.
    static std::shared_ptr<AudioClip> Pending(std::string name) {
        auto c = std::make_shared<AudioClip>();
        c->name = std::move(name);
        c->ready_.store(false);
        return c;
    }
    void Fill(AudioClip&& made) {
        channels = made.channels;
        frequency = made.frequency;
        samples = std::move(made.samples);
        ready_.store(true, std::memory_order_release);
    }

    size_t frames() const { return ready() && channels > 0 ? samples.size() / size_t(channels) : 0; }
    double length() const { return frequency > 0 ? double(frames()) / frequency : 0.0; }

private:
    std::atomic<bool> ready_{true};
};

// Clips are shared, immutable once made: the audio thread may still read one the game let go.
using ClipPtr = std::shared_ptr<const AudioClip>;

} // namespace eng
