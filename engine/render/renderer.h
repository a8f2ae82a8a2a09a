#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/rect.h"

namespace engine {

/// Named sorting layers. A layer is known by its order value (lower draws first); "Default"
/// is 0. Process-wide, like the project's layer table. Re-registering a name moves it.
void RegisterSortingLayer(std::string name, int order);
/// Order of a registered layer, or nothing.
std::optional<int> FindSortingLayer(std::string_view name);

/// Base of everything drawn. Draw order per camera, back to front: sorting layer order, then
/// sorting order, then hierarchy order (depth-first, parents before children, earlier siblings
/// first). Drawn when enabled, visible, its object active in the hierarchy, the object's layer
/// in the camera's culling mask and its bounds overlapping the camera's view.
class Renderer : public Component {
public:
    int SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int order) { sortingLayer_ = order; }
    /// Unknown name: logged once, the layer stays as it was.
    void SetSortingLayerName(std::string_view name);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    MaskInteraction GetMaskInteraction() const { return maskInteraction_; }
    void SetMaskInteraction(MaskInteraction mask) { maskInteraction_ = mask; }

    /// Null: the default material.
    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    /// Swaps the material at run time (null: back to the default).
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    /// Hides without disabling (hooks keep running).
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    /// World-space bounds for culling; the default never culls.
    virtual Rect WorldBounds() const { return Rect::Infinite(); }
    /// Appends this renderer's world-space triangles; called once per camera per frame.
    virtual void Submit(DrawList& list) const = 0;

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;

private:
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    MaskInteraction maskInteraction_ = MaskInteraction::None;
    std::shared_ptr<Material> material_;
    bool visible_ = true;
};

}  // namespace engine
