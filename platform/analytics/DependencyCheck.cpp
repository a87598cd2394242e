/*
 * Tests whether the event file can be written and hands the result to a continuation, on a worker
 * thread where threads exist and otherwise inside Start itself.
 */
#include "platform/analytics/DependencyCheck.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/analytics/Analytics.h"
#include "platform/device/Threads.h"

namespace hw {

AnalyticsStatus DependencyCheck::Check(const std::string& path) {
    if (path.empty()) return AnalyticsStatus::UnavailableOther;
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        // Judged by whether the folder is there now, not by the error code, so a folder made
        // meanwhile by someone else counts.
        if (!std::filesystem::is_directory(folder, ec)) return AnalyticsStatus::UnavailableMissing;
    }
    // Append mode creates a missing file and keeps existing events.
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) return AnalyticsStatus::UnavailableOther;
    std::fclose(file);
    return AnalyticsStatus::Available;
}

std::unique_ptr<DependencyCheck> DependencyCheck::Start(Continuation continuation) {
    std::string path = Analytics::EventFilePath();
    std::unique_ptr<DependencyCheck> check(new DependencyCheck());
    DependencyCheck* raw = check.get();
    if constexpr (!kHaveThreads) {
        AnalyticsStatus status = Check(path);
        if (continuation) continuation(status);
        raw->done_.store(true);
        return check;
    }
    // The raw pointer stays valid: moving the unique_ptr does not move the object, and its
    // destructor joins the worker first.
    raw->worker_ = std::thread([raw, path, continuation = std::move(continuation)] {
        AnalyticsStatus status = Check(path);
        if (continuation) continuation(status);
        raw->done_.store(true);
    });
    return check;
}

void DependencyCheck::Wait() {
    if (worker_.joinable()) worker_.join();
}

DependencyCheck::~DependencyCheck() { Wait(); }

}  // namespace hw
