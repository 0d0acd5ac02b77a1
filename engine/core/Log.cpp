/*
 * Routes each message to the installed sink or, without one, to stderr. One mutex guards both the
 * sink and the minimum level. LogCapture installs a sink for its lifetime and then puts the
 * previous one back, so nested captures must end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& MinLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::Write(LogLevel level, std::string_view msg) {
    Sink sink;
    {
        std::lock_guard<std::mutex> lock(LogMutex());
        // Copied so that the sink runs after the lock is released and may itself log without
        // deadlocking.
        sink = CurrentSink();
        // The minimum level filters stderr output only; an installed sink gets every message.
        if (!sink && level < MinLevel()) return;
    }
    if (sink) {
        sink(level, msg);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(msg.size()), msg.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard<std::mutex> lock(LogMutex());
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

void Log::SetMinLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(LogMutex());
    MinLevel() = level;
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel, std::string_view msg) {
        text_.append(msg);
        text_.push_back('\n');
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

int LogCapture::Count(std::string_view needle) const {
    // An empty needle would match without advancing and loop forever.
    if (needle.empty()) return 0;
    int n = 0;
    // Matches do not overlap: "aa" counts twice in "aaaa".
    for (size_t pos = text_.find(needle); pos != std::string::npos; pos = text_.find(needle, pos + needle.size()))
        ++n;
    return n;
}

} // namespace eng
