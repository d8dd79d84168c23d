#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace core {

enum class LogLevel { Debug, Info, Warning, Error };

// The process log. Lines go to standard error unless a sink is installed;
// tests install one through LogCapture and read what was written. Every line is
// written as one line: control characters in it come out as \xNN (see LoggableText.h),
// and an overlong line is cut.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void write(const std::string& line, LogLevel level = LogLevel::Info);
    static void debug(const std::string& line) { write(line, LogLevel::Debug); }
    static void warning(const std::string& line) { write(line, LogLevel::Warning); }
    static void error(const std::string& line) { write(line, LogLevel::Error); }

    // An empty sink restores standard error. Returns the previous sink.
    static Sink setSink(Sink sink);
};

// Collects every log line written while it lives (from any thread).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(std::string_view fragment) const;
    size_t count(std::string_view fragment) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

}  // namespace core
