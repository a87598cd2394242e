#pragma once
// Delayed and repeating calls of registered methods by name, in game time.
// Queued data, so they can be inspected and cancelled. A call whose component
// is gone is dropped; disabling or deactivating the component does not stop it.

#include <string>
#include <vector>

#include "platform/objects/Ref.h"

namespace hw {

class Component;

class DelayedCalls {
public:
    struct Call {
        Ref<Component> target;
        std::string method;
        double due = 0;
        double interval = -1;  // < 0: once
        bool cancelled = false;
    };

    // False (and an error logged) when the component has no such method.
    bool Add(Component& target, const std::string& method, float delay, float interval);
    void Cancel(const Component& target);
    void Cancel(const Component& target, const std::string& method);
    bool IsPending(const Component& target) const;
    bool IsPending(const Component& target, const std::string& method) const;
    const std::vector<Call>& Pending() const { return calls_; }

    // Runs every call due by the current game time, each at most once per tick.
    void Tick();

private:
    std::vector<Call> calls_;
};

}  // namespace hw
