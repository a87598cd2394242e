#pragma once
// Component: behaviour attached to one scene object.
//
// Hooks run in the order the world guarantees (see World.h):
//   Awake     once, when the object is first active in the hierarchy, even if
//             the component itself is disabled;
//   OnEnable  after Awake, and on every re-enable or re-activation;
//   Start     once, before the first Update, only while enabled and active;
//   Update / LateUpdate / OnGUI   every frame while enabled and active;
//   OnDisable on disable, deactivation, or before OnDestroy if it was enabled;
//   OnDestroy at the end of the frame of Destroy, if Awake ran.
// A type that does not override a hook costs nothing for it.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/objects/Object.h"
#include "platform/objects/Ref.h"
#include "platform/objects/Routine.h"
#include "platform/objects/TypeInfo.h"
#include "platform/objects/Value.h"

namespace hw {

class SceneObject;
class Transform;
class TypeInfo;
class World;
class Collider;
struct Collision;
struct ControllerColliderHit;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject* gameObject() const { return object_; }
    Transform* transform() const;
    const TypeInfo& GetType() const { return *type_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;
    // Destroy has taken effect; the component is about to be freed.
    bool isDestroyed() const { return destroyed_; }

    // The first component of type T (or derived from it) on this component's object.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(FindSibling([](const Component* c) { return IsKind<T>(*c); }));
    }

    // Whether the component is a T (a type derived from T, or a class implementing T).
    // The answer is worked out once per registered type and kept, so look-ups cost
    // an index, not a walk through the class hierarchy. Main thread only.
    template <class T>
    static bool IsKind(const Component& c);

    // Timed routines: run at once up to the first wait; they all end when the
    // object is deactivated or destroyed (disabling the component alone does not).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed calls of this component's registered methods, in game time.
    // An unknown name logs an error and does nothing.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float first, float interval);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& method) const;

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnGUI() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

private:
    friend class World;
    friend class SceneObject;

    Component* FindSibling(bool (*matches)(const Component*)) const;

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;      // destruction has begun; hooks no longer run
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
};

template <class T>
bool Component::IsKind(const Component& c) {
    // By index of the component's registered type: -1 not yet known, else 0 or 1.
    // Every component is a Component: no cast to ask (and none for the compiler to warn on).
    if constexpr (std::is_base_of_v<T, Component>) {
        return true;
    } else {
        static std::vector<signed char> known;
        if (!c.type_) return dynamic_cast<const T*>(&c) != nullptr;
        const std::size_t i = c.type_->index;
        if (i >= known.size()) known.resize(i + 1, -1);
        if (known[i] < 0) known[i] = dynamic_cast<const T*>(&c) != nullptr ? 1 : 0;
        return known[i] != 0;
    }
}

}  // namespace hw
