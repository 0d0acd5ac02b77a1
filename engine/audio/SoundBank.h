#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthDefs.h"

namespace eng {

// Every clip of the game by name, synthesised from the definitions of assets/sounds. Sounds are
// made when the bank loads and kept; a tune is made when it is asked for and kept only as long as
// someone holds it, so a scene keeps the piece it plays and not all of them.
class SoundBank {
public:
    // Reads every *.snd file of dir (in name order) and synthesises its sounds; a tune is then made
    // inside the Get that asks for it. Errors are logged with file and line and kept in Errors();
    // returns whether there were none.
    bool LoadDirectory(const std::string& dir);
    // texts: (file contents, file name) pairs.
    bool LoadTexts(const std::vector<std::pair<std::string, std::string>>& texts);
    // As LoadDirectory, but only the reading happens now: every sound is in the bank at once and
    // gets its samples from a thread of the bank's, and a tune asked for gets them there too, after
    // the sounds. Until then a clip plays silent. Returns whether the definitions read without error.
    bool LoadDirectoryInBackground(const std::string& dir);
    // Waits until the sounds and every tune asked for so far have their samples.
    void WaitUntilMade();
    double synthesisSeconds() const { return synthesisSeconds_; }

    SoundBank() = default;
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // A name the bank does not hold is logged once and gives nullptr. Game thread only.
    ClipPtr Get(const std::string& name) const;
    bool Has(const std::string& name) const { return clips_.count(name) != 0 || tunes_.count(name) != 0; }
    std::vector<std::string> Names() const;
    std::vector<std::string> TuneNames() const;
    // The tunes whose samples someone holds now.
    std::vector<std::string> TunesHeld() const;
    const std::vector<std::string>& Errors() const { return errors_; }
    void Add(ClipPtr clip);
    void Clear();

private:
    struct Tune {
        MusicDef def;
        std::weak_ptr<AudioClip> made;
    };
    bool LoadAll(const std::vector<std::pair<std::string, std::string>>& texts, bool background);
    void Enqueue(std::function<void()> job) const;
    void Work() const;
    void StopWorker();

    std::map<std::string, ClipPtr> clips_;
    mutable std::map<std::string, Tune> tunes_;
    bool tunesInBackground_ = false;
    double synthesisSeconds_ = 0;
    mutable std::set<std::string> missed_;
    std::vector<std::string> errors_;

    // The bank's thread and what it still has to make.
    mutable std::mutex mu_;
    mutable std::condition_variable wake_, idle_;
    mutable std::deque<std::function<void()>> jobs_;
    mutable bool busy_ = false;
    mutable bool stop_ = false;
    mutable std::thread worker_;
    mutable std::vector<std::string> workerErrors_;
};

} // namespace eng
