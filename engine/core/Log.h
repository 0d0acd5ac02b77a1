#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

// The engine's log. Lines go to stderr unless a sink is installed (tests capture them).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view msg) { Write(LogLevel::Debug, msg); }
    static void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
    static void Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
    static void Error(std::string_view msg) { Write(LogLevel::Error, msg); }
    static void Write(LogLevel level, std::string_view msg);

    // Returns the previous sink so a test can restore it.
    static Sink SetSink(Sink sink);
    static void SetMinLevel(LogLevel level);
};

// Collects log lines while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::string& Text() const { return text_; }
    bool Contains(std::string_view needle) const { return text_.find(needle) != std::string::npos; }
    int Count(std::string_view needle) const;
    void Clear() { text_.clear(); }

private:
    std::string text_;
    Log::Sink previous_;
};

} // namespace eng
