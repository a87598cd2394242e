#pragma once
// A template: an object tree kept in its own file and copied into scenes,
// at load (a scene's "template" entries) or at run time (Instantiate). As an
// asset it is named by path, so a field AssetRef<Template> takes a file name.
// A template file with any fault does not load (each fault is logged).

#include <memory>
#include <string>

#include "platform/assets/Asset.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace hw {

class World;
class SceneObject;
class Transform;
class ScenePlan;

class Template {
public:
    static constexpr const char* kAssetKind = "Template";

    explicit Template(std::shared_ptr<const ScenePlan> plan) : plan_(std::move(plan)) {}

    // Reads and checks a template file under the asset root; null (and every
    // fault logged) when it has faults.
    static std::shared_ptr<Template> LoadFile(const std::string& fullPath,
                                              const std::string& label, std::string& error);

    // A copy under `parent`; its hooks run once the copy is whole (or when the
    // caller's construction ends). Null, with an error logged, when it cannot be made.
    SceneObject* Instantiate(World& world, Transform* parent = nullptr) const;
    SceneObject* Instantiate(World& world, Vector3 position, Quaternion rotation,
                             Transform* parent = nullptr) const;
    const std::string& path() const;

private:
    std::shared_ptr<const ScenePlan> plan_;
};

// In the current world.
SceneObject* Instantiate(const AssetRef<Template>& original, Transform* parent = nullptr);
SceneObject* Instantiate(const AssetRef<Template>& original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);

}  // namespace hw
