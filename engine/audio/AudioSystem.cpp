/*
 * Holds the process's one mixer, sound bank and output device in a function static. Open loads the
 * sounds, tries for a device and then leaves the pulling of samples to one side: SDL's callback if
 * there is a device, otherwise a pump that runs at the end of each frame. Failing to get a device
 * is not fatal.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AssetFolder.h"

namespace eng {

namespace {

// Advances the mixer by the frame clock when no device pulls samples.
class SilentPump : public FrameSystem {
public:
    void OnPhase(World& world, FramePhase phase) override {
        if (phase != FramePhase::EndOfFrame || !active) return;
        // The fraction is carried over so that the sound does not drift: 445.4 frames owed renders
        // 445 and keeps 0.4 for the next call.
        owed += double(world.time.unscaledDeltaTime) * kAudioRate;
        int frames = int(owed);
        owed -= frames;
        while (frames > 0) {
            // The buffer holds 4096 stereo frames, so 10000 frames after a long hitch go out as
            // 4096, 4096 and 1808.
            int n = std::min(frames, int(scratch.size() / 2));
            AudioSystem::GetMixer().Render(scratch.data(), n);
            frames -= n;
        }
    }
    bool active = false;
    double owed = 0;
    std::vector<float> scratch = std::vector<float>(2 * 4096);
};

struct State {
    Mixer mixer;
    SoundBank bank;
    SilentPump pump;
    SDL_AudioDeviceID device = 0;
    bool subsystem = false;
    // Runs before the members are destroyed, so the callback has stopped by the time the mixer
    // goes.
    ~State() { Close(); }
    void Close() {
        if (device) SDL_CloseAudioDevice(device);
        // Both fields are reset so that a second Close, such as the destructor's, does nothing.
        device = 0;
        if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem = false;
    }
};

State& S() {
    static State s;
    return s;
}

void Callback(void* userdata, Uint8* stream, int len) {
    auto* mixer = static_cast<Mixer*>(userdata);
    // len is in bytes and a stereo float frame takes 8, so 8192 bytes ask for 1024 frames.
    mixer->Render(reinterpret_cast<float*>(stream), len / int(sizeof(float) * 2));
}

} // namespace

Mixer& AudioSystem::GetMixer() { return S().mixer; }
SoundBank& AudioSystem::Bank() { return S().bank; }
bool AudioSystem::HasDevice() { return S().device != 0; }

std::string AudioSystem::DefaultSoundDir() { return AssetFolder() + "/sounds"; }

bool AudioSystem::Open(World& world, const std::string& soundDir, bool wantDevice, bool inBackground) {
    State& s = S();
    // A second start in the same process (tests, tools) synthesises afresh rather than over the first.
    s.bank.Clear();
    if (inBackground) {
        s.bank.LoadDirectoryInBackground(soundDir);
    } else {
        s.bank.LoadDirectory(soundDir);
        Log::Info("Sound: " + std::to_string(s.bank.Names().size()) + " clips, their sounds synthesised in " +
                  std::to_string(int(std::lround(s.bank.synthesisSeconds() * 1000))) + " ms");
    }

    // A device that is already open is kept, even if this call does not want one.
    if (!s.device && wantDevice) {
        std::string why;
        if (!s.subsystem) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) s.subsystem = true;
            else why = SDL_GetError();
        }
        if (s.subsystem) {
            SDL_AudioSpec want{}, have{};
            want.freq = kAudioRate;
            want.format = AUDIO_F32SYS;
            want.channels = 2;
            want.samples = 1024; // ~23 ms: low enough for cues, safe against underruns
            want.callback = Callback;
            want.userdata = &s.mixer;
            // No allowed changes: SDL converts to whatever the hardware wants, we always mix 44.1 kHz float.
            s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            if (!s.device) why = SDL_GetError();
        }
        if (s.device) {
            // SDL opens devices paused; without this the callback would never run.
            SDL_PauseAudioDevice(s.device, 0);
        } else {
            Log::Warning("No audio device (" + why + "): the game runs silent");
        }
    }
    s.pump.active = s.device == 0;
    // Removed first so that a second Open on the same world does not register the pump twice.
    world.RemoveSystem(&s.pump);
    world.AddSystem(&s.pump);
    return s.device != 0;
}

void AudioSystem::Close() {
    S().Close();
    S().bank.WaitUntilMade();
    // The pump stays registered but returns at once while inactive.
    S().pump.active = false;
}

} // namespace eng
