#include "platform/app/PlatformTypes.h"

#include "platform/ads/AdsSystem.h"
#include "platform/ads/AdsTypes.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputTypes.h"
#include "platform/loader/LoaderTypes.h"
#ifdef HW_HAVE_MODELS
#include "platform/model/ModelTypes.h"
#endif
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/objects/World.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSimulator.h"
#include "platform/render/RenderTypes.h"
#include "platform/scenes/SceneSystem.h"
#include "platform/touchcontrols/TouchControlTypes.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITypes.h"

namespace hw {

void RegisterPlatformTypes() {
    TypeRegistry::Get<Transform>();
    RegisterLoaderTypes();
    RegisterInputTypes();
    RegisterTouchControlTypes();
    RegisterPhysicsTypes();
    RegisterNavigationTypes();
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterAnimationTypes();
#ifdef HW_HAVE_MODELS
    RegisterModelTypes();  // after the kinds whose parts a model holds
#endif
    RegisterUITypes();
    RegisterTweenTypes();
    RegisterAdsTypes();
}

SceneSystem& AddEngineSystems(World& world) {
    // Within each phase systems run in this order: tweens before animation
    // before navigation, as the frame promises.
    world.AddSystem<InputSystem>();
    world.AddSystem<PhysicsWorld>(world);
    SceneSystem& scenes = world.AddSystem<SceneSystem>(world);
    // Before the UI: its close button is hit first and it draws over the GUI pass.
    world.AddSystem<AdsSystem>(world);
    world.AddSystem<UISystem>(world);
    world.AddSystem<TweenSystem>();
    world.AddSystem<AnimationSystem>();
    world.AddSystem<NavigationSystem>(world);
    world.AddSystem<ParticleSimulator>();
    world.AddSystem<AudioSystem>();
    return scenes;
}

}  // namespace hw
