/*
 * Keeps one analytics component alive across scenes, runs the service's dependency check in the
 * background and turns gameplay calls into named events with their parameters. Awake settles which
 * copy stays and fills deviceID; Start launches the check, whose callback runs on a worker thread.
 * That callback leaves its status and log lines in the shared CheckState, and Update, OnDestroy or
 * WaitForDependencyCheck drains them on the main thread. The event methods don't consult
 * dependencyStatus: they go straight through Event to the service.
 */
#include "game/ads/AnalyticsTracker.h"

#include "platform/objects/TypeBuilder.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/analytics/Analytics.h"
#include "platform/analytics/AnalyticsNames.h"
#include "platform/device/SystemInfo.h"
#include "platform/log/Debug.h"
#include "platform/objects/World.h"

namespace {

using hw::AnalyticsNames;

void Event(const std::string& name, std::vector<hw::AnalyticsParameter> parameters = {}) {
    hw::Analytics::LogEvent(name, parameters);
}

}  // namespace

// THIS is empty for the first copy to wake, which claims it. A later copy finds another component
// there, marks itself and returns before touching THIS, so callers keep reaching the first one.
void AnalyticsTracker::Awake() {
    AnalyticsTracker* first = THIS.Get();
    if (first && first != this) {
        duplicate_ = true;
        hw::Destroy(gameObject());
        return;
    }
    THIS = this;
    // The per-install random id of the data folder, never one read from the hardware.
    deviceID = hw::SystemInfo::deviceUniqueIdentifier();
    hw::DontDestroyOnLoad(gameObject());
}

// The status is a single atomic number, but the list needs the mutex because the worker may append
// while the main thread takes the lines out.
struct AnalyticsTracker::CheckState {
    std::atomic<int> status{-1};  // -1 until the check answers
    std::mutex mutex;
    std::vector<std::pair<bool, std::string>> lines;  // (is an error, text)
};

void AnalyticsTracker::Start() {
    // A copy being removed still gets its first frame before the end of this one.
    if (duplicate_) return;
    hw::Debug::Log(std::string("==================== init ") + hw::Analytics::kName);
    // Must exist before the check starts: the callback writes to it from its own thread and may do
    // so before Start has returned.
    checkState_ = std::make_shared<CheckState>();
    check_ = hw::DependencyCheck::Start([this](hw::AnalyticsStatus result) {
        // On the check's worker thread. The field and the log are the main thread's:
        // the status and the lines wait in checkState_ until Update.
        checkState_->status.store(static_cast<int>(result));
        // Collection is switched on only for Available; any other result leaves the service
        // unconfigured and queues one error line naming that result.
        if (result == hw::AnalyticsStatus::Available) {
            InitializeAnalytics();
        } else {
            Say(true, std::string("Could not resolve all ") + hw::Analytics::kName +
                          " dependencies: " + hw::ToString(result));
        }
    });
}

// Callable from the worker thread. It dereferences checkState_, so nothing may call it before
// Start has created that.
void AnalyticsTracker::Say(bool error, std::string text) {
    std::lock_guard lock(checkState_->mutex);
    checkState_->lines.emplace_back(error, std::move(text));
}

void AnalyticsTracker::DrainCheckState() {
    // Null in a duplicate, which never starts a check but still gets its OnDestroy.
    if (!checkState_) return;
    std::vector<std::pair<bool, std::string>> lines;
    {
        // The swap empties the shared list in one short step, so the logging below runs without
        // the lock and never holds up a worker inside Say.
        std::lock_guard lock(checkState_->mutex);
        lines.swap(checkState_->lines);
    }
    for (const auto& [error, text] : lines) {
        if (error)
            hw::Debug::LogError(text);
        else
            hw::Debug::Log(text);
    }
    // While the value is -1, dependencyStatus keeps its initial UnavailableOther. The number is
    // cast straight across, so both status enumerations must number their values alike: a stored 0
    // becomes Available.
    int status = checkState_->status.load();
    if (status >= 0) dependencyStatus = static_cast<DependencyStatus>(status);
}

void AnalyticsTracker::Update() { DrainCheckState(); }

void AnalyticsTracker::OnDestroy() {
    // The continuation uses this component: it must be over before the component goes.
    check_.reset();
    // No Update follows, so lines queued since the last frame would be lost without this last
    // drain.
    DrainCheckState();
}

// Draining after the wait means the caller finds dependencyStatus up to date on return. With no
// check started there is nothing to wait for.
void AnalyticsTracker::WaitForDependencyCheck() {
    if (check_) check_->Wait();
    DrainCheckState();
}

// Runs inside the check's callback on the worker thread, which is why it reports through Say. It
// reads deviceID without a lock: Awake filled it before the check began, and it must not change
// while the check runs.
void AnalyticsTracker::InitializeAnalytics() {
    Say(false, "Enable data collection");
    hw::Analytics::SetAnalyticsCollectionEnabled(true);
    Say(false, "Set user property");
    hw::Analytics::SetUserProperty(AnalyticsNames::kUserPropertySignUpMethod, "Facebook");
    hw::Analytics::SetUserId(deviceID);
}

void AnalyticsTracker::AnalyticLogin() {
    hw::Debug::Log("Logging a login event");
    Event(AnalyticsNames::kEventLogin);
}

void AnalyticsTracker::AnalyticsByName(std::string name) {
    hw::Debug::Log("Logging a scene name , item name , any string name");
    Event(name);
}

// Level 5 logs the line "5" and sends the number 5, with the per-install id as the character
// parameter.
void AnalyticsTracker::AnalyticLevelup(int level) {
    hw::Debug::Log(std::to_string(level));
    Event(AnalyticsNames::kEventLevelUp,
          {{AnalyticsNames::kParameterLevel, level}, {AnalyticsNames::kParameterCharacter, deviceID}});
}

void AnalyticsTracker::AnalyticClickBuyIAP(std::string id) {
    Event("click_to_iap", {{AnalyticsNames::kParameterItemId, id}});
}

void AnalyticsTracker::AnalyticCancelBuyIAP(std::string /*id*/) {}

void AnalyticsTracker::AnalyticBuyItem(std::string id, int price) {
    Event("buy_item_by_coins",
          {{AnalyticsNames::kParameterItemName, id}, {AnalyticsNames::kParameterPrice, price}});
}

void AnalyticsTracker::AnalyticWatchVidReward(std::string id) {
    Event("watch_video_reward", {{AnalyticsNames::kParameterItemName, id}});
}

// The level travels as text under level_id, as in the three methods that follow, whereas
// AnalyticLevelup sends a number under kParameterLevel.
void AnalyticsTracker::AnalyticWatchVidContinueGame(std::string level) {
    Event("watch_vid_continue_game", {{"level_id", level}});
}

void AnalyticsTracker::AnalyticBuyContinueGame(std::string level) {
    Event("buy_continue_game", {{"level_id", level}});
}

void AnalyticsTracker::AnalyticLevelPassed(std::string level) {
    Event("level_passed", {{"level_id", level}});
}

void AnalyticsTracker::AnalyticLevelFailed(std::string level) {
    Event("level_failed", {{"level_id", level}});
}

void AnalyticsTracker::AnalyticCompletedMission(std::string id) {
    Event("completed_mission", {{"mission_id", id}});
}

void AnalyticsTracker::AnalyticCompletedAchievements(std::string id) {
    Event("completed_achievements", {{"achie_id", id}});
}

void AnalyticsTracker::AnalyticRewardDaily(std::string id) { Event("reward_daily", {{"day", id}}); }

void AnalyticsTracker::AnalyticOpenTreasure(std::string id) {
    Event("open_treasure", {{"treasue_", id}});
}

void AnalyticsTracker::AnalyticCompletedTutorial() { Event("completed_tutorial"); }

void AnalyticsTracker::AnalyticRateUsFromGameLose() { Event("rate_us_from_game_lose"); }

void AnalyticsTracker::AnalyticsManual(std::string s) { Event(s); }

void AnalyticsTracker::Bind(hw::TypeBuilder<AnalyticsTracker>& b) {
    b.Field("dependencyStatus", &AnalyticsTracker::dependencyStatus);
    b.Field("deviceID", &AnalyticsTracker::deviceID);
    b.Method("AnalyticLogin", &AnalyticsTracker::AnalyticLogin);
    b.Method("AnalyticsByName", &AnalyticsTracker::AnalyticsByName);
    b.Method("AnalyticLevelup", &AnalyticsTracker::AnalyticLevelup);
    b.Method("AnalyticClickBuyIAP", &AnalyticsTracker::AnalyticClickBuyIAP);
    b.Method("AnalyticCancelBuyIAP", &AnalyticsTracker::AnalyticCancelBuyIAP);
    b.Method("AnalyticWatchVidReward", &AnalyticsTracker::AnalyticWatchVidReward);
    b.Method("AnalyticWatchVidContinueGame", &AnalyticsTracker::AnalyticWatchVidContinueGame);
    b.Method("AnalyticBuyContinueGame", &AnalyticsTracker::AnalyticBuyContinueGame);
    b.Method("AnalyticLevelPassed", &AnalyticsTracker::AnalyticLevelPassed);
    b.Method("AnalyticLevelFailed", &AnalyticsTracker::AnalyticLevelFailed);
    b.Method("AnalyticCompletedMission", &AnalyticsTracker::AnalyticCompletedMission);
    b.Method("AnalyticCompletedAchievements", &AnalyticsTracker::AnalyticCompletedAchievements);
    b.Method("AnalyticRewardDaily", &AnalyticsTracker::AnalyticRewardDaily);
    b.Method("AnalyticOpenTreasure", &AnalyticsTracker::AnalyticOpenTreasure);
    b.Method("AnalyticCompletedTutorial", &AnalyticsTracker::AnalyticCompletedTutorial);
    b.Method("AnalyticRateUsFromGameLose", &AnalyticsTracker::AnalyticRateUsFromGameLose);
    b.Method("AnalyticsManual", &AnalyticsTracker::AnalyticsManual);
}
