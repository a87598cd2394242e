#pragma once
// What game code sees of a loaded scene.

#include <string>

namespace hw {

struct Scene {
    std::string name;
    std::string path;     // the scene file (an asset path, or a path on disk)
    int buildIndex = -1;  // -1 for a scene loaded from a file outside the build list
    int handle = 0;       // changes at every load, reloads included

    bool IsValid() const { return handle != 0; }
};

}  // namespace hw
