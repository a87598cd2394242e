/*
 * Checks the layout number in PlayerPrefs and brings older saves up to the layout this code reads.
 * Open accepts a match, refuses a newer or unreadable number without changing a key, stamps an
 * empty store, and otherwise drops the task chain. The reason for a refusal stays in one static
 * string until the next Open. The remaining functions sort stored keys by name to tell what a new
 * game clears and which tasks are done.
 */
#include "game/save/SaveLayout.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/log/Debug.h"
#include "platform/store/PlayerPrefs.h"

#include "game/core/SaveKeys.h"

namespace game::SaveLayout {

namespace {

namespace keys = game::SaveKeys;

std::string& Refusal() {
    static std::string why;
    return why;
}

bool Kept(const std::string& key) {
    return std::find(std::begin(keys::KeptByNewGame), std::end(keys::KeptByNewGame), key) !=
           std::end(keys::KeptByNewGame);
}

// `key` is `prefix` followed by a task ID in decimal.
bool IsTaskKey(std::string_view key, std::string_view prefix) {
    // With the prefix "Task", "Task12" and "Task-3" match, while "Task" alone and "TaskEnded5" do
    // not, because the rest must be a number. Each family of keys therefore needs its own prefix
    // in IsChainKey.
    if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) return false;
    std::string_view id = key.substr(prefix.size());
    if (id.front() == '-') id.remove_prefix(1);
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

bool IsChainKey(const std::string& key) {
    return IsTaskKey(key, "Task") || IsTaskKey(key, "TaskAssigned") || IsTaskKey(key, "Task_Amount") ||
           IsTaskKey(key, "TaskEnded") || IsTaskKey(key, "TaskEarly");
}

// The layout key as written, or 0 when absent; -1 when it is there but not an int.
int StoredLayout() {
    if (!hw::PlayerPrefs::HasKey(keys::SaveLayout)) return 0;
    const int layout = hw::PlayerPrefs::GetInt(keys::SaveLayout, -1);
    // Two reads with different defaults agree only when a real int is stored; otherwise they give
    // -1 and -2.
    return layout == hw::PlayerPrefs::GetInt(keys::SaveLayout, -2) ? layout : -1;
}

void UpgradeFromFirstLayout() {
    int dropped = 0;
    for (const std::string& key : hw::PlayerPrefs::Keys())
        if (IsChainKey(key)) {
            hw::PlayerPrefs::DeleteKey(key);
            ++dropped;
        }
    // The new number goes out in the same Save as the deletions.
    hw::PlayerPrefs::SetInt(keys::SaveLayout, keys::CurrentSaveLayout);
    hw::PlayerPrefs::Save();
    hw::Debug::Log("Saves: brought a profile of an earlier version up to date (money, experience, "
                   "cash, furniture and settings kept; the task chain starts again, " +
                   std::to_string(dropped) + " old task key(s) dropped)");
}

}  // namespace

bool Open() {
    Refusal().clear();
    const int layout = StoredLayout();
    if (layout == keys::CurrentSaveLayout) return true;
    // Of the numbers refused here, a positive one can only be newer, which is how the message is
    // chosen.
    if (layout > keys::CurrentSaveLayout || layout < 0) {
        Refusal() = layout > 0 ? "This save was made by a newer version of Hearthwork (save layout " +
                                     std::to_string(layout) + "; this version reads up to " +
                                     std::to_string(keys::CurrentSaveLayout) + ")."
                               : "This save's layout number cannot be read.";
        Refusal() += " It is left as it is, and nothing is saved while this version plays.";
        hw::Debug::LogError("Saves: " + Refusal());
        return false;
    }
    // A missing number alone does not mean a first start: if other keys exist, the profile
    // predates the number and is upgraded below.
    if (layout == 0 && hw::PlayerPrefs::Keys().empty()) {
        // A first start: nothing to bring up to date.
        hw::PlayerPrefs::SetInt(keys::SaveLayout, keys::CurrentSaveLayout);
        hw::PlayerPrefs::Save();
        return true;
    }
    UpgradeFromFirstLayout();
    return true;
}

const std::string& RefusedBecause() { return Refusal(); }

bool HasRenovation() {
    const std::vector<std::string> all = hw::PlayerPrefs::Keys();
    return std::any_of(all.begin(), all.end(), [](const std::string& key) { return !Kept(key); });
}

int TasksDone() {
    int done = 0;
    for (const std::string& key : hw::PlayerPrefs::Keys())
        if (IsTaskKey(key, "Task") && hw::PlayerPrefs::GetInt(key, 0) == 1) ++done;
    return done;
}

void NewGame() {
    int cleared = 0;
    for (const std::string& key : hw::PlayerPrefs::Keys())
        if (!Kept(key)) {
            hw::PlayerPrefs::DeleteKey(key);
            ++cleared;
        }
    hw::PlayerPrefs::Save();
    hw::Debug::Log("Saves: a new game (" + std::to_string(cleared) + " key(s) of the renovation cleared)");
}

}  // namespace game::SaveLayout
