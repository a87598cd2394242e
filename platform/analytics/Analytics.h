#pragma once
// The analytics layer: events with parameters, a user id and user properties,
// each event appended as one JSON line to the event file in the user's data
// folder (DataPaths::DataFile(SettingsFile::Current().analyticsFile)):
//
//   {"seq":3,"time":"2026-12-23T18:01:02.345Z","event":"level_up",
//    "params":{"level":4,"character":"9f..."},"user_id":"9f...",
//    "user_properties":{"sign_up_method":"Facebook"}}
//
// Guarantees:
// - Every call may come from any thread; each line is written whole, under one
//   lock, and lines never interleave.
// - The file name must be a bare name: one with a path separator, "..", or
//   nothing at all is refused with an error and no event is written.
// - Collection is on until SetAnalyticsCollectionEnabled(false); events while
//   it is off are dropped. An event with an empty name is refused with an error.
//   A file that cannot be written is reported once (again after a success).
// - The user id is whatever the caller gives: the game passes the per-install
//   random id of SystemInfo, never a hardware id.

#include <string>
#include <vector>

#include "platform/analytics/AnalyticsParameter.h"

namespace hw {

class Analytics {
public:
    // The layer's name, for start-up log lines.
    static constexpr const char* kName = "Hearthwork Analytics";

    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void SetUserId(const std::string& id);
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {});

    // The event file's full path, or empty (with an error logged) when the
    // configured name is refused.
    static std::string EventFilePath();
    // True when `name` is a bare file name this layer writes to.
    static bool IsBareFileName(const std::string& name);

    // Collection on, no user id, no user properties, numbering from 1 again.
    static void ResetForTesting();
};

}  // namespace hw
