#pragma once
// Engine-internal: turns world triangles into Detour navigation mesh data with Recast.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hw::detail {

struct NavSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    float cellSize = 0.0f;  // 0: a third of the radius
};

struct NavInputs {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // index triples
    NavSettings settings;
};

// A hash of everything that decides the result (inputs, settings, baker version).
std::uint64_t HashInputs(const NavInputs& inputs);
// The same 64-bit hash of plain bytes (the cache file's checksum).
std::uint64_t HashBytes(const unsigned char* data, size_t size);

// One Detour tile holding the whole mesh, or empty when nothing is walkable
// (`why` then says why).
std::vector<unsigned char> BuildNavMeshData(const NavInputs& inputs, std::string& why);

}  // namespace hw::detail
