#pragma once
// Reads a scene or template document into a SceneTree, expanding template
// instances (with their overrides) from their files. Every fault is reported;
// a template that includes itself, directly or through others, is one of them.

#include <map>
#include <string>
#include <vector>

#include "platform/loader/LoadReport.h"
#include "platform/loader/internal/SceneTree.h"

namespace hw::loader {

// A template file's document: JSON, or what a template source makes of a model file.
bool ReadTemplateDocument(const std::string& assetPath, const std::string& fullPath, Json& doc,
                          std::string& error);

class TreeReader {
public:
    explicit TreeReader(LoadReport& report) : report_(report) {}

    // A scene document: {"settings": {...}, "objects": [...]}.
    void ReadScene(const Json& doc, SceneTree& tree);
    // A template document: one object. `file` is the template's asset path.
    void ReadTemplate(const Json& doc, SceneTree& tree);

    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxObjects = 100000;

private:
    std::unique_ptr<ObjectPlan> ReadObject(const Json& j, const Origin& at, Scope& scope,
                                           ObjectPlan* parent, int depth);
    std::unique_ptr<ObjectPlan> ReadInstance(const Json& j, const Origin& at, Scope& scope,
                                             ObjectPlan* parent, int depth);
    void ReadProperties(const Json& j, const Origin& at, ObjectPlan& o);
    void ReadTransform(const Json& j, const Origin& at, ObjectPlan& o);
    void ReadComponents(const Json& j, const Origin& at, ObjectPlan& o, const Scope& scope);
    void ReadChildren(const Json& j, const Origin& at, ObjectPlan& o, Scope& scope, int depth);
    void ReadOverrides(const Json& j, const Origin& at, ObjectPlan& root, Scope& outer, int depth);
    void ReadSettings(const Json& j, const Origin& at, SceneSettings& s);
    void AddId(const Json& j, const Origin& at, Scope& scope, ObjectPlan& o);
    bool LoadTemplate(const std::string& path, const Origin& at, const Json*& doc);
    void Fail(const Origin& at, std::string text);
    static Origin At(const Origin& o, const std::string& key);

    LoadReport& report_;
    SceneTree* tree_ = nullptr;
    std::vector<std::string> stack_;       // templates being expanded, outermost first
    std::map<std::string, Json> templates_;  // parsed once per read
    bool tooMany_ = false;
};

}  // namespace hw::loader
