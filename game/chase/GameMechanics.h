#pragma once
// GameMechanics: spawns scaled particle effects that remove themselves, and holds the box,
// grab and placing buttons other components switch.

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace hw {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace hw

class PhysicalEquipmentDetails;

class GameMechanics : public hw::Component {
public:
    static inline hw::Ref<GameMechanics> instance;

    hw::Ref<hw::SceneObject> OpenBoxBtn;
    hw::Ref<hw::SceneObject> PlaceProductButton;
    hw::Ref<hw::SceneObject> GrabBtn;
    hw::Ref<hw::SceneObject> BoxInHand;
    hw::Ref<PhysicalEquipmentDetails> GrabbedObj;
    bool ComingFromGrab = false;
    std::vector<hw::Ref<hw::ParticleSystem>> HitEffects;
    hw::Ref<hw::ParticleSystem> dustPoof;
    hw::Ref<hw::ParticleSystem> ballonPop;
    float spawnOffsetY = 1;
    float particleScale = 0.5f;

    void PlayParticle(hw::ParticleSystem* ps, hw::Vector3 position);
    void PlayRandomParticle(hw::Vector3 position);

    void Awake() override;

    static void Bind(hw::TypeBuilder<GameMechanics>& b);
};
