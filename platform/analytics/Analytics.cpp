/*
 * Appends events to a local file, one JSON object per line. LogEvent checks the name and path,
 * takes the lock, adds the stored user id and properties, then writes and closes the file. The
 * setters change the shared State that later events read, so a property set after an event does
 * not appear in it.
 */
#include "platform/analytics/Analytics.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>

#include "platform/device/DataPaths.h"
#include "platform/log/Debug.h"
#include "platform/settings/GameSettings.h"

namespace hw {
namespace {

// `mutex` guards the other fields; code touching them must hold it.
struct State {
    std::mutex mutex;
    bool enabled = true;
    std::optional<std::string> userId;
    std::map<std::string, std::string> userProperties;
    long long seq = 0;
    bool writeFailed = false;
};

State& S() {
    static State state;
    return state;
}

std::string UtcNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t secs = std::chrono::system_clock::to_time_t(now);
    // Keeps the part below a second: 1700000000123 gives 123.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[96];
    // tm counts years from 1900 and months from 0, hence the two additions.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

}  // namespace

// Separators and `..` are refused because they could lead to another folder, which also rules out
// a name such as `a..b`. A zero byte is refused because c_str() would end the name there.
bool Analytics::IsBareFileName(const std::string& name) {
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string Analytics::EventFilePath() {
    const std::string& name = SettingsFile::Current().analyticsFile;
    if (!IsBareFileName(name)) {
        Debug::LogError("Analytics: the event file name '" + name +
                        "' is refused (a bare file name is needed); no events are written");
        return {};
    }
    return DataPaths::DataFile(name);
}

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(S().mutex);
    S().enabled = enabled;
}

void Analytics::SetUserId(const std::string& id) {
    std::lock_guard lock(S().mutex);
    S().userId = id;
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (name.empty()) {
        Debug::LogError("Analytics: a user property needs a name");
        return;
    }
    std::lock_guard lock(S().mutex);
    S().userProperties[name] = value;
}

void Analytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (name.empty()) {
        Debug::LogError("Analytics: an event needs a name; nothing is recorded");
        return;
    }
    std::string path = EventFilePath();
    if (path.empty()) return;

    State& s = S();
    // Held through the write, so lines land in seq order.
    std::lock_guard lock(s.mutex);
    // Returning before the count rises means events logged while collection is off leave no gap in
    // seq.
    if (!s.enabled) return;
    nlohmann::json line;
    line["seq"] = ++s.seq;
    line["time"] = UtcNow();
    line["event"] = name;
    nlohmann::json params = nlohmann::json::object();
    // A repeated parameter name overwrites the earlier value.
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    line["params"] = std::move(params);
    line["user_id"] = s.userId ? nlohmann::json(*s.userId) : nlohmann::json(nullptr);
    line["user_properties"] = s.userProperties;
    // Invalid UTF-8 in a name or value is replaced rather than thrown about.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::FILE* file = std::fopen(path.c_str(), "a");
    bool ok = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Buffered text may first fail to reach the disk at fclose, so its result counts too.
    if (file) ok = (std::fclose(file) == 0) && ok;
    // One error per run of failures: fail, fail, success, fail logs twice.
    if (!ok && !s.writeFailed) Debug::LogError("Analytics: cannot write events to " + path);
    s.writeFailed = !ok;
}

// The event file stays as it is, so new lines restart at seq 1 after the old ones.
void Analytics::ResetForTesting() {
    std::lock_guard lock(S().mutex);
    S().enabled = true;
    S().userId.reset();
    S().userProperties.clear();
    S().seq = 0;
    S().writeFailed = false;
}

}  // namespace hw
