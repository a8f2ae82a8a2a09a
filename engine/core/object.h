#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Scene;

/// A scene object: name, active flag, layer, tag, a transform, ordered children and
/// components. Created through Engine/Scene or Object::CreateChild; owned by its parent (or
/// its scene when at the root). Destroy() is a request honoured at the end of the frame.
class Object final : public Identifiable {
public:
    ~Object() override;

    // Identity and state
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    /// Runs creation, enable and disable hooks of the subtree as its state changes;
    /// deactivation stops the subtree's routines.
    void SetActive(bool active);

    Engine& GetEngine() const { return *engine_; }
    Scene* GetScene() const { return scene_; }

    // Hierarchy
    Object* Parent() const { return parent_; }
    /// Moves this under `parent` (null: scene root) at the end of its children.
    /// keepWorld keeps the world position, rotation and (approximately) scale.
    void SetParent(Object* parent, bool keepWorld = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Object* Child(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Direct child by name, or a path of names separated by '/'; inactive ones included.
    Object* Find(std::string_view path) const;
    bool IsChildOf(const Object& ancestor) const;
    /// Creates a child object (active, at the local origin).
    Object& CreateChild(std::string name);
    /// Deep copy of this subtree (components that support CloneFor) under `parent`.
    Object& Clone(Object* parent = nullptr) const;

    // Transform (positions in world units; angles in degrees)
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q) { localRotation_ = q; }
    Vec3 LocalEuler() const { return localRotation_.ToEuler(); }
    void SetLocalEuler(Vec3 degrees) { localRotation_ = Quat::Euler(degrees); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    Vec3 Euler() const { return Rotation().ToEuler(); }
    void SetEuler(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    /// Product of the scales up the chain (ignores skew from rotated non-uniform parents).
    Vec3 WorldScale() const;
    Vec3 Up() const { return Rotation().Rotate({0, 1, 0}); }
    Vec3 Right() const { return Rotation().Rotate({1, 0, 0}); }
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const { return LocalToWorld().AffineInverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().MultiplyPoint(world); }
    Vec3 TransformDirection(Vec3 local) const { return Rotation().Rotate(local); }

    // Components
    /// Attaches a new component; its creation hook runs at once when this is active in the
    /// hierarchy (or at the end of the scene build / instantiation in progress).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth-first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// This object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o != nullptr; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* ComponentAt(int index) const { return components_[static_cast<size_t>(index)].get(); }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;

    Object(Engine& engine, Scene* scene, std::string name);
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }
    void SetSceneRecursive(Scene* scene);
    std::vector<std::unique_ptr<Object>>& Siblings() const;
    std::unique_ptr<Object> Detach();
    void CopyInto(Object& copy) const;

    Engine* engine_;
    Scene* scene_;
    Object* parent_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::One();
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
