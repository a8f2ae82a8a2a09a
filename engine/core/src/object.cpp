/*
 * Implements the object tree: parents own their children, scenes own the roots, and each object
 * points back to its parent and scene. Only local transforms are stored, so world values are
 * worked out through the parent chain on every call. Changes to activity and newly attached
 * components are reported to the engine, which runs the hooks. Detach is the common step for
 * re-parenting, destroying and moving between scenes.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

Object::Object(Engine& engine, Scene* scene, std::string name)
    : engine_(&engine), scene_(scene), name_(std::move(name)) {}

Object::~Object() = default;

// Active only if the object and all its ancestors are switched on; a destroyed object is never
// active.
bool Object::ActiveInHierarchy() const {
    for (const Object* o = this; o != nullptr; o = o->parent_)
        if (!o->activeSelf_) return false;
    return !IsDestroyed();
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    // Read before the flag changes so the engine can tell whether the effective state really
    // changed.
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    engine_->OnActivationChanged(*this, wasActive);
}

std::vector<std::unique_ptr<Object>>& Object::Siblings() const {
    return parent_ != nullptr ? parent_->children_ : scene_->roots_;
}

// Hands ownership to the caller, who must store the result or the object and its subtree are
// freed. scene_ stays as it was.
std::unique_ptr<Object> Object::Detach() {
    auto& siblings = Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    ENGINE_ASSERT(it != siblings.end());
    std::unique_ptr<Object> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void Object::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* o = this; o != nullptr; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void Object::SetParent(Object* parent, bool keepWorld) {
    if (IsDestroyed() || parent == parent_) return;
    // IsChildOf also counts the object itself, so this refuses both self-parenting and cycles.
    if (parent != nullptr && (parent->IsDestroyed() || parent->IsChildOf(*this))) {
        LogError("cannot parent '" + name_ + "' under '" + parent->name_ + "'");
        return;
    }
    // World values depend on the current parent chain, so they must be read before Detach.
    const bool wasActive = ActiveInHierarchy();
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = WorldScale();

    // Without a new parent the object becomes a root of the scene it is already in.
    Scene* targetScene = parent != nullptr ? parent->scene_ : scene_;
    std::unique_ptr<Object> self = Detach();
    parent_ = parent;
    if (parent != nullptr) parent->children_.push_back(std::move(self));
    else targetScene->roots_.push_back(std::move(self));
    if (targetScene != scene_) SetSceneRecursive(targetScene);

    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = parent != nullptr ? parent->WorldScale() : Vec3::One();
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. A zero parent
        // scale cannot be divided out, so the world value is kept.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                       div(worldScale.z, parentScale.z)};
    }
    // Comes last so that hooks see the final parent, scene and transform.
    if (wasActive != ActiveInHierarchy()) engine_->OnActivationChanged(*this, wasActive);
}

Object* Object::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

int Object::SiblingIndex() const {
    const auto& siblings = Siblings();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Object::SetSiblingIndex(int index) {
    if (IsDestroyed()) return;
    auto& siblings = Siblings();
    const int from = SiblingIndex();
    // The target is the index after removal: moving A to 2 in A, B, C gives B, C, A. Values out of
    // range go to the nearest end.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from < 0 || from == to) return;
    auto self = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

void Object::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }

// Follows names separated by slashes, starting at this object's children, and finds inactive
// objects too. At each level only the first child with a matching name is followed. An empty path
// gives null.
Object* Object::Find(std::string_view path) const {
    const Object* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        if (next == nullptr) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Object*>(current);
}

Object& Object::CreateChild(std::string name) {
    auto child = std::unique_ptr<Object>(new Object(*engine_, scene_, std::move(name)));
    child->parent_ = this;
    Object& ref = *child;
    children_.push_back(std::move(child));
    return ref;
}

// The name is not copied here because the caller sets it on creation. activeSelf_ is written
// directly, so no activation hooks run.
void Object::CopyInto(Object& copy) const {
    copy.tag_ = tag_;
    copy.layer_ = layer_;
    copy.activeSelf_ = activeSelf_;
    copy.localPosition_ = localPosition_;
    copy.localRotation_ = localRotation_;
    copy.localScale_ = localScale_;
    for (const auto& c : components_) {
        if (c->IsDestroyed()) continue;
        // Components that return no clone are left out of the copy.
        if (auto clone = c->CloneFor(copy)) copy.Attach(std::move(clone));
    }
    for (const auto& child : children_) {
        Object& childCopy = copy.CreateChild(child->name_);
        child->CopyInto(childCopy);
    }
}

Object& Object::Clone(Object* parent) const {
    // Keeps creation hooks waiting until the whole subtree has been copied.
    ConstructionScope scope(*engine_);
    Object& copy = parent != nullptr ? parent->CreateChild(name_) : engine_->CreateObject(name_);
    CopyInto(copy);
    return copy;
}

void Object::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner and the list entry must be in place before the engine is told, since it may run
    // OnCreate at once.
    c.owner_ = this;
    components_.push_back(std::move(component));
    engine_->OnComponentAttached(c);
}

Mat4 Object::LocalToWorld() const {
    const Mat4 local = Mat4::Trs(localPosition_, localRotation_, localScale_);
    return parent_ != nullptr ? parent_->LocalToWorld() * local : local;
}

Vec3 Object::Position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Object::SetPosition(Vec3 world) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
}

Quat Object::Rotation() const {
    return parent_ != nullptr ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Object::SetRotation(const Quat& world) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localRotation_ = parent_ != nullptr ? parent_->Rotation().Inverse() * world : world;
}

// Multiplies scales along the parent chain and leaves rotation out, so skew from rotated, unevenly
// scaled parents is not reflected.
Vec3 Object::WorldScale() const {
    return parent_ != nullptr ? Scale(parent_->WorldScale(), localScale_) : localScale_;
}

}  // namespace engine
