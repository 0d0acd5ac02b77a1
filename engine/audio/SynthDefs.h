#pragma once
#include <string>
#include <vector>

namespace eng {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// One oscillator with its envelope, sweeps and filters: a layer of a sound or an instrument of a tune.
struct Tone {
    Wave wave = Wave::Sine;
    double freq = 440;     // Hz
    double to = 0;         // sweep target in Hz; 0: no sweep
    double glide = 0;      // sweep time; 0: over the whole note
    double duty = 0.5;     // square pulse width
    double gain = 1;
    double a = 0.005, d = 0, s = 1, r = 0.05; // ADSR: seconds, seconds, level, seconds
    double lp = 0, lpto = 0; // low-pass cutoff and its sweep target (Hz; 0: off / no sweep)
    double hp = 0, hpto = 0; // high-pass likewise
    double q = 0.707;        // filter resonance
    double vib = 0, vibdepth = 0; // vibrato rate (Hz) and depth (semitones)
    std::vector<double> arp;      // semitone offsets cycled every arprate seconds
    double arprate = 0.06;
    int unison = 1;
    double detune = 0;            // cents between the outermost unison voices
    double fm = 0, fmi = 0, fmdecay = 0; // sine only: modulator ratio, index, index decay time
    double pan = 0;               // -1 left .. 1 right, tunes only
};

struct Note {
    double freq = 0; // 0: rest
    double dur = 0.1;
    double vel = 1;
};

// A feedback delay; in a tune it ping-pongs between the sides and wraps around the loop.
struct Echo {
    double time = 0, feedback = 0, mix = 0;
};

struct Layer {
    Tone tone;
    double start = 0;
    double len = -1;         // gate length; < 0: attack + decay
    std::vector<Note> notes; // when set, the layer plays these one after the other
};

struct SoundDef {
    std::string name;
    std::string origin; // file:line, for messages
    std::vector<Layer> layers;
    double level = 0.6; // peak after normalising
    Echo echo;
    double length = 0;  // exact clip length in seconds (a loopable sound); 0: until it falls silent
};

// One step of a pattern.
struct Cell {
    enum Kind { Rest, Tie, Hit } kind = Rest;
    std::vector<double> freqs; // a chord when more than one; empty: the instrument's own pitch
    double vel = 1;
};

struct Instrument {
    std::string name;
    Tone tone;
    std::string sound; // when set, the instrument plays this sound's clip
    std::vector<Cell> cells;
};

// A music loop: patterns of steps in a few instruments at a tempo.
struct MusicDef {
    std::string name;
    std::string origin;
    double tempo = 120;   // beats per minute
    int steps = 4;        // steps per beat
    double swing = 0;     // off-beat steps start late by this fraction of a step
    double level = 0.5;
    Echo echo;
    std::vector<Instrument> instruments;
};

struct SoundFile {
    std::vector<SoundDef> sounds;
    std::vector<MusicDef> music;
    std::vector<std::string> errors; // "origin:line: message"
};

// Parses the text format of assets/sounds (described at the top of each file there).
SoundFile ParseSoundText(const std::string& text, const std::string& origin);

// A note name such as "A4", "C#5" or "Bb2", or a plain number of Hz; false when it is neither.
bool ParsePitch(const std::string& text, double& hz);

} // namespace eng
