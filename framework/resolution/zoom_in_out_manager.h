#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "framework/resolution/camera_auto_fit.h"

namespace Norvu::Module::Resolution {

/// A developer's zoom button: halves the camera's size over 1 s, then brings it back.
/// While the camera refits every frame the zoom does not hold.
class ZoomInOutManager : public engine::Component {
public:
    engine::Ref<CameraAutoAspect> cameraAutoAspect;
    engine::Ref<BackgroundCameraAutoSize> backgroundCameraAutoSize;  // kept as scene data, not used
    engine::Ref<engine::Button> zoomInOutButton;

    /// Bound to the button: zooms in or out by turns.
    void OnZoomInOut();
    bool IsZoomIn() const { return _isZoomIn; }

protected:
    void OnCreate() override;

private:
    void Label(const char* text);

    engine::Ref<engine::Camera> camera_;
    bool _isZoomIn = true;
    float _startCamSize = 0;
    float _endCamSize = 0;
    engine::Ref<engine::UiText> label_;
};

}  // namespace Norvu::Module::Resolution
