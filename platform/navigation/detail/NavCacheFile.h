#pragma once
// Engine-internal: the navigation cache file. A header (magic, format version,
// the payload's length and checksum) before one Detour tile. A file in the
// user's data folder may be cut short, altered or made up, and Detour trusts the
// counts in a tile, so a tile is read only once the header, the checksum and
// every count and index in the tile are known to hold.

#include <string>
#include <vector>

namespace hw::detail {

class NavCacheFile {
public:
    // The file's bytes for a tile the baker made.
    static std::vector<unsigned char> Encode(const std::vector<unsigned char>& tile);
    // The tile in a file's bytes; false (with why) when any check fails.
    static bool Decode(const std::vector<unsigned char>& file, std::vector<unsigned char>& tile,
                       std::string& why);
    // True when Detour may be given these bytes: every count fits the size, and
    // every index points inside its array.
    static bool ValidTile(const std::vector<unsigned char>& tile, std::string& why);
};

}  // namespace hw::detail
