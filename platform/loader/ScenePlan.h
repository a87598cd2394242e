#pragma once
// A scene file read and checked, ready to be built. Reading never creates an
// object; a file with any fault gives no plan at all and a report naming each
// fault's file and JSON pointer. Building makes every object under
// construction, so hooks run only once all of them exist with their fields set.

#include <memory>
#include <string>
#include <vector>

#include "platform/loader/LoadReport.h"
#include "platform/loader/SceneSettings.h"

namespace hw {

class World;
class SceneObject;

class ScenePlan {
public:
    ~ScenePlan();
    ScenePlan(const ScenePlan&) = delete;
    ScenePlan& operator=(const ScenePlan&) = delete;

    // `assetPath` is under the asset root. `world`, when given, offers the
    // objects kept from earlier scenes to references and required managers.
    static std::shared_ptr<const ScenePlan> ReadAsset(const std::string& assetPath, World* world,
                                                      LoadReport& report);
    // A file anywhere; `label` names it in messages.
    static std::shared_ptr<const ScenePlan> ReadFile(const std::string& fullPath,
                                                     const std::string& label, World* world,
                                                     LoadReport& report);
    static std::shared_ptr<const ScenePlan> ReadText(const std::string& text,
                                                     const std::string& label, World* world,
                                                     LoadReport& report);

    const std::string& label() const;
    const SceneSettings& settings() const;
    size_t objectCount() const;

    // Applies the scene's layer names and makes its objects as roots of `world`.
    // Fails only when a value is refused while building (an asset that will not
    // load); then what it made is deactivated before any hook runs and destroyed
    // at the end of the frame (a scene switch takes it down at once).
    bool Build(World& world, LoadReport& report, std::vector<SceneObject*>* roots = nullptr) const;

private:
    friend class ScenePreparation;
    friend class TemplateReader;
    struct Impl;
    explicit ScenePlan(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Reads a scene in steps, one per call, so a background load spreads the work
// over frames: read the file, expand templates, check. progress() rises to 1.
class ScenePreparation {
public:
    ScenePreparation(std::string fullPath, std::string label);
    ~ScenePreparation();
    ScenePreparation(const ScenePreparation&) = delete;
    ScenePreparation& operator=(const ScenePreparation&) = delete;

    // Does the next step; `world` is only used by the last (the check).
    void Step(World* world);
    bool done() const;
    bool failed() const { return done() && !plan_; }
    float progress() const;
    const LoadReport& report() const;
    std::shared_ptr<const ScenePlan> plan() const { return plan_; }

private:
    friend class ScenePlan;
    struct State;
    std::unique_ptr<State> state_;
    std::shared_ptr<const ScenePlan> plan_;
};

}  // namespace hw
