/*
 * Bakes world triangles into the bytes of a single Detour tile, and hashes the inputs of such a
 * bake. The bake runs in fixed stages: triangles become a voxel height field, then a compact field
 * cut into regions, then contours, polygons and a detail mesh, and last the tile. Each stage reads
 * the result of an earlier one, so a failed check ends the bake with an empty vector and a reason
 * in `why`. The hash lists its inputs by hand, so a new setting that changes the mesh must be
 * added there too.
 */
#include "platform/navigation/detail/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace hw::detail {
namespace {

// Raise when the bake's output for the same input changes.
constexpr char kBakerVersion[] = "hw-navmesh-1";

// Folds bytes into 64 bits with one xor and one multiply each, so the order of the bytes counts as
// well as their values.
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the raw memory of the object, so T must have no padding bytes.
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
};

// Recast objects must go back through their own free functions. As deleters, these release what
// was built so far when the bake returns early.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Deleter<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, Deleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Deleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Deleter<rcPolyMesh, rcFreePolyMesh>>;
using Detail = std::unique_ptr<rcPolyMeshDetail, Deleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

}  // namespace

std::uint64_t HashInputs(const NavInputs& in) {
    Fnv f;
    f.Bytes(kBakerVersion, sizeof kBakerVersion);
    f.Value(in.settings.agentRadius);
    f.Value(in.settings.agentHeight);
    f.Value(in.settings.agentClimb);
    f.Value(in.settings.agentSlope);
    f.Value(in.settings.cellSize);
    // Both lengths go in ahead of the arrays, so values moved from one array to the other still
    // give a different byte stream.
    const size_t nv = in.vertices.size(), nt = in.triangles.size();
    f.Value(nv);
    f.Value(nt);
    if (nv) f.Bytes(in.vertices.data(), nv * sizeof(float));
    if (nt) f.Bytes(in.triangles.data(), nt * sizeof(int));
    return f.h;
}

std::uint64_t HashBytes(const unsigned char* data, size_t size) {
    Fnv f;
    if (size) f.Bytes(data, size);
    return f.h;
}

std::vector<unsigned char> BuildNavMeshData(const NavInputs& in, std::string& why) {
    const int nv = static_cast<int>(in.vertices.size() / 3);
    const int nt = static_cast<int>(in.triangles.size() / 3);
    if (nt == 0) {
        why = "no walkable colliders under any NavMeshSurface";
        return {};
    }
    const NavSettings& s = in.settings;
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof cfg);
    // The default radius of 0.5 gives cells 0.167 wide and 0.083 high. A radius of 0.1 would give
    // 0.033, so the floor of 0.05 applies.
    cfg.cs = s.cellSize > 0 ? s.cellSize : std::max(s.agentRadius / 3.0f, 0.05f);
    cfg.ch = cfg.cs * 0.5f;
    cfg.walkableSlopeAngle = std::min(std::max(s.agentSlope, 0.0f), 89.0f);
    // World sizes become cell counts, rounded against the agent: height and radius up, climb down.
    // The default settings give 24 cells of height, 4 of climb (0.4 / 0.083 = 4.8) and 3 of
    // radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(in.vertices.data(), nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The product is taken in 64 bits because two large int sides could overflow. The limit is
    // 67,108,864 cells, so 8192 by 8192 just passes.
    if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long long>(cfg.width) * cfg.height > 64ll << 20) {
        why = "the walkable area is empty or too large for one mesh";
        return {};
    }

    rcContext ctx(false);
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        why = "out of memory for the height field";
        return {};
    }
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.vertices.data(), nv, in.triangles.data(),
                            nt, areas.data());
    rcRasterizeTriangles(&ctx, in.vertices.data(), nv, in.triangles.data(), areas.data(), nt, *solid,
                         cfg.walkableClimb);
    // This filter can make spans walkable again, so it has to run before the ledge filter, whose
    // result it would otherwise undo.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Compact chf(rcAllocCompactHeightfield());
    // The || chain fixes the order and stops at the first failure. Erosion comes before the
    // regions so that they already keep the agent's radius away from walls.
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        why = "building the walkable regions failed";
        return {};
    }
    Contours cset(rcAllocContourSet());
    PolyMesh pmesh(rcAllocPolyMesh());
    Detail dmesh(rcAllocPolyMeshDetail());
    if (!cset || !pmesh || !dmesh ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) ||
        !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        why = "building the polygons failed";
        return {};
    }
    if (pmesh->npolys == 0) {
        why = "no surface is wide, flat and clear enough for the agent";
        return {};
    }
    // Detour's default filter walks only polygons with some flag set.
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->flags[i] = 1;
        // Recast's walkable marker becomes area 0, and other area values are kept.
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
    }

    // The parameters only borrow the arrays of pmesh and dmesh, so both must live until the tile
    // is created. Fields left at zero mean no off-mesh links and tile position 0, 0.
    dtNavMeshCreateParams p;
    std::memset(&p, 0, sizeof p);
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        why = "the mesh has too many vertices for one tile";
        return {};
    }
    // Detour allocated the block, so it is copied out and then released with dtFree.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

}  // namespace hw::detail
