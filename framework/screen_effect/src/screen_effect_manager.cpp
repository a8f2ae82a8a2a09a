/*
 * Builds the overlay canvas and hands out the screen effects living on it, each made from its
 * template on first request and reused after that. OnCreate registers the templates, then adds the
 * extension object, the canvas and an event system. Every effect getter goes through Effect, which
 * refreshes the canvas camera, fills an empty slot and stretches the new object over the canvas.
 * The canvas also carries an invisible image whose raycast flag decides whether touches are
 * swallowed.
 */
#include "framework/screen_effect/screen_effect_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/screen_effect/fade.h"
#include "framework/screen_effect/focus.h"
#include "framework/screen_effect/loading_skeleton.h"
#include "framework/screen_effect/loading_sprite.h"
#include "framework/screen_effect/screen_extension.h"

namespace Norvu::Module::ScreenEffect {

// An enabled camera tagged MainCamera wins wherever it stands in the scene; otherwise the first
// enabled camera found is used, and null comes back when there is none.
engine::Camera* FindMainCamera(engine::Engine& engine) {
    engine::Scene& scene = engine.ActiveScene();
    engine::Camera* first = nullptr;
    for (int i = 0; i < scene.RootCount(); ++i) {
        for (engine::Camera* camera : scene.Root(i)->GetComponentsInChildren<engine::Camera>()) {
            if (!camera->IsActiveAndEnabled()) continue;
            if (camera->Owner().Tag() == "MainCamera") return camera;
            if (first == nullptr) first = camera;
        }
    }
    return first;
}

void ScreenEffectManager::OnCreate() {
    PersistentSingleton::OnCreate();
    // An instance destroyed by the base call must not build a second canvas or extension.
    if (IsDestroyed()) return;
    engine::Engine& engine = GetEngine();
    // Has to come before the first Instantiate, which looks the templates up by path.
    RegisterTemplates(engine);

    engine::Object& extensionObject = Owner().CreateChild("Extension");
    extension_ = &extensionObject.AddComponent<ScreenExtension>();
    engine.CreateNow(*extension_);

    engine::Object* canvasObject = engine.Instantiate(CANVAS_PREFAB_PATH, &Owner());
    if (canvasObject == nullptr) {
        // Only a broken registration gets here; an empty canvas keeps every call working.
        canvasObject = &Owner().CreateChild("Canvas");
        canvasObject->AddComponent<engine::Canvas>().SetSortingOrder(kCanvasSortingOrder);
        auto& block = engine::CreateUiObject(*canvasObject, "Block");
        block.StretchToParent();
        auto& image = block.Owner().AddComponent<engine::UiImage>();
        image.SetColor({0, 0, 0, 0});
        image.SetRaycastTarget(false);
    }
    canvasObject->SetName("Canvas");
    canvasInstance_ = canvasObject->GetComponent<engine::Canvas>();
    SetCanvasCamera();
    // The blocker is found by position, so this must run before any effect exists: Effect moves
    // each new object to the front, and child 0 would then be that effect.
    if (canvasObject->ChildCount() > 0) blockImage_ = canvasObject->Child(0)->GetComponent<engine::UiImage>();
    if (!blockImage_) engine::LogError("ScreenEffectManager: the canvas template has no blocker image");
    // Interface rays (and so the blocker) need an event system; a scene's own one comes first.
    Owner().CreateChild("EventSystem").AddComponent<engine::UiEventSystem>();
}

ScreenExtension& ScreenEffectManager::GetExtension() const {
    ENGINE_ASSERT(extension_);
    return *extension_.Get();
}

// Passing true raises the blocker, so touches are caught by it and no longer reach what lies
// below; false lets them through again.
void ScreenEffectManager::SetTouchable(bool enable) {
    if (blockImage_) blockImage_->SetRaycastTarget(enable);
}

bool ScreenEffectManager::IsTouchBlocked() const { return blockImage_ && blockImage_->RaycastTarget(); }

void ScreenEffectManager::SetCanvasCamera() {
    if (canvasInstance_) canvasInstance_->SetCamera(FindMainCamera(GetEngine()));
}

void ScreenEffectManager::ResetRectTr(engine::RectTransform& rect) {
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    rect.SetSizeDelta({0, 0});
    // Only x and y go back to 1; the depth scale is kept as it was.
    const engine::Vec3 scale = rect.Owner().LocalScale();
    rect.Owner().SetLocalScale({1, 1, scale.z});
    rect.SetAnchoredPosition({0, 0});
}

// Returns the live effect in the slot or creates one. A failed Instantiate or a template without
// the component still yields a usable object, so callers can rely on the reference.
template <class T>
T& ScreenEffectManager::Effect(engine::Ref<T>& slot, std::string_view path, std::string_view name, bool hidden) {
    SetCanvasCamera();
    if (slot) return *slot.Get();
    engine::Object& canvas = canvasInstance_ ? canvasInstance_->Owner() : Owner();
    engine::Object* object = GetEngine().Instantiate(path, &canvas);
    if (object == nullptr) object = &engine::CreateUiObject(canvas, std::string(name)).Owner();
    T* effect = object->GetComponent<T>();
    if (effect == nullptr) {
        engine::LogError("ScreenEffectManager: template " + std::string(path) + " has no " + std::string(name));
        effect = &object->AddComponent<T>();
    }
    // Going to the front of the child list keeps the blocker, and effects made earlier, later in
    // the order and so drawn above this one.
    object->SetAsFirstSibling();
    object->SetName(std::string(name));
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (rect == nullptr) rect = &object->AddComponent<engine::RectTransform>();
    ResetRectTr(*rect);
    // Loading screens start inactive because ScreenExtension reads an active object as already
    // shown and would refuse the first show.
    if (hidden) object->SetActive(false);
    slot = effect;
    return *effect;
}

Fade& ScreenEffectManager::GetFade() { return Effect(fadeInstance_, FADE_PREFAB_PATH, "Fade", false); }

Focus& ScreenEffectManager::GetFocus() { return Effect(focusInstance_, FOCUS_PREFAB_PATH, "Focus", false); }

LoadingProgress& ScreenEffectManager::GetLoadingProgress() {
    return Effect(loadingProgressInstance_, LOADINGPROGRESS_PREFAB_PATH, "LoadingProgress", true);
}

LoadingSprite& ScreenEffectManager::GetLoadingSprite() {
    return Effect(loadingSpriteInstance_, LOADINGSPRITE_PREFAB_PATH, "LoadingSprite", true);
}

LoadingSpriteNoBG& ScreenEffectManager::GetLoadingSpriteNoBG() {
    return Effect(loadingSpriteNoBGInstance_, LOADINGSPRITE_NO_BG_PREFAB_PATH, "LoadingSpriteNoBG", true);
}

LoadingSkeleton& ScreenEffectManager::GetLoadingSkeleton() {
    // Must be read before Effect fills the slot.
    const bool made = !loadingSkeletonInstance_;
    LoadingSkeleton& skeleton =
        Effect(loadingSkeletonInstance_, LOADINGSKELETON_PREFAB_PATH, "LoadingSkeleton", true);
    if (made) {
        engine::Object& object = skeleton.Owner();
        // Effect has just reset the scale to 1, so the 0.1 is applied afterwards, and only once
        // per created object.
        object.SetLocalScale({0.1f, 0.1f, object.LocalScale().z});
    }
    return skeleton;
}

}  // namespace Norvu::Module::ScreenEffect
