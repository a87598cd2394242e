#pragma once
// Looks into a settings store file as the next run of the game would find it.

#include <map>
#include <string>

namespace reliability {

struct StoredValue {
    int kind = -1;  // 0 int, 1 float, 2 string
    std::string text;  // the value as SQLite quotes it (strings whole)
    bool operator==(const StoredValue& o) const { return kind == o.kind && text == o.text; }
};

struct StoreDump {
    bool opened = false;
    std::string error;     // why it did not open, or what the integrity check said
    std::map<std::string, StoredValue> values;
};

// Opens the file (recovering its write-ahead log as the game would), checks its
// integrity and reads every row.
StoreDump DumpStore(const std::string& path);
// The game's own open: true when the store opens for saving and nothing was moved aside.
bool GameAcceptsStore(const std::string& folder, std::string& why);

}  // namespace reliability
