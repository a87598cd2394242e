#include "game/scenes/SceneLoader.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeBuilder.h"

void SceneLoader::Bind(hw::TypeBuilder<SceneLoader>& b) {
    b.Field("LoadingPanel", &SceneLoader::LoadingPanel).Required();
    b.Field("PrivacyPolicyPanel", &SceneLoader::PrivacyPolicyPanel).Required();
    b.Method("PrivacyPolicyAccept", &SceneLoader::PrivacyPolicyAccept);
    b.Method("PrivacyPolicy", &SceneLoader::PrivacyPolicy);
    b.Method("DelayScene", &SceneLoader::DelayScene);
}
