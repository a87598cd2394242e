/*
 * Runs the calls stored in a scene field, then the listeners added from code. Each entry is
 * resolved when invoked: first the target object, then either a built-in object method or a
 * component looked up by type name, whose method goes through CallMethod. An entry that cannot be
 * resolved is skipped and the rest still run.
 */
#include "platform/objects/EventList.h"

#include "platform/log/Debug.h"
#include "platform/objects/MethodCall.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"

namespace hw {

// Having this function is what makes EventEntry a RecordType, so a vector of entries converts
// through FieldTraits.
void EventEntry::Bind(TypeBuilder<EventEntry>& b) {
    b.Field("target", &EventEntry::target);
    b.Field("component", &EventEntry::component);
    b.Field("method", &EventEntry::method);
    b.Field("argument", &EventEntry::argument);
}

void EventList::Invoke() const {
    // Entries may change the list they belong to (a callback that destroys its
    // own button, say); run on a copy.
    std::vector<EventEntry> calls = entries;
    // Copied for the same reason as the entries: a listener added during the run waits for the
    // next Invoke, and one removed during it still runs this time.
    auto listeners = listeners_;
    for (const EventEntry& e : calls) {
        SceneObject* target = e.target.Get();
        if (!target) {
            Debug::LogWarning("Event call " + e.component + "." + e.method +
                              " skipped: its target object is gone");
            continue;
        }
        // An empty component name also means the object itself.
        if (e.component == "SceneObject" || e.component.empty()) {
            if (e.method == "SetActive") {
                const bool* on = e.argument.As<bool>();
                if (!on) {
                    Debug::LogError("SetActive on '" + target->name() + "' needs true or false");
                    continue;
                }
                target->SetActive(*on);
            } else if (e.method == "SendMessage") {
                if (const std::string* name = e.argument.As<std::string>())
                    target->SendMessage(*name);
            } else {
                Debug::LogError("Event call on '" + target->name() + "': unknown object method " +
                                e.method);
            }
            continue;
        }
        Component* c = target->GetComponent(e.component);
        if (!c) {
            Debug::LogWarning("Event call skipped: '" + target->name() + "' has no " + e.component);
            continue;
        }
        CallMethod(*c, e.method, e.argument);
    }
    for (const auto& l : listeners)
        if (l) l();
}

void EventList::AddListener(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
}

}  // namespace hw
