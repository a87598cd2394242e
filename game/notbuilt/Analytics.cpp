// Placeholders of the analytics operations: each logs a "not built yet"
// warning naming itself and does nothing else, until its body moves into the
// class's own source.

#include "platform/log/Debug.h"

#include "game/notbuilt/NotBuilt.h"
#include "game/ads/AnalyticsTracker.h"

// AnalyticsTracker

void AnalyticsTracker::AnalyticLogin() {
    // Plain logging without a once-only guard: the number of lines in the log equals the number of
    // calls made.
    hw::Debug::LogWarning("not built yet: AnalyticsTracker::AnalyticLogin");
}

// The parameter name is commented out because the body does not use it, which avoids
// unused-parameter warnings; restore it when the body needs the value.
void AnalyticsTracker::AnalyticsByName(std::string /*name*/) {
    hw::Debug::LogWarning("not built yet: AnalyticsTracker::AnalyticsByName");
}

// Takes the level as an int, while the passed, failed and continue events take it as a string, so
// those callers must convert a number first.
void AnalyticsTracker::AnalyticLevelup(int /*level*/) {
    hw::Debug::LogWarning("not built yet: AnalyticsTracker::AnalyticLevelup");
}

void AnalyticsTracker::AnalyticClickBuyIAP(std::string /*id*/) {
    hw::Debug::LogWarning("not built yet: AnalyticsTracker::AnalyticClickBuyIAP");
}

void AnalyticsTracker::AnalyticCancelBuyIAP(std::string /*id*/) {
    hw::Debug::LogWarning("not built yet: AnalyticsTracker::AnalyticCancelBuyIAP");
}

// Neither argument reaches the log: a call with price 50 and one with price 500 leave the same
// line.
void AnalyticsTracker::AnalyticBuyItem(std::string /*id*/, int /*price*/) {
    hw::Debug::LogWarning("not built yet: AnalyticsTracker::AnalyticBuyItem");
}

void AnalyticsTracker::AnalyticWatchVidReward(std::string /*id*/) {
    hw::Debug::LogWarning("not built yet: AnalyticsTracker::AnalyticWatchVidReward");
}

// The string is taken by value, so the caller still builds an argument although it is dropped
// here.
void AnalyticsTracker::AnalyticWatchVidContinueGame(std::string /*level*/) {
    hw::Debug::LogWarning("not built yet: AnalyticsTracker::AnalyticWatchVidContinueGame");
}

void AnalyticsTracker::AnalyticBuyContinueGame(std::string /*level*/) {
    hw::Debug::LogWarning("not built yet: AnalyticsTracker::AnalyticBuyContinueGame");
}

// Passing and failing have separate warnings, so the log still shows which outcome was reported,
// though not for which level.
void AnalyticsTracker::AnalyticLevelPassed(std::string /*level*/) {
    hw::Debug::LogWarning("not built yet: AnalyticsTracker::AnalyticLevelPassed");
}

void AnalyticsTracker::AnalyticLevelFailed(std::string /*level*/) {
    hw::Debug::LogWarning("not built yet: AnalyticsTracker::AnalyticLevelFailed");
}

void AnalyticsTracker::AnalyticCompletedMission(std::string /*id*/) {
    hw::Debug::LogWarning("not built yet: AnalyticsTracker::AnalyticCompletedMission");
}

void AnalyticsTracker::AnalyticCompletedAchievements(std::string /*id*/) {
    hw::Debug::LogWarning("not built yet: AnalyticsTracker::AnalyticCompletedAchievements");
}

void AnalyticsTracker::AnalyticRewardDaily(std::string /*id*/) {
    hw::Debug::LogWarning("not built yet: AnalyticsTracker::AnalyticRewardDaily");
}

void AnalyticsTracker::AnalyticOpenTreasure(std::string /*id*/) {
    hw::Debug::LogWarning("not built yet: AnalyticsTracker::AnalyticOpenTreasure");
}

// With no parameter, a call carries nothing but the fact that it happened.
void AnalyticsTracker::AnalyticCompletedTutorial() {
    hw::Debug::LogWarning("not built yet: AnalyticsTracker::AnalyticCompletedTutorial");
}

void AnalyticsTracker::AnalyticRateUsFromGameLose() {
    hw::Debug::LogWarning("not built yet: AnalyticsTracker::AnalyticRateUsFromGameLose");
}

void AnalyticsTracker::AnalyticsManual(std::string /*s*/) {
    // The free-form string is not echoed, so the log cannot tell one manual event from another.
    hw::Debug::LogWarning("not built yet: AnalyticsTracker::AnalyticsManual");
}

void AnalyticsTracker::Awake() {
    // Neither this nor Start calls InitializeAnalytics; its warning shows up only if something
    // calls it directly.
    hw::Debug::LogWarning("not built yet: AnalyticsTracker::Awake");
}

void AnalyticsTracker::Start() {
    hw::Debug::LogWarning("not built yet: AnalyticsTracker::Start");
}

void AnalyticsTracker::InitializeAnalytics() {
    hw::Debug::LogWarning("not built yet: AnalyticsTracker::InitializeAnalytics");
}
