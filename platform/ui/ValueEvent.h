#pragma once
// ValueEvent<T>: a control's value-changed (or end-edit) event. Scene entries
// run first: an entry with no argument of its own whose method takes one is
// handed the new value; other entries run as they are stored. Listeners added
// from code run after them, with the value.

#include <functional>
#include <vector>

#include "platform/objects/EventList.h"
#include "platform/objects/FieldTraits.h"

namespace hw {

namespace detail {
// True when `entry` names a method that takes an argument.
bool EntryTakesArgument(const EventEntry& entry);
}  // namespace detail

template <class T>
class ValueEvent {
public:
    std::vector<EventEntry> entries;

    void Invoke(const T& value) const {
        EventList calls;
        calls.entries = entries;
        for (EventEntry& e : calls.entries)
            if (e.argument.IsNone() && detail::EntryTakesArgument(e))
                e.argument = FieldTraits<T>::ToValue(value);
        calls.Invoke();
        auto listeners = listeners_;
        for (const auto& l : listeners)
            if (l) l(value);
    }
    void AddListener(std::function<void(const T&)> listener) {
        listeners_.push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

private:
    std::vector<std::function<void(const T&)>> listeners_;
};

template <class T>
struct FieldTraits<ValueEvent<T>> {
    static constexpr bool supported = true;
    static TypeDesc Desc() { return FieldTraits<std::vector<EventEntry>>::Desc(); }
    static Value ToValue(const ValueEvent<T>& e) {
        return FieldTraits<std::vector<EventEntry>>::ToValue(e.entries);
    }
    static bool FromValue(const Value& v, ValueEvent<T>& out) {
        return FieldTraits<std::vector<EventEntry>>::FromValue(v, out.entries);
    }
};

}  // namespace hw
