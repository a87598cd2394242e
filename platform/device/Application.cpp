/*
 * Holds the run-wide state behind Application's static methods: the link opener, the quit request,
 * the target frame rate and the headless flag. The opener and the quit request each have their own
 * mutex, while the two single values are atomics. OpenURL checks a link first and passes it to
 * OpenLink only when it is accepted.
 */
#include "platform/device/Application.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/device/LinkOpener.h"
#include "platform/log/Debug.h"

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
        // Without the cast, UTF-8 bytes above 127 could be negative and be taken for control
        // characters.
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
        // The opener is copied so that the lock is released before the program is started.
        std::lock_guard lock(openerMutex);
        args = opener;
    }
    return OpenLink(std::move(args), url);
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

// Also 0 before any request, so ask IsQuitRequested to tell the two apart.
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
    // Readers therefore get either a positive rate or exactly -1.
    frameRate.store(fps > 0 ? fps : -1);
}

bool Application::isHeadless() {
    return headless.load();
}
void Application::SetHeadless(bool value) {
    headless.store(value);
}

}  // namespace hw
