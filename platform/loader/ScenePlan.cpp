/*
 * Turns a scene file or text into a checked plan and builds plans into a world. A ScenePreparation
 * carries the work from JSON to an object tree to a finished plan, gathering faults in its own
 * report; ReadFile and ReadText simply step it until it is done and then append that report to the
 * caller's. A plan exists only when the report stayed empty, and building it leaves its tree as it
 * was, so one plan can be built more than once.
 */
#include "platform/loader/ScenePlan.h"

#include "platform/assets/Asset.h"
#include "platform/loader/internal/PlanImpl.h"
#include "platform/loader/internal/SceneBuild.h"
#include "platform/loader/internal/SceneCheck.h"
#include "platform/loader/internal/TreeReader.h"
#include "platform/objects/LayerMask.h"
#include "platform/objects/World.h"

namespace hw {

ScenePlan::ScenePlan(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ScenePlan::~ScenePlan() = default;

const std::string& ScenePlan::label() const { return impl_->tree.file; }
const SceneSettings& ScenePlan::settings() const { return impl_->tree.settings; }
size_t ScenePlan::objectCount() const { return impl_->tree.objectCount; }

std::shared_ptr<const ScenePlan> ScenePlan::ReadAsset(const std::string& assetPath, World* world,
                                                      LoadReport& report) {
    std::string error;
    std::string full = AssetDatabase::Resolve(assetPath, error);
    if (full.empty()) {
        report.Add(assetPath, "", error);
        return nullptr;
    }
    return ReadFile(full, assetPath, world, report);
}

std::shared_ptr<const ScenePlan> ScenePlan::ReadFile(const std::string& fullPath,
                                                     const std::string& label, World* world,
                                                     LoadReport& report) {
    ScenePreparation prep(fullPath, label);
    while (!prep.done()) prep.Step(world);
    report.Append(prep.report());
    return prep.plan();
}

bool ScenePlan::Build(World& world, LoadReport& report, std::vector<SceneObject*>* roots) const {
    // Set before any object is made, and not undone when the build fails.
    for (auto& [layer, name] : impl_->tree.settings.layerNames) LayerMask::SetLayerName(layer, name);
    std::vector<SceneObject*> made;
    world.BeginConstruction();
    bool ok = loader::BuildTree(impl_->tree, world, nullptr, report, made);
    if (!ok) {
        // Nothing half-built stays: inactive objects run no hook, and go at once.
        for (SceneObject* o : made)
            if (!o->transform()->parent()) o->SetActive(false);
    }
    world.EndConstruction();
    if (!ok) {
        // Destroyed only after construction has ended, when the roots are already inactive.
        for (SceneObject* o : made)
            if (!o->transform()->parent()) world.Destroy(o);
        return false;
    }
    // The list is added to, not cleared, and only on success; children are left out.
    if (roots)
        for (SceneObject* o : made)
            if (!o->transform()->parent()) roots->push_back(o);
    return true;
}

// ---- ScenePreparation ----

struct ScenePreparation::State {
    std::string fullPath;
    std::string text;
    bool fromText = false;
    int step = 0;
    Json doc;
    std::unique_ptr<ScenePlan::Impl> impl = std::make_unique<ScenePlan::Impl>();
    LoadReport report;
};

ScenePreparation::ScenePreparation(std::string fullPath, std::string label)
    : state_(std::make_unique<State>()) {
    state_->fullPath = std::move(fullPath);
    state_->impl->tree.file = std::move(label);
}

ScenePreparation::~ScenePreparation() = default;

// Steps 0, 1 and 2 do the work, so 3 means finished and progress reads 0, 1/3, 2/3 and 1.
bool ScenePreparation::done() const { return state_->step >= 3; }
float ScenePreparation::progress() const { return static_cast<float>(state_->step) / 3.0f; }
const LoadReport& ScenePreparation::report() const { return state_->report; }

void ScenePreparation::Step(World* world) {
    State& s = *state_;
    loader::SceneTree& tree = s.impl->tree;
    switch (s.step) {
        case 0: {
            std::string error;
            bool ok = s.fromText ? datafile::Parse(s.text, s.doc, error)
                                 : datafile::Read(s.fullPath, s.doc, error);
            if (!ok) {
                s.report.Add(tree.file, "", error);
                // Without a document the other steps have nothing to work on. The return skips the
                // increment below, which would make the step 4 and progress 1.33.
                s.step = 3;
                return;
            }
            break;
        }
        case 1: {
            loader::TreeReader reader(s.report);
            reader.ReadScene(s.doc, tree);
            // The tree has been read, so the JSON can be freed before the check. Faults found so
            // far do not stop the next step, so reading and checking faults end up in one report.
            s.doc = nullptr;
            break;
        }
        case 2: {
            loader::CheckTree(tree, {world, true}, s.report);
            // The tree moves into the plan only if no step reported a fault; otherwise plan_ stays
            // null, which is what failed() looks at.
            if (s.report.ok()) plan_ = std::shared_ptr<const ScenePlan>(new ScenePlan(std::move(s.impl)));
            break;
        }
        default: return;
    }
    ++s.step;
}

std::shared_ptr<const ScenePlan> ScenePlan::ReadText(const std::string& text,
                                                     const std::string& label, World* world,
                                                     LoadReport& report) {
    ScenePreparation prep("", label);
    // Makes step 0 parse the stored text instead of opening a file; the later steps are the same
    // for both.
    prep.state_->fromText = true;
    prep.state_->text = text;
    while (!prep.done()) prep.Step(world);
    report.Append(prep.report());
    return prep.plan();
}

}  // namespace hw
