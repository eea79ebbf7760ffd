#pragma once
// Base of everything drawn in the world: materials (shared, or the renderer's own copies), a property block,
// draw order and world bounds. A renderer takes part in drawing while it is enabled and its object is active.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Material;
class Mesh;
class QuadBatch;
struct RenderView;

class Renderer : public Component {
public:
    Renderer() = default;
    /// A copy shares the source's shared materials; copies the source made for itself are copied again, so every
    /// renderer owns the instances it destroys.
    Renderer(const Renderer& other);
    ~Renderer() override;

    ///@name Shared materials (used as they are, possibly by many renderers)
    /// The first material, or null.
    Material* GetSharedMaterial() const;
    void SetSharedMaterial(Material* material);
    /// Every material slot (a slot whose material was destroyed reads null).
    std::vector<Material*> GetSharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& materials);
    int GetMaterialCount() const { return int(materials_.size()); }
    /// The material in slot `index`, or null (also for a slot out of range).
    Material* GetSharedMaterialAt(int index) const;

    ///@name Own materials (copies made for this renderer on first use, destroyed with it)
    /// The first material, first copied for this renderer unless it already is its own copy. Null without one.
    Material* GetMaterial();
    /// Puts a material in the first slot (as the shared one would be).
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    /// Every slot, each made the renderer's own copy.
    std::vector<Material*> GetMaterials();
    void SetMaterials(const std::vector<Material*>& materials) { SetSharedMaterials(materials); }

    ///@name Property block
    /// Copies the renderer's block into `block` (empty when it has none).
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    /// Replaces the renderer's block; an empty block removes it.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    bool HasPropertyBlock() const { return block_ != nullptr; }
    /// The block, or null.
    const MaterialPropertyBlock* GetPropertyBlockOrNull() const { return block_.get(); }

    ///@name Order and bounds
    /// Among transparent things, a higher order draws later (on top); distance decides between equal orders.
    int GetSortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// Bounds in world space.
    virtual Bounds GetBounds() const;
    /// Bounds in the object's local space.
    virtual Bounds GetLocalBounds() const { return {}; }

    ///@name For the render system
    /// The mesh drawn with the materials (one sub-mesh per material), or null for renderers that build their
    /// geometry per view.
    virtual const Mesh* GetDrawMesh() const { return nullptr; }
    /// True for renderers that build their geometry per view instead of drawing a mesh.
    virtual bool BuildsGeometry() const { return false; }
    /// The material drawn with when no material is set (null: nothing is drawn).
    virtual const Material* GetDefaultMaterial() const { return nullptr; }
    /// Appends this renderer's geometry for one view (sprites, particles, lines).
    virtual void BuildGeometry(const RenderView& /*view*/, QuadBatch& /*batch*/) const {}
    /// Slot in the render system's list (-1 while not registered).
    int renderSlot = -1;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool IsOwnInstance(const Material* material) const;

    std::vector<Ref<Material>> materials_;
    std::vector<Ref<Material>> instances_;
    std::unique_ptr<MaterialPropertyBlock> block_;
    int sortingOrder_ = 0;
};

}  // namespace engine
