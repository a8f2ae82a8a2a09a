#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"

namespace Norvu::Module::Resolution {

/// On the main camera: sizes it so the safe area stays visible, shows more up to 13:6 and 4:3,
/// and letterboxes beyond them; publishes the visible area to ResolutionManager.
class CameraAutoAspect : public engine::Component {
public:
    bool isRefreshPerUpdate = true;

    /// Stores the safe area (pixels) here and in ResolutionManager.
    void SetSafetyArea(engine::Vec2 area);
    void RefreshResolution();
    void SetCameraSize(engine::Vec2 areaSize);
    engine::Vec2 GetRealGameSize() const;
    engine::Vec2 GetRealGameResolution() const;
    void SetViewportRect(engine::Vec2 gameSize);
    engine::Camera* GetCamera() const { return camera_.Get(); }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Vec2 ScreenSize() const;

    engine::Ref<engine::Camera> camera_;
    engine::Vec2 _deviceSafetyArea;
    engine::Vec2 _gameRealSize;
    float _cameraOrthograpicSize = 0;
    float _cameraOrthograpicSizeWidth = 0;
};

/// On a UI canvas: matches width below 16:9 of the visible area, else height.
class CanvasScalerMatch : public engine::Component {
protected:
    void OnFrame() override;
};

/// On a second camera: keeps it at the main camera's orthographic size.
class BackgroundCameraAutoSize : public engine::Component {
public:
    bool isRefreshUpdate = true;
    void FollowCameraSize(float size);
    void SetRefreshUpdate(bool enable) { isRefreshUpdate = enable; }

protected:
    void OnStart() override { Follow(); }
    void OnFrame() override {
        if (isRefreshUpdate) Follow();
    }

private:
    void Follow();
};

}  // namespace Norvu::Module::Resolution
