/*
 * Turns a list of playing voices into interleaved stereo blocks, steered through channels that
 * callers know by id. Calls such as Play and SetVolume only edit channels and voices; the sound is
 * made in Render, which clears the buffer, lets MixVoice add each voice, drops finished ones and
 * soft-clips the sum. Stopping takes two stages: StopVoice starts a short fade, and later blocks
 * run it out and erase the voice. Public methods take mu_, which is not recursive, while the
 * private helpers expect it held, so a helper must not call a public method.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

float SanePitch(float p) {
    // std::clamp would let NaN through, so it is caught first. The lower bound keeps the play step
    // above zero, so a voice cannot stand still.
    if (!std::isfinite(p)) return 1.0f;
    return std::clamp(p, 0.01f, 16.0f);
}

// Soft knee above 0.9 so a pile-up of voices saturates gently instead of wrapping or clipping hard.
inline float SoftClip(float x) {
    constexpr float knee = 0.9f;
    float a = std::fabs(x);
    if (a <= knee) return x;
    // The curve leaves the knee with slope 1, so there is no corner, and stays within 1: an input
    // of 1.0 gives 0.9 + 0.1 * tanh(1), about 0.976.
    float y = knee + (1.0f - knee) * std::tanh((a - knee) / (1.0f - knee));
    return x < 0 ? -y : y;
}

} // namespace

Mixer::Channel* Mixer::Find(ChannelId id) {
    auto it = channels_.find(id);
    return it == channels_.end() ? nullptr : &it->second;
}

const Mixer::Channel* Mixer::Find(ChannelId id) const {
    auto it = channels_.find(id);
    return it == channels_.end() ? nullptr : &it->second;
}

Mixer::ChannelId Mixer::CreateChannel() {
    std::lock_guard lock(mu_);
    ChannelId id = nextChannel_++;
    channels_.emplace(id, Channel{});
    return id;
}

void Mixer::DestroyChannel(ChannelId id) {
    std::lock_guard lock(mu_);
    // The voices outlive their channel by the length of the fade; MixVoice then gets a null
    // channel and uses the pitch and loop flag stored in the voice.
    for (auto& v : voices_)
        if (v.channel == id) StopVoice(v);
    channels_.erase(id);
}

void Mixer::SetVolume(ChannelId id, float volume) {
    std::lock_guard lock(mu_);
    if (Channel* ch = Find(id)) ch->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void Mixer::SetPitch(ChannelId id, float pitch) {
    std::lock_guard lock(mu_);
    if (Channel* ch = Find(id)) ch->pitch = SanePitch(pitch);
}

void Mixer::SetLoop(ChannelId id, bool loop) {
    std::lock_guard lock(mu_);
    if (Channel* ch = Find(id)) ch->loop = loop;
}

void Mixer::StopVoice(Voice& v) {
    // A voice already fading keeps its remaining count, so a second stop does not prolong it.
    if (v.fade < 0) v.fade = kStopFadeFrames;
}

void Mixer::Play(ChannelId id, ClipPtr clip, uint64_t delayFrames) {
    std::lock_guard lock(mu_);
    Channel* ch = Find(id);
    if (!ch) return;
    for (auto& v : voices_)
        if (v.id == ch->mainVoice) StopVoice(v);
    // The old voice is let go and the pending start time used up before the clip is checked, so
    // Play with a null or empty clip still stops the main voice.
    ch->mainVoice = 0;
    double start = ch->pendingTime;
    ch->pendingTime = 0;
    if (!clip || (clip->ready() && clip->frames() == 0)) return;
    Voice v;
    v.id = nextVoice_++;
    v.channel = id;
    // Seconds become clip frames: 0.5 s at 22050 Hz is frame 11025, held to the last frame if the
    // clip is shorter. The return above guarantees at least one frame here, which the clamp needs.
    if (clip->ready()) v.pos = std::clamp(start * clip->frequency, 0.0, double(clip->frames() - 1));
    else v.waiting = true, v.startTime = start;
    v.clip = std::move(clip);
    v.pitch = ch->pitch;
    v.delay = delayFrames;
    v.main = true;
    v.loop = ch->loop;
    ch->mainVoice = v.id;
    voices_.push_back(std::move(v));
    EnforceVoiceLimit();
}

void Mixer::PlayOneShot(ChannelId id, ClipPtr clip, float volumeScale) {
    std::lock_guard lock(mu_);
    Channel* ch = Find(id);
    // Unlike Play, a one-shot does not wait for samples; with no frames to play now it is dropped.
    if (!ch || !clip || clip->frames() == 0) return;
    Voice v;
    v.id = nextVoice_++;
    v.channel = id;
    v.clip = std::move(clip);
    v.pitch = ch->pitch;
    v.volumeScale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    voices_.push_back(std::move(v));
    EnforceVoiceLimit();
}

void Mixer::Stop(ChannelId id) {
    std::lock_guard lock(mu_);
    Channel* ch = Find(id);
    if (!ch) return;
    for (auto& v : voices_)
        if (v.channel == id) StopVoice(v);
    // IsPlaying turns false at once, although the fade is still to be mixed.
    ch->mainVoice = 0;
    ch->pendingTime = 0;
}

bool Mixer::IsPlaying(ChannelId id) const {
    std::lock_guard lock(mu_);
    const Channel* ch = Find(id);
    // Render clears mainVoice when the voice ends, so this changes only as blocks are rendered.
    return ch && ch->mainVoice != 0;
}

double Mixer::Time(ChannelId id) const {
    std::lock_guard lock(mu_);
    const Channel* ch = Find(id);
    if (!ch) return 0;
    // Voice ids start at 1, so a mainVoice of 0 matches nothing and the pending time is returned.
    for (const auto& v : voices_)
        if (v.id == ch->mainVoice) return v.waiting ? v.startTime : v.pos / v.clip->frequency;
    return ch->pendingTime;
}

void Mixer::SetTime(ChannelId id, double seconds) {
    std::lock_guard lock(mu_);
    Channel* ch = Find(id);
    if (!ch) return;
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    for (auto& v : voices_) {
        if (v.id != ch->mainVoice) continue;
        if (v.waiting) {
            v.startTime = seconds;
            return;
        }
        v.pos = std::clamp(seconds * v.clip->frequency, 0.0, double(v.clip->frames() - 1));
        return;
    }
    ch->pendingTime = seconds;
}

void Mixer::SetMasterVolume(float v) {
    std::lock_guard lock(mu_);
    master_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

void Mixer::EnforceVoiceLimit() {
    // Past the limit the oldest one-shot gives way; a voice already fading out goes at once.
    size_t live = 0;
    for (const auto& v : voices_) live += v.fade < 0 ? 1 : 0;
    // voices_ stays in starting order, so the first match is the oldest. Main voices are not cut:
    // if only those are left, the count may stay above the limit.
    while (live > size_t(kMaxVoices)) {
        auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.main && v.fade < 0; });
        if (it == voices_.end()) break;
        StopVoice(*it);
        --live;
    }
    // Fading voices leave the list only in Render, so many starts between two blocks could pile
    // them up; past 128 entries they are erased unfaded. No channel's mainVoice refers to a fading
    // voice, so no id is left dangling.
    while (voices_.size() > size_t(kMaxVoices) * 2) {
        auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.fade >= 0; });
        if (it == voices_.end()) break;
        voices_.erase(it);
    }
}

void Mixer::MixVoice(Voice& v, const Channel* ch, float* out, int frames) {
    const AudioClip& c = *v.clip;
    if (v.waiting) {
        if (!ch || v.fade >= 0) {
            v.done = true;
            return;
        }
        if (!c.ready()) {
            // The delay runs down while the clip is being made, so the two waits overlap. The min
            // stops the unsigned count from wrapping: with blocks of 512, a delay of 1000 goes to
            // 488, then 0.
            v.delay -= std::min<uint64_t>(v.delay, uint64_t(frames));
            return;
        }
        v.waiting = false;
        if (c.frames() > 0) v.pos = std::clamp(v.startTime * c.frequency, 0.0, double(c.frames() - 1));
    }
    const size_t n = c.frames();
    if (n == 0) {
        v.done = true;
        return;
    }
    if (v.main && ch) {
        v.pitch = ch->pitch;
        v.loop = ch->loop;
    }
    // Besides silencing an orphan, this ensures fade >= 0 whenever ch is null, which the target
    // gain below relies on before reading ch.
    if (!ch) StopVoice(v);
    // Stopped before it ever sounded (still waiting out a delay): nothing to fade.
    if (v.fade >= 0 && (v.delay > 0 || v.gain < 0)) {
        v.done = true;
        return;
    }

    int i = 0;
    if (v.delay > 0) {
        // A delay may end inside the block: with 100 left of 512 frames, sound starts at output
        // frame 100. Leaving when the whole block is skipped also keeps span above zero.
        uint64_t skip = std::min<uint64_t>(v.delay, uint64_t(frames));
        v.delay -= skip;
        i = int(skip);
        if (i == frames) return;
    }

    const float target = v.fade >= 0 ? 0.0f : ch->volume * v.volumeScale * master_;
    if (v.gain < 0) v.gain = target; // the clip's own attack keeps the first sample clean
    float g = v.gain;
    const int span = frames - i;
    // Gain moves in a straight line across the block, so volume changes do not click. A fade is
    // spread over its remaining frames instead: 0.96 with 96 left falls by 0.01 a frame, and the
    // next block carries on at the same slope.
    const float dg = v.fade >= 0 ? -g / float(std::max(v.fade, 1)) : (target - g) / float(span);
    // Clip frames per output frame: a clip at half of kAudioRate with pitch 2 advances by exactly
    // 1.
    const double step = double(v.pitch) * c.frequency / kAudioRate;
    const int16_t* s = c.samples.data();
    constexpr float k = 1.0f / Samples::kScale;
    const bool stereo = c.channels >= 2;
    const int stride = c.channels;

    for (; i < frames; ++i) {
        if (v.fade == 0) {
            v.done = true;
            break;
        }
        size_t idx = size_t(v.pos);
        if (idx >= n) {
            if (!v.loop) {
                v.done = true;
                break;
            }
            // fmod keeps the fraction and copes with steps longer than the clip: position 1000.25
            // in 1000 frames becomes 0.25.
            v.pos = std::fmod(v.pos, double(n));
            idx = size_t(v.pos);
        }
        const float frac = float(v.pos - double(idx));
        size_t nx = idx + 1;
        bool hasNext = nx < n;
        // The last frame blends into the first when looping, and into silence otherwise.
        if (!hasNext && v.loop) {
            nx = 0;
            hasNext = true;
        }
        const int16_t* a = s + idx * stride;
        float l, r;
        if (stereo) {
            float al = float(a[0]) * k, ar = float(a[1]) * k;
            float bl = hasNext ? float(s[nx * stride]) * k : 0.0f;
            float br = hasNext ? float(s[nx * stride + 1]) * k : 0.0f;
            l = al + (bl - al) * frac;
            r = ar + (br - ar) * frac;
        } else {
            float a0 = float(a[0]) * k;
            float b = hasNext ? float(s[nx]) * k : 0.0f;
            l = r = a0 + (b - a0) * frac;
        }
        out[2 * i] += l * g;
        out[2 * i + 1] += r * g;
        // Rounding must not push the gain below zero, since a negative stored gain means the voice
        // has not sounded yet.
        g = std::max(0.0f, g + dg);
        if (v.fade > 0) --v.fade;
        v.pos += step;
    }
    // Storing the exact target keeps ramp rounding from building up from block to block.
    v.gain = v.fade >= 0 ? g : target;
}

void Mixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    std::memset(out, 0, sizeof(float) * size_t(frames) * 2);
    std::lock_guard lock(mu_);
    for (auto& v : voices_) {
        Channel* ch = Find(v.channel);
        MixVoice(v, ch, out, frames);
        // A restarted channel already names its newer voice, so the end of the old one must not
        // clear it.
        if (v.done && ch && ch->mainVoice == v.id) ch->mainVoice = 0;
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.done; }),
                  voices_.end());
    for (int i = 0; i < frames * 2; ++i) out[i] = SoftClip(out[i]);
}

std::vector<VoiceInfo> Mixer::Voices() const {
    std::lock_guard lock(mu_);
    std::vector<VoiceInfo> out;
    out.reserve(voices_.size());
    for (const auto& v : voices_) {
        VoiceInfo vi;
        vi.channel = v.channel;
        vi.clip = v.clip->name;
        const Channel* ch = Find(v.channel);
        // The voice's own copy is refreshed only when mixed, so a main voice reports the channel's
        // current pitch.
        vi.pitch = (v.main && ch) ? ch->pitch : v.pitch;
        vi.volumeScale = v.volumeScale;
        vi.main = v.main;
        vi.stopping = v.fade >= 0;
        vi.delay = v.delay;
        vi.time = v.waiting ? v.startTime : v.pos / v.clip->frequency;
        out.push_back(std::move(vi));
    }
    return out;
}

size_t Mixer::VoiceCount() const {
    std::lock_guard lock(mu_);
    return voices_.size();
}

void Mixer::Reset() {
    std::lock_guard lock(mu_);
    voices_.clear();
    // Channels survive with their ids, volume, pitch and loop flag; only what ties them to the
    // dropped voices is cleared.
    for (auto& [id, ch] : channels_) {
        ch.mainVoice = 0;
        ch.pendingTime = 0;
    }
}

} // namespace eng
