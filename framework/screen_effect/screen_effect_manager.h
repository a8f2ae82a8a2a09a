#pragma once

#include <string_view>

#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/singleton.h"

namespace Norvu::Module::ScreenEffect {

class Fade;
class Focus;
class LoadingProgress;
class LoadingSkeleton;
class LoadingSprite;
class LoadingSpriteNoBG;
class ScreenExtension;

/// Registers the effect canvas and the effect templates under their resource paths; paths that
/// already have a builder keep it. Safe to call more than once.
void RegisterTemplates(engine::Engine& engine);

/// Owns the effect canvas (drawn above the game's interface) whose first child is the touch
/// blocker, the effects made on first use under it, the facade on the child "Extension" and a
/// persistent UI event system, so interface rays reach the blocker in scenes without their own.
class ScreenEffectManager final : public Core::PersistentSingleton<ScreenEffectManager> {
public:
    static constexpr std::string_view kObjectName = "ScreenEffectManager";
    static constexpr std::string_view CANVAS_PREFAB_PATH = "Prefabs/canvas";
    static constexpr std::string_view FADE_PREFAB_PATH = "Prefabs/Fade";
    static constexpr std::string_view FOCUS_PREFAB_PATH = "Prefabs/Focus";
    static constexpr std::string_view LOADINGPROGRESS_PREFAB_PATH = "Prefabs/LoadingProgress";
    static constexpr std::string_view LOADINGSPRITE_PREFAB_PATH = "Prefabs/LoadingSprite";
    static constexpr std::string_view LOADINGSKELETON_PREFAB_PATH = "Prefabs/LoadingSkeleton";
    static constexpr std::string_view LOADINGSPRITE_NO_BG_PREFAB_PATH = "Prefabs/LoadingSpriteNoBG";
    /// Sorting order of the effect canvas: above every canvas of the game.
    static constexpr int kCanvasSortingOrder = 30000;

    /// The facade with the ready-made transitions.
    ScreenExtension& GetExtension() const;

    /// true raises the blocker (new presses land on it), false lowers it; not counted: the last
    /// call wins. The blocker's look never changes.
    void SetTouchable(bool enable);
    /// Whether the blocker is raised (touches blocked).
    bool IsTouchBlocked() const;

    // Each points the canvas at the main camera, then returns the effect, made on first use
    // (loading screens hidden, the skeletal one at scale 0.1).
    Fade& GetFade();
    Focus& GetFocus();
    LoadingProgress& GetLoadingProgress();
    LoadingSprite& GetLoadingSprite();
    LoadingSpriteNoBG& GetLoadingSpriteNoBG();
    LoadingSkeleton& GetLoadingSkeleton();

    /// Sets the canvas's world camera to the current main camera (also done every frame).
    void SetCanvasCamera();
    /// Stretches `rect` over its parent: offsets, size delta and anchored position 0, scale 1.
    static void ResetRectTr(engine::RectTransform& rect);

    engine::Canvas* CanvasInstance() const { return canvasInstance_.Get(); }
    engine::UiImage* BlockImage() const { return blockImage_.Get(); }

protected:
    void OnCreate() override;
    void OnFrame() override { SetCanvasCamera(); }

private:
    template <class T>
    T& Effect(engine::Ref<T>& slot, std::string_view path, std::string_view name, bool hidden);

    engine::Ref<ScreenExtension> extension_;
    engine::Ref<engine::Canvas> canvasInstance_;
    engine::Ref<Fade> fadeInstance_;
    engine::Ref<Focus> focusInstance_;
    engine::Ref<LoadingProgress> loadingProgressInstance_;
    engine::Ref<LoadingSprite> loadingSpriteInstance_;
    engine::Ref<LoadingSpriteNoBG> loadingSpriteNoBGInstance_;
    engine::Ref<LoadingSkeleton> loadingSkeletonInstance_;
    engine::Ref<engine::UiImage> blockImage_;
};

/// The main camera of the active scene: an enabled camera tagged "MainCamera", else the first
/// enabled one; null when the scene has none.
engine::Camera* FindMainCamera(engine::Engine& engine);

}  // namespace Norvu::Module::ScreenEffect
