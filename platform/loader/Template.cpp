/*
 * Loads a template file as a scene plan with one root and copies that plan's tree into a world on
 * request. TemplateReader runs the same tree reader and check that scenes use, and later gives
 * Instantiate the tree inside the plan. The overload with a position wraps the plain one, and the
 * two free functions find the current world and pass on to the members. A copy that fails is
 * logged, switched off and destroyed, and the caller gets null.
 */
#include "platform/loader/Template.h"

#include "platform/loader/internal/PlanImpl.h"
#include "platform/loader/internal/RefFinder.h"
#include "platform/loader/internal/SceneBuild.h"
#include "platform/loader/internal/SceneCheck.h"
#include "platform/loader/internal/TreeReader.h"
#include "platform/log/Debug.h"
#include "platform/objects/World.h"

namespace hw {

// Kept beside the plan: a template is read like a scene with one root.
class TemplateReader {
public:
    static std::shared_ptr<const ScenePlan> Read(const std::string& fullPath,
                                                 const std::string& label, LoadReport& report) {
        auto impl = std::make_unique<ScenePlan::Impl>();
        impl->tree.file = label;
        Json doc;
        std::string error;
        if (!loader::ReadTemplateDocument(label, fullPath, doc, error)) {
            report.Add(label, "", error);
            return nullptr;
        }
        loader::TreeReader reader(report);
        reader.ReadTemplate(doc, impl->tree);
        loader::CheckTree(impl->tree, {World::Current(), false}, report);
        // Instantiate takes the first root without looking, so a tree with no root or several is
        // refused here even when nothing was reported.
        if (!report.ok() || impl->tree.roots.size() != 1) return nullptr;
        return std::shared_ptr<const ScenePlan>(new ScenePlan(std::move(impl)));
    }
    // ScenePlan keeps its tree private and befriends this class, so Template reaches the tree
    // through here.
    static const loader::SceneTree& Tree(const ScenePlan& plan) { return plan.impl_->tree; }
};

std::shared_ptr<Template> Template::LoadFile(const std::string& fullPath, const std::string& label,
                                             std::string& error) {
    LoadReport report;
    auto plan = TemplateReader::Read(fullPath, label, report);
    if (!plan) {
        report.LogAll();
        // An empty report means the root count was wrong. Otherwise only the first fault is
        // returned: with three faults the text ends in "(and 2 more, logged above)".
        error = report.ok() ? "not a template" : report.messages().front().ToString();
        if (report.messages().size() > 1)
            error += " (and " + std::to_string(report.messages().size() - 1) + " more, logged above)";
        return nullptr;
    }
    return std::make_shared<Template>(std::move(plan));
}

const std::string& Template::path() const { return plan_->label(); }

SceneObject* Template::Instantiate(World& world, Transform* parent) const {
    const loader::SceneTree& tree = TemplateReader::Tree(*plan_);
    // Managers the template's components reach must be there when it is spawned.
    for (const auto& c : tree.roots.front()->components)
        for (const TypeInfo* t = c.type; t; t = t->base)
            for (std::type_index s : t->requiredSingletons) {
                // Null when the needed type is not registered; no object can match then, and the
                // warning uses the short C++ type name instead.
                const TypeInfo* w = TypeRegistry::Find(s);
                bool found = false;
                for (const auto& o : world.AllObjects())
                    if (w && !o->isDestroying() && o->GetComponent(*w)) found = true;
                // This only warns, and the copy is still made. Objects already being destroyed do
                // not count as having the manager.
                if (!found)
                    Debug::LogWarning("Template " + path() + ": " + c.type->name + " needs a " +
                                      (w ? w->name : TypeRegistry::ShortName(s.name())) +
                                      ", and the world has none");
            }
    LoadReport report;
    std::vector<SceneObject*> made;
    world.BeginConstruction();
    bool ok = loader::BuildTree(tree, world, parent, report, made);
    // Must come before EndConstruction, or the hooks of a half-made copy would run there.
    if (!ok && !made.empty()) made.front()->SetActive(false);
    world.EndConstruction();
    if (!ok) {
        report.LogAll();
        if (!made.empty()) world.Destroy(made.front());
        return nullptr;
    }
    return made.empty() ? nullptr : made.front();
}

SceneObject* Template::Instantiate(World& world, Vector3 position, Quaternion rotation,
                                   Transform* parent) const {
    // Constructions nest: the inner call's end does not release the hooks while this one is open,
    // so they first run with the position and rotation in place.
    world.BeginConstruction();
    SceneObject* o = Instantiate(world, parent);
    if (o) o->transform()->SetPositionAndRotation(position, rotation);
    world.EndConstruction();
    return o;
}

SceneObject* Instantiate(const AssetRef<Template>& original, Transform* parent) {
    World* w = World::Current();
    // An unloaded template and a missing current world both end in a logged error and null.
    if (!original || !w) {
        Debug::LogError("Instantiate: the template '" + original.path() + "' is not loaded");
        return nullptr;
    }
    return original->Instantiate(*w, parent);
}

SceneObject* Instantiate(const AssetRef<Template>& original, Vector3 position, Quaternion rotation,
                         Transform* parent) {
    World* w = World::Current();
    if (!original || !w) {
        Debug::LogError("Instantiate: the template '" + original.path() + "' is not loaded");
        return nullptr;
    }
    return original->Instantiate(*w, position, rotation, parent);
}

}  // namespace hw
