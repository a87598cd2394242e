/*
 * Keeps a queue of named method calls and runs them once game time reaches their due time. Add
 * checks the name up front and appends an entry; Cancel only marks entries, and Tick erases marked
 * and dead ones after its loop. Because nothing is removed in between, a method run by Tick may
 * queue or cancel calls without shifting the indices the loop relies on. Due calls run in the
 * order they were added, not by due time.
 */
#include "platform/objects/DelayedCalls.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Debug.h"
#include "platform/objects/Component.h"
#include "platform/objects/MethodCall.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeInfo.h"
#include "platform/time/Time.h"

namespace hw {

bool DelayedCalls::Add(Component& target, const std::string& method, float delay, float interval) {
    const MethodInfo* m = target.GetType().FindMethod(method);
    if (!m || m->arg.kind != ValueKind::None) {
        Debug::LogError("Cannot invoke '" + method + "' on " + target.GetType().name + " of '" +
                        target.name() + "': no parameterless method of that name");
        return false;
    }
    // A NaN or infinite delay counts as 0, and a negative one is raised to 0 below, so such a call
    // is due at the next Tick.
    if (!std::isfinite(delay)) delay = 0;
    Call c;
    c.target = &target;
    c.method = method;
    c.due = Time::timeAsDouble() + std::max(0.0f, delay);
    c.interval = std::isfinite(interval) ? interval : -1;
    calls_.push_back(std::move(c));
    return true;
}

void DelayedCalls::Cancel(const Component& target) {
    for (Call& c : calls_)
        if (c.target.Get() == &target) c.cancelled = true;
}

void DelayedCalls::Cancel(const Component& target, const std::string& method) {
    for (Call& c : calls_)
        if (c.target.Get() == &target && c.method == method) c.cancelled = true;
}

// Cancelled entries stay in the queue until Tick erases them, so they must be filtered out here.
bool DelayedCalls::IsPending(const Component& target) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.cancelled && c.target.Get() == &target; });
}

bool DelayedCalls::IsPending(const Component& target, const std::string& method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.target.Get() == &target && c.method == method;
    });
}

void DelayedCalls::Tick() {
    const double now = Time::timeAsDouble();
    // Calls added while running go on the end and wait for the next tick.
    const size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled || calls_[i].due > now) continue;
        Component* target = calls_[i].target.Get();
        if (!target) {
            calls_[i].cancelled = true;
            continue;
        }
        // The entry is updated before the method runs, so a cancel made inside the method sticks.
        // With due 10, interval 0.5 and now 10.2 the next due is 10.5; at now 12 it is just past
        // 12, so missed repeats are dropped, not caught up.
        if (calls_[i].interval >= 0) {
            // A zero interval repeats every frame rather than spinning.
            calls_[i].due = std::max(calls_[i].due + calls_[i].interval, now + 1e-9);
        } else {
            calls_[i].cancelled = true;
        }
        std::string method = calls_[i].method;  // the call may add to (and move) the queue
        CallMethod(*target, method);
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [](const Call& c) { return c.cancelled || !c.target; }),
                 calls_.end());
}

}  // namespace hw
