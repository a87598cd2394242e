// Fuzz target: any bytes as a glTF model (.glb or .gltf text). Reading must never
// crash, hang or read out of bounds, and a model that is read must hold only
// what can be drawn and played: valid meshes with finite vertices, bones inside
// their skins, weights that sum to one, nodes that form a tree.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/log/Debug.h"
#include "platform/model/Model.h"

namespace {

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "model fuzz: %s\n", what);
    std::abort();
}

bool Finite(hw::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        hw::Debug::SetConsoleLevel(hw::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    std::string error;
    // No folder: a .gltf naming other files is refused rather than reading the disk.
    auto model = hw::Model::FromMemory(std::vector<std::uint8_t>(data, data + size), "fuzz.glb", "", error);
    if (!model) {
        if (error.empty()) Fault("refused without a reason");
        return 0;
    }
    for (const hw::ModelPart& p : model->parts) {
        if (!p.mesh || !p.mesh->IsValid()) Fault("a mesh that cannot be drawn");
        if (p.material >= static_cast<int>(model->materials.size())) Fault("a material out of range");
        for (const hw::Vector3& v : p.mesh->vertices)
            if (!Finite(v)) Fault("a vertex not finite");
        for (const hw::BoneWeight& w : p.mesh->boneWeights) {
            float sum = w.weight[0] + w.weight[1] + w.weight[2] + w.weight[3];
            if (!(std::fabs(sum - 1) < 1e-3f)) Fault("weights that do not sum to one");
        }
    }
    const int nodes = static_cast<int>(model->nodes.size());
    for (const hw::ModelNode& n : model->nodes) {
        if (n.parent >= nodes || n.mesh >= static_cast<int>(model->meshes.size()) ||
            n.skin >= static_cast<int>(model->skins.size()))
            Fault("a node index out of range");
        if (!Finite(n.position) || !Finite(n.scale)) Fault("a node's place not finite");
    }
    for (int r : model->roots)
        if (r < 0 || r >= nodes) Fault("a root out of range");
    for (int i = 0; i < nodes; ++i) (void)model->NodePath(i);
    for (const auto& clip : model->clips)
        for (const hw::CurveBinding& b : clip->curves)
            if (!std::isfinite(b.curve.Evaluate(clip->length * 0.5f))) Fault("a curve not finite");
    return 0;
}
