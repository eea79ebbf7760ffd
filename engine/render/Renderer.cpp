/*
 * Holds a renderer's material slots and property block, registers it with the render system on
 * enable, and computes its world bounds. materials_ is what the slots hold, while instances_
 * records the materials copied for this renderer. A slot whose material is in instances_ is handed
 * out again instead of being copied twice, and OnDestroy destroys whatever that list still refers
 * to, even copies no longer in a slot.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Own copies are duplicated because both renderers would otherwise destroy the same material:
// slots {own, shared} become {new copy, shared}. renderSlot is deliberately not copied and starts
// at -1, so the new renderer is unregistered until its own OnEnable.
Renderer::Renderer(const Renderer& other) : Component(other), sortingOrder_(other.sortingOrder_) {
    for (const Ref<Material>& ref : other.materials_) {
        Material* m = ref.Get();
        if (m && other.IsOwnInstance(m)) {
            Material* copy = Material::Create(*m);
            instances_.emplace_back(copy);
            materials_.emplace_back(copy);
        } else {
            materials_.push_back(ref);
        }
    }
    if (other.block_) block_ = std::make_unique<MaterialPropertyBlock>(*other.block_);
}

Renderer::~Renderer() {
    // A slot of -1 means there is no list entry to remove.
    if (renderSlot >= 0)
        if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveRenderer(this);
}

Material* Renderer::GetSharedMaterial() const {
    return materials_.empty() ? nullptr : materials_[0].Get();
}

Material* Renderer::GetSharedMaterialAt(int index) const {
    return index >= 0 && size_t(index) < materials_.size() ? materials_[size_t(index)].Get() : nullptr;
}

void Renderer::SetSharedMaterial(Material* material) {
    if (materials_.empty())
        materials_.emplace_back(material);
    else
        materials_[0] = material;
}

std::vector<Material*> Renderer::GetSharedMaterials() const {
    std::vector<Material*> out;
    out.reserve(materials_.size());
    for (const auto& m : materials_)
        out.push_back(m.Get());
    return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    materials_.assign(materials.begin(), materials.end());
}

// A ref to a destroyed material reads null, so a null argument could match it; callers test for
// null first.
bool Renderer::IsOwnInstance(const Material* material) const {
    return std::any_of(instances_.begin(), instances_.end(),
                       [&](const Ref<Material>& r) { return r.Get() == material; });
}

Material* Renderer::GetMaterial() {
    Material* m = GetSharedMaterial();
    if (!m || IsOwnInstance(m)) return m;
    Material* copy = Material::Create(*m);
    copy->SetName(m->GetName() + " (Instance)");
    // Drops refs to copies that were destroyed elsewhere, so repeated copying and destroying does
    // not make the list grow.
    std::erase_if(instances_, [](const Ref<Material>& r) { return !r; });
    instances_.emplace_back(copy);
    // Slot 0 exists here, because an empty list would have given a null material above.
    materials_[0] = copy;
    return copy;
}

std::vector<Material*> Renderer::GetMaterials() {
    std::vector<Material*> out;
    // Null slots stay in the result as null, so its indices match the slot numbers.
    for (auto& slot : materials_) {
        Material* m = slot.Get();
        if (m && !IsOwnInstance(m)) {
            Material* copy = Material::Create(*m);
            copy->SetName(m->GetName() + " (Instance)");
            instances_.emplace_back(copy);
            slot = copy;
            m = copy;
        }
        out.push_back(m);
    }
    return out;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
    if (block_)
        block = *block_;
    else
        block.Clear();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    if (block.IsEmpty())
        block_.reset();
    else if (block_)
        *block_ = block;
    else
        block_ = std::make_unique<MaterialPropertyBlock>(block);
}

Bounds Renderer::GetBounds() const {
    Bounds local = GetLocalBounds();
    const Matrix4x4& m = GetTransform()->GetLocalToWorldMatrix();
    Vector3 c = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    // The absolute values give the half size of the axis-aligned box around the transformed one.
    // Extents (1, 2, 0) turned 90° about z become (2, 1, 0); without fabs the -1 in the matrix
    // would give a negative size.
    Vector3 ext{std::fabs(m.m00) * e.x + std::fabs(m.m01) * e.y + std::fabs(m.m02) * e.z,
                std::fabs(m.m10) * e.x + std::fabs(m.m11) * e.y + std::fabs(m.m12) * e.z,
                std::fabs(m.m20) * e.x + std::fabs(m.m21) * e.y + std::fabs(m.m22) * e.z};
    return Bounds(c, ext * 2.0f);
}

void Renderer::OnEnable() {
    RenderSystem::Get().AddRenderer(this);
}

void Renderer::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveRenderer(this);
}

void Renderer::OnDestroy() {
    for (auto& ref : instances_)
        if (Material* m = ref.Get()) Object::DestroyImmediate(m);
    instances_.clear();
}

}  // namespace engine
