#pragma once
// What draws an object: its materials and draw order. Base of the mesh,
// sprite, line and particle renderers.
//
// Materials work as in mature engines: `sharedMaterials` are the assets, shared
// with every other renderer that names them. The first call to `material()`
// (or `materials()`) replaces a shared material with this renderer's own copy
// and returns that copy from then on, so a change to it shows here only.
// Materials given with SetMaterial/SetMaterials are kept as this renderer's own.

#include <memory>
#include <vector>

#include "platform/objects/Component.h"
#include "platform/render/Material.h"

namespace hw {

template <class T>
class TypeBuilder;

class Renderer : public Component {
public:
    static void Bind(TypeBuilder<Renderer>& b);

    // The first material as assigned (null when there is none).
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    std::vector<std::shared_ptr<Material>> sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);

    // This renderer's own copy of its first material, made on first use. With no
    // material at all it is a fresh "Standard" one. Never null.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> m);
    // Own copies of every material slot.
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> list);
    // Whether slot i holds this renderer's own copy.
    bool HasOwnMaterial(size_t slot) const { return slot < owned_.size() && owned_[slot]; }
    // Whether any slot does: what is drawn differs from the assets named.
    bool hasOwnMaterials() const;

    int sortingOrder = 0;
    bool castShadows = true;
    bool receiveShadows = true;

private:
    std::shared_ptr<Material> OwnSlot(size_t slot);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
};

}  // namespace hw
