#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

std::vector<float> RenderTone(const Tone& t, double freq, double gate, double velocity, uint64_t seed) {
    Envelope env{std::max(t.a, 0.001), t.d, t.s, std::max(t.r, 0.004), std::max(gate, 0.0)};
    const double total = env.gate + env.r;
    const size_t n = size_t(std::ceil(total * kFs));
    std::vector<float> out(n);
    if (freq <= 0) return out;

    // A sweep is written for the tone's own pitch; a note at another pitch sweeps by the same ratio.
    Sweep pitch{freq, t.to > 0 ? t.to * freq / t.freq : 0, t.glide > 0 ? t.glide : total};
    Sweep lpCut{t.lp, t.lpto, total}, hpCut{t.hp, t.hpto, total};

    const int voices = std::max(t.unison, 1);
    double mult[8], phase[8];
    Rng rng(seed);
    for (int k = 0; k < voices; ++k) {
        double cents = voices > 1 ? (double(k) / (voices - 1) - 0.5) * t.detune : 0.0;
        mult[k] = std::pow(2.0, cents / 1200.0);
        phase[k] = voices > 1 ? (rng.Next() + 1) * 0.5 : 0.0;
    }
    const double uniNorm = 1.0 / std::sqrt(double(voices));
    std::vector<double> arp;
    for (double s : t.arp) arp.push_back(std::pow(2.0, s / 12.0));
    const bool fm = t.wave == Wave::Sine && t.fm > 0 && t.fmi > 0;
    double modPhase = 0;

    Svf lp, hp;
    if (t.lp > 0) lp.Set(t.lp, t.q);
    if (t.hp > 0) hp.Set(t.hp, 0.707);
    const double gain = t.gain * velocity;
    double f = freq;

    for (size_t i = 0; i < n; ++i) {
        const double time = double(i) / kFs;
        if ((i & 15) == 0) {
            // Slow-moving controls are refreshed every 16 samples; inaudible, and much cheaper.
            f = pitch.At(time);
            if (!arp.empty()) f *= arp[size_t(time / t.arprate) % arp.size()];
            if (t.lp > 0 && lpCut.Moving()) lp.Set(lpCut.At(time), t.q);
            if (t.hp > 0 && hpCut.Moving()) hp.Set(hpCut.At(time), 0.707);
        }
        double fi = f;
        if (t.vib > 0) fi *= std::exp2(t.vibdepth / 12.0 * std::sin(kTwoPi * t.vib * time));

        double x = 0;
        if (t.wave == Wave::Noise) {
            x = rng.Next();
        } else {
            double pm = 0;
            if (fm) {
                double idx = t.fmi * (t.fmdecay > 0 ? std::exp(-time / t.fmdecay) : 1.0);
                pm = idx * std::sin(kTwoPi * modPhase);
                modPhase += fi * t.fm / kFs;
                modPhase -= std::floor(modPhase);
            }
            for (int k = 0; k < voices; ++k) {
                const double dt = std::min(fi * mult[k] / kFs, 0.5);
                const double ph = phase[k];
                switch (t.wave) {
                case Wave::Sine: x += std::sin(kTwoPi * ph + pm); break;
                case Wave::Saw: x += 2 * ph - 1 - PolyBlep(ph, dt); break;
                case Wave::Square: {
                    double v = ph < t.duty ? 1.0 : -1.0;
                    v += PolyBlep(ph, dt);
                    double p2 = ph + 1.0 - t.duty;
                    v -= PolyBlep(p2 - std::floor(p2), dt);
                    x += v;
                    break;
                }
                case Wave::Triangle: x += 4 * std::fabs(ph - 0.5) - 1; break;
                case Wave::Noise: break;
                }
                double np = ph + dt;
                phase[k] = np >= 1 ? np - 1 : np;
            }
            x *= uniNorm;
        }
        double hi;
        if (t.lp > 0) x = lp.Run(x, hi);
        if (t.hp > 0) {
            hp.Run(x, hi);
            x = hi;
        }
        out[i] = float(x * env.At(time) * gain);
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
        // Trim the silent tail the release curves leave.
        size_t last = mono.size();
        while (last > 0 && std::fabs(mono[last - 1]) < peak * 2e-4f) --last;
        mono.resize(last);
        const float g = float(def.level) / peak;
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

AudioClip SynthesiseMusic(const MusicDef& def, const std::function<ClipPtr(const std::string&)>& lookup,
                          std::string& error) {
    AudioClip clip;
    clip.name = def.name;
    clip.channels = 2;
    size_t loopSteps = 0;
    for (const auto& in : def.instruments) loopSteps = std::max(loopSteps, in.cells.size());
    if (loopSteps == 0) {
        error = def.origin + ": music '" + def.name + "' has no steps";
        return clip;
    }
    for (const auto& in : def.instruments) {
        if (!in.cells.empty() && loopSteps % in.cells.size() != 0) {
            error = def.origin + ": pattern of '" + in.name + "' (" + std::to_string(in.cells.size()) +
                    " steps) does not divide the loop (" + std::to_string(loopSteps) + " steps)";
            return clip;
        }
    }
    const double stepSec = 60.0 / def.tempo / def.steps;
    const size_t N = size_t(std::llround(double(loopSteps) * stepSec * kFs));
    std::vector<float> L(N, 0.0f), R(N, 0.0f);
    const uint64_t seed = Hash(def.name);
    // Tails that run past the loop's end wrap to its start, so the loop is seamless.
    auto addWrapped = [&](size_t at, const std::vector<float>& src, float gl, float gr) {
        size_t j = at % N;
        for (size_t i = 0; i < src.size(); ++i) {
            L[j] += src[i] * gl;
            R[j] += src[i] * gr;
            if (++j == N) j = 0;
        }
    };

    for (size_t ii = 0; ii < def.instruments.size(); ++ii) {
        const Instrument& in = def.instruments[ii];
        if (in.cells.empty()) continue;
        ClipPtr sample;
        if (!in.sound.empty()) {
            sample = lookup(in.sound);
            if (!sample) {
                error = def.origin + ": instrument '" + in.name + "' plays unknown sound '" + in.sound + "'";
                return clip;
            }
        }
        const double ang = (in.tone.pan + 1) * std::numbers::pi / 4;
        const float gl = float(std::cos(ang) * std::numbers::sqrt2), gr = float(std::sin(ang) * std::numbers::sqrt2);
        const size_t period = in.cells.size();
        uint64_t nseed = seed ^ (ii * 0x632BE59BD9B4E019ull);
        for (size_t j = 0; j < loopSteps; ++j) {
            const Cell& c = in.cells[j % period];
            if (c.kind != Cell::Hit) continue;
            size_t len = 1;
            while (j + len < loopSteps && in.cells[(j + len) % period].kind == Cell::Tie) ++len;
            const double start = (double(j) + (j % 2 ? def.swing : 0.0)) * stepSec;
            const size_t at = size_t(start * kFs);
            if (sample) {
                // A sampled instrument: its sound, pitched against middle C when a note is given.
                const double ratio = c.freqs.empty() ? 1.0 : c.freqs[0] / 261.6255653;
                const size_t frames = sample->frames();
                const size_t outLen = size_t(double(frames) / ratio);
                std::vector<float> buf(outLen);
                const int ch = sample->channels;
                for (size_t i = 0; i < outLen; ++i) {
                    double p = double(i) * ratio;
                    size_t k = size_t(p);
                    float fr = float(p - double(k));
                    float a = sample->samples[k * ch];
                    float b = k + 1 < frames ? sample->samples[(k + 1) * ch] : 0.0f;
                    buf[i] = (a + (b - a) * fr) * float(in.tone.gain * c.vel);
                }
                addWrapped(at, buf, gl, gr);
            } else {
                std::vector<double> freqs = c.freqs.empty() ? std::vector<double>{in.tone.freq} : c.freqs;
                for (double f : freqs) addWrapped(at, RenderTone(in.tone, f, double(len) * stepSec, c.vel, nseed++), gl, gr);
            }
        }
    }

    if (def.echo.mix > 0 && def.echo.time > 0) {
        // Ping-pong around the loop; a few passes settle the wrapped feedback.
        const size_t D = std::clamp<size_t>(size_t(def.echo.time * kFs), 1, N - 1);
        const float fb = float(def.echo.feedback);
        std::vector<float> wl(N, 0.0f), wr(N, 0.0f);
        for (int pass = 0; pass < 3; ++pass) {
            for (size_t i = 0; i < N; ++i) {
                size_t j = (i + N - D) % N;
                wl[i] = 0.5f * (L[j] + R[j]) + fb * wr[j];
                wr[i] = fb * wl[j];
            }
        }
        const float mix = float(def.echo.mix);
        for (size_t i = 0; i < N; ++i) {
            L[i] += mix * wl[i];
            R[i] += mix * wr[i];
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
    clip.samples.resize(N * 2);
    for (size_t i = 0; i < N; ++i) {
        clip.samples[2 * i] = L[i] * g;
        clip.samples[2 * i + 1] = R[i] * g;
    }
    return clip;
}

} // namespace eng
