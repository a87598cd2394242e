#include "game/ads/AnalyticsTracker.h"

#include "platform/reflect/TypeBuilder.h"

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
