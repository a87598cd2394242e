// The navigation cache lives in the user's data folder, where a file may be cut
// short, altered or made up. None of that may reach Detour: the mesh is baked
// again and answers as a fresh bake does.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/navigation/detail/NavCacheFile.h"
#include "tests/helpers/TempDir.h"
#include "tests/platform/navigation/NavigationFixture.h"

namespace {

using hw::NavMesh;
using hw::NavMeshPath;
using hw::detail::NavCacheFile;
using Bake = hw::NavigationSystem::BakeResult;
using Bytes = std::vector<unsigned char>;

constexpr size_t kHeader = 32;  // the cache file's own header, before Detour's tile

struct Damage {
    const char* name;
    std::function<void(Bytes& file)> apply;
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// Changes a 4-byte field of Detour's tile header and mends the file's checksum,
// as a made-up file would be: only the tile's own checks can catch it.
std::function<void(Bytes&)> TileWord(size_t word, std::int32_t value) {
    return [word, value](Bytes& file) {
        Bytes tile(file.begin() + kHeader, file.end());
        std::memcpy(tile.data() + word * 4, &value, 4);
        file = NavCacheFile::Encode(tile);
    };
}

class NavCacheDamage : public hwtest::NavigationTest,
                       public ::testing::WithParamInterface<Damage> {};

TEST_P(NavCacheDamage, IsBakedAgainAndTheMeshAnswersAsBefore) {
    Level(world);
    ASSERT_EQ(nav->Bake(), Bake::Baked);
    NavMeshPath first;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, NavMesh::AllAreas, first));
    std::filesystem::path file = std::filesystem::directory_iterator(cacheDir)->path();
    Bytes bytes;
    {
        std::string read = hw::testing::ReadFile(file.string());
        bytes.assign(read.begin(), read.end());
    }
    GetParam().apply(bytes);
    hw::testing::WriteFile(file.string(), std::string(bytes.begin(), bytes.end()));

    // A fresh world, as the next start of the game would be.
    hw::World again;
    auto& nav2 = again.AddSystem<hw::NavigationSystem>(again);
    Level(again);
    hw::LogCapture log;
    EXPECT_EQ(nav2.Bake(), Bake::Baked);
    EXPECT_TRUE(log.Contains(hw::LogLevel::Warning, "baking again"));
    NavMeshPath second;
    EXPECT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, NavMesh::AllAreas, second));
    EXPECT_EQ(second.corners, first.corners);
    // The file is whole again.
    hw::World third;
    auto& nav3 = third.AddSystem<hw::NavigationSystem>(third);
    Level(third);
    EXPECT_EQ(nav3.Bake(), Bake::LoadedFromCache);
}

// Words of Detour's tile header: 6 polygons, 7 vertices, 8 links, 9 detail meshes,
// 10 detail vertices, 11 detail triangles, 12 search-tree nodes, 14 off-mesh base.
INSTANTIATE_TEST_SUITE_P(
    Files, NavCacheDamage,
    ::testing::Values(
        Damage{"CutToFourBytes", [](Bytes& f) { f.resize(4); }},
        Damage{"CutAfterItsHeader", [](Bytes& f) { f.resize(kHeader + 60); }},
        Damage{"CutShort", [](Bytes& f) { f.resize(f.size() * 3 / 5); }},
        Damage{"OneByteChanged", [](Bytes& f) { f[f.size() / 2] ^= 0x5a; }},
        Damage{"ALongerTail", [](Bytes& f) { f.insert(f.end(), 4096, 0); }},
        Damage{"AnOlderFormat",
               [](Bytes& f) {
                   Bytes old = {'H', 'W', 'N', 'A', 'V', 'M', 'S', '1'};
                   old.insert(old.end(), f.begin() + kHeader, f.end());
                   f = old;
               }},
        Damage{"MorePolygons", TileWord(6, 5000)},
        Damage{"NegativeVertices", TileWord(7, -3)},
        Damage{"NoLinks", TileWord(8, 0)},
        Damage{"FewerDetailMeshes", TileWord(9, 1)},
        Damage{"HugeDetailTriangles", TileWord(11, INT_MAX)},
        Damage{"MoreTreeNodes", TileWord(12, 100000)},
        Damage{"OffMeshBaseAtZero", TileWord(14, 0)},
        Damage{"BoundsNotANumber", TileWord(18, 0x7fc00000)}),
    [](const auto& c) { return std::string(c.param.name); });

class NavCacheWords : public hwtest::NavigationTest {};

// Any word of Detour's tile header raised or cleared, with the checksum mended: the
// game either bakes again or plays on the mesh it read, and never reads past it
// (this runs under AddressSanitizer).
TEST_F(NavCacheWords, AnyHeaderWordOfAMadeUpTileIsRefusedOrHarmless) {
    Level(world);
    ASSERT_EQ(nav->Bake(), Bake::Baked);
    std::filesystem::path file = std::filesystem::directory_iterator(cacheDir)->path();
    std::string read = hw::testing::ReadFile(file.string());
    const Bytes whole(read.begin(), read.end());
    for (size_t word = 0; word < 25; ++word)
        for (std::int32_t value : {0, -1, INT_MAX}) {
            SCOPED_TRACE("word " + std::to_string(word) + " = " + std::to_string(value));
            Bytes changed = whole;
            TileWord(word, value)(changed);
            hw::testing::WriteFile(file.string(), std::string(changed.begin(), changed.end()));
            hw::LogCapture quiet;
            nav->Bake();
            NavMeshPath path;
            NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, NavMesh::AllAreas, path);
            hw::NavMeshHit hit;
            NavMesh::SamplePosition({5, 0.5f, 5}, hit, 2);
        }
}

}  // namespace
