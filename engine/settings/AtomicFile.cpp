/*
 * Replaces a file as a whole by filling a temporary neighbour and renaming it over the target.
 * Each step goes through FileOps, whose system version wraps POSIX calls, and a step that fails
 * before the rename takes effect removes the temporary file and reports the cause. The order
 * matters: write, sync, close, rename, then sync the folder.
 */
#include "engine/settings/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace eng {
namespace {

class PosixFileOps final : public FileOps {
public:
    int Open(const std::string& path) override {
        int fd;
        // O_TRUNC empties a temporary file left by an interrupted save. A signal can interrupt the
        // call before it does anything, so EINTR means try again.
        do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        while (fd < 0 && errno == EINTR);
        return fd;
    }
    long Write(int fd, const char* data, size_t n) override {
        ssize_t w;
        do w = ::write(fd, data, n);
        while (w < 0 && errno == EINTR);
        return static_cast<long>(w);
    }
    bool Sync(int fd) override { return ::fsync(fd) == 0; }
    bool Close(int fd) override { return ::close(fd) == 0; }
    bool Rename(const std::string& from, const std::string& to) override {
        return std::rename(from.c_str(), to.c_str()) == 0;
    }
    bool Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0; }
    bool SyncFolder(const std::string& folder) override {
        int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        bool ok = ::fsync(fd) == 0;
        ::close(fd);
        return ok;
    }
};

WriteResult Fail(std::string what, const std::string& path) {
    // With errno at 0 the message ends after the path, which is why callers clear errno before
    // each step: a stale code would name the wrong cause.
    return {false, what + " " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string())};
}

} // namespace

FileOps& SystemFileOps() {
    static PosixFileOps ops;
    return ops;
}

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

WriteResult WriteFileAtomically(const std::string& path, std::string_view bytes, FileOps& ops) {
    const std::string tmp = path + ".tmp";
    errno = 0;
    int fd = ops.Open(tmp);
    if (fd < 0) return Fail("could not create", tmp);

    auto abandon = [&](const char* what) {
        // The message is built first because Close and Remove may change errno.
        WriteResult r = Fail(what, tmp);
        ops.Close(fd);
        ops.Remove(tmp);
        return r;
    };
    size_t done = 0;
    while (done < bytes.size()) {
        errno = 0;
        long w = ops.Write(fd, bytes.data() + done, bytes.size() - done);
        // Zero counts as failure too, or the loop could spin without progress.
        if (w <= 0) return abandon("could not write");
        // A write may be short: if 4096 of 10000 bytes went out, the next pass offers the
        // remaining 5904.
        done += static_cast<size_t>(w);
    }
    errno = 0;
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // incomplete contents.
    if (!ops.Sync(fd)) return abandon("could not flush");
    errno = 0;
    // Does not use abandon, which would close the descriptor a second time.
    if (!ops.Close(fd)) {
        WriteResult r = Fail("could not close", tmp);
        ops.Remove(tmp);
        return r;
    }
    errno = 0;
    if (!ops.Rename(tmp, path)) {
        WriteResult r = Fail("could not replace " + path + " with", tmp);
        ops.Remove(tmp);
        return r;
    }
    // The new file is in place; a failed folder sync only weakens durability across a power cut.
    ops.SyncFolder(FolderOf(path));
    return {true, {}};
}

} // namespace eng
