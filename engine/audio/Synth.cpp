#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "engine/audio/Parallel.h"

namespace eng {

namespace {

constexpr double kFs = kAudioRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    uint64_t NextU() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    double Next() { return double(NextU() >> 11) * (2.0 / 9007199254740992.0) - 1.0; } // -1..1
};

uint64_t Hash(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// sin(2 pi x) for any x, to about -110 dB: odd Taylor terms on a quarter wave.
inline double SinCycles(double x) {
    x -= double(int64_t(x + 1024.5)) - 1024.0; // to -0.5 .. 0.5 without a libm call (x > -1024)
    if (x > 0.25) x = 0.5 - x;
    else if (x < -0.25) x = -0.5 - x;
    const double z = kTwoPi * x, z2 = z * z;
    return z * (1 + z2 * (-1.0 / 6 + z2 * (1.0 / 120 + z2 * (-1.0 / 5040 + z2 * (1.0 / 362880)))));
}

// Band-limited step correction: keeps saw and square edges from aliasing into a fizz.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps.
struct Svf {
    double ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1.414;
    void Set(double fc, double q) {
        fc = std::clamp(fc, 10.0, 0.45 * kFs);
        double g = std::tan(std::numbers::pi * fc / kFs);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // Returns low-pass; high-pass in hi.
    double Run(double v0, double& hi) {
        double v3 = v0 - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        hi = v0 - k * v1 - v2;
        return v2;
    }
};

// A sweep from a to b (b == 0 or b == a: constant), exponential in frequency over len seconds.
struct Sweep {
    double a = 0, b = 0, len = 1;
    bool Moving() const { return b > 0 && b != a; }
    double At(double t) const {
        if (!Moving()) return a;
        double u = std::min(t / len, 1.0);
        return a * std::pow(b / a, u);
    }
};

struct Envelope {
    double a, d, s, r, gate;
    double Held(double t) const {
        if (t < a) {
            double u = t / a;
            return u * u * (3 - 2 * u); // soft start
        }
        t -= a;
        if (t < d) {
            double u = 1 - t / d;
            return s + (1 - s) * u * u;
        }
        return s;
    }
    double At(double t) const {
        if (t < gate) return Held(t);
        double u = (t - gate) / r;
        if (u >= 1) return 0;
        double v = 1 - u;
        return Held(gate) * v * v;
    }
};

void AddInto(std::vector<float>& dst, size_t at, const std::vector<float>& src, float gain = 1) {
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

float Peak(const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::fabs(x));
    return p;
}

} // namespace

namespace {

constexpr int kBlock = 16; // samples per control update

struct OscState {
    int voices = 1;
    double mult[8] = {1};
    double phase[8] = {0};
    double duty = 0.5;
    double fmRatio = 0, fmIndex = 0, modPhase = 0;
};

// One block of a wave at a fixed frequency, summed over the unison voices.
template <Wave W>
void OscBlock(double* buf, int m, double freq, OscState& o, Rng& rng) {
    for (int i = 0; i < m; ++i) buf[i] = 0;
    if constexpr (W == Wave::Noise) {
        for (int i = 0; i < m; ++i) buf[i] = rng.Next();
        return;
    }
    for (int k = 0; k < o.voices; ++k) {
        const double dt = std::min(freq * o.mult[k] / kFs, 0.5);
        double ph = o.phase[k];
        for (int i = 0; i < m; ++i) {
            double x;
            if constexpr (W == Wave::Sine) {
                double pm = 0;
                if (o.fmIndex > 0 && k == 0) {
                    pm = o.fmIndex * SinCycles(o.modPhase) / kTwoPi;
                    o.modPhase += freq * o.fmRatio / kFs;
                    if (o.modPhase >= 1) o.modPhase -= double(int64_t(o.modPhase));
                }
                x = SinCycles(ph + pm);
            } else if constexpr (W == Wave::Saw) {
                x = 2 * ph - 1 - PolyBlep(ph, dt);
            } else if constexpr (W == Wave::Square) {
                x = (ph < o.duty ? 1.0 : -1.0) + PolyBlep(ph, dt);
                double p2 = ph + 1.0 - o.duty;
                x -= PolyBlep(p2 >= 1 ? p2 - 1 : p2, dt);
            } else {
                x = 4 * std::fabs(ph - 0.5) - 1;
            }
            buf[i] += x;
            ph += dt;
            if (ph >= 1) ph -= 1;
        }
        o.phase[k] = ph;
    }
}

using OscFn = void (*)(double*, int, double, OscState&, Rng&);

OscFn OscFor(Wave w) {
    switch (w) {
    case Wave::Sine: return OscBlock<Wave::Sine>;
    case Wave::Square: return OscBlock<Wave::Square>;
    case Wave::Saw: return OscBlock<Wave::Saw>;
    case Wave::Triangle: return OscBlock<Wave::Triangle>;
    case Wave::Noise: break;
    }
    return OscBlock<Wave::Noise>;
}

} // namespace

std::vector<float> RenderTone(const Tone& t, double freq, double gate, double velocity, uint64_t seed) {
    Envelope env{std::max(t.a, 0.001), t.d, t.s, std::max(t.r, 0.004), std::max(gate, 0.0)};
    const double total = env.gate + env.r;
    const size_t n = size_t(std::ceil(total * kFs));
    std::vector<float> out(n);
    if (freq <= 0) return out;

    // A sweep is written for the tone's own pitch; a note at another pitch sweeps by the same ratio.
    Sweep pitch{freq, t.to > 0 ? t.to * freq / t.freq : 0, t.glide > 0 ? t.glide : total};
    Sweep lpCut{t.lp, t.lpto, total}, hpCut{t.hp, t.hpto, total};

    OscState o;
    o.voices = std::clamp(t.unison, 1, 8);
    o.duty = t.duty;
    Rng rng(seed);
    for (int k = 0; k < o.voices; ++k) {
        double cents = o.voices > 1 ? (double(k) / (o.voices - 1) - 0.5) * t.detune : 0.0;
        o.mult[k] = std::pow(2.0, cents / 1200.0);
        o.phase[k] = o.voices > 1 ? (rng.Next() + 1) * 0.5 : 0.0;
    }
    const double uniNorm = 1.0 / std::sqrt(double(o.voices));
    const bool fm = t.wave == Wave::Sine && t.fm > 0 && t.fmi > 0;
    o.fmRatio = fm ? t.fm : 0;
    std::vector<double> arp;
    for (double st : t.arp) arp.push_back(std::pow(2.0, st / 12.0));
    const OscFn osc = OscFor(t.wave);

    Svf lp, hp;
    if (t.lp > 0) lp.Set(t.lp, t.q);
    if (t.hp > 0) hp.Set(t.hp, 0.707);
    const double gain = t.gain * velocity * (t.wave == Wave::Noise ? 1.0 : uniNorm);

    // Pitch, filters and the envelope move at control rate (every 16 samples, inaudible);
    // the envelope is ramped linearly between control points.
    double buf[kBlock];
    double envA = env.At(0);
    for (size_t b = 0; b < n; b += kBlock) {
        const int m = int(std::min<size_t>(kBlock, n - b));
        const double time = double(b) / kFs;
        double f = pitch.At(time);
        if (!arp.empty()) f *= arp[size_t(time / t.arprate) % arp.size()];
        if (t.vib > 0) f *= std::exp2(t.vibdepth / 12.0 * SinCycles(t.vib * time));
        if (fm) o.fmIndex = t.fmi * (t.fmdecay > 0 ? std::exp(-time / t.fmdecay) : 1.0);
        if (t.lp > 0 && lpCut.Moving()) lp.Set(lpCut.At(time), t.q);
        if (t.hp > 0 && hpCut.Moving()) hp.Set(hpCut.At(time), 0.707);
        const double envB = env.At(double(b + size_t(m)) / kFs);

        osc(buf, m, f, o, rng);
        double hi;
        if (t.lp > 0)
            for (int i = 0; i < m; ++i) buf[i] = lp.Run(buf[i], hi);
        if (t.hp > 0)
            for (int i = 0; i < m; ++i) {
                hp.Run(buf[i], hi);
                buf[i] = hi;
            }
        const double de = (envB - envA) / m;
        for (int i = 0; i < m; ++i) out[b + size_t(i)] = float(buf[i] * (envA + de * i) * gain);
        envA = envB;
    }
    return out;
}

AudioClip SynthesiseSound(const SoundDef& def) {
    std::vector<float> mono;
    const uint64_t seed = Hash(def.name);
    for (size_t li = 0; li < def.layers.size(); ++li) {
        const Layer& L = def.layers[li];
        const uint64_t lseed = seed ^ (0x9E3779B97F4A7C15ull * (li + 1));
        if (!L.notes.empty()) {
            double at = L.start;
            for (size_t ni = 0; ni < L.notes.size(); ++ni) {
                const Note& nt = L.notes[ni];
                if (nt.freq > 0) AddInto(mono, size_t(at * kFs), RenderTone(L.tone, nt.freq, nt.dur, nt.vel, lseed + ni));
                at += nt.dur;
            }
        } else {
            double gate = L.len >= 0 ? L.len : std::max(L.tone.a, 0.001) + L.tone.d;
            AddInto(mono, size_t(L.start * kFs), RenderTone(L.tone, L.tone.freq, gate, 1.0, lseed));
        }
    }

    if (def.echo.mix > 0 && def.echo.time > 0) {
        const size_t D = std::max<size_t>(1, size_t(def.echo.time * kFs));
        size_t repeats = def.echo.feedback > 0.001
                             ? size_t(std::ceil(std::log(1e-3) / std::log(def.echo.feedback)))
                             : 1;
        const size_t dry = mono.size();
        mono.resize(dry + D * repeats, 0.0f);
        std::vector<float> wet(mono.size(), 0.0f);
        for (size_t i = D; i < mono.size(); ++i)
            wet[i] = (i - D < dry ? mono[i - D] : 0.0f) + float(def.echo.feedback) * wet[i - D];
        for (size_t i = 0; i < mono.size(); ++i) mono[i] += float(def.echo.mix) * wet[i];
    }

    // Remove any DC the layers left (noise through filters, asymmetric pulses).
    const double R = 1.0 - kTwoPi * 20.0 / kFs;
    double xPrev = 0, yPrev = 0;
    for (float& v : mono) {
        double y = v - xPrev + R * yPrev;
        xPrev = v;
        yPrev = y;
        v = float(y);
    }

    float peak = Peak(mono);
    if (peak > 0) {
        if (def.length > 0) {
            mono.resize(size_t(std::llround(def.length * kFs)), 0.0f);
            peak = Peak(mono);
        } else {
            // Trim the silent tail the release curves leave.
            size_t last = mono.size();
            while (last > 0 && std::fabs(mono[last - 1]) < peak * 2e-4f) --last;
            mono.resize(last);
        }
        const float g = peak > 0 ? float(def.level) / peak : 0.0f;
        for (float& v : mono) v *= g;
        // Both ends land on zero so no cut or restart clicks.
        const size_t fin = std::min<size_t>(mono.size(), 44), fout = std::min<size_t>(mono.size(), 220);
        for (size_t i = 0; i < fin; ++i) mono[i] *= float(i) / float(fin);
        for (size_t i = 0; i < fout; ++i) {
            double u = double(i) / double(fout);
            mono[mono.size() - 1 - i] *= float(u * u);
        }
    }

    AudioClip clip;
    clip.name = def.name;
    clip.channels = 1;
    clip.samples = std::move(mono);
    return clip;
}

std::string CheckMusic(const MusicDef& def, const std::function<bool(const std::string&)>& hasSound) {
    size_t loopSteps = 0;
    for (const auto& in : def.instruments) loopSteps = std::max(loopSteps, in.cells.size());
    if (loopSteps == 0) return def.origin + ": music '" + def.name + "' has no steps";
    for (const auto& in : def.instruments) {
        if (!in.cells.empty() && loopSteps % in.cells.size() != 0)
            return def.origin + ": pattern of '" + in.name + "' (" + std::to_string(in.cells.size()) +
                   " steps) does not divide the loop (" + std::to_string(loopSteps) + " steps)";
    }
    for (const auto& in : def.instruments) {
        if (!in.sound.empty() && !hasSound(in.sound))
            return def.origin + ": instrument '" + in.name + "' plays unknown sound '" + in.sound + "'";
    }
    return {};
}

AudioClip SynthesiseMusic(const MusicDef& def, const std::function<ClipPtr(const std::string&)>& lookup,
                          std::string& error) {
    AudioClip clip;
    clip.name = def.name;
    clip.channels = 2;
    error = CheckMusic(def, [&lookup](const std::string& n) { return lookup(n) != nullptr; });
    if (!error.empty()) return clip;
    size_t loopSteps = 0;
    for (const auto& in : def.instruments) loopSteps = std::max(loopSteps, in.cells.size());
    const double stepSec = 60.0 / def.tempo / def.steps;
    const size_t N = size_t(std::llround(double(loopSteps) * stepSec * kFs));
    const uint64_t seed = Hash(def.name);

    // Patterns repeat: each distinct note (instrument, pitch, length, velocity) is rendered once
    // and laid in wherever the patterns play it.
    using Key = std::tuple<size_t, double, size_t, double>;
    struct Event {
        size_t at;
        size_t note;
    };
    std::map<Key, size_t> noteIndex;
    std::vector<Key> notes;
    std::vector<std::vector<Event>> events(def.instruments.size());
    std::vector<ClipPtr> samples(def.instruments.size());
    for (size_t ii = 0; ii < def.instruments.size(); ++ii) {
        const Instrument& in = def.instruments[ii];
        if (!in.sound.empty()) {
            samples[ii] = lookup(in.sound);
            if (!samples[ii]) {
                error = def.origin + ": instrument '" + in.name + "' plays unknown sound '" + in.sound + "'";
                return clip;
            }
        }
        const size_t period = in.cells.size();
        for (size_t j = 0; j < loopSteps && period > 0; ++j) {
            const Cell& c = in.cells[j % period];
            if (c.kind != Cell::Hit) continue;
            size_t len = 1;
            while (j + len < loopSteps && in.cells[(j + len) % period].kind == Cell::Tie) ++len;
            const double start = (double(j) + (j % 2 ? def.swing : 0.0)) * stepSec;
            std::vector<double> freqs = c.freqs;
            if (freqs.empty()) freqs.push_back(samples[ii] ? 0.0 : in.tone.freq);
            if (samples[ii]) freqs.resize(1), len = 1;
            for (double f : freqs) {
                Key key{ii, f, len, c.vel};
                auto [it, fresh] = noteIndex.emplace(key, notes.size());
                if (fresh) notes.push_back(key);
                events[ii].push_back(Event{size_t(start * kFs), it->second});
            }
        }
    }

    // The mix is held as float, so its peak can be known before it is made 16-bit. The notes are
    // not all held at once: the events are laid in order in batches, each batch renders the notes
    // it needs first (in parallel, within a budget of samples) and lets go of those no later event
    // plays. Every sample still sums its notes instrument by instrument, in event order.
    std::vector<float> L(N, 0.0f), R(N, 0.0f);
    struct Play {
        size_t instrument;
        Event e;
    };
    std::vector<Play> order;
    for (size_t ii = 0; ii < def.instruments.size(); ++ii)
        for (const Event& e : events[ii]) order.push_back(Play{ii, e});
    std::vector<size_t> lastUse(notes.size(), 0), noteSize(notes.size(), 0);
    for (size_t k = 0; k < order.size(); ++k) lastUse[order[k].e.note] = k;
    for (size_t n = 0; n < notes.size(); ++n) {
        const auto& [ii, f, len, vel] = notes[n];
        const ClipPtr& sample = samples[ii];
        noteSize[n] = sample ? size_t(double(sample->frames()) / (f > 0 ? f / 261.6255653 : 1.0))
                             : size_t((double(len) * stepSec + def.instruments[ii].tone.r) * kFs);
    }
    std::vector<float> gainL(def.instruments.size()), gainR(def.instruments.size());
    for (size_t ii = 0; ii < def.instruments.size(); ++ii) {
        const double ang = (def.instruments[ii].tone.pan + 1) * std::numbers::pi / 4;
        gainL[ii] = float(std::cos(ang) * std::numbers::sqrt2);
        gainR[ii] = float(std::sin(ang) * std::numbers::sqrt2);
    }

    std::vector<std::vector<float>> rendered(notes.size());
    auto render = [&](size_t n) {
        const auto& [ii, f, len, vel] = notes[n];
        const Instrument& in = def.instruments[ii];
        std::vector<float>& buf = rendered[n];
        if (const ClipPtr& sample = samples[ii]) {
            // A sampled instrument: its sound, pitched against middle C when a note is given.
            const double ratio = f > 0 ? f / 261.6255653 : 1.0;
            const size_t frames = sample->frames();
            const int ch = sample->channels;
            buf.resize(size_t(double(frames) / ratio));
            for (size_t i = 0; i < buf.size(); ++i) {
                double p = double(i) * ratio;
                size_t k = size_t(p);
                float fr = float(p - double(k));
                float x0 = sample->samples[k * ch];
                float x1 = k + 1 < frames ? sample->samples[(k + 1) * ch] : 0.0f;
                buf[i] = (x0 + (x1 - x0) * fr) * float(in.tone.gain * vel);
            }
        } else {
            buf = RenderTone(in.tone, f, double(len) * stepSec, vel, seed ^ (0x632BE59BD9B4E019ull * (n + 1)));
        }
    };

    constexpr size_t kNoteBudget = size_t(1) << 20; // samples of notes held at once: 4 MB
    constexpr size_t kStretches = 16;
    std::vector<char> made(notes.size(), 0);
    std::vector<size_t> fresh;
    size_t held = 0;
    for (size_t begin = 0; begin < order.size();) {
        fresh.clear();
        size_t end = begin;
        for (; end < order.size(); ++end) {
            const size_t n = order[end].e.note;
            if (made[n]) continue;
            if (end > begin && held + noteSize[n] > kNoteBudget) break;
            made[n] = 1;
            held += noteSize[n];
            fresh.push_back(n);
        }
        // Longest first, so the threads finish the batch together.
        std::sort(fresh.begin(), fresh.end(), [&](size_t a, size_t b) { return noteSize[a] > noteSize[b]; });
        ParallelFor(fresh.size(), [&](size_t k) { render(fresh[k]); });

        // Laying the notes into the loop is split by time: each job owns one stretch of the loop and
        // adds whatever part of every note falls in it. Tails that run past the end wrap to the start,
        // so the loop is seamless.
        ParallelFor(kStretches, [&](size_t part) {
            const size_t lo = N * part / kStretches, hi = N * (part + 1) / kStretches;
            float* __restrict l = L.data();
            float* __restrict r = R.data();
            for (size_t k = begin; k < end; ++k) {
                const Event& e = order[k].e;
                const float gl = gainL[order[k].instrument], gr = gainR[order[k].instrument];
                const std::vector<float>& src = rendered[e.note];
                const float* __restrict x = src.data();
                // The note covers [at, at + size) on the unwrapped time line; visit each lap of the loop.
                const size_t at = e.at % N;
                for (size_t lap = 0; lap * N < at + src.size(); ++lap) {
                    const size_t from = std::max(lo + lap * N, at), to = std::min(hi + lap * N, at + src.size());
                    if (from >= to) continue;
                    const size_t off = from - at, dst = from - lap * N;
                    for (size_t i = 0; i < to - from; ++i) {
                        l[dst + i] += x[off + i] * gl;
                        r[dst + i] += x[off + i] * gr;
                    }
                }
            }
        });
        for (size_t k = begin; k < end; ++k) {
            const size_t n = order[k].e.note;
            if (lastUse[n] != k) continue;
            held -= noteSize[n];
            std::vector<float>().swap(rendered[n]);
        }
        begin = end;
    }

    if (def.echo.mix > 0 && def.echo.time > 0) {
        // Ping-pong around the loop, run twice over so the feedback that wraps past the end settles.
        // Written out, the two laps are one stream of 2N steps in which step t reads what step t - D
        // wrote (nothing before the start), so a ring of D steps holds all the echo there is. In the
        // second lap, echo[j] is final D steps after it is made, just when the mix at j has been read
        // for the last time; it is added then, and the last D of them after the stream.
        const size_t D = std::clamp<size_t>(size_t(def.echo.time * kFs), 1, N - 1);
        const float fb = float(def.echo.feedback), mix = float(def.echo.mix);
        std::vector<float> ringL(D, 0.0f), ringR(D, 0.0f);
        for (size_t t = 0, slot = 0; t < 2 * N; ++t) {
            const size_t i = t < N ? t : t - N;
            const size_t j = i >= D ? i - D : i + N - D;
            const float oldL = ringL[slot], oldR = ringR[slot];
            ringL[slot] = 0.5f * (L[j] + R[j]) + fb * oldR;
            ringR[slot] = fb * oldL;
            if (t >= N && i >= D) {
                L[j] += mix * oldL;
                R[j] += mix * oldR;
            }
            if (++slot == D) slot = 0;
        }
        for (size_t t = 2 * N - D; t < 2 * N; ++t) {
            const size_t slot = t % D, j = t - N;
            L[j] += mix * ringL[slot];
            R[j] += mix * ringR[slot];
        }
    }

    double ml = 0, mr = 0;
    for (size_t i = 0; i < N; ++i) {
        ml += L[i];
        mr += R[i];
    }
    ml /= double(N);
    mr /= double(N);
    float peak = 0;
    for (size_t i = 0; i < N; ++i) {
        L[i] -= float(ml);
        R[i] -= float(mr);
        peak = std::max({peak, std::fabs(L[i]), std::fabs(R[i])});
    }
    const float g = peak > 0 ? float(def.level) / peak : 1.0f;
    clip.samples.assign(N * 2, 0.0f);
    for (size_t i = 0; i < N; ++i) {
        clip.samples.set(2 * i, L[i] * g);
        clip.samples.set(2 * i + 1, R[i] * g);
    }
    return clip;
}

} // namespace eng
