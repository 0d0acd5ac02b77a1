#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "tests/settings/TempFolder.h"

using namespace eng;

namespace {

// The real file system, until a chosen step or byte count: from then on every call fails, as if
// the disk filled or the process died there. With `crash` set even the clean-up is refused, so
// the half-written temporary file stays behind as after a real crash.
struct FailingFileOps : FileOps {
    FileOps& real = SystemFileOps();
    int failAtStep = INT_MAX;     // steps: open, each write call, sync, close, rename
    long byteBudget = LONG_MAX;   // bytes that writes may still put down
    bool crash = false;
    int steps = 0;
    bool failed = false;

    bool Step() {
        if (failed || steps++ >= failAtStep) failed = true;
        return !failed;
    }
    int Open(const std::string& p) override { return Step() ? real.Open(p) : -1; }
    long Write(int fd, const char* d, size_t n) override {
        if (!Step()) return -1;
        if (byteBudget <= 0) {
            failed = true;
            return -1;
        }
        // Short writes, so the writer's loop is exercised too.
        size_t now = std::min<size_t>({n, static_cast<size_t>(byteBudget), 7});
        long w = real.Write(fd, d, now);
        byteBudget -= w;
        return w;
    }
    bool Sync(int fd) override { return Step() && real.Sync(fd); }
    bool Close(int fd) override {
        // A crashed process still has its descriptor closed by the system.
        bool ok = Step();
        real.Close(fd);
        return ok;
    }
    bool Rename(const std::string& a, const std::string& b) override { return Step() && real.Rename(a, b); }
    bool Remove(const std::string& p) override { return !(crash && failed) && real.Remove(p); }
    bool SyncFolder(const std::string& f) override { return real.SyncFolder(f); }
};

void FillPrevious(SettingsStore& s) {
    s.SetString("Player", "Version=1;Gold=120;Stone=45;Wood=3;FindChance=15;");
    s.SetInt("TopScore", 123456);
    s.SetFloat("f", 0.25f);
}
void FillNext(SettingsStore& s) {
    s.SetString("Player", "Version=1;Gold=999999;Stone=1;Wood=2;FindChance=25;");
    s.SetInt("TopScore", 7654321);
    s.SetString("LifetimeStats", std::string(300, 'x'));
}

} // namespace

TEST(InterruptedSave, AtEveryStepAndByteCountThePreviousFileStaysReadable) {
    TempFolder dir;
    const std::string file = dir.File("settings.txt");
    SettingsMap previous;
    {
        SettingsStore s(file);
        FillPrevious(s);
        ASSERT_TRUE(s.Save());
        previous = s.Values();
    }
    SettingsStore probe;
    FillPrevious(probe);
    FillNext(probe);
    const long bytes = static_cast<long>(EncodeSettings(probe.Values()).size());

    // Count the steps of a whole save once.
    int totalSteps;
    {
        FailingFileOps counter;
        SettingsStore s(file, counter);
        ASSERT_TRUE(s.Save());
        totalSteps = counter.steps;
    }
    ASSERT_GE(totalSteps, 5);

    struct Fault {
        int step;
        long budget;
    };
    std::vector<Fault> faults;
    for (int k = 0; k < totalSteps + 60; ++k) faults.push_back({k, LONG_MAX});
    for (long b = 0; b < bytes; ++b) faults.push_back({INT_MAX, b});

    for (bool crash : {false, true}) {
        for (const Fault& f : faults) {
            SCOPED_TRACE(testing::Message() << "crash " << crash << " step " << f.step << " budget " << f.budget);
            FailingFileOps ops;
            ops.failAtStep = f.step;
            ops.byteBudget = f.budget;
            ops.crash = crash;
            LogCapture log;
            SettingsStore s(file, ops);
            ASSERT_EQ(s.Values(), previous);
            FillNext(s);
            if (s.Save()) {
                // Only a fault past the last step lets the save through; put the old file back.
                ASSERT_FALSE(ops.failed);
                TempFolder::Write(file, EncodeSettings(previous));
                continue;
            }
            EXPECT_TRUE(log.Contains("Settings not saved"));
            SettingsStore reread(file);
            EXPECT_TRUE(reread.MovedAsidePath().empty());
            EXPECT_EQ(reread.Values(), previous);
            if (!crash) {
                EXPECT_EQ(dir.Names().size(), 1u) << "the temporary file is cleaned up";
            }
        }
    }
}

TEST(InterruptedSave, ALeftoverTemporaryFileIsIgnoredAndReplaced) {
    TempFolder dir;
    const std::string file = dir.File("settings.txt");
    {
        SettingsStore s(file);
        s.SetInt("a", 1);
        ASSERT_TRUE(s.Save());
    }
    TempFolder::Write(file + ".tmp", "tilecrawl-settings 1\ni a=2\n"); // a crash mid-save
    SettingsStore s(file);
    EXPECT_EQ(s.GetInt("a"), 1);
    s.SetInt("a", 3);
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(SettingsStore(file).GetInt("a"), 3);
    EXPECT_EQ(dir.Names().size(), 1u);
}

// A kill cannot lose what the system already holds, but a power cut can: the new bytes reach the
// disk before the rename makes them the file, and the rename itself is made durable after it.
TEST(InterruptedSave, TheNewFileIsOnTheDiskBeforeItReplacesTheOldAndTheFolderAfter) {
    struct RecordingFileOps : FileOps {
        FileOps& real = SystemFileOps();
        std::vector<std::string> calls;
        int openFd = -1;
        int Open(const std::string& p) override {
            openFd = real.Open(p);
            calls.push_back("open " + p.substr(p.find_last_of('/') + 1));
            return openFd;
        }
        long Write(int fd, const char* d, size_t n) override {
            if (calls.empty() || calls.back() != "write") calls.push_back("write");
            return real.Write(fd, d, n);
        }
        bool Sync(int fd) override {
            calls.push_back(fd == openFd ? "sync the file" : "sync another descriptor");
            return real.Sync(fd);
        }
        bool Close(int fd) override {
            calls.push_back("close");
            return real.Close(fd);
        }
        bool Rename(const std::string& a, const std::string& b) override {
            calls.push_back("rename " + a.substr(a.find_last_of('/') + 1) + " " + b.substr(b.find_last_of('/') + 1));
            return real.Rename(a, b);
        }
        bool Remove(const std::string& p) override {
            calls.push_back("remove");
            return real.Remove(p);
        }
        bool SyncFolder(const std::string& f) override {
            calls.push_back(f == folder ? "sync the folder" : "sync " + f);
            return real.SyncFolder(f);
        }
        std::string folder;
    };
    TempFolder dir;
    RecordingFileOps ops;
    ops.folder = dir.path;
    SettingsStore s(dir.File("settings.txt"), ops);
    FillNext(s);
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(ops.calls, (std::vector<std::string>{"open settings.txt.tmp", "write", "sync the file", "close",
                                                   "rename settings.txt.tmp settings.txt", "sync the folder"}));
}
