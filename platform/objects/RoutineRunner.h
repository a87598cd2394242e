#pragma once
// Keeps the running routines of a world and resumes those whose waits are over.
// Owned by the world; a test can tick one by hand.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/objects/Routine.h"

namespace hw {

class Component;

class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine up to its first wait. An empty handle when it already ended.
    RoutineHandle Start(Component* owner, Routine routine, int frame);
    // Ends a routine. Harmless for ended or unknown handles, and from inside the routine itself.
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void Clear();
    size_t Count() const;

    // Resumes every routine whose wait is over and that did not wait in this frame.
    void Tick(int frame);

private:
    struct Entry {
        std::uint64_t id = 0;
        const Component* owner = nullptr;
        Routine::Handle handle;
        int suspendedFrame = 0;
        bool running = false;
        bool stopRequested = false;
        bool finished = false;
    };

    void Resume(Entry& e, int frame);
    bool Ready(const Entry& e, int frame) const;
    void Finish(Entry& e);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int ticking_ = 0;
};

}  // namespace hw
