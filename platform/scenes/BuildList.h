#pragma once
// The build list: the game's scenes in order, each a name and a scene file.
// It is a data file under the asset root ("build-list.json"):
//   {"scenes": [{"name": "Startup", "path": "scenes/Startup.json"}, ...]}
// Index 0 is the scene a run starts with.

#include <string>
#include <vector>

#include "platform/loader/LoadReport.h"

namespace hw {

struct BuildEntry {
    std::string name;
    std::string path;  // under the asset root
};

class BuildList {
public:
    static constexpr const char* kDefaultPath = "build-list.json";

    // Reads the file; on any fault `out` is left as it was and `report` says why.
    static bool Read(const std::string& assetPath, BuildList& out, LoadReport& report);

    int IndexOf(const std::string& name) const;  // -1 when absent
    int IndexOfPath(const std::string& path) const;
    const BuildEntry* At(int index) const;
    int count() const { return static_cast<int>(entries.size()); }

    std::vector<BuildEntry> entries;
};

}  // namespace hw
