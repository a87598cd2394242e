/*
 * Makes AudioClip::LoadFile the asset database's loader for clips and looks up the source and
 * listener types in the registry. The two lookups are made for their effect, as their results are
 * dropped.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/assets/Asset.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeBuilder.h"

namespace hw {

void RegisterAudioTypes() {
    AssetDatabase::RegisterLoader<AudioClip>(
        [](const std::string& path, std::string& error) { return AudioClip::LoadFile(path, error); });
    TypeRegistry::Get<AudioSource>();
    TypeRegistry::Get<AudioListener>();
}

}  // namespace hw
