#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// The file operations an atomic replace is made of. Tests substitute a writer that fails at a
// chosen step or byte count, to show that an interrupted save never damages the previous file.
class FileOps {
public:
    virtual ~FileOps() = default;
    // Creates or truncates the file for writing; -1 on failure.
    virtual int Open(const std::string& path) = 0;
    // Bytes written (possibly fewer than asked), or -1.
    virtual long Write(int fd, const char* data, size_t n) = 0;
    virtual bool Sync(int fd) = 0;
    virtual bool Close(int fd) = 0;
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    virtual bool Remove(const std::string& path) = 0;
    // Makes a rename inside the folder durable.
    virtual bool SyncFolder(const std::string& folder) = 0;
};

// The real file system (POSIX calls).
FileOps& SystemFileOps();

struct WriteResult {
    bool ok = false;
    std::string error; // what failed, for the log
};

// Replaces `path` with `bytes`: writes "<path>.tmp", flushes it to disk, then renames it over
// `path`. Until the rename the old file is untouched; after it the new one is complete.
WriteResult WriteFileAtomically(const std::string& path, std::string_view bytes, FileOps& ops = SystemFileOps());

// The folder part of a path ("." when it has none).
std::string FolderOf(const std::string& path);

} // namespace eng
