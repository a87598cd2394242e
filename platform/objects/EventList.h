#pragma once
// EventList: the callbacks a scene attaches to a field, called in order.
//
// Each stored entry names a target object, a component type on it, a method
// and an optional argument; "SceneObject"/"SetActive" switches the object
// itself. Listeners added from code run after the stored entries and are
// neither saved nor copied. A missing target or method is logged and skipped.

#include <functional>
#include <string>
#include <vector>

#include "platform/objects/FieldTraits.h"
#include "platform/objects/Ref.h"
#include "platform/objects/Value.h"

namespace hw {

class SceneObject;

struct EventEntry {
    Ref<SceneObject> target;
    std::string component;
    std::string method;
    Value argument;

    static void Bind(TypeBuilder<EventEntry>& b);
};

class EventList {
public:
    std::vector<EventEntry> entries;

    void Invoke() const;
    void AddListener(std::function<void()> listener);
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

private:
    std::vector<std::function<void()>> listeners_;
};

template <>
struct FieldTraits<EventList> {
    static constexpr bool supported = true;
    static TypeDesc Desc() { return FieldTraits<std::vector<EventEntry>>::Desc(); }
    static Value ToValue(const EventList& e) {
        return FieldTraits<std::vector<EventEntry>>::ToValue(e.entries);
    }
    static bool FromValue(const Value& v, EventList& out) {
        return FieldTraits<std::vector<EventEntry>>::FromValue(v, out.entries);
    }
};

}  // namespace hw
