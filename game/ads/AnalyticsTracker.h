#pragma once
// AnalyticsTracker: starts the analytics service once for the whole run (later copies remove
// themselves) and records one event per operation.

#include <memory>
#include <string>

#include "platform/analytics/DependencyCheck.h"

#include "platform/objects/Component.h"

#include "game/ads/DependencyStatus.h"

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

class AnalyticsTracker : public hw::Component {
public:
    static inline hw::Ref<AnalyticsTracker> THIS;

    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    std::string deviceID;

    void AnalyticLogin();
    void AnalyticsByName(std::string name);
    void AnalyticLevelup(int level);
    void AnalyticClickBuyIAP(std::string id);
    void AnalyticCancelBuyIAP(std::string id);
    void AnalyticBuyItem(std::string id, int price);
    void AnalyticWatchVidReward(std::string id);
    void AnalyticWatchVidContinueGame(std::string level);
    void AnalyticBuyContinueGame(std::string level);
    void AnalyticLevelPassed(std::string level);
    void AnalyticLevelFailed(std::string level);
    void AnalyticCompletedMission(std::string id);
    void AnalyticCompletedAchievements(std::string id);
    void AnalyticRewardDaily(std::string id);
    void AnalyticOpenTreasure(std::string id);
    void AnalyticCompletedTutorial();
    void AnalyticRateUsFromGameLose();
    void AnalyticsManual(std::string s);

    void Awake() override;
    void Start() override;
    // Copies the check's result into dependencyStatus, on the main thread.
    void Update() override;
    // Waits for the dependency check, whose continuation uses this component.
    void OnDestroy() override;

    // Blocks until the dependency check has finished (tests, and a clean quit).
    void WaitForDependencyCheck();

    static void Bind(hw::TypeBuilder<AnalyticsTracker>& b);

private:
    void InitializeAnalytics();

    // What the check's worker thread hands to the main thread: the status, and the
    // log lines it says (the log is written from the main thread only).
    struct CheckState;
    void Say(bool error, std::string text);
    void DrainCheckState();

    bool duplicate_ = false;
    std::shared_ptr<CheckState> checkState_;
    std::unique_ptr<hw::DependencyCheck> check_;
};
