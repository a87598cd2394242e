#pragma once
// The analytics layer's dependency check: on a worker thread of its own it
// makes sure the data folder exists and the event file can be opened for
// appending, then calls the continuation on that same thread with the result.
// The path is taken on the calling thread (a refused file name gives
// UnavailableOther without touching the disk).
//
// The continuation runs exactly once. Destroying the check waits for the worker
// to finish, so whatever the continuation touches must outlive the check.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/analytics/AnalyticsStatus.h"

namespace hw {

class DependencyCheck {
public:
    using Continuation = std::function<void(AnalyticsStatus)>;

    static std::unique_ptr<DependencyCheck> Start(Continuation continuation);
    ~DependencyCheck();
    DependencyCheck(const DependencyCheck&) = delete;
    DependencyCheck& operator=(const DependencyCheck&) = delete;

    // True once the continuation has returned.
    bool done() const { return done_.load(); }
    // Blocks until the continuation has returned.
    void Wait();

    // The check itself, synchronous (what the worker runs).
    static AnalyticsStatus Check(const std::string& path);

private:
    DependencyCheck() = default;
    std::thread worker_;
    std::atomic<bool> done_{false};
};

}  // namespace hw
