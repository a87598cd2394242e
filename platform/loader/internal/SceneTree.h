#pragma once
// The loader's picture of a scene or template after templates are expanded and
// before anything is created: objects, their components and the field values
// still as JSON, each with the file and pointer it came from.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/datafile/DataFile.h"
#include "platform/loader/SceneSettings.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/objects/TypeInfo.h"

namespace hw::loader {

struct ObjectPlan;

// Where ids and paths written in a file resolve: a scene, or one template instance.
struct Scope {
    std::map<std::string, ObjectPlan*> ids;
    ObjectPlan* root = nullptr;  // a template's root; null for a scene
    const std::vector<std::unique_ptr<ObjectPlan>>* roots = nullptr;  // a scene's roots
};

struct Origin {
    std::string file;
    std::string pointer;
};

struct FieldAssign {
    std::string name;
    Json value;
    Origin origin;
    const Scope* scope = nullptr;
};

struct ComponentPlan {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldAssign> fields;
    Origin origin;
};

struct ObjectPlan {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    std::string layerName;  // resolved against the scene's layer names when checked
    Origin layerOrigin;
    bool active = true;
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    std::optional<Vector3> scale;
    std::vector<ComponentPlan> components;
    std::vector<std::unique_ptr<ObjectPlan>> children;
    ObjectPlan* parent = nullptr;
    Origin origin;
};

struct SceneTree {
    std::string file;
    std::vector<std::unique_ptr<ObjectPlan>> roots;
    std::vector<std::unique_ptr<Scope>> scopes;  // [0] is the file's own
    SceneSettings settings;
    size_t objectCount = 0;

    Scope& NewScope() {
        scopes.push_back(std::make_unique<Scope>());
        return *scopes.back();
    }
};

}  // namespace hw::loader
