#pragma once
// Configuration that is not scene data: one TOML file the player can edit, in the
// config folder (settings.toml). The first run writes it with every value at its
// default and a comment saying what it is for. A missing key takes its default; a
// bad value is reported in one line naming the key and takes its default; a file
// that is not TOML at all is reported, left as it is (never overwritten) and the
// run uses the defaults. No id, key or link is built into the code: the defaults
// are the offline ads layer's test units and empty links.

#include <map>
#include <string>
#include <vector>

namespace hw {

// The offline ads layer's published test units: accepted by it without an app
// being set up, and the defaults of the ad ids below.
struct AdTestUnits {
    static constexpr const char* kAppId = "hw-test-app";
    static constexpr const char* kBanner = "hw-test-banner";
    static constexpr const char* kInterstitial = "hw-test-interstitial";
    static constexpr const char* kRewarded = "hw-test-rewarded";
};

struct AdSettings {
    bool enabled = true;  // false: no placement is requested or shown
    std::string appId = AdTestUnits::kAppId;
    std::string interstitial = AdTestUnits::kInterstitial;
    std::string banner = AdTestUnits::kBanner;          // the two bottom banners
    std::string bannerTopLeft = AdTestUnits::kBanner;
    std::string bannerTopRight = AdTestUnits::kBanner;
    std::string bannerBig = AdTestUnits::kBanner;       // both medium rectangles
    std::string rewardVideo = AdTestUnits::kRewarded;
    std::string testModeBanner = AdTestUnits::kBanner;  // the bottom banner's own unit in test mode
    std::string keyword = "home renovation";            // the one targeting keyword
    // The offline service itself, so failures can be produced on purpose.
    double fillRate = 1.0;   // 0..1: share of loads that get an ad
    double latency = 0.5;    // seconds from a load to its answer, >= 0
    double autoClose = 3.0;  // headless runs: seconds an interstitial stays up, > 0
};

struct LinkSettings {
    std::string privacyPolicy;                 // empty: the consent panel's link does nothing
    // Menu buttons name a link ("rate_us"); an empty value opens nothing.
    std::map<std::string, std::string> menu = {{"rate_us", ""}, {"more_games", ""}};
};

struct DisplaySettings {
    int width = 1280;   // 320..7680
    int height = 720;   // 240..4320
    bool fullscreen = false;
    int quality = -1;   // -1: chosen from the device's memory; else 0..5
};

struct AudioSettings {
    bool mute = false;
    float volume = 1.0f;  // 0..1
};

struct MouseSettings {
    float scale = 1.0f;    // 0.05..20: how far the view turns for the mouse's motion
    bool invertY = false;  // moving the mouse forward looks down
};

struct GameSettings {
    AdSettings ads;
    LinkSettings links;
    DisplaySettings display;
    AudioSettings audio;
    MouseSettings mouse;
    // Action -> key name as the input layer spells it (KeyCodeFromName); they override
    // the scene's own bindings. An unknown key name is reported and the default kept.
    std::map<std::string, std::string> bindings = {{"interact", "E"}, {"repair", "R"}, {"grab", "G"}};
    std::string font;           // empty: DejaVu Sans from the system's fonts
    std::string analyticsFile = "analytics.jsonl";  // in the data folder; a bare file name
};

class SettingsFile {
public:
    // Reads `path` into `out` (defaults first). Writes the commented defaults there
    // when the file does not exist. Every problem is logged as one warning and also
    // appended to `problems` when given. False only when an existing file could not
    // be read or parsed; `out` then holds the defaults.
    static bool Load(const std::string& path, GameSettings& out,
                     std::vector<std::string>* problems = nullptr);
    // Writes `settings` as a commented TOML file, atomically (temporary file + rename).
    static bool Write(const std::string& path, const GameSettings& settings);
    // The TOML text Write puts in a file.
    static std::string Format(const GameSettings& settings);

    // ConfigDir()/settings.toml.
    static std::string DefaultPath();

    // The settings of this run; defaults until the app loads the file.
    static const GameSettings& Current();
    static void SetCurrent(const GameSettings& settings);
};

}  // namespace hw
