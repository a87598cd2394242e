/*
 * Turns the command line into an AppOptions, supplies the help text, and readies the folder of a
 * file that an option names. Parsing fills a local copy and hands it over after the last check, so
 * a failed parse leaves the caller's options as they were. It reads nothing from disk: whether a
 * named scene or file exists is not its concern. PrepareFileFor is a separate step that does touch
 * the disk, and may create one folder. Both report failure the same way, by returning false with a
 * message in `error`.
 */
#include "platform/app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/math/Decimal.h"

namespace hw {
namespace {

// Accepts the text only if the number uses up all of it. "12x" parses as 12 but stops at the x, so
// it is refused; an empty string and a value too big for T fail through `ec`. from_chars skips no
// leading spaces and takes no plus sign, and it takes a minus only for signed types, so "-1" fails
// for an unsigned T.
template <class T>
bool Whole(const std::string& s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

// Works from the path outwards: the path itself, its folder, then the folder above that. For
// "runs/a/log.txt" with runs present it makes runs/a; with runs missing it fails and names runs.
// The file itself is neither opened nor created.
bool PrepareFileFor(const std::string& option, const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    // With an error_code these calls report trouble through their result instead of throwing. A
    // path that cannot be examined counts as not being a folder.
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        error = option + " names the folder " + path + "; name a file (in it, for example)";
        return false;
    }
    const fs::path folder = fs::path(path).parent_path();
    // A bare name such as "out.txt" has an empty parent, which means the working directory, so
    // there is nothing to make.
    if (folder.empty() || fs::is_directory(folder, ec)) return true;
    // Something other than a folder, such as a plain file, already has the name, so creating the
    // folder could not succeed.
    if (fs::exists(folder, ec)) {
        error = option + ": " + folder.string() + " is not a folder";
        return false;
    }
    // For "logs/run.txt" the folder is "logs" and the one above it is empty: that is the working
    // directory again, and needs no check.
    const fs::path above = folder.parent_path();
    if (!above.empty() && !fs::is_directory(above, ec)) {
        error = option + ": the folder " + above.string() + " does not exist";
        return false;
    }
    // create_directory also returns false, with no error, when the folder is already there.
    // Testing `ec` as well lets a folder that appeared since the check above count as success.
    if (!fs::create_directory(folder, ec) && ec) {
        error = option + ": cannot make the folder " + folder.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// The defaults in this text are written by hand and must be changed together with AppOptions: 600
// frames, 1/60 for --dt and 1 for --at.
std::string AppUsage() {
    return "Usage: hearthwork [--headless] [options]\n"
           "\n"
           "  --headless         run without a window\n"
           "  --scene NAME       start in this scene: a build-list name or a scene file\n"
           "                     (default: the first scene of the build list)\n"
           "  --scenario FILE    play console commands from FILE; exit 1 on a failed line\n"
           "  --record FILE      write what the player does as a scenario FILE that\n"
           "                     --scenario plays back (with the seed it names)\n"
           "  --frames N         stop after N frames (default 600 without a scenario)\n"
           "  --dt SECONDS       real time per headless frame (default 1/60)\n"
           "  --fixed-step       in a window too, each frame steps --dt of game time\n"
           "                     (a scenario plays the same on a slow machine)\n"
           "  --seed N           seed the game's random stream\n"
           "  --save-dir DIR     keep saved settings and player files in DIR (and the\n"
           "                     settings file, unless --settings names one)\n"
           "  --settings FILE    the settings file (default: the config folder's settings.toml)\n"
           "  --log FILE         also write the log to FILE\n"
           "  --assets DIR       the asset folder (default: assets/ of the source tree)\n"
           "  --screenshot FILE  write a PNG of the frame, then quit (with a window)\n"
           "  --at SECONDS       when to take that screenshot (default 1)\n"
           "  --fullscreen       open the window full screen (F11 toggles)\n"
           "  --mute             no sound\n"
           "  --font FILE        the font for the game's text\n"
           "  --help             show this text\n";
}

// Reads the words from left to right, so when an option is repeated the last one wins. Parsing
// goes on after --help, so a bad option behind it still fails the call.
bool ParseAppOptions(int argc, const char* const* argv, AppOptions& out, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves `i` on to the next word and stores it, so the loop does not see that word as an
        // option. The word is taken whatever it looks like: "--scene --mute" names a scene
        // "--mute" and leaves the sound on.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--scene") {
            if (!value(o.scene)) return false;
        } else if (arg == "--scenario") {
            if (!value(o.scenario)) return false;
        } else if (arg == "--record") {
            if (!value(o.record)) return false;
        } else if (arg == "--save-dir") {
            if (!value(o.saveDir)) return false;
        } else if (arg == "--log") {
            if (!value(o.logFile)) return false;
        } else if (arg == "--assets") {
            if (!value(o.assets)) return false;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (arg == "--settings") {
            if (!value(o.settings)) return false;
        } else if (arg == "--font") {
            if (!value(o.font)) return false;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--fixed-step") {
            o.fixedStep = true;
        } else if (arg == "--mute") {
            o.mute = true;
        } else if (arg == "--at") {
            if (!value(v)) return false;
            // The negated comparison refuses NaN too, since NaN compares false with everything.
            // Infinity would pass it, hence the separate finite check.
            if (!ParseDecimal(v, o.screenshotAt) || !(o.screenshotAt >= 0) ||
                !std::isfinite(o.screenshotAt))
                return error = "--at needs seconds of at least 0", false;
        } else if (arg == "--seed") {
            // Parsed into a local first, because `o.seed` is optional: it stays empty until a good
            // number arrives, which keeps "--seed 0" distinct from no seed at all.
            std::uint64_t seed = 0;
            if (!value(v)) return false;
            // The comma expression stores the message in `error` and then returns false; the other
            // checks of this form work the same way.
            if (!Whole(v, seed)) return error = "--seed needs a whole number of at least 0", false;
            o.seed = seed;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            // Negative counts are refused, so the default of -1 keeps its meaning of no count
            // given.
            if (!Whole(v, o.frames) || o.frames < 0)
                return error = "--frames needs a whole number of at least 0", false;
        } else if (arg == "--dt") {
            if (!value(v)) return false;
            // No finite check is needed here: infinity fails the upper bound, and NaN fails both
            // comparisons. Exactly 1 is allowed, 0 is not.
            if (!ParseDecimal(v, o.dt) || !(o.dt > 0 && o.dt <= 1))
                return error = "--dt needs seconds above 0, at most 1", false;
        } else {
            error = "unknown option " + arg + " (see --help)";
            return false;
        }
    }
    // Checked after the loop because the two options may come in either order.
    if (o.headless && !o.screenshot.empty())
        return error = "--screenshot needs the renderer: leave out --headless "
                       "(SDL_VIDEODRIVER=offscreen draws without a display)",
               false;
    out = std::move(o);
    return true;
}

}  // namespace hw
