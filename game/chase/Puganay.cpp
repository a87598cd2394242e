#include "game/chase/Puganay.h"

#include "platform/reflect/TypeBuilder.h"

#include "game/chase/GameMechanics.h"
#include "game/chase/SoundManager.h"

void Puganay::Bind(hw::TypeBuilder<Puganay>& b) {
    b.Singleton<GameMechanics>();
    b.Singleton<SoundManager>();
}
