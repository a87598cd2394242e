/*
 * Manages a renderer's material slots as two parallel lists: the materials, and a flag for each
 * telling whether it is this renderer's own. The shared setters clear flags, the plain setters set
 * them for non-null materials, and the plain getters turn unowned slots into owned copies through
 * OwnSlot.
 */
#include "platform/render/Renderer.h"

#include "platform/objects/TypeBuilder.h"

namespace hw {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = std::move(m);
    owned_.resize(materials_.size(), false);
    // Without this, a slot owned earlier would keep its flag, and material() would hand out the
    // shared asset itself for editing.
    owned_[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials_ = std::move(list);
    owned_.assign(materials_.size(), false);
}

// The slot must already exist. From slots {A, null}, materials() makes a copy of A and a new
// Standard material; a second call returns the same two.
std::shared_ptr<Material> Renderer::OwnSlot(size_t slot) {
    owned_.resize(materials_.size(), false);
    if (owned_[slot] && materials_[slot]) return materials_[slot];
    materials_[slot] = materials_[slot] ? Material::Instantiate(*materials_[slot])
                                        : Material::Create("Standard");
    owned_[slot] = true;
    return materials_[slot];
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty()) materials_.resize(1);
    return OwnSlot(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) materials_.resize(1);
    owned_.resize(materials_.size(), false);
    // Read before the move below, which empties m. A null material stays unowned.
    owned_[0] = m != nullptr;
    materials_[0] = std::move(m);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    // An empty list stays empty here, whereas material() adds a first slot.
    for (size_t i = 0; i < materials_.size(); ++i) OwnSlot(i);
    return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials_ = std::move(list);
    owned_.assign(materials_.size(), false);
    for (size_t i = 0; i < materials_.size(); ++i) owned_[i] = materials_[i] != nullptr;
}

bool Renderer::hasOwnMaterials() const {
    for (size_t i = 0; i < materials_.size(); ++i)
        if (HasOwnMaterial(i)) return true;
    return false;
}

void Renderer::Bind(TypeBuilder<Renderer>& b) {
    // Bound through the setter, so that assigning the list also resets the ownership flags.
    b.Property("sharedMaterials", &Renderer::sharedMaterials, &Renderer::SetSharedMaterials);
    b.Property("hasOwnMaterials", &Renderer::hasOwnMaterials);
    b.Field("sortingOrder", &Renderer::sortingOrder);
    b.Field("castShadows", &Renderer::castShadows);
    b.Field("receiveShadows", &Renderer::receiveShadows);
}

}  // namespace hw
