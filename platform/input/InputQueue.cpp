/*
 * Holds posted events in one process-wide list until a frame takes them. Each TakeDue splits the
 * list into due events, which it shows to the observer and returns, and waiting ones, which it
 * keeps in order.
 */
#include "platform/input/InputQueue.h"

#include <algorithm>

#include "platform/log/Debug.h"

namespace hw {

namespace {

struct Pending {
    InputEvent event;
    int afterFrames;
};

std::vector<Pending>& Queue() {
    static std::vector<Pending> queue;
    return queue;
}

InputQueue::Observer& TheObserver() {
    static InputQueue::Observer observer;
    return observer;
}

}  // namespace

void InputQueue::SetObserver(Observer observer) { TheObserver() = std::move(observer); }

void InputQueue::Post(InputEvent event, int afterFrames) {
    auto& q = Queue();
    if (q.size() >= kMaxPending) {
        static bool warned = false;
        if (!warned) Debug::LogWarning("Input queue is full; events are being dropped");
        warned = true;
        return;
    }
    q.push_back({std::move(event), std::max(0, afterFrames)});
}

void InputQueue::Clear() { Queue().clear(); }

std::vector<InputEvent> InputQueue::TakeDue() {
    auto& q = Queue();
    std::vector<InputEvent> due;
    std::vector<Pending> later;
    for (Pending& p : q) {
        // An event posted with afterFrames 1 is stored again with 0 by the first call and returned
        // by the second.
        if (p.afterFrames <= 0)
            due.push_back(std::move(p.event));
        else
            later.push_back({std::move(p.event), p.afterFrames - 1});
    }
    // The queue is replaced before the observer runs, so an event the observer posts is kept for
    // the next call instead of being overwritten.
    q = std::move(later);
    if (TheObserver()) TheObserver()(due);
    return due;
}

}  // namespace hw
