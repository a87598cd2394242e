#pragma once
// FootstepSounds: footsteps for a walker moved by a navigation agent, one every
// `strideLength` units it covers, so running quickens them. They come from its own source,
// which the scene sets up in 3D: heard through the rooms before the walker is seen, and
// louder as it nears.

#include <vector>

#include "platform/assets/Asset.h"
#include "platform/objects/Component.h"

namespace hw {
class AudioClip;
class AudioSource;
class NavMeshAgent;
template <class T>
class TypeBuilder;
}  // namespace hw

class FootstepSounds : public hw::Component {
public:
    hw::Ref<hw::AudioSource> source;
    std::vector<hw::AssetRef<hw::AudioClip>> clips;
    float strideLength = 0.7f;
    hw::Ref<hw::NavMeshAgent> agent;  // its own object's when unset

    void Start() override;
    void Update() override;

    static void Bind(hw::TypeBuilder<FootstepSounds>& b);

private:
    float travelled = 0;  // since the last step
    int next = 0;         // clips take turns
};
