/*
 * Makes the physics enums and component classes known to the type registry, in one function that
 * must run before they are looked up by name.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/objects/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace hw {

void RegisterPhysicsTypes() {
    RegisterEnum<ForceMode>("ForceMode", {"Force", "Acceleration", "Impulse", "VelocityChange"});
    // The names stand in the same order as the enumerators in Physics.h; keep the two lists in
    // step.
    RegisterEnum<QueryTriggerInteraction>("QueryTriggerInteraction",
                                          {"UseGlobal", "Ignore", "Collide"});
    // The results are dropped: the calls are made for their effect on the registry.
    TypeRegistry::Get<Collider>();
    TypeRegistry::Get<BoxCollider>();
    TypeRegistry::Get<SphereCollider>();
    TypeRegistry::Get<CapsuleCollider>();
    TypeRegistry::Get<MeshCollider>();
    TypeRegistry::Get<CharacterController>();
    TypeRegistry::Get<Rigidbody>();
}

}  // namespace hw
