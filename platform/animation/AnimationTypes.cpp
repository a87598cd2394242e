/*
 * Makes the animation module known to the engine in one call: enum names, asset loaders, load-time
 * checks and the two component types.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/Asset.h"
#include "platform/loader/AssetCheck.h"
#include "platform/objects/TypeBuilder.h"

namespace hw {

void RegisterAnimationTypes() {
    // Names are listed in the order of the enumerators; keep the two in step.
    RegisterEnum<WrapMode>("WrapMode", {"Default", "Once", "Loop", "PingPong", "ClampForever"});
    RegisterEnum<AnimatorUpdateMode>("AnimatorUpdateMode", {"Normal", "UnscaledTime"});
    AssetDatabase::RegisterLoader<AnimationClip>([](const std::string& path, std::string& error) {
        return AnimationClip::LoadFile(path, error);
    });
    // Reading a controller loads its states' clips through AssetDatabase, so the clip loader above
    // must be registered by the time one is read.
    AssetDatabase::RegisterLoader<AnimatorController>([](const std::string& path, std::string& error) {
        return AnimatorController::LoadFile(path, error);
    });
    // Read while a scene is checked, so a broken one is named there with its line.
    CheckAssetsOnLoad<AnimationClip>();
    CheckAssetsOnLoad<AnimatorController>();
    TypeRegistry::Get<Animation>();
    TypeRegistry::Get<Animator>();
}

}  // namespace hw
