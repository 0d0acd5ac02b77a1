/*
 * Turns a line-based text format into sound and music definitions, with one block per sound or
 * tune between a header line and "end". ParseSoundText walks the lines and keeps a pointer to the
 * block being filled, handing single words to the small parsers above it, which share Number for
 * numeric values and ParsePitch for pitches. A bad value does not stop the parse: its message is
 * recorded with the line number, reading goes on so that later mistakes are reported too, and the
 * whole block is dropped when it closes.
 */
#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

#include "engine/audio/SynthDefs.h"

namespace eng {

namespace {

// Accepts only text that is a finite number from start to end. The output can be written even when
// the result is false: "12x" stores 12 and then fails the end check, so callers must test the
// result.
bool Number(std::string_view s, double& out) {
    if (s.empty()) return false;
    // std::from_chars does not take a leading plus sign, so it is stripped first.
    if (s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // std::from_chars reads "inf" and "nan" as valid numbers; isfinite keeps them out of the range
    // checks, where a NaN would pass tests such as x < lo || x > hi.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Keeps empty pieces: "a//b" gives three and an empty string gives one. A doubled or trailing
// separator therefore reaches the callers as an empty item, which Number and ParsePitch reject.
std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> out;
    size_t b = 0;
    // Runs one past the last character so that the piece after the final separator is emitted as
    // well.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            out.emplace_back(s.substr(b, i - b));
            b = i + 1;
        }
    }
    return out;
}

bool ParseWave(const std::string& w, Wave& out) {
    if (w == "sine") out = Wave::Sine;
    else if (w == "square") out = Wave::Square;
    else if (w == "saw") out = Wave::Saw;
    else if (w == "tri" || w == "triangle") out = Wave::Triangle;
    else if (w == "noise") out = Wave::Noise;
    else return false;
    return true;
}

// All three parts are required. Feedback stays below 0.95, so each repeat is weaker than the one
// before.
bool ParseEcho(const std::string& v, Echo& e) {
    auto parts = Split(v, ':');
    return parts.size() == 3 && Number(parts[0], e.time) && Number(parts[1], e.feedback) &&
           Number(parts[2], e.mix) && e.time > 0 && e.feedback >= 0 && e.feedback < 0.95;
}

// Sets one key of a tone; returns an error message or "".
std::string ToneKey(Tone& t, const std::string& k, const std::string& v) {
    // Pitch keys come before the general number check because they also take note names. Zero is
    // refused, so "no sweep" is expressed by leaving out "to".
    if (k == "freq" || k == "to") {
        double hz;
        if (!ParsePitch(v, hz) || hz <= 0) return "bad pitch '" + v + "'";
        (k == "freq" ? t.freq : t.to) = hz;
        return "";
    }
    if (k == "arp") {
        // A repeated arp key replaces the earlier list instead of extending it; "0/4/7" gives the
        // offsets 0, 4 and 7.
        t.arp.clear();
        for (const auto& p : Split(v, '/')) {
            double x;
            if (!Number(p, x)) return "bad arp '" + v + "'";
            t.arp.push_back(x);
        }
        return "";
    }
    double x;
    if (!Number(v, x)) return "bad number '" + v + "' for " + k;
    struct Field {
        const char* name;
        double Tone::*field;
        double lo, hi;
    };
    // Plain numeric keys with their inclusive limits. The member pointer lets one loop check and
    // store them all, so a new double setting needs only a row here.
    static const Field fields[] = {
        {"glide", &Tone::glide, 0, 60},  {"duty", &Tone::duty, 0.01, 0.99}, {"gain", &Tone::gain, 0, 10},
        {"a", &Tone::a, 0, 30},          {"d", &Tone::d, 0, 30},            {"s", &Tone::s, 0, 1},
        {"r", &Tone::r, 0, 30},          {"lp", &Tone::lp, 0, 22000},       {"lpto", &Tone::lpto, 0, 22000},
        {"hp", &Tone::hp, 0, 22000},     {"hpto", &Tone::hpto, 0, 22000},   {"q", &Tone::q, 0.3, 20},
        {"vib", &Tone::vib, 0, 40},      {"vibdepth", &Tone::vibdepth, 0, 24}, {"arprate", &Tone::arprate, 0.005, 10},
        {"detune", &Tone::detune, 0, 200}, {"fm", &Tone::fm, 0, 32},        {"fmi", &Tone::fmi, 0, 50},
        {"fmdecay", &Tone::fmdecay, 0, 30}, {"pan", &Tone::pan, -1, 1},
    };
    for (const auto& f : fields) {
        if (k != f.name) continue;
        if (x < f.lo || x > f.hi) return k + " out of range";
        t.*(f.field) = x;
        return "";
    }
    // Kept out of the table because the field is an int, while the table points at doubles.
    // Fractions are cut off: 2.9 gives 2 voices.
    if (k == "unison") {
        if (x < 1 || x > 8) return "unison out of range";
        t.unison = int(x);
        return "";
    }
    return "unknown key '" + k + "'";
}

// notes=C5:0.1/E5:0.1/-:0.05/G5:0.3:0.8  (pitch:duration[:velocity], "-" rests)
std::string ParseNotes(const std::string& v, std::vector<Note>& out) {
    out.clear();
    for (const auto& item : Split(v, '/')) {
        auto parts = Split(item, ':');
        Note n;
        if (parts.size() < 2 || parts.size() > 3) return "bad note '" + item + "'";
        // For "-" the pitch is not parsed and freq keeps its default 0, which marks a rest. A
        // written pitch of 0 is refused.
        if (parts[0] != "-" && (!ParsePitch(parts[0], n.freq) || n.freq <= 0)) return "bad note '" + item + "'";
        if (!Number(parts[1], n.dur) || n.dur <= 0) return "bad note length '" + item + "'";
        if (parts.size() == 3 && (!Number(parts[2], n.vel) || n.vel < 0)) return "bad velocity '" + item + "'";
        out.push_back(n);
    }
    return "";
}

// One pattern token: "." rest, "-" tie, "x" hit at the instrument's pitch, "C4", "C4+E4+G4", each
// optionally ":velocity". "|" only guides the eye.
std::string ParseCell(const std::string& tok, Cell& c) {
    if (tok == "." || tok == "-") {
        c.kind = tok == "." ? Cell::Rest : Cell::Tie;
        return "";
    }
    c.kind = Cell::Hit;
    // The velocity is split off before the chord, so it applies to all its notes: "C4+E4:0.5"
    // gives two frequencies and one velocity of 0.5.
    auto parts = Split(tok, ':');
    if (parts.size() > 2) return "bad step '" + tok + "'";
    if (parts.size() == 2 && (!Number(parts[1], c.vel) || c.vel < 0)) return "bad velocity in '" + tok + "'";
    // Leaves freqs empty, which stands for the instrument's own pitch.
    if (parts[0] == "x") return "";
    for (const auto& p : Split(parts[0], '+')) {
        double hz;
        if (!ParsePitch(p, hz) || hz <= 0) return "bad step '" + tok + "'";
        c.freqs.push_back(hz);
    }
    return "";
}

} // namespace

bool ParsePitch(const std::string& text, double& hz) {
    if (text.empty()) return false;
    // A plain number is taken as it is, even zero or negative; callers that need a real pitch
    // check hz <= 0 themselves.
    if (Number(text, hz)) return true;
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    char l = text[0];
    if (l < 'A' || l > 'G') return false;
    int semi = semis[l - 'A'];
    size_t i = 1;
    // Steps past the accidental so that the rest of the text is the octave.
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) semi += text[i++] == '#' ? 1 : -1;
    double oct;
    if (i >= text.size() || !Number(std::string_view(text).substr(i), oct) || oct != std::floor(oct)) return false;
    // Octaves start at C and A4 is number 69: (4 + 1) * 12 + 9 = 69, giving 440 Hz. "Bb2" is 36 +
    // 11 - 1 = 46, about 116.5 Hz.
    int midi = int(oct + 1) * 12 + semi;
    hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

SoundFile ParseSoundText(const std::string& text, const std::string& origin) {
    SoundFile file;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    SoundDef* sound = nullptr;
    MusicDef* music = nullptr;
    bool blockBad = false;
    // Only records the error and marks the block; control returns to the caller, which decides
    // whether to skip the line or carry on.
    auto fail = [&](const std::string& msg) {
        file.errors.push_back(origin + ":" + std::to_string(lineNo) + ": " + msg);
        blockBad = true;
    };
    // The open block is the last element of its vector, so pop_back removes exactly that one. Must
    // run before another block is opened, as it also clears the error mark.
    auto closeBlock = [&] {
        if (blockBad) {
            if (sound) file.sounds.pop_back();
            if (music) file.music.pop_back();
        }
        sound = nullptr;
        music = nullptr;
        blockBad = false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // A comment starts with a word that begins with '#'; "C#4" is a note.
        for (size_t h = 0; (h = line.find('#', h)) != std::string::npos; ++h) {
            if (h == 0 || line[h - 1] == ' ' || line[h - 1] == '\t') {
                line.erase(h);
                break;
            }
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty()) continue;
        const std::string where = origin + ":" + std::to_string(lineNo);

        if (w[0] == "sound" || w[0] == "music") {
            if (sound || music) {
                fail("missing 'end' before '" + w[0] + "'");
                closeBlock();
            }
            if (w.size() < 2) {
                fail(w[0] + " without a name");
                continue;
            }
            // Header settings are gathered before the block exists. If one is bad, the block is
            // still added below, so that its body lines are parsed and checked, and closeBlock
            // removes it later.
            Echo echo;
            double level = w[0] == "sound" ? 0.6 : 0.5;
            double length = 0;
            MusicDef m;
            for (size_t i = 2; i < w.size(); ++i) {
                auto eq = w[i].find('=');
                if (eq == std::string::npos) {
                    fail("expected key=value, got '" + w[i] + "'");
                    continue;
                }
                std::string k = w[i].substr(0, eq), v = w[i].substr(eq + 1);
                double x = 0;
                if (k == "echo") {
                    if (!ParseEcho(v, echo)) fail("bad echo '" + v + "' (time:feedback:mix)");
                } else if (k == "level") {
                    if (!Number(v, level) || level <= 0 || level > 1) fail("bad level '" + v + "'");
                } else if (w[0] == "sound" && k == "length") {
                    if (!Number(v, length) || length <= 0 || length > 60) fail("bad length '" + v + "'");
                } else if (w[0] == "music" && k == "tempo") {
                    if (!Number(v, m.tempo) || m.tempo < 20 || m.tempo > 400) fail("bad tempo '" + v + "'");
                } else if (w[0] == "music" && k == "steps") {
                    if (!Number(v, x) || x < 1 || x > 16) fail("bad steps '" + v + "'");
                    m.steps = int(x);
                } else if (w[0] == "music" && k == "swing") {
                    if (!Number(v, m.swing) || m.swing < 0 || m.swing > 0.9) fail("bad swing '" + v + "'");
                } else {
                    fail("unknown key '" + k + "'");
                }
            }
            if (w[0] == "sound") {
                // Filled by position, so this must follow the member order of SoundDef.
                file.sounds.push_back(SoundDef{w[1], where, {}, level, echo, length});
                // Stays valid because nothing is added to the vector until closeBlock has reset
                // the pointer.
                sound = &file.sounds.back();
            } else {
                m.name = w[1];
                m.origin = where;
                m.level = level;
                m.echo = echo;
                file.music.push_back(std::move(m));
                music = &file.music.back();
            }
            continue;
        }
        if (w[0] == "end") {
            // Emptiness is checked before closing, so that a failure here still drops the block.
            if (!sound && !music) fail("'end' outside a block");
            else if (sound && sound->layers.empty()) fail("sound '" + sound->name + "' has no layers");
            else if (music && music->instruments.empty()) fail("music '" + music->name + "' has no instruments");
            closeBlock();
            continue;
        }
        if (sound) {
            Layer layer;
            if (!ParseWave(w[0], layer.tone.wave)) {
                fail("unknown wave '" + w[0] + "'");
                continue;
            }
            for (size_t i = 1; i < w.size(); ++i) {
                auto eq = w[i].find('=');
                if (eq == std::string::npos) {
                    fail("expected key=value, got '" + w[i] + "'");
                    continue;
                }
                std::string k = w[i].substr(0, eq), v = w[i].substr(eq + 1), err;
                // These two belong to the layer rather than its tone, so ToneKey does not know
                // them. A negative len is refused; the default of -1 remains only when the key is
                // left out.
                if (k == "start" || k == "len") {
                    double x;
                    if (!Number(v, x) || x < 0 || x > 60) err = "bad " + k + " '" + v + "'";
                    else (k == "start" ? layer.start : layer.len) = x;
                } else if (k == "notes") {
                    err = ParseNotes(v, layer.notes);
                } else {
                    err = ToneKey(layer.tone, k, v);
                }
                if (!err.empty()) fail(err);
            }
            // Added even after a bad key, which avoids a misleading "has no layers" error at the
            // end.
            sound->layers.push_back(std::move(layer));
            continue;
        }
        if (music) {
            if (w[0] == "inst") {
                if (w.size() < 3) {
                    fail("inst needs a name and a wave or sound=NAME");
                    continue;
                }
                Instrument inst;
                inst.name = w[1];
                size_t i = 2;
                // The third word must be either a sound reference or a wave; rfind with position 0
                // tests for the prefix only.
                if (w[2].rfind("sound=", 0) == 0) inst.sound = w[2].substr(6);
                else if (!ParseWave(w[2], inst.tone.wave)) fail("unknown wave '" + w[2] + "'");
                // Starts at the fourth word, since the third has just been used.
                for (++i; i < w.size(); ++i) {
                    auto eq = w[i].find('=');
                    if (eq == std::string::npos) {
                        fail("expected key=value, got '" + w[i] + "'");
                        continue;
                    }
                    std::string err = ToneKey(inst.tone, w[i].substr(0, eq), w[i].substr(eq + 1));
                    if (!err.empty()) fail(err);
                }
                music->instruments.push_back(std::move(inst));
                continue;
            }
            if (w[0] == "seq") {
                // The instrument must be declared above its seq line. The search does not stop at
                // the first match, so with duplicate names the latest one gets the steps.
                Instrument* inst = nullptr;
                if (w.size() >= 2)
                    for (auto& in2 : music->instruments)
                        if (in2.name == w[1]) inst = &in2;
                if (!inst) {
                    fail("seq for an unknown instrument");
                    continue;
                }
                // Steps are appended, so a long pattern can be spread over several seq lines for
                // the same instrument.
                for (size_t i = 2; i < w.size(); ++i) {
                    if (w[i] == "|") continue;
                    Cell c;
                    std::string err = ParseCell(w[i], c);
                    if (!err.empty()) fail(err);
                    else inst->cells.push_back(std::move(c));
                }
                continue;
            }
            fail("expected inst, seq or end");
            continue;
        }
        fail("expected 'sound' or 'music'");
    }
    // A block still open when the text ends is reported and, because fail marks it bad, discarded.
    if (sound || music) {
        fail("missing 'end' at the end of the file");
        closeBlock();
    }
    return file;
}

} // namespace eng
