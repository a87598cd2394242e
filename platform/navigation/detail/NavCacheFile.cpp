/*
 * Wraps a built Detour tile in a 32-byte header, and checks the bytes on the way back before
 * handing the tile on. Decode tests magic, version, length and checksum in turn, then has
 * ValidTile walk the tile itself: header, counts, array offsets, then the elements. Each stage
 * leans on the ones before it, so their order matters: offsets come only from counts in range, and
 * elements are read only once the total size matches. The caller's tile is filled only when
 * everything passes; otherwise why holds the reason.
 */
#include "platform/navigation/detail/NavCacheFile.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/navigation/detail/NavMeshBuilder.h"

namespace hw::detail {
namespace {

constexpr unsigned char kMagic[8] = {'H', 'W', 'N', 'A', 'V', 'M', 'S', 'H'};
// Raise when the header or the tile's layout changes.
constexpr std::uint32_t kFormatVersion = 2;
constexpr size_t kHeaderSize = 32;  // magic, version, 4 spare bytes, length, checksum
// Far past any baked scene; keeps every size sum inside the int range.
constexpr int kMaxCount = 1 << 20;

// Writes the low byte first whatever the machine's own order: 2 in four bytes is 02 00 00 00. At
// most 8 bytes, or the shift would reach the width of v.
void Put(std::vector<unsigned char>& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

std::uint64_t Get(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    // Runs from the last byte down, since Put wrote the highest one last.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
size_t Align4(size_t n) { return (n + 3) & ~size_t{3}; }

// Reads element i of an array of T at offset `at` (no alignment assumed).
template <class T>
T At(const std::vector<unsigned char>& bytes, size_t at, size_t i) {
    // Nothing is checked here: the caller must know that element i lies inside the bytes.
    T v;
    std::memcpy(&v, bytes.data() + at + i * sizeof(T), sizeof(T));
    return v;
}

// Coordinates far past any scene: squared distances between them stay finite,
// which Detour's nearest-edge search needs to find an edge at all.
constexpr float kFar = 1e6f;

bool InReach(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!(std::fabs(v[i]) <= kFar)) return false;
    return true;
}

// A polygon turns one way only round its corners (seen from above) and has an
// area: a ray that enters it then leaves by another edge.
bool Convex(const std::vector<unsigned char>& tile, size_t atVerts, const dtPoly& poly) {
    // The index wraps, so j + 1 and j + 2 run on past the last corner to the first. Height is
    // dropped. The polygon's vertex numbers must already be checked against the mesh, as this
    // reads through them.
    auto vert = [&](int j) {
        float v[3];
        std::memcpy(v, tile.data() + atVerts + size_t(poly.verts[j % poly.vertCount]) * sizeof v, sizeof v);
        return std::pair<double, double>{v[0], v[2]};
    };
    bool left = false, right = false;
    double area = 0;
    for (int j = 0; j < poly.vertCount; ++j) {
        auto [ax, az] = vert(j);
        auto [bx, bz] = vert(j + 1);
        auto [cx, cz] = vert(j + 2);
        // The cross product of two edges in a row: its sign tells which way the outline turns at
        // b, and zero means the three corners are in line, which counts for neither side.
        const double turn = (bx - ax) * (cz - bz) - (bz - az) * (cx - bx);
        left = left || turn > 0;
        right = right || turn < 0;
        // Sums to twice the signed area. For the square (0,0), (1,0), (1,1), (0,1) the terms are
        // 0, 1, 1, 0, so 2, and each turn is 1: one way only, with an area, so it passes.
        area += ax * bz - bx * az;
    }
    return !(left && right) && area != 0;
}

bool Fail(std::string& why, std::string text) {
    why = std::move(text);
    return false;
}

}  // namespace

std::vector<unsigned char> NavCacheFile::Encode(const std::vector<unsigned char>& tile) {
    std::vector<unsigned char> out(kMagic, kMagic + sizeof kMagic);
    Put(out, kFormatVersion, 4);
    Put(out, 0, 4);
    Put(out, tile.size(), 8);
    // The checksum covers the tile alone; the header's own fields are each compared on their own
    // in Decode.
    Put(out, HashBytes(tile.data(), tile.size()), 8);
    out.insert(out.end(), tile.begin(), tile.end());
    return out;
}

bool NavCacheFile::Decode(const std::vector<unsigned char>& file, std::vector<unsigned char>& tile,
                          std::string& why) {
    tile.clear();
    // The size test must come first: the reads of the header below, and the subtractions of
    // kHeaderSize, depend on it.
    if (file.size() < kHeaderSize || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0)
        return Fail(why, "it is not a navigation cache");
    const unsigned char* h = file.data();
    // Compared before the length and checksum, because another format may lay those out
    // differently.
    if (Get(h + 8, 4) != kFormatVersion)
        return Fail(why, "it is of format " + std::to_string(Get(h + 8, 4)) + ", not " +
                             std::to_string(kFormatVersion));
    const std::uint64_t length = Get(h + 16, 8);
    // Compared with what is really there instead of being added to the header size, so a huge
    // length in the file cannot overflow a sum.
    if (length != file.size() - kHeaderSize)
        return Fail(why, "it holds " + std::to_string(file.size() - kHeaderSize) +
                             " bytes of mesh, and its header says " + std::to_string(length));
    if (Get(h + 24, 8) != HashBytes(file.data() + kHeaderSize, file.size() - kHeaderSize))
        return Fail(why, "its checksum does not match");
    std::vector<unsigned char> payload(file.begin() + kHeaderSize, file.end());
    // A matching checksum says only that the bytes are the ones it was made from, not that they
    // form a mesh Detour can walk.
    if (!ValidTile(payload, why)) return false;
    tile = std::move(payload);
    return true;
}

bool NavCacheFile::ValidTile(const std::vector<unsigned char>& tile, std::string& why) {
    if (tile.size() < sizeof(dtMeshHeader)) return Fail(why, "the mesh is shorter than its header");
    dtMeshHeader hd;
    // Copied out, as the vector's bytes need not be aligned for the struct.
    std::memcpy(&hd, tile.data(), sizeof hd);
    if (hd.magic != DT_NAVMESH_MAGIC || hd.version != DT_NAVMESH_VERSION)
        return Fail(why, "the mesh is of another Detour format");
    // Comes before any size is worked out: a negative count would turn huge in the size_t casts
    // below.
    for (int count : {hd.polyCount, hd.vertCount, hd.maxLinkCount, hd.detailMeshCount,
                      hd.detailVertCount, hd.detailTriCount, hd.bvNodeCount, hd.offMeshConCount})
        if (count < 0 || count > kMaxCount) return Fail(why, "a count in the mesh is out of range");
    // Detour links the free list through the last link, and sizes its ids by the polygons.
    if (hd.polyCount < 1 || hd.vertCount < 3 || hd.maxLinkCount < 1)
        return Fail(why, "the mesh has no polygons or no room for links");
    // Negated comparisons again make NaN bounds fail. The box needs width in x and z, but top and
    // bottom may be equal, as on a level floor.
    if (!InReach(hd.bmin, 3) || !InReach(hd.bmax, 3) || !(hd.bmax[0] > hd.bmin[0]) ||
        !(hd.bmax[2] > hd.bmin[2]) || !(hd.bmax[1] >= hd.bmin[1]) || !std::isfinite(hd.bvQuantFactor) ||
        !(hd.bvQuantFactor > 0) || !std::isfinite(hd.walkableHeight) || !std::isfinite(hd.walkableRadius) ||
        !std::isfinite(hd.walkableClimb))
        return Fail(why, "the mesh's bounds are not a place");

    // The arrays follow the header in this order, each padded to 4 bytes (as addTile reads them).
    const size_t at0 = Align4(sizeof(dtMeshHeader));
    // Each array starts where the one before it ends: 4 vertices of 12 bytes take 48, so the
    // polygons begin 48 bytes past atVerts.
    const size_t atVerts = at0, atPolys = atVerts + Align4(sizeof(float) * 3 * size_t(hd.vertCount));
    const size_t atLinks = atPolys + Align4(sizeof(dtPoly) * size_t(hd.polyCount));
    const size_t atDetail = atLinks + Align4(sizeof(dtLink) * size_t(hd.maxLinkCount));
    const size_t atDetailVerts = atDetail + Align4(sizeof(dtPolyDetail) * size_t(hd.detailMeshCount));
    const size_t atDetailTris = atDetailVerts + Align4(sizeof(float) * 3 * size_t(hd.detailVertCount));
    // A detail triangle is 4 bytes: three corner numbers and one byte of edge flags.
    const size_t atBv = atDetailTris + Align4(4 * size_t(hd.detailTriCount));
    const size_t atOff = atBv + Align4(sizeof(dtBVNode) * size_t(hd.bvNodeCount));
    const size_t end = atOff + Align4(sizeof(dtOffMeshConnection) * size_t(hd.offMeshConCount));
    // Must match exactly, so leftover bytes are refused too. From here on, an index below its
    // count is sure to lie inside the tile.
    if (end != tile.size())
        return Fail(why, "the mesh's counts need " + std::to_string(end) + " bytes, and it has " +
                             std::to_string(tile.size()));

    for (int i = 0; i < hd.vertCount; ++i) {
        float v[3];
        std::memcpy(v, tile.data() + atVerts + size_t(i) * sizeof v, sizeof v);
        if (!InReach(v, 3)) return Fail(why, "a vertex of the mesh is not a place");
    }
    for (int i = 0; i < hd.detailVertCount; ++i) {
        float v[3];
        std::memcpy(v, tile.data() + atDetailVerts + size_t(i) * sizeof v, sizeof v);
        if (!InReach(v, 3)) return Fail(why, "a detail vertex of the mesh is not a place");
    }
    // Ground polygons first, then one per off-mesh connection, in its order.
    if (hd.offMeshBase < 0 || hd.offMeshBase > hd.polyCount ||
        hd.polyCount - hd.offMeshBase != hd.offMeshConCount || hd.detailMeshCount < hd.offMeshBase)
        return Fail(why, "the mesh's polygon kinds do not add up");
    for (int i = 0; i < hd.polyCount; ++i) {
        const auto poly = At<dtPoly>(tile, atPolys, size_t(i));
        // The position decides the kind: with offMeshBase 10 and 2 connections there are 12
        // polygons, 0 to 9 being ground and 10 and 11 connections.
        const bool ground = i < hd.offMeshBase;
        if (poly.getType() != (ground ? DT_POLYTYPE_GROUND : DT_POLYTYPE_OFFMESH_CONNECTION))
            return Fail(why, "polygon " + std::to_string(i) + " is of the wrong kind");
        if (ground ? poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON : poly.vertCount != 2)
            return Fail(why, "polygon " + std::to_string(i) + " has " + std::to_string(poly.vertCount) +
                                 " corners");
        for (int j = 0; j < poly.vertCount; ++j) {
            if (poly.verts[j] >= hd.vertCount)
                return Fail(why, "polygon " + std::to_string(i) + " names a vertex past the mesh");
            const unsigned short n = poly.neis[j];
            // Neighbours are stored plus one, with 0 for none: 5 means polygon 4. With DT_EXT_LINK
            // set the value marks a tile border and is not a polygon number.
            if (n != 0 && !(n & DT_EXT_LINK) && n - 1 >= hd.polyCount)
                return Fail(why, "polygon " + std::to_string(i) + " names a neighbour past the mesh");
        }
        // A connection is just two points, with no area or detail to check.
        if (!ground) continue;
        if (!Convex(tile, atVerts, poly))
            return Fail(why, "polygon " + std::to_string(i) + " is not convex");
        const auto detail = At<dtPolyDetail>(tile, atDetail, size_t(i));
        // Added in 64 bits, since a base near the 32-bit limit would wrap: 4294967295 + 2 would
        // come out as 1 and pass.
        if (std::uint64_t{detail.vertBase} + detail.vertCount > std::uint64_t(hd.detailVertCount) ||
            std::uint64_t{detail.triBase} + detail.triCount > std::uint64_t(hd.detailTriCount))
            return Fail(why, "polygon " + std::to_string(i) + "'s detail runs past the mesh");
        // Detour's nearest point on a polygon walks its triangles' edges (only those on
        // the outline, for a point outside) and takes the nearest: there must be one.
        if (detail.triCount == 0) return Fail(why, "polygon " + std::to_string(i) + " has no detail");
        bool outline = false;
        for (int t = 0; t < detail.triCount; ++t) {
            const unsigned char* tri = tile.data() + atDetailTris + (size_t(detail.triBase) + size_t(t)) * 4;
            // Numbers below the polygon's vertCount are its own corners, and those after are its
            // detail vertices: with 4 corners and 2 detail vertices, 0 to 5 are valid.
            for (int k = 0; k < 3; ++k)
                if (tri[k] >= poly.vertCount + detail.vertCount)
                    return Fail(why, "polygon " + std::to_string(i) + "'s detail names a vertex it lacks");
            if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2])
                return Fail(why, "polygon " + std::to_string(i) + "'s detail has a triangle without area");
            // The flag byte gives each edge two bits, so the factors 1, 4 and 16 move the boundary
            // flag to the first, second and third edge.
            constexpr unsigned char kOutlineEdges = DT_DETAIL_EDGE_BOUNDARY * (1 | 4 | 16);
            outline = outline || (tri[3] & kOutlineEdges) != 0;
        }
        if (!outline) return Fail(why, "polygon " + std::to_string(i) + "'s detail has no outline");
    }
    // A ray walks from polygon to polygon across shared edges; neighbours that do
    // not share theirs both ways could send it round for ever.
    for (int i = 0; i < hd.offMeshBase; ++i) {
        const auto poly = At<dtPoly>(tile, atPolys, size_t(i));
        for (int j = 0; j < poly.vertCount; ++j) {
            const unsigned short n = poly.neis[j];
            if (n == 0 || (n & DT_EXT_LINK)) continue;
            const int k = n - 1;
            const auto other = At<dtPoly>(tile, atPolys, size_t(k));
            const unsigned short a = poly.verts[j], b = poly.verts[(j + 1) % poly.vertCount];
            bool shared = false;
            // Both polygons wind the same way, so a shared edge runs backwards in the other. If
            // polygon 0 has edge 3 to 7 with neighbour value 2, polygon 1 must have edge 7 to 3
            // with neighbour value 1. When k is i itself or a connection the loop does not run,
            // and the edge is refused.
            for (int m = 0; m < other.vertCount && k != i && k < hd.offMeshBase; ++m)
                shared = shared || (other.verts[m] == b && other.verts[(m + 1) % other.vertCount] == a &&
                                    other.neis[m] == i + 1);
            if (!shared)
                return Fail(why, "polygons " + std::to_string(i) + " and " + std::to_string(k) +
                                     " do not share the edge that joins them");
        }
    }
    for (int i = 0; i < hd.bvNodeCount; ++i) {
        // A negative i is a jump: -3 in node 2 leads to node 5. Landing exactly on bvNodeCount is
        // allowed, as that ends the search. INT32_MIN is tested first because it cannot be negated
        // in an int.
        const auto node = At<dtBVNode>(tile, atBv, size_t(i));
        // A leaf names a polygon; any other node how far to skip past its subtree.
        if (node.i >= 0 ? node.i >= hd.polyCount
                        : node.i == INT32_MIN || i + std::int64_t{-node.i} > hd.bvNodeCount)
            return Fail(why, "the mesh's search tree points outside it");
    }
    for (int i = 0; i < hd.offMeshConCount; ++i) {
        const auto con = At<dtOffMeshConnection>(tile, atOff, size_t(i));
        // A connection must name the polygon at its own place after the ground ones. Its pos holds
        // both end points, hence six floats.
        if (con.poly != hd.offMeshBase + i || !InReach(con.pos, 6) || !std::isfinite(con.rad))
            return Fail(why, "an off-mesh connection of the mesh does not fit it");
    }
    return true;
}

}  // namespace hw::detail
