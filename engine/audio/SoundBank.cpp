#include "engine/audio/SoundBank.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/Parallel.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthDefs.h"
#include "engine/core/Log.h"

namespace eng {


namespace {

std::vector<std::pair<std::string, std::string>> ReadSoundFiles(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".snd") files.push_back(e.path());
    std::vector<std::pair<std::string, std::string>> texts;
    if (ec || files.empty()) {
        error = "Sound: no sound definitions in " + dir;
        return texts;
    }
    std::sort(files.begin(), files.end());
    for (const auto& p : files) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        texts.emplace_back(ss.str(), p.filename().string());
    }
    return texts;
}

} // namespace

bool SoundBank::LoadDirectory(const std::string& dir) {
    std::string error;
    auto texts = ReadSoundFiles(dir, error);
    if (!error.empty()) {
        errors_.push_back(error);
        Log::Error(error);
        return false;
    }
    return LoadTexts(texts);
}

bool SoundBank::LoadDirectoryInBackground(const std::string& dir) {
    WaitUntilMade();
    std::string error;
    auto texts = ReadSoundFiles(dir, error);
    if (!error.empty()) {
        errors_.push_back(error);
        Log::Error(error);
        return false;
    }
    return LoadAll(texts, true);
}

void SoundBank::WaitUntilMade() {
    if (!worker_.joinable()) return;
    worker_.join();
    errors_.insert(errors_.end(), workerErrors_.begin(), workerErrors_.end());
    workerErrors_.clear();
}

bool SoundBank::LoadTexts(const std::vector<std::pair<std::string, std::string>>& texts) {
    WaitUntilMade();
    return LoadAll(texts, false);
}

bool SoundBank::LoadAll(const std::vector<std::pair<std::string, std::string>>& texts, bool background) {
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

    if (background) {
        // Every clip is in the bank now; the thread only fills them. The map is not changed
        // while it runs, so looking clips up from the game thread meanwhile is safe.
        std::vector<std::shared_ptr<AudioClip>> soundClips, tuneClips;
        for (auto& d : sounds) soundClips.push_back(AudioClip::Pending(d.name));
        for (auto& d : music) tuneClips.push_back(AudioClip::Pending(d.name));
        for (auto& c : soundClips) clips_[c->name] = c;
        for (auto& c : tuneClips) clips_[c->name] = c;
        for (size_t i = errorsBefore; i < errors_.size(); ++i) Log::Error("Sound: " + errors_[i]);
        const bool parsed = errors_.size() == errorsBefore;
        worker_ = std::thread([this, sounds = std::move(sounds), music = std::move(music), soundClips, tuneClips] {
            auto t0 = std::chrono::steady_clock::now();
            ParallelFor(sounds.size(), [&](size_t i) { soundClips[i]->Fill(SynthesiseSound(sounds[i])); });
            auto lookup = [&](const std::string& n) {
                for (auto& c : soundClips)
                    if (c->name == n) return ClipPtr(c);
                return ClipPtr();
            };
            // One tune at a time: nothing waits for them, and each needs tens of megabytes of
            // float buffers while it is made.
            std::vector<std::string> tuneErrors(music.size());
            for (size_t i = 0; i < music.size(); ++i) {
                AudioClip c = SynthesiseMusic(music[i], lookup, tuneErrors[i]);
                if (tuneErrors[i].empty()) tuneClips[i]->Fill(std::move(c));
            }
            for (auto& e : tuneErrors)
                if (!e.empty()) {
                    workerErrors_.push_back(e);
                    Log::Error("Sound: " + e);
                }
            synthesisSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
            // The notes and mixes were freed in pieces the allocator keeps; they go back to the system.
            malloc_trim(0);
#endif
            Log::Info("Sound: " + std::to_string(sounds.size() + music.size()) + " clips synthesised in " +
                      std::to_string(int(synthesisSeconds_ * 1000 + 0.5)) + " ms beside start-up");
        });
        return parsed;
    }

    auto t0 = std::chrono::steady_clock::now();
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
    synthesisSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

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
    WaitUntilMade();
    clips_.clear();
    missed_.clear();
    errors_.clear();
}

} // namespace eng
