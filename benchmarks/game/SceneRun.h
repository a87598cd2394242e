#pragma once
// One scene of the build list as a player meets it, in a world of its own with an
// empty save of its own: headless, or drawn in a window of the given size.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace hw {
class Console;
class PrefsStore;
class WindowedLoop;
class World;
}  // namespace hw

namespace bench {

inline constexpr double kDt = 1.0 / 60.0;

struct SceneOptions {
    bool headless = true;
    int width = 1280, height = 720;
    // Runs on the fresh save before the scene loads, as a saved game's keys would be there.
    std::function<void()> beforeLoad;
};

class SceneRun {
public:
    SceneRun();
    ~SceneRun();
    SceneRun(const SceneRun&) = delete;
    SceneRun& operator=(const SceneRun&) = delete;

    // Loads the scene and runs its first frame (the one at whose end it arrives).
    bool Open(const std::string& scene, const SceneOptions& options, std::string& why);
    void Frames(int n);
    // Frames until the fly-over has handed over to the player (at most `limit`).
    bool PastFlyOver(int limit = 1200);
    // A console command, as a scenario line; false with `why` when it fails.
    bool Command(const std::string& line, std::string& why);

    hw::World& world() { return *world_; }
    hw::WindowedLoop* loop() { return loop_.get(); }

private:
    std::filesystem::path save_;
    std::unique_ptr<hw::PrefsStore> store_;
    std::unique_ptr<hw::World> world_;
    std::unique_ptr<hw::WindowedLoop> loop_;
    std::unique_ptr<hw::Console> console_;
};

// An empty folder of this process's own under the system's temporary folder.
std::filesystem::path FreshDir(const std::string& name);

}  // namespace bench
