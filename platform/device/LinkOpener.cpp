#include "platform/device/LinkOpener.h"

#include "platform/log/Debug.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;
#endif

namespace hw {

#ifdef __EMSCRIPTEN__

// A page blocks pop-ups not started by a tap or click; the game asks from one.
EM_JS(void, hw_open_link, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});

bool OpenLink(std::vector<std::string>, const std::string& url) {
    // window.open with "noopener" answers null even when the tab opened, so
    // there is nothing to check.
    hw_open_link(url.c_str());
    return true;
}

#else

bool OpenLink(std::vector<std::string> args, const std::string& url) {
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

#endif

}  // namespace hw
