#pragma once
// BrokenItem: a breakable plate. A hard enough hit or the cat's swat breaks it: the quest
// counts it, Granny is called, pieces fly, and 10 s later it is back whole where it started.

#include <string>

#include "platform/assets/Asset.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/objects/Routine.h"

namespace hw {
class Collider;
class Template;
template <class T>
class TypeBuilder;
}  // namespace hw

class BrokenItem : public hw::Component {
public:
    hw::AssetRef<hw::Template> brokenPlateTemplate;
    float explosionForce = 5;
    float explosionRadius = 2;
    float breakForceThreshold = 3;
    float brokenPlateLifetime = 3;
    std::string objectLocation;

private:
    hw::Ref<hw::Collider> Collider;
    bool isBroken = false;       // in pieces until the reappearance
    hw::Vector3 startPosition;   // where it reappears when it has no box component

    hw::Routine Reappear();

public:
    void BreakPlate();
    bool broken() const { return isBroken; }
    // The piece's tap and interact: the cat swats at it, with the swat's own delay and reach.
    void Swat();

    void Start() override;
    void OnCollisionEnter(const hw::Collision& collision) override;

    static void Bind(hw::TypeBuilder<BrokenItem>& b);
};
