/*
 * Builds the whole WAV image in memory, a 44-byte header followed by 16-bit samples, then writes
 * it out in one call.
 */
#include "engine/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace eng {

namespace {
// Appends the low bytes of v, least significant first as RIFF needs, whatever the host's byte
// order: Put(b, 36, 4) adds 36, 0, 0, 0.
void Put(std::vector<char>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(char((v >> (8 * i)) & 0xFF));
}
} // namespace

bool WriteWav(const AudioClip& clip, const std::string& path) {
    const uint32_t ch = uint32_t(std::max(clip.channels, 1));
    const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
    std::vector<char> b;
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes, hence 36 and not 44.
    Put(b, 36 + dataBytes, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(b, 16, 4);
    Put(b, 1, 2); // PCM
    Put(b, ch, 2);
    Put(b, uint32_t(clip.frequency), 4);
    Put(b, uint32_t(clip.frequency) * ch * 2, 4);
    Put(b, ch * 2, 2);
    Put(b, 16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put(b, dataBytes, 4);
    for (float s : clip.samples) {
        // Clamping first keeps loud samples from wrapping round: 1.5 becomes 32767.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put(b, uint32_t(int16_t(v)) & 0xFFFF, 2);
    }
    std::ofstream out(path, std::ios::binary);
    out.write(b.data(), std::streamsize(b.size()));
    return bool(out);
}

} // namespace eng
