#pragma once
// Registers the audio model's components and the clip loader.

namespace hw {

void RegisterAudioTypes();

}  // namespace hw
