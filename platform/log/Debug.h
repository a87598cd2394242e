#pragma once
// The engine's debug log: three levels, written through one logger.
//
// Everything goes to standard error and, when a log file is set, to that file.
// Tests read what was logged through LogCapture. The player never sees these
// lines; they are for developers and bug reports.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hw {

enum class LogLevel { Log, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Adds a file beside standard error; an empty path stops writing to a file.
    // Returns false (and logs why) when the file cannot be opened.
    static bool SetLogFile(const std::string& path);
    // Silences standard error below the given level (tests keep their output short).
    static void SetConsoleLevel(LogLevel minimum);
};

// Collects every entry logged while it lives. Captures nest; each sees all.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Safe to call from any thread, as logging is; Entries() only while no other
    // thread is logging (tests read it after the work is done).
    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear();

private:
    friend class Debug;
    std::vector<LogEntry> entries_;
};

}  // namespace hw
