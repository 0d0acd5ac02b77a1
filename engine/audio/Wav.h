#pragma once
#include <string>

#include "engine/audio/AudioClip.h"

namespace eng {

// Writes a clip as 16-bit PCM WAV, so it can be listened to outside the game.
bool WriteWav(const AudioClip& clip, const std::string& path);

} // namespace eng
