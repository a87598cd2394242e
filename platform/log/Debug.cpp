/*
 * Sends each message to one spdlog logger and then to the live LogCapture objects, which keep
 * their own copies. Both hang off a single LoggerState: its sinks decide what is printed, while
 * captures receive every level. Changing the log file builds a new logger around the kept console
 * sink, so the console's settings outlast the change. One mutex guards the capture list and the
 * entries inside the captures.
 */
#include "platform/log/Debug.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace hw {
namespace {

struct LoggerState {
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> console;
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file;
    std::shared_ptr<spdlog::logger> logger;
    std::vector<LogCapture*> captures;
    // Worker threads log too (analytics, loading); captures are shared with them.
    std::mutex captureMutex;

    LoggerState() {
        console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        console->set_pattern("[%l] %v");
        logger = std::make_shared<spdlog::logger>("hearthwork", console);
        // The logger lets every level through and leaves filtering to the sinks; raising the level
        // here would starve the log file too.
        logger->set_level(spdlog::level::trace);
        logger->flush_on(spdlog::level::warn);
    }
    void Rebuild() {
        std::vector<spdlog::sink_ptr> sinks{console};
        if (file) sinks.push_back(file);
        logger = std::make_shared<spdlog::logger>("hearthwork", sinks.begin(), sinks.end());
        logger->set_level(spdlog::level::trace);
        logger->flush_on(spdlog::level::warn);
    }
};

LoggerState& State() {
    static LoggerState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Log: break;
    }
    return spdlog::level::info;
}

}  // namespace

void Debug::Log(std::string_view text) {
    Write(LogLevel::Log, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Debug::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    // The text goes in as an argument, not as the format, so braces in a message are printed as
    // they stand.
    state.logger->log(ToSpd(level), "{}", text);
    // This lock is not recursive: nothing that runs while it is held may log.
    std::lock_guard<std::mutex> lock(state.captureMutex);
    for (LogCapture* capture : state.captures)
        capture->entries_.push_back({level, std::string(text)});
}

bool Debug::SetLogFile(const std::string& path) {
    auto& state = State();
    state.file.reset();
    if (!path.empty()) {
        try {
            state.file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
            state.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        } catch (const spdlog::spdlog_ex& e) {
            // Rebuilding first takes the previous file out of the logger, so the error below goes
            // to standard error and the captures, and logging carries on without a file.
            state.Rebuild();
            LogError(std::string("Cannot open log file ") + path + ": " + e.what());
            return false;
        }
    }
    state.Rebuild();
    return true;
}

void Debug::SetConsoleLevel(LogLevel minimum) {
    // Set on the sink, not the logger: with Error as the minimum, warnings leave standard error
    // but still reach the file and the captures.
    State().console->set_level(ToSpd(minimum));
}

LogCapture::LogCapture() {
    std::lock_guard<std::mutex> lock(State().captureMutex);
    State().captures.push_back(this);
}

// Unregisters under the lock, so Write cannot reach a capture that is going away.
LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(State().captureMutex);
    auto& captures = State().captures;
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(State().captureMutex);
    entries_.clear();
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard<std::mutex> lock(State().captureMutex);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.text.find(fragment) != std::string::npos;
    });
}

// Matches exactly this level, not this level and above; an empty fragment matches any entry of it.
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard<std::mutex> lock(State().captureMutex);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(fragment) != std::string::npos;
    });
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard<std::mutex> lock(State().captureMutex);
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace hw
