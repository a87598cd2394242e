#include "game/inventory/ObjectPlacing.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

void ObjectPlacing::Bind(hw::TypeBuilder<ObjectPlacing>& b) {
    b.Field("CanLocate", &ObjectPlacing::CanLocate);
    b.Field("list", &ObjectPlacing::list);
    b.Field("isTriggeringCorrect", &ObjectPlacing::isTriggeringCorrect);
    b.Field("meshRenderers", &ObjectPlacing::meshRenderers);
    b.Field("spriteRenderer", &ObjectPlacing::spriteRenderer);
    b.Field("Collider_HasTrigger_Placing", &ObjectPlacing::Collider_HasTrigger_Placing).Required();
    b.Field("Rigidbody_Placing", &ObjectPlacing::Rigidbody_Placing).Required();
    b.Field("lastTimeRed", &ObjectPlacing::lastTimeRed);
    b.Field("LastTime", &ObjectPlacing::LastTime);
    b.Method("MakeRed", &ObjectPlacing::MakeRed);
}
