#pragma once
// ObjectPlacing: judges from trigger contacts, every 0.2 s, whether a hologram may be placed
// where it is, and lights it with a green or red glow round its outline. Its end gives the
// piece back the materials it had, so a placed piece looks as it does when rebuilt from its
// record.

#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/objects/Component.h"

namespace hw {
class Collider;
class Material;
class MeshRenderer;
class Rigidbody;
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace hw

class ObjectPlacing : public hw::Component {
public:
    bool CanLocate = false;
    std::vector<hw::Ref<hw::SceneObject>> list;
    // Set by the placing ray each frame: a poster goes only on a wall face the player aims at.
    bool aimedAtWall = true;

private:
    // Touching a Wall for posters, inside a Shop trigger for the rest.
    bool isTriggeringCorrect = false;
    std::vector<hw::Ref<hw::MeshRenderer>> meshRenderers;
    hw::Ref<hw::SpriteRenderer> spriteRenderer;

public:
    hw::Ref<hw::Collider> Collider_HasTrigger_Placing;
    hw::Ref<hw::Rigidbody> Rigidbody_Placing;

private:
    float lastTimeRed = 0;
    float LastTime = 0;
    bool fetched_ = false;
    struct Look {
        hw::Ref<hw::MeshRenderer> renderer;
        std::vector<std::shared_ptr<hw::Material>> materials;
        bool own = false;
    };
    std::vector<Look> looks_;  // each renderer's materials before the first tint

    bool IsPoster() const;
    void FetchRenderers();
    void TintMaterials(hw::Color color);
    void Tint(bool green);
    void RemoveOne(hw::SceneObject* object);

public:
    void MakeRed();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(hw::Collider* other) override;
    void OnTriggerStay(hw::Collider* other) override;
    void OnTriggerExit(hw::Collider* other) override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Bind(hw::TypeBuilder<ObjectPlacing>& b);
};
