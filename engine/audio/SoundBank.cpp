/*
 * Builds named audio clips from text definitions, either on the calling thread or on one worker
 * thread. Both ways of loading meet in LoadAll, which parses the texts, refuses duplicate names
 * and unplayable music, and then synthesises the sounds. Music is stored as definitions only; Get
 * makes a tune on request and keeps just a weak reference. The worker runs jobs_ one at a time in
 * order. mu_ guards the queue, its flags and workerErrors_, while clips_ and tunes_ are used
 * without it and must stay with the calling thread.
 */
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
    // Directory order is unspecified, and LoadAll keeps the first of two equal names, so sorting
    // makes the winner the same on each run.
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
    // Errors from earlier jobs are collected before LoadAll counts the existing ones, so they do
    // not make this load report failure.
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

SoundBank::~SoundBank() { StopWorker(); }

void SoundBank::StopWorker() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mu_);
        // Set under the lock so the worker cannot miss it between testing its condition and going
        // to sleep. The job in hand finishes before join returns; those still queued are dropped.
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
    stop_ = false;
    jobs_.clear();
}

void SoundBank::Enqueue(std::function<void()> job) const {
    {
        std::lock_guard lock(mu_);
        jobs_.push_back(std::move(job));
    }
    // The thread starts with the first job. That job is already queued, so the worker's wait
    // condition finds it even if the notification comes too early.
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
    wake_.notify_one();
}

void SoundBank::Work() const {
    std::unique_lock lock(mu_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        {
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set in the same hold of the lock as the pop; otherwise WaitUntilMade could see an
            // empty queue and an idle worker while a job was still to run.
            busy_ = true;
            // The job must run unlocked: a tune that fails takes mu_ itself to record its error.
            lock.unlock();
            job(); // what it held goes with it, before the bank is seen idle
        }
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
        // The notes and mixes were freed in pieces the allocator keeps; they go back to the system.
        malloc_trim(0);
#endif
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

void SoundBank::WaitUntilMade() {
    std::unique_lock lock(mu_);
    // Must not be called from within a job, which would wait for its own busy_ to clear. Without a
    // worker there is nothing to wait for, but errors of tunes made inside Get are still moved
    // over.
    if (worker_.joinable()) idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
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
    // Sounds and tunes share one set of names, including those from earlier loads. If a sound and
    // a tune are both called 'door', the one met first stays and the other is reported.
    std::set<std::string> names;
    for (const auto& [name, clip] : clips_) names.insert(name);
    for (const auto& [name, tune] : tunes_) names.insert(name);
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

    // A tune that could not be made is refused now, not when a scene first asks for it.
    std::set<std::string> soundNames;
    // Gathered only after all texts are parsed, so a tune may play a sound defined in a later
    // file.
    for (const auto& [name, clip] : clips_) soundNames.insert(name);
    for (const auto& d : sounds) soundNames.insert(d.name);
    for (auto& m : music) {
        std::string why = CheckMusic(m, [&soundNames](const std::string& n) { return soundNames.count(n) != 0; });
        if (!why.empty()) errors_.push_back(why);
        else {
            // Copied first because m, and its name with it, is moved into the map entry.
            const std::string name = m.name;
            tunes_[name] = Tune{std::move(m), {}};
        }
    }
    tunesInBackground_ = background;

    if (background) {
        // Every sound is in the bank now; the thread only fills them. The map is not changed
        // while it runs, so looking clips up from the game thread meanwhile is safe.
        std::vector<std::shared_ptr<AudioClip>> soundClips;
        for (auto& d : sounds) soundClips.push_back(AudioClip::Pending(d.name));
        // The map and the job share the same clip objects, so a clip handed out by Get now
        // receives its samples later.
        for (auto& c : soundClips) clips_[c->name] = c;
        for (size_t i = errorsBefore; i < errors_.size(); ++i) Log::Error("Sound: " + errors_[i]);
        Enqueue([this, sounds = std::move(sounds), soundClips] {
            auto t0 = std::chrono::steady_clock::now();
            ParallelFor(sounds.size(), [&](size_t i) { soundClips[i]->Fill(SynthesiseSound(sounds[i])); });
            synthesisSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            Log::Info("Sound: " + std::to_string(sounds.size()) + " sounds synthesised in " +
                      std::to_string(int(synthesisSeconds_ * 1000 + 0.5)) + " ms beside start-up");
        });
        return errors_.size() == errorsBefore;
    }

    auto t0 = std::chrono::steady_clock::now();
    // Sized beforehand so that each thread writes only its own slot. The map is filled after the
    // threads have joined, as inserting into it from several at once would corrupt it.
    std::vector<ClipPtr> made(sounds.size());
    ParallelFor(sounds.size(), [&](size_t i) { made[i] = std::make_shared<AudioClip>(SynthesiseSound(sounds[i])); });
    for (auto& c : made) clips_[c->name] = c;
    synthesisSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    for (size_t i = errorsBefore; i < errors_.size(); ++i) Log::Error("Sound: " + errors_[i]);
    return errors_.size() == errorsBefore;
}

ClipPtr SoundBank::Get(const std::string& name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    auto t = tunes_.find(name);
    if (t == tunes_.end()) {
        // missed_ remembers the name, so a sound asked for repeatedly gives one warning until
        // Clear.
        if (missed_.insert(name).second) Log::Warning("Sound: no clip named '" + name + "'");
        return nullptr;
    }
    // While someone holds the tune, callers share one clip; after the last holder lets go, the
    // next request synthesises it again.
    if (std::shared_ptr<AudioClip> held = t->second.made.lock()) return held;

    std::shared_ptr<AudioClip> clip = AudioClip::Pending(name);
    // Recorded before the samples exist, so a second Get while the tune is queued finds this clip
    // and adds no second job.
    t->second.made = clip;
    // The sound clips its instruments play, as they are now: the game thread may change the map later.
    auto lookup = [sounds = clips_](const std::string& n) {
        auto s = sounds.find(n);
        return s == sounds.end() ? ClipPtr() : s->second;
    };
    // The definition and the clip map are captured by copy, so the job does not depend on later
    // changes to tunes_ or clips_.
    auto make = [this, def = t->second.def, lookup](const std::shared_ptr<AudioClip>& into) {
        std::string error;
        AudioClip c = SynthesiseMusic(def, lookup, error);
        if (!error.empty()) {
            Log::Error("Sound: " + error);
            std::lock_guard lock(mu_);
            workerErrors_.push_back(error);
            c = AudioClip{}; // ready and empty: a voice waiting for it ends
        }
        into->Fill(std::move(c));
    };
    if (!tunesInBackground_) {
        // Without background loading the caller is held up here until the whole tune is
        // synthesised.
        make(clip);
        return clip;
    }
    // The thread works in order, so the sounds a tune plays are made before it.
    Enqueue([make, weak = std::weak_ptr<AudioClip>(clip)] {
        // The queue holds only a weak reference, so a tune released by everyone before its turn is
        // skipped. Once locked, it stays alive until it is filled.
        if (std::shared_ptr<AudioClip> into = weak.lock()) make(into);
    });
    return clip;
}

std::vector<std::string> SoundBank::Names() const {
    std::vector<std::string> out;
    for (const auto& [n, c] : clips_) out.push_back(n);
    for (const auto& [n, t] : tunes_) out.push_back(n);
    // Each map is sorted by itself, but the two lists joined end to end are not.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> SoundBank::TuneNames() const {
    std::vector<std::string> out;
    for (const auto& [n, t] : tunes_) out.push_back(n);
    return out;
}

std::vector<std::string> SoundBank::TunesHeld() const {
    std::vector<std::string> out;
    // A tune still waiting for its samples counts as held too, since its clip is recorded when it
    // is requested.
    for (const auto& [n, t] : tunes_)
        if (!t.made.expired()) out.push_back(n);
    return out;
}

void SoundBank::Add(ClipPtr clip) {
    // Replaces a clip of the same name without reporting a duplicate. Get looks in clips_ first,
    // so an added clip also hides a tune of that name.
    if (clip) clips_[clip->name] = std::move(clip);
}

void SoundBank::Clear() {
    // Queued jobs run to their end first, so none can add errors after the lists are emptied. The
    // worker stays alive for the next load, and clips held elsewhere remain valid.
    WaitUntilMade();
    clips_.clear();
    tunes_.clear();
    missed_.clear();
    errors_.clear();
}

} // namespace eng
