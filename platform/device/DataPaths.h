#pragma once
// Where the game keeps the player's files, following the XDG base directories:
// data in $XDG_DATA_HOME/hearthwork (else ~/.local/share/hearthwork), config in
// $XDG_CONFIG_HOME/hearthwork (else ~/.config/hearthwork). Relative XDG values
// are ignored, as the XDG rules ask. Returned folders have no trailing slash and
// are not created until EnsureDir is called.

#include <string>

namespace hw {

class DataPaths {
public:
    static std::string DataDir();
    static std::string ConfigDir();
    // DataDir() joined with a file name.
    static std::string DataFile(const std::string& name);

    // Replaces DataDir() (e.g. from the command line); empty goes back to the default.
    static void SetDataDir(const std::string& path);

    // Creates path and its parents as needed. True when it is a folder afterwards;
    // otherwise logs why and returns false.
    static bool EnsureDir(const std::string& path);
};

}  // namespace hw
