#include "game/store/StoreTypes.h"

#include "platform/reflect/TypeBuilder.h"

#include "game/store/AudioControls.h"
#include "game/store/GameManager.h"

namespace game {

void RegisterStoreTypes() {
    hw::TypeRegistry::Get<GameManager>();
    hw::TypeRegistry::Get<AudioControls>();
}

}  // namespace game
