/*
 * Gives a component access to its object and, through that, to the world's routines and delayed
 * calls. The component does little itself: it follows object_ to the world and hands the request
 * on with itself as the owner. Either link may be missing, and then queries return null, false or
 * an empty name, while requests to the world do nothing.
 */
#include "platform/objects/Component.h"

#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/World.h"
#include "platform/time/Time.h"

namespace hw {

namespace {
// name() and tag() return references, so the empty case needs a string that outlives the call.
const std::string kNoName;
}

// Returns the first match in the object's component order. The caller itself isn't skipped, so it
// can be the result.
Component* Component::FindSibling(bool (*matches)(const Component*)) const {
    if (!object_) return nullptr;
    for (const auto& c : object_->components())
        if (!c->destroyed_ && matches(c.get())) return c.get();
    return nullptr;
}

Transform* Component::transform() const {
    return object_ ? object_->transform() : nullptr;
}
const std::string& Component::name() const {
    return object_ ? object_->name() : kNoName;
}
const std::string& Component::tag() const {
    return object_ ? object_->tag() : kNoName;
}
bool Component::CompareTag(std::string_view t) const {
    return object_ && object_->CompareTag(t);
}

// Inside a world the change goes through the world; without one, only the flag is set.
void Component::SetEnabled(bool value) {
    if (object_ && object_->world())
        object_->world()->SetComponentEnabled(*this, value);
    else
        enabled_ = value;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    World* world = object_ ? object_->world() : nullptr;
    // A refused start returns an empty handle.
    if (!world || destroyed_ || object_->isDestroying() || !object_->activeInHierarchy()) {
        Debug::LogWarning("Routine not started on '" + name() + "': its object is inactive");
        return {};
    }
    return world->routines().Start(this, std::move(routine), Time::frameCount());
}

void Component::StopRoutine(RoutineHandle handle) {
    if (object_ && object_->world()) object_->world()->routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (object_ && object_->world()) object_->world()->routines().StopAll(this);
}

void Component::Invoke(const std::string& method, float delay) {
    // The -1 fills the interval slot, where InvokeRepeating passes its real interval.
    if (object_ && object_->world()) object_->world()->delayedCalls().Add(*this, method, delay, -1);
}

void Component::InvokeRepeating(const std::string& method, float first, float interval) {
    if (object_ && object_->world())
        object_->world()->delayedCalls().Add(*this, method, first, interval);
}

void Component::CancelInvoke() {
    if (object_ && object_->world()) object_->world()->delayedCalls().Cancel(*this);
}

void Component::CancelInvoke(const std::string& method) {
    if (object_ && object_->world()) object_->world()->delayedCalls().Cancel(*this, method);
}

bool Component::IsInvoking() const {
    return object_ && object_->world() && object_->world()->delayedCalls().IsPending(*this);
}

bool Component::IsInvoking(const std::string& method) const {
    return object_ && object_->world() && object_->world()->delayedCalls().IsPending(*this, method);
}

}  // namespace hw
