// The game killed outright (SIGKILL: no flush, no clean-up) at random moments around the end of a
// run, again and again on one data folder: the settings file must always read back whole, and the
// best score and the lifetime totals never go backward. Once the popup has paid the run's rewards,
// a kill must find that run on disk.
//
// Each life is tilecrawl-sim on the folder: start-up, a short played run that the progress model
// ends, the popup, OK, and the next scene, at 30 frames a second, drawing nothing and silent. A
// first life runs through undisturbed to time these stages; the kills fall between halfway to the
// run's end and just after the next scene came, each timed from the marker of its stage.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/settings/SettingsFormat.h"
#include "profile/LifetimeStats.h"
#include "profile/Player.h"
#include "tests/settings/TempFolder.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kKills = 50;

// One life. Each marker line comes out as the stage before it has finished: the run scene entered,
// the popup come, the panels done (and paid), the next scene come.
const char* const kLife = R"(frames 3
enter WideTestbed
dump scene
play 3
end-run
play to-end 60
dump popup
wait 4
dump popup
tap-on OKButton
wait 1.5
dump popup
)";
// A life that is to be killed idles on afterwards, so that it is alive whenever its kill comes.
const char* const kIdle = "wait 600\n";

// What a killed (or finished) life wrote, in the order it came, and when.
struct Life {
    std::vector<std::pair<double, std::string>> lines; // seconds since the start, text
    bool killed = false;
    int exitStatus = 0;
    // The popup's line after the panels have paid everything: by then the run is on disk.
    bool SawPaid() const { return lines.size() >= 3; }
    bool SawNextScene() const { return lines.size() >= 4 && lines[3].second == "none"; }
    double At(size_t i) const { return i < lines.size() ? lines[i].first : -1; }
};

// When to kill a life: `seconds` after its marker line `afterLine` came. Anchored to the life's own
// markers, the moment stays in its stage however fast or slow the machine is just then.
struct Kill {
    size_t afterLine = 0;
    double seconds = -1; // negative: never
};

// Runs one life of tilecrawl-sim at 30 frames a second, drawing nothing and silent.
Life Live(const std::string& script, const std::string& dataDir, const std::string& errLog, Kill kill) {
    int out[2];
    // Closed on exec: a life started from another thread must not hold this one's pipe open.
    if (pipe2(out, O_CLOEXEC) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        int err = open(errLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (err >= 0) dup2(err, 2);
        const char* argv[] = {TC_SIM_PATH, "--script", script.c_str(), "--data-dir", dataDir.c_str(),
                              "--step",    "0.033333335", "--no-draw", "--silent", nullptr};
        execv(TC_SIM_PATH, const_cast<char* const*>(argv));
        _exit(127);
    }
    close(out[1]);
    Life life;
    const auto start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    std::string pending;
    for (;;) {
        int timeoutMs = 200;
        if (kill.seconds >= 0 && life.lines.size() > kill.afterLine) {
            const double left = life.lines[kill.afterLine].first + kill.seconds - elapsed();
            if (left <= 0) {
                ::kill(pid, SIGKILL);
                life.killed = true;
                break;
            }
            timeoutMs = static_cast<int>(left * 1000) + 1;
        }
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) continue;
        char buf[4096];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        pending.append(buf, static_cast<size_t>(n));
        for (size_t eol; (eol = pending.find('\n')) != std::string::npos; pending.erase(0, eol + 1))
            life.lines.emplace_back(elapsed(), pending.substr(0, eol));
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A kill that came after the life had ended by itself killed nothing.
    if (life.killed && WIFEXITED(status)) life.killed = false;
    life.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return life;
}

// The settings file as a fresh start-up would read it.
struct Saved {
    bool whole = false;
    std::string why;
    int topScore = 0;
    std::vector<int64_t> lifetime; // the 18 counters, then the points total

    static Saved Read(const std::string& file) {
        Saved s;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            s.why = "no settings file";
            return s;
        }
        std::ostringstream text;
        text << in.rdbuf();
        eng::SettingsMap values;
        if (!eng::DecodeSettings(text.str(), values, s.why)) return s;
        auto text_of = [&](const char* key) {
            auto it = values.find(key);
            const std::string* v = it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
            return v ? *v : std::string();
        };
        auto it = values.find("TopScore");
        if (it != values.end()) s.topScore = std::get<int>(it->second);
        tc::ProfileRecord profile;
        if (!text_of("Player").empty() && !tc::Player::ParseProfile(text_of("Player"), profile, s.why)) return s;
        tc::LifetimeStats totals;
        if (!totals.Deserialise(text_of("LifetimeStats"), s.why)) return s;
        for (const auto& c : tc::LifetimeStats::SerialisationToReference()) s.lifetime.push_back(totals.*c.field);
        s.lifetime.push_back(totals.TotalPoints);
        s.whole = true;
        return s;
    }
    // Every total at least the other's.
    bool NotBelow(const Saved& o) const {
        if (topScore < o.topScore || lifetime.size() != o.lifetime.size()) return false;
        for (size_t i = 0; i < lifetime.size(); ++i)
            if (lifetime[i] < o.lifetime[i]) return false;
        return true;
    }
    int64_t Points() const { return lifetime.empty() ? 0 : lifetime.back(); }
    // Some total grew (the time played always does).
    bool Above(const Saved& o) const { return NotBelow(o) && lifetime != o.lifetime; }
    std::string Text() const {
        std::ostringstream o;
        o << "best " << topScore << ", totals";
        for (int64_t v : lifetime) o << " " << v;
        return o.str();
    }
};

std::string Tail(const std::string& file) {
    std::string all = TempFolder::Read(file);
    return all.size() > 3000 ? all.substr(all.size() - 3000) : all;
}

// One data folder through `kills` killed lives; what went wrong, as text (empty: nothing).
struct Sequence {
    std::string failures;
    int kills = 0, advanced = 0;
    int byStage[5] = {}; // kills by how many markers the life had shown
    double seconds = 0;
    void Fail(const std::string& what) { failures += what + "\n"; }
};

void LiveAndDie(const std::string& folder, int kills, unsigned seed, Sequence& out) {
    const auto began = Clock::now();
    const std::string data = folder + "/data", err = folder + "/stderr.txt";
    const std::string whole = folder + "/life.sim", toKill = folder + "/killed-life.sim";
    const std::string settings = data + "/settings.txt";
    fs::create_directories(folder);
    TempFolder::Write(whole, std::string(kLife) + "wait 1\n");
    TempFolder::Write(toKill, std::string(kLife) + kIdle);

    // The undisturbed first life: its stages' times, and a first state on disk.
    const Life first = Live(whole, data, err, {});
    if (first.exitStatus != 0 || !first.SawNextScene()) return out.Fail("the first life did not finish:\n" + Tail(err));
    Saved last = Saved::Read(settings);
    if (!last.whole) return out.Fail("after the first life: " + last.why);
    if (!last.Above(Saved{true, {}, 0, std::vector<int64_t>(last.lifetime.size(), 0)}))
        return out.Fail("the first run is not on disk: " + last.Text());
    // The moments, on the first life's clock from the run scene's coming: from halfway to the run's
    // end to just after the next scene came.
    std::vector<double> marker;
    for (size_t i = 0; i < first.lines.size(); ++i) marker.push_back(first.At(i) - first.At(0));
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> moment(0.5 * marker[1], marker[3] + 0.25);
    for (int lives = 1; out.kills < kills && lives <= 2 * kills; ++lives) {
        const double at = moment(random);
        Kill plan;
        while (plan.afterLine + 1 < 4 && marker[plan.afterLine + 1] <= at) ++plan.afterLine;
        plan.seconds = at - marker[plan.afterLine];
        const Life life = Live(toKill, data, err, plan);
        out.kills += life.killed ? 1 : 0;
        if (life.killed) ++out.byStage[std::min<size_t>(life.lines.size(), 4)];
        const Saved now = Saved::Read(settings);
        const std::string where = folder + " life " + std::to_string(lives) + ", killed " + std::to_string(at) +
                                  " s into the run, after " + std::to_string(life.lines.size()) + " marker(s)";
        if (!now.whole) return out.Fail(where + ": the file does not read: " + now.why);
        if (!now.NotBelow(last)) out.Fail(where + ": went back from " + last.Text() + " to " + now.Text());
        if (life.SawPaid() && !now.Above(last))
            out.Fail(where + ": the popup had paid, but the run is not on disk: " + now.Text());
        out.advanced += now.Above(last) ? 1 : 0;
        last = now;
        for (const auto& e : fs::directory_iterator(data))
            if (e.path().filename().string().find("unreadable") != std::string::npos)
                out.Fail(where + ": " + e.path().filename().string());
    }
    if (out.kills < kills) out.Fail("only " + std::to_string(out.kills) + " lives were alive when their kill came");

    // After all that, a life runs through and its run lands on disk.
    const Life after = Live(whole, data, err, {});
    if (after.exitStatus != 0) out.Fail("the last life failed:\n" + Tail(err));
    const Saved end = Saved::Read(settings);
    if (!end.whole) out.Fail("after the last life: " + end.why);
    else if (!end.Above(last)) out.Fail("the last life's run is not on disk: " + end.Text());
    out.seconds = std::chrono::duration<double>(Clock::now() - began).count();
}

// Three folders side by side share the 50 kills, so that the test takes a third of the time.
TEST(KilledAtTheEndOfARun, TheSettingsFileStaysWholeAndNothingGoesBackward) {
    TempFolder dir;
    constexpr int kFolders = 3;
    std::vector<Sequence> sequences(kFolders);
    std::vector<std::thread> threads;
    for (int i = 0; i < kFolders; ++i) {
        const int kills = kKills / kFolders + (i < kKills % kFolders ? 1 : 0);
        threads.emplace_back(LiveAndDie, dir.File("life" + std::to_string(i)), kills, 20240611u + static_cast<unsigned>(i),
                             std::ref(sequences[static_cast<size_t>(i)]));
    }
    for (auto& t : threads) t.join();
    int kills = 0, advanced = 0;
    std::string stages;
    for (int m = 1; m <= 4; ++m) {
        int n = 0;
        for (const Sequence& q : sequences) n += q.byStage[m];
        stages += (m > 1 ? " " : "") + std::to_string(m) + ":" + std::to_string(n);
    }
    for (const Sequence& q : sequences) {
        EXPECT_EQ(q.failures, "");
        kills += q.kills;
        advanced += q.advanced;
    }
    RecordProperty("killsAfterMarkers", stages);
    EXPECT_EQ(kills, kKills);
    EXPECT_GT(advanced, 0) << "some killed lives had got their run onto disk";
    RecordProperty("kills", kills);
    RecordProperty("killedLivesThatAdvanced", advanced);
}

} // namespace
