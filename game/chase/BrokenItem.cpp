#include "game/chase/BrokenItem.h"

#include "platform/loader/Template.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeBuilder.h"

#include "game/chase/GameMechanics.h"
#include "game/chase/GrannyAI.h"
#include "game/chase/QuestManager.h"
#include "game/chase/SoundManager.h"

void BrokenItem::Bind(hw::TypeBuilder<BrokenItem>& b) {
    b.Field("brokenPlateTemplate", &BrokenItem::brokenPlateTemplate);
    b.Field("explosionForce", &BrokenItem::explosionForce);
    b.Field("explosionRadius", &BrokenItem::explosionRadius);
    b.Field("breakForceThreshold", &BrokenItem::breakForceThreshold);
    b.Field("brokenPlateLifetime", &BrokenItem::brokenPlateLifetime);
    b.Field("objectLocation", &BrokenItem::objectLocation);
    b.Field("Collider", &BrokenItem::Collider);
    b.Method("BreakPlate", &BrokenItem::BreakPlate);
    b.Singleton<QuestManager>();
    b.Singleton<GrannyAI>();
    b.Singleton<GameMechanics>();
    b.Singleton<SoundManager>();
}
