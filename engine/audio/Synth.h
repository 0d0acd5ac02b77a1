#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthDefs.h"

namespace eng {

// One note of a tone, mono: the gate lasts gate seconds, then the release rings out.
std::vector<float> RenderTone(const Tone& tone, double freq, double gate, double velocity, uint64_t seed);

// A mono clip, peak-normalised to the sound's level, starting and ending at silence.
AudioClip SynthesiseSound(const SoundDef& def);

// What would keep a tune from being made: no steps, a pattern that does not divide the loop, an
// instrument playing a sound hasSound does not know. Empty when it can be made.
std::string CheckMusic(const MusicDef& def, const std::function<bool(const std::string&)>& hasSound);

// A seamless stereo loop; instruments that play a sound find its clip through lookup.
// On error returns an empty clip and says why in error.
AudioClip SynthesiseMusic(const MusicDef& def, const std::function<ClipPtr(const std::string&)>& lookup,
                          std::string& error);

} // namespace eng
