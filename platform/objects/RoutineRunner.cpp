/*
 * Keeps one entry per started routine and drives it from wait to wait. Start runs a routine to its
 * first suspension; after that Tick asks Ready about each entry and hands the due ones to Resume.
 * Ended or stopped routines go through Finish, which destroys the frame but leaves the entry in
 * the list until Compact drops it.
 */
#include "platform/objects/RoutineRunner.h"

#include <algorithm>

#include "platform/time/Time.h"

namespace hw {

RoutineRunner::~RoutineRunner() {
    Clear();
}

void RoutineRunner::Clear() {
    for (auto& e : entries_)
        if (e->handle && !e->running) e->handle.destroy();
    entries_.clear();
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine, int frame) {
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->handle = routine.Release();
    // Entries live on the heap, so this reference survives the list growing when the routine
    // starts others.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    Resume(e, frame);
    return e.finished ? RoutineHandle{} : RoutineHandle{e.id};
}

void RoutineRunner::Resume(Entry& e, int frame) {
    e.running = true;
    // Cleared first, so an old wait cannot linger; a routine that sets none is due in the next
    // frame.
    e.handle.promise().wait = {};
    e.handle.resume();
    e.running = false;
    e.suspendedFrame = frame;
    // An ended coroutine stays suspended at its final point, so its frame must be destroyed by
    // hand.
    if (e.handle.done() || e.stopRequested) Finish(e);
}

void RoutineRunner::Finish(Entry& e) {
    if (e.finished) return;
    e.finished = true;
    if (e.running) {
        // The routine stopped itself; its frame goes once it suspends.
        e.stopRequested = true;
        // Undone so that the call from Resume, once the routine has suspended, gets past the check
        // at the top and destroys the frame.
        e.finished = false;
        return;
    }
    if (e.handle) e.handle.destroy();
    e.handle = {};
}

void RoutineRunner::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : entries_)
        if (e->id == handle.id) {
            e->stopRequested = true;
            Finish(*e);
        }
    // Compacting during a tick would shift entries under its index and skip some; Tick compacts
    // when it is through.
    if (!ticking_) Compact();
}

void RoutineRunner::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e->owner == owner && !e->finished) {
            e->stopRequested = true;
            Finish(*e);
        }
    if (!ticking_) Compact();
}

size_t RoutineRunner::Count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
        return !e->finished && !e->stopRequested;
    }));
}

bool RoutineRunner::Ready(const Entry& e, int frame) const {
    // A wait begun in frame 7 is first looked at in frame 8, even one of zero seconds.
    if (e.finished || e.stopRequested || e.suspendedFrame >= frame) return false;
    const RoutineWait& w = e.handle.promise().wait;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::GameTime: return Time::timeAsDouble() >= w.until;
        case WaitKind::RealTime: return Time::unscaledTimeAsDouble() >= w.until;
        case WaitKind::Until: return !w.predicate || w.predicate();
    }
    return true;
}

void RoutineRunner::Tick(int frame) {
    ++ticking_;
    // Routines started during the tick are appended and have waited this frame, so
    // walking by index up to the current size is safe and skips nothing due.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (Ready(e, frame)) Resume(e, frame);
    }
    --ticking_;
    Compact();
}

void RoutineRunner::Compact() {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->finished; }),
        entries_.end());
}

}  // namespace hw
