#pragma once
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"

namespace eng {

class World;

// The process's sound: one mixer, one bank of synthesised clips, and SDL's audio device.
class AudioSystem {
public:
    static Mixer& GetMixer();
    static SoundBank& Bank();

    // Start-up, once: synthesises every clip of soundDir into the bank, then opens the audio device.
    // With no device the game runs silent (said once in the log) and the frame clock of world
    // advances the mixer, so voices still end and positions still move.
    // Returns whether a device is open. Without wantDevice (headless runs on a fixed clock) no device
    // is tried and the frame clock always drives the mixer.
    // With inBackground the clips are made on a thread of their own and Open does not wait for
    // them; a clip played before its samples are made is silent that once.
    static bool Open(World& world, const std::string& soundDir = DefaultSoundDir(), bool wantDevice = true,
                     bool inBackground = false);
    static void Close();
    static bool HasDevice();

    static std::string DefaultSoundDir();
};

} // namespace eng
