/*
 * Keeps the game's settings in a TOML file: reads it over a set of defaults, reports what it
 * cannot use, and writes a commented file back. Load() starts from defaults and hands the parsed
 * table to Read(), where Reader checks one key at a time and notes each key asked for; what was
 * not asked for is reported at the end as unknown. Format() writes the same keys, so a setting
 * added to one needs adding to the other. The settings in force live in one object behind
 * Current() and SetCurrent().
 */
#include "platform/settings/GameSettings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <set>
#include <vector>
#include <sstream>
#include <system_error>

#include <toml++/toml.h>

#include "platform/device/DataPaths.h"
#include "platform/input/KeyCode.h"
#include "platform/log/Debug.h"
#include "platform/store/SaveSync.h"

namespace hw {
namespace {

GameSettings& CurrentSettings() {
    static GameSettings settings;
    return settings;
}

// Reads one file into `out`, collecting every bad value as one line.
class Reader {
public:
    Reader(const toml::table& root, std::vector<std::string>& problems)
        : root_(root), problems_(problems) {}

    // The key is noted as known before the lookup, so ReportUnknown() can offer it as a suggestion
    // even when the file leaves it out. A missing key is no fault and leaves the value as it was;
    // the other readers follow the same pattern.
    void String(const char* key, std::string& value) {
        known_.insert(key);
        const toml::node* node = root_.at_path(key).node();
        if (!node) return;
        if (auto v = node->value<std::string>()) {
            value = *v;
            return;
        }
        Bad(key, "a string");
    }

    void Bool(const char* key, bool& value) {
        known_.insert(key);
        const toml::node* node = root_.at_path(key).node();
        if (!node) return;
        if (auto v = node->value_exact<bool>()) {
            value = *v;
            return;
        }
        Bad(key, "true or false");
    }

    void Int(const char* key, int& value, int lo, int hi) {
        known_.insert(key);
        const toml::node* node = root_.at_path(key).node();
        if (!node) return;
        auto v = node->value_exact<std::int64_t>();
        // Compared in 64 bits before narrowing: 4294968296 would wrap to 1000 as a 32-bit int and
        // pass for a width, but here it is refused.
        if (v && *v >= lo && *v <= hi) {
            value = static_cast<int>(*v);
            return;
        }
        Bad(key, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    }

    void Number(const char* key, double& value, double lo, double hi) {
        known_.insert(key);
        const toml::node* node = root_.at_path(key).node();
        if (!node) return;
        auto v = node->value<double>();  // integers read as numbers too
        if (v && *v >= lo && *v <= hi) {
            value = *v;
            return;
        }
        std::ostringstream range;
        range << "a number from " << lo << " to " << hi;
        Bad(key, range.str());
    }

    // Every entry of a table of strings; `check` refuses a value with a reason.
    // `names`, when given, are the only entries the game reads; others are unknown.
    void StringTable(const char* key, std::map<std::string, std::string>& values,
                     const std::function<std::string(const std::string&)>& check,
                     const std::vector<std::string>* names = nullptr) {
        // With a name list, each name becomes a known key and a stray entry is reported later.
        // Without it, the whole table is marked free and ReportUnknown() skips it. Accepted
        // entries are laid over those already in the map, so a default the file leaves out stays.
        if (names)
            for (const std::string& name : *names) known_.insert(std::string(key) + "." + name);
        else
            freeTables_.insert(key);
        const toml::node* node = root_.at_path(key).node();
        if (!node) return;
        const toml::table* table = node->as_table();
        if (!table) {
            Bad(key, "a table of strings");
            return;
        }
        for (const auto& [name, entry] : *table) {
            std::string full = std::string(key) + "." + std::string(name.str());
            if (names && !known_.count(full)) continue;  // reported as unknown
            auto v = entry.value_exact<std::string>();
            if (!v) {
                Bad(full.c_str(), "a string");
                continue;
            }
            // An empty answer from the check means the value is fine; otherwise its text completes
            // the sentence that Bad() builds after "must be". A refused entry does not stop the
            // ones after it.
            if (std::string why = check ? check(*v) : std::string(); !why.empty()) {
                Bad(full.c_str(), why);
                continue;
            }
            values[std::string(name.str())] = *v;
        }
    }

    void Bad(const char* key, const std::string& expected) {
        problems_.push_back(std::string("settings: ") + key + " must be " + expected +
                            "; using the default");
    }

    // Every key and section of the file that no read above asked for: a typo, or a
    // setting of another version. Each is one line naming its nearest known one.
    void ReportUnknown() { Walk(root_, ""); }

private:
    // True for a section that holds a known key at any depth. The added dot makes the match end at
    // a whole name: ads matches ads.service.latency, while ad does not.
    bool KnownSection(const std::string& path) const {
        for (const std::set<std::string>* names : {&known_, &freeTables_})
            for (const std::string& k : *names)
                if (k == path || k.rfind(path + ".", 0) == 0) return true;
        return false;
    }

    // Goes down the file's tables, building the dotted path of each entry as it descends. Free
    // tables are skipped, sections holding known keys are entered, known values pass, and the
    // remaining entries give one line each.
    void Walk(const toml::table& table, const std::string& section) {
        for (const auto& [name, node] : table) {
            const std::string key(name.str());
            const std::string full = section.empty() ? key : section + "." + key;
            if (freeTables_.count(full)) continue;
            if (node.is_table() && KnownSection(full)) {
                Walk(*node.as_table(), full);
                continue;
            }
            if (!node.is_table() && known_.count(full)) continue;
            if (node.is_table()) {
                // Sections are not stored anywhere, so they are cut out of the key paths at each
                // dot: ads.service.latency gives ads and ads.service.
                std::set<std::string> sections;
                for (const std::set<std::string>* names : {&known_, &freeTables_})
                    for (const std::string& k : *names)
                        for (size_t dot = k.find('.'); dot != std::string::npos; dot = k.find('.', dot + 1))
                            sections.insert(k.substr(0, dot));
                // The loop above yields just the parents of a free table, links for links.menu, so
                // the table's own path is added here.
                for (const std::string& t : freeTables_) sections.insert(t);
                problems_.push_back("settings: unknown section [" + full + "]; the nearest known one is [" +
                                    Nearest(full, sections) + "]");
                continue;
            }
            // The nearest key of the same section, or of the whole file when the section has none.
            std::set<std::string> sameSection, all;
            // Bare names are compared within the section, so the shared prefix does not count:
            // widht in [display] is two edits from width and three from height, and width is
            // offered.
            for (const std::string& k : known_) {
                all.insert(k);
                const size_t dot = k.rfind('.');
                if (dot != std::string::npos && k.substr(0, dot) == section) sameSection.insert(k.substr(dot + 1));
            }
            problems_.push_back("settings: unknown key '" + key + "' " +
                                (section.empty() ? std::string("outside any section")
                                                 : "in [" + section + "]") +
                                "; the nearest known one is '" +
                                (sameSection.empty() ? Nearest(full, all) : Nearest(key, sameSection)) + "'");
        }
    }

    // The candidate fewest single-letter edits away (the first such, in order).
    static std::string Nearest(const std::string& word, const std::set<std::string>& candidates) {
        std::string best;
        size_t bestDistance = std::string::npos;
        for (const std::string& c : candidates) {
            // Edit distance kept in a single row: after i letters of the word, row[j] is the
            // number of edits between them and the first j letters of the candidate. For mut
            // against mute the row goes from 0 1 2 3 4 to 1 0 1 2 3, then 2 1 0 1 2, then 3 2 1 0
            // 1, and its last cell gives 1.
            std::vector<size_t> row(c.size() + 1);
            for (size_t j = 0; j <= c.size(); ++j) row[j] = j;
            for (size_t i = 1; i <= word.size(); ++i) {
                // Holds the previous row's cell to the left, which row[j - 1] has already lost to
                // the new row by the time it is needed.
                size_t diagonal = row[0];
                row[0] = i;
                for (size_t j = 1; j <= c.size(); ++j) {
                    const size_t above = row[j];
                    row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (word[i - 1] != c[j - 1])});
                    diagonal = above;
                }
            }
            if (row.back() < bestDistance) {
                bestDistance = row.back();
                best = c;
            }
        }
        return best;
    }

    const toml::table& root_;
    std::vector<std::string>& problems_;
    std::set<std::string> known_;       // full paths of the values read
    std::set<std::string> freeTables_;  // tables whose entries are any names
};

std::string CheckLink(const std::string& url) {
    if (url.empty() || url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) return {};
    return "empty or an http:// or https:// link";
}

std::string CheckKey(const std::string& name) {
    if (KeyCodeFromName(name)) return {};
    return "a key name such as \"E\" or \"LeftShift\"";
}

// Both kinds of slash are refused on every platform, so a name with a folder in front fails
// however it is written, as do the folder names . and .. themselves.
std::string CheckFileName(const std::string& name) {
    if (!name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
        name.find('\\') == std::string::npos)
        return {};
    return "a bare file name (no folders)";
}

// Expects `out` to hold the defaults already, since a key that is missing or refused leaves its
// field alone.
void Read(const toml::table& root, GameSettings& out, std::vector<std::string>& problems) {
    Reader r(root, problems);
    DisplaySettings& d = out.display;
    r.Int("display.width", d.width, 320, 7680);
    r.Int("display.height", d.height, 240, 4320);
    r.Bool("display.fullscreen", d.fullscreen);
    r.Int("display.quality", d.quality, -1, 5);

    // Number() writes a double while the field is a float, hence the local copy. Without the key,
    // the float goes to double and back unchanged.
    double volume = out.audio.volume;
    r.Bool("audio.mute", out.audio.mute);
    r.Number("audio.volume", volume, 0.0, 1.0);
    out.audio.volume = static_cast<float>(volume);

    double mouseScale = out.mouse.scale;
    r.Number("mouse.scale", mouseScale, 0.05, 20.0);
    out.mouse.scale = static_cast<float>(mouseScale);
    r.Bool("mouse.invert_y", out.mouse.invertY);

    // The action names come from a fresh default object, not from `out`, so the set of accepted
    // actions is the same whatever the caller passes. They are gathered once, on the first call.
    static const std::vector<std::string> actions = [] {
        std::vector<std::string> names;
        for (const auto& [action, key] : GameSettings{}.bindings) names.push_back(action);
        return names;
    }();
    r.StringTable("bindings", out.bindings, CheckKey, &actions);
    r.String("font.path", out.font);

    AdSettings& a = out.ads;
    r.Bool("ads.enabled", a.enabled);
    r.String("ads.app_id", a.appId);
    r.String("ads.interstitial", a.interstitial);
    r.String("ads.banner", a.banner);
    r.String("ads.banner_top_left", a.bannerTopLeft);
    r.String("ads.banner_top_right", a.bannerTopRight);
    r.String("ads.banner_big", a.bannerBig);
    r.String("ads.reward_video", a.rewardVideo);
    r.String("ads.test_mode_banner", a.testModeBanner);
    r.String("ads.keyword", a.keyword);
    r.Number("ads.service.fill_rate", a.fillRate, 0.0, 1.0);
    r.Number("ads.service.latency", a.latency, 0.0, 60.0);
    r.Number("ads.service.auto_close", a.autoClose, 0.1, 600.0);

    // Read into a copy, because String() checks just the type and would overwrite the default
    // before the link is checked. A value of the wrong type leaves the copy at the default.
    std::string privacy = out.links.privacyPolicy;
    r.String("links.privacy_policy", privacy);
    if (std::string why = CheckLink(privacy); !why.empty())
        r.Bad("links.privacy_policy", why);
    else
        out.links.privacyPolicy = privacy;
    r.StringTable("links.menu", out.links.menu, CheckLink);

    std::string analytics = out.analyticsFile;
    r.String("analytics.file", analytics);
    if (std::string why = CheckFileName(analytics); !why.empty())
        r.Bad("analytics.file", why);
    else
        out.analyticsFile = analytics;
    // Has to stay last: a key read after this point would not be known yet and would be reported
    // as unknown.
    r.ReportUnknown();
}

// A TOML basic string: quotes, backslashes and control characters escaped.
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        // Where char is signed, the bytes of UTF-8 letters beyond ASCII are negative and would
        // pass the test for control characters below; as unsigned they are 0x80 or more and are
        // copied as they are.
        auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// A table key: bare when TOML allows it, else quoted.
std::string Key(const std::string& name) {
    // An empty name starts out as not bare and gets quoted. A dot also forces quotes, since a bare
    // a.b would be read as a key b inside a table a.
    bool bare = !name.empty();
    for (char ch : name)
        bare = bare && ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                        (ch >= '0' && ch <= '9') || ch == '_' || ch == '-');
    return bare ? name : Quote(name);
}

std::string Number(double value) {
    std::ostringstream out;
    out << toml::value<double>(value);
    return out.str();
}

std::string Flag(bool value) { return value ? "true" : "false"; }

}  // namespace

// Key names and the ranges given in the text repeat those in Read() and have to change with them.
std::string SettingsFile::Format(const GameSettings& s) {
    std::ostringstream o;
    o << "# Hearthwork settings. Edit while the game is closed; a bad value is reported in\n"
         "# the log and its default is used instead. Delete this file to get the defaults back.\n\n";
    o << "[display]\n"
         "# Window size in pixels when not fullscreen (320..7680 by 240..4320).\n"
      << "width = " << s.display.width << "\nheight = " << s.display.height << "\n"
      << "fullscreen = " << Flag(s.display.fullscreen) << "\n"
      << "# Graphics quality 0..5; -1 picks it from the device's memory.\n"
      << "quality = " << s.display.quality << "\n\n";
    o << "[audio]\n"
      << "mute = " << Flag(s.audio.mute) << "\n"
      << "# Master volume, 0..1.\n"
      << "volume = " << Number(s.audio.volume) << "\n\n";
    o << "[mouse]\n"
         "# How far the view turns for the mouse's motion, 0.05..20 (1: about 0.18 degrees\n"
         "# a pixel); the look sensitivity of the game's settings multiplies it.\n"
      << "scale = " << Number(s.mouse.scale) << "\n"
      << "# true: pushing the mouse away looks down.\n"
      << "invert_y = " << Flag(s.mouse.invertY) << "\n\n";
    o << "[bindings]\n"
         "# Keys for the game's actions, by key name (\"E\", \"LeftShift\", \"Space\", \"F1\").\n";
    for (const auto& [action, key] : s.bindings) o << Key(action) << " = " << Quote(key) << "\n";
    o << "\n[font]\n"
         "# A TrueType font for the game's texts; empty uses DejaVu Sans.\n"
      << "path = " << Quote(s.font) << "\n\n";
    o << "[ads]\n"
         "# false shows no ads at all.\n"
      << "enabled = " << Flag(s.ads.enabled) << "\n"
      << "# Ad unit ids and the app id; the defaults are the offline ads layer's test units.\n"
      << "app_id = " << Quote(s.ads.appId) << "\n"
      << "interstitial = " << Quote(s.ads.interstitial) << "\n"
      << "banner = " << Quote(s.ads.banner) << "\n"
      << "banner_top_left = " << Quote(s.ads.bannerTopLeft) << "\n"
      << "banner_top_right = " << Quote(s.ads.bannerTopRight) << "\n"
      << "banner_big = " << Quote(s.ads.bannerBig) << "\n"
      << "reward_video = " << Quote(s.ads.rewardVideo) << "\n"
      << "# The bottom banner's own unit in test mode.\n"
      << "test_mode_banner = " << Quote(s.ads.testModeBanner) << "\n"
      << "# The one targeting keyword sent with every request.\n"
      << "keyword = " << Quote(s.ads.keyword) << "\n\n";
    o << "[ads.service]\n"
         "# The offline ads service: share of loads that fill (0..1), seconds to answer a\n"
         "# load, and seconds an interstitial stays up in headless runs.\n"
      << "fill_rate = " << Number(s.ads.fillRate) << "\n"
      << "latency = " << Number(s.ads.latency) << "\n"
      << "auto_close = " << Number(s.ads.autoClose) << "\n\n";
    // privacy_policy has to come before the [links.menu] header, since a key belongs to the last
    // header above it.
    o << "[links]\n"
         "# Opened in the browser; only http:// and https:// links, empty opens nothing.\n"
      << "privacy_policy = " << Quote(s.links.privacyPolicy) << "\n\n"
      << "[links.menu]\n";
    for (const auto& [name, url] : s.links.menu) o << Key(name) << " = " << Quote(url) << "\n";
    o << "\n[analytics]\n"
         "# Events are written one JSON line each to this file in the save folder.\n"
      << "file = " << Quote(s.analyticsFile) << "\n";
    return o.str();
}

// Writes a temporary file beside the target and renames it over the old one, so a failed write
// leaves the earlier settings in place.
bool SettingsFile::Write(const std::string& path, const GameSettings& settings) {
    std::filesystem::path target(path);
    if (target.has_parent_path() && !DataPaths::EnsureDir(target.parent_path().string()))
        return false;
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << Format(settings);
        // Flushing brings out errors in the buffered data, a full disk for one, while the test
        // below can still catch them. The enclosing block then closes the stream before the
        // rename.
        out.flush();
        if (!out) {
            Debug::LogWarning("Cannot write the settings file " + temp);
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Debug::LogWarning("Cannot write the settings file " + path + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    SyncSaves();
    return true;
}

// False means the file could not be parsed. Bad or unknown values still give true, with a line
// each in the log; so does a missing file, whether or not the default one could be written.
bool SettingsFile::Load(const std::string& path, GameSettings& out,
                        std::vector<std::string>* problems) {
    out = GameSettings{};
    std::vector<std::string> found;
    bool ok = true;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        if (Write(path, out)) Debug::Log("Wrote the default settings to " + path);
    } else {
        try {
            toml::table root = toml::parse_file(path);
            Read(root, out, found);
        } catch (const toml::parse_error& e) {
            const auto& where = e.source().begin;
            found.push_back("settings: " + path + ":" + std::to_string(where.line) + ":" +
                            std::to_string(where.column) + ": " + std::string(e.description()) +
                            "; using every default");
            out = GameSettings{};
            ok = false;
        }
    }
    for (const std::string& line : found) Debug::LogWarning(line);
    if (problems) problems->insert(problems->end(), found.begin(), found.end());
    return ok;
}

std::string SettingsFile::DefaultPath() { return DataPaths::ConfigDir() + "/settings.toml"; }

const GameSettings& SettingsFile::Current() { return CurrentSettings(); }

void SettingsFile::SetCurrent(const GameSettings& settings) { CurrentSettings() = settings; }

}  // namespace hw
