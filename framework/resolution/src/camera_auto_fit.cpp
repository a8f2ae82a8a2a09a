/*
 * Fits the main camera to the screen and lets canvases and background cameras follow. Each refresh
 * computes the camera size, limits the visible area to the allowed aspect range, publishes it to
 * ResolutionManager and then sets the viewport. The steps share the stored half height and half
 * width, so they must run in that order.
 */
#include "framework/resolution/camera_auto_fit.h"

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "framework/resolution/resolution_manager.h"
#include "framework/screen_effect/screen_effect_manager.h"

namespace Norvu::Module::Resolution {

using RM = ResolutionManager;

void CameraAutoAspect::OnCreate() {
    camera_ = Owner().GetComponent<engine::Camera>();
    // Must come before the refresh, which computes the camera size from this area.
    SetSafetyArea({RM::DEFAULT_SAFETY_AREA_WIDTH, RM::DEFAULT_SAFETY_AREA_HEIGHT});
    RefreshResolution();
}

void CameraAutoAspect::OnFrame() {
    if (isRefreshPerUpdate) RefreshResolution();
}

engine::Vec2 CameraAutoAspect::ScreenSize() const {
    return camera_ ? camera_->TargetSize() : engine::Vec2{RM::DEFAULT_SAFETY_AREA_WIDTH, RM::DEFAULT_SAFETY_AREA_HEIGHT};
}

void CameraAutoAspect::SetSafetyArea(engine::Vec2 area) {
    _deviceSafetyArea = area;
    RM::Instance().currentSafetyArea = area;
}

void CameraAutoAspect::RefreshResolution() {
    if (!camera_) return;
    SetCameraSize(_deviceSafetyArea);
    _gameRealSize = GetRealGameSize();
    RM::Instance().SetGameRealSize(_gameRealSize);
    RM::Instance().SetGameRealResolution(GetRealGameResolution());
    SetViewportRect(_gameRealSize);
}

void CameraAutoAspect::SetCameraSize(engine::Vec2 area) {
    const engine::Vec2 screen = ScreenSize();
    const float a = screen.x / screen.y;
    // Up to 16:9 the width of the safe area decides, above it the height. With 1280x720 a 4:3
    // screen gives 6.4 / 1.333 = 4.8, and a 2400x1000 screen gives 3.6.
    const float size = a <= RM::DEFAULT_ASPECT ? area.x / RM::PPU * 0.5f / a : area.y / RM::PPU * 0.5f;
    camera_->SetOrthographicSize(size);
    // Read back from the camera, so the later steps use the size it really holds.
    _cameraOrthograpicSize = camera_->OrthographicSize();
    _cameraOrthograpicSizeWidth = a * _cameraOrthograpicSize;
}

// Relies on the sizes stored by SetCameraSize. At 2400x1000 the half width 8.64 is cut to 3.6 * 13
// / 6 = 7.8, while the half height stays 3.6.
engine::Vec2 CameraAutoAspect::GetRealGameSize() const {
    const engine::Vec2 screen = ScreenSize();
    const float a = screen.x / screen.y;
    engine::Vec2 size{_cameraOrthograpicSizeWidth, _cameraOrthograpicSize};
    if (a > RM::MAX_ASPECT)
        size.x = size.y * RM::MAX_ASPECT;
    else if (a < RM::MIN_ASPECT)
        size.y = size.x / RM::MIN_ASPECT;
    return size;
}

engine::Vec2 CameraAutoAspect::GetRealGameResolution() const {
    engine::Vec2 res = ScreenSize();
    const float a = res.x / res.y;
    if (a > RM::MAX_ASPECT)
        res.x = RM::MAX_ASPECT * res.y;
    else if (a < RM::MIN_ASPECT)
        res.y = res.x / RM::MIN_ASPECT;
    return res;
}

// Centres the visible part on the screen: 7.8 of 8.64 gives a width of about 0.903 with bars of
// about 0.049 on either side.
void CameraAutoAspect::SetViewportRect(engine::Vec2 g) {
    const float w = g.x / _cameraOrthograpicSizeWidth;
    const float h = g.y / _cameraOrthograpicSize;
    camera_->SetViewport({(1 - w) / 2, (1 - h) / 2, w, h});
    // At 4:3 or narrower the viewport itself is 4:3, so the size must fit that shape: a 5:4 screen
    // starts at 5.12 and ends at 4.8. Keeping 5.12 would show more than the published area.
    const engine::Vec2 screen = ScreenSize();
    if (screen.x / screen.y <= RM::MIN_ASPECT)
        camera_->SetOrthographicSize(_deviceSafetyArea.x / RM::PPU * 0.5f / RM::MIN_ASPECT);
}

void CanvasScalerMatch::OnFrame() {
    auto* scaler = Owner().GetComponent<engine::CanvasScaler>();
    if (scaler == nullptr) return;
    const engine::Vec2 res = RM::Instance().GameRealResolution();
    // The height test avoids dividing by zero before a resolution has been published; the canvas
    // then matches height.
    scaler->SetMatchWidthOrHeight(res.y > 0 && res.x / res.y < RM::DEFAULT_ASPECT ? 0.0f : 1.0f);
}

// Sets the size directly; while `isRefreshUpdate` is on, the next frame's Follow can replace it.
void BackgroundCameraAutoSize::FollowCameraSize(float size) {
    if (auto* camera = Owner().GetComponent<engine::Camera>()) camera->SetOrthographicSize(size);
}

void BackgroundCameraAutoSize::Follow() {
    engine::Camera* main = ScreenEffect::FindMainCamera(GetEngine());
    auto* own = Owner().GetComponent<engine::Camera>();
    if (main == nullptr || own == nullptr || main == own) return;
    own->SetOrthographicSize(main->OrthographicSize());
}

}  // namespace Norvu::Module::Resolution
