#pragma once
// World: owns every scene object and runs the frame.
//
// One frame (Step), in order:
//   1. input                     systems' ReadInput
//   2. physics                   fixed steps of 0.02 s game time, at most 8
//   3. Start                     for components that need it
//   4. UI pointer events         systems' PointerEvents
//   5. Update                    every enabled component of every active object,
//                                in creation order
//   6. timed routines whose waits are over, then delayed calls that are due
//   7. tweens, animation, navigation (systems' Animate)
//   8. LateUpdate
//   9. OnGUI pass, then rendering (skipped when headless)
//  10. pending destructions, then a pending scene switch
//
// Objects built while a scene or a copy is under construction are not live:
// their Awake/OnEnable run together once construction ends, so references
// between them are all set before any hook runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/objects/Component.h"
#include "platform/objects/DelayedCalls.h"
#include "platform/objects/EngineSystem.h"
#include "platform/objects/Ref.h"
#include "platform/objects/RoutineRunner.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/objects/TypeRegistry.h"

namespace hw {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the static helpers (Destroy, Find, ...) act on: the latest one made.
    static World* Current() { return current_; }

    // Objects.
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Destruction takes effect at the end of the frame (or after `delay` seconds of game time).
    void Destroy(Object* target, float delay = 0);
    void DontDestroyOnLoad(SceneObject* object);
    // Deep copy through the field registry; references into the original point into the copy.
    SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
    SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                             Transform* parent = nullptr);
    Component* AddComponent(SceneObject& object, const TypeInfo& type);

    // Look-ups over active objects.
    SceneObject* Find(std::string_view nameOrPath) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    std::vector<SceneObject*> RootObjects() const;
    const std::vector<std::unique_ptr<SceneObject>>& AllObjects() const { return objects_; }

    // Construction: hooks of objects made in between run when the outermost End is reached.
    void BeginConstruction();
    void EndConstruction();

    // Scenes. The switch happens at the end of the frame: every object not kept
    // is destroyed, then `build` fills the new scene under construction.
    void RequestSceneSwitch(std::string sceneName, std::function<void(World&)> build);
    bool SceneSwitchPending() const { return static_cast<bool>(pendingBuild_); }
    const std::string& activeSceneName() const { return sceneName_; }
    int activeSceneHandle() const { return sceneHandle_; }
    // Destroys every object not kept across loads, at once, with their hooks.
    void UnloadScene();

    // One frame with the given real time elapsed.
    void Step(double realDelta);
    void SetHeadless(bool headless) { headless_ = headless; }
    bool headless() const { return headless_; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args);
    template <class T>
    T* GetSystem() const;

    RoutineRunner& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }

    // Component and object hooks (called by Component / SceneObject).
    void SetComponentEnabled(Component& c, bool value);
    void SetObjectActive(SceneObject& o, bool value);
    bool SetParent(Transform& child, Transform* parent, bool worldPositionStays);

    // Counts every change of which objects and components are there, active,
    // enabled, under which parent, in which order or by which name, so a reader
    // can tell that none happened.
    std::uint64_t edits() const { return edits_; }

private:
    friend class SceneObject;
    friend class Transform;

    void RefreshActive(SceneObject& o, bool parentActive);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void MakeLive(SceneObject& root);
    void RunStarts();
    void RunHook(std::vector<Component*>& list, void (Component::*hook)());
    void ProcessDestructions();
    void DestroyNow(SceneObject& o);
    void DestroyNow(Component& c);
    void FreeObject(SceneObject& o);
    void CompactLists();
    void Track(Component& c);
    SceneObject* CloneTree(const SceneObject& original, Transform* parent,
                           std::vector<std::pair<ObjectId, Object*>>& map);

    // Look-ups by type run many times a frame (the main camera, every system's
    // components) over thousands of objects; their answers are kept until an
    // object or component comes, goes, or changes active state.
    void Changed() {
        ++structure_;
        ++edits_;
    }
    std::uint64_t edits_ = 0;
    struct TypeList {
        std::uint64_t structure = 0;
        std::vector<void*> items;  // each a T* of the list's type, in creation order
    };
    template <class T>
    const std::vector<void*>& ListOfType(bool includeInactive) const;
    std::uint64_t structure_ = 1;
    mutable std::unordered_map<std::type_index, TypeList> typeLists_[2];

    static inline World* current_ = nullptr;
    World* previous_ = nullptr;

    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    std::vector<Component*> updateList_, lateUpdateList_, guiList_, startQueue_;
    struct PendingDestroy {
        Ref<Object> target;
        double due;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<SceneObject*> constructed_;
    int constructionDepth_ = 0;
    bool listsDirty_ = false;
    bool headless_ = true;
    double fixedAccumulator_ = 0;

    std::string sceneName_;
    int sceneHandle_ = 0;
    std::string pendingSceneName_;
    std::function<void(World&)> pendingBuild_;

    RoutineRunner routines_;
    DelayedCalls delayedCalls_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
};

template <class T, class... Args>
T& World::AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
}

template <class T>
T* World::GetSystem() const {
    for (const auto& s : systems_)
        if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
}

template <class T>
const std::vector<void*>& World::ListOfType(bool includeInactive) const {
    TypeList& list = typeLists_[includeInactive ? 1 : 0][std::type_index(typeid(T))];
    if (list.structure != structure_) {
        list.items.clear();
        for (const auto& o : objects_) {
            if (o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
            for (T* t : o->GetComponents<T>()) list.items.push_back(t);
        }
        list.structure = structure_;
    }
    return list.items;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    const std::vector<void*>& items = ListOfType<T>(includeInactive);
    std::vector<T*> out;
    out.reserve(items.size());
    for (void* t : items) out.push_back(static_cast<T*>(t));
    return out;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    const std::vector<void*>& items = ListOfType<T>(includeInactive);
    return items.empty() ? nullptr : static_cast<T*>(items.front());
}

// The static helpers game code calls, acting on the current world.
void Destroy(Object* target, float delay = 0);
template <class T>
void Destroy(const Ref<T>& target, float delay = 0) {
    Destroy(target.Get(), delay);
}
void DontDestroyOnLoad(SceneObject* object);
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);
SceneObject* Find(std::string_view nameOrPath);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current() ? World::Current()->FindObjectsOfType<T>(includeInactive)
                            : std::vector<T*>{};
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current() ? World::Current()->FindObjectOfType<T>(includeInactive) : nullptr;
}

}  // namespace hw
