#include "platform/audio/AudioTypes.h"

#include "platform/assets/Asset.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/loader/AssetCheck.h"
#include "platform/objects/TypeBuilder.h"

namespace hw {

void RegisterAudioTypes() {
    AssetDatabase::RegisterLoader<AudioClip>(
        [](const std::string& path, std::string& error) { return AudioClip::LoadFile(path, error); });
    // Read while a scene is checked: a sound that will not play is named there, with
    // the scene file and pointer that name it.
    CheckAssetsOnLoad<AudioClip>();
    TypeRegistry::Get<AudioSource>();
    TypeRegistry::Get<AudioListener>();
}

}  // namespace hw
