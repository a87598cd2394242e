#include "platform/device/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/log/Debug.h"

extern char** environ;

namespace hw {
namespace {

std::mutex openerMutex;
std::vector<std::string> opener{"xdg-open"};

// One lock so nobody sees the request without its status.
std::mutex quitMutex;
bool quitRequested = false;
int quitStatus = 0;
std::atomic<int> frameRate{-1};
std::atomic<bool> headless{false};

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Returns why the link is refused, or null when it may be opened. Starting with
// the scheme also means the opener can never read the link as an option.
const char* RefusalReason(const std::string& url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else
        return "only http:// and https:// links are opened";
    if (url.size() == rest) return "it has no address";
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return "it contains whitespace or control characters";
    }
    return nullptr;
}

}  // namespace

bool Application::OpenURL(const std::string& url) {
    if (const char* reason = RefusalReason(url)) {
        Debug::LogWarning(std::string("Refused to open a link (") + reason + ")");
        return false;
    }
    std::vector<std::string> args;
    {
        std::lock_guard lock(openerMutex);
        args = opener;
    }
    args.push_back(url);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Debug::LogWarning("Cannot start '" + args[0] + "' to open a link: " + std::strerror(rc));
        return false;
    }
    // The opener may outlive the call (some wait for the browser), so it is
    // reaped off the main thread rather than left behind as a zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void Application::SetUrlOpener(std::vector<std::string> argvPrefix) {
    std::lock_guard lock(openerMutex);
    opener = argvPrefix.empty() ? std::vector<std::string>{"xdg-open"} : std::move(argvPrefix);
}

void Application::Quit(int status) {
    std::lock_guard lock(quitMutex);
    if (quitRequested) return;
    quitRequested = true;
    quitStatus = status;
}

bool Application::IsQuitRequested() {
    std::lock_guard lock(quitMutex);
    return quitRequested;
}

int Application::QuitStatus() {
    std::lock_guard lock(quitMutex);
    return quitStatus;
}

void Application::ResetQuitForTesting() {
    std::lock_guard lock(quitMutex);
    quitRequested = false;
    quitStatus = 0;
}

int Application::targetFrameRate() {
    return frameRate.load();
}
void Application::SetTargetFrameRate(int fps) {
    frameRate.store(fps > 0 ? fps : -1);
}

bool Application::isHeadless() {
    return headless.load();
}
void Application::SetHeadless(bool value) {
    headless.store(value);
}

}  // namespace hw
