#include "game/chase/Puganay.h"

#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/objects/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"

#include "game/chase/GameMechanics.h"
#include "game/chase/GrannyAI.h"
#include "game/chase/SoundManager.h"

void Puganay::Bind(hw::TypeBuilder<Puganay>& b) {
    b.Singleton<GameMechanics>();
    b.Singleton<SoundManager>();
}

void Puganay::OnTriggerEnter(hw::Collider* other) {
    // The balloon lives to the end of the frame: a second player collider entering in
    // the same step must not pop it again.
    if (popped || !other || !other->CompareTag("Player")) return;
    popped = true;
    if (auto* effects = GameMechanics::instance.Get()) {
        if (auto* pop = effects->ballonPop.Get()) pop->Play();
    }
    if (auto* sounds = SoundManager::Instance.Get()) sounds->PlaySoundF(sounds->Pop);
    // The bang carries: Granny comes to see, as she does to a crash.
    if (auto* granny = GrannyAI::Instance.Get()) granny->OnPlateBreak(transform()->position());
    gameObject()->world()->Destroy(gameObject());
}
