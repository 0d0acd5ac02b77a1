#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/Parallel.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthDefs.h"
#include "engine/core/Log.h"

namespace eng {


bool SoundBank::LoadDirectory(const std::string& dir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".snd") files.push_back(e.path());
    if (ec || files.empty()) {
        std::string msg = "Sound: no sound definitions in " + dir;
        errors_.push_back(msg);
        Log::Error(msg);
        return false;
    }
    std::sort(files.begin(), files.end());
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& p : files) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        texts.emplace_back(ss.str(), p.filename().string());
    }
    return LoadTexts(texts);
}

bool SoundBank::LoadTexts(const std::vector<std::pair<std::string, std::string>>& texts) {
    const size_t errorsBefore = errors_.size();
    std::vector<SoundDef> sounds;
    std::vector<MusicDef> music;
    std::set<std::string> names;
    for (const auto& [name, clip] : clips_) names.insert(name);
    for (const auto& [text, origin] : texts) {
        SoundFile f = ParseSoundText(text, origin);
        errors_.insert(errors_.end(), f.errors.begin(), f.errors.end());
        for (auto& s : f.sounds) {
            if (!names.insert(s.name).second) errors_.push_back(s.origin + ": '" + s.name + "' is defined twice");
            else sounds.push_back(std::move(s));
        }
        for (auto& m : f.music) {
            if (!names.insert(m.name).second) errors_.push_back(m.origin + ": '" + m.name + "' is defined twice");
            else music.push_back(std::move(m));
        }
    }

    // Sounds first: tunes may play them as instruments.
    std::vector<ClipPtr> made(sounds.size());
    ParallelFor(sounds.size(), [&](size_t i) { made[i] = std::make_shared<AudioClip>(SynthesiseSound(sounds[i])); });
    for (auto& c : made) clips_[c->name] = c;

    std::vector<ClipPtr> tunes(music.size());
    std::vector<std::string> tuneErrors(music.size());
    auto lookup = [this](const std::string& n) {
        auto it = clips_.find(n);
        return it == clips_.end() ? ClipPtr() : it->second;
    };
    ParallelFor(music.size(), [&](size_t i) {
        AudioClip c = SynthesiseMusic(music[i], lookup, tuneErrors[i]);
        if (tuneErrors[i].empty()) tunes[i] = std::make_shared<AudioClip>(std::move(c));
    });
    for (size_t i = 0; i < music.size(); ++i) {
        if (tunes[i]) clips_[tunes[i]->name] = tunes[i];
        else errors_.push_back(tuneErrors[i]);
    }

    for (size_t i = errorsBefore; i < errors_.size(); ++i) Log::Error("Sound: " + errors_[i]);
    return errors_.size() == errorsBefore;
}

ClipPtr SoundBank::Get(const std::string& name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    if (missed_.insert(name).second) Log::Warning("Sound: no clip named '" + name + "'");
    return nullptr;
}

std::vector<std::string> SoundBank::Names() const {
    std::vector<std::string> out;
    for (const auto& [n, c] : clips_) out.push_back(n);
    return out;
}

void SoundBank::Add(ClipPtr clip) {
    if (clip) clips_[clip->name] = std::move(clip);
}

void SoundBank::Clear() {
    clips_.clear();
    missed_.clear();
    errors_.clear();
}

} // namespace eng
