/*
 * Drives a camera zoom from one button: each press tweens the orthographic size to half the size
 * captured at creation or back to it. The flag and the label describe the next press, so both
 * change only when the tween completes.
 */
#include "framework/resolution/zoom_in_out_manager.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/tween/builders.h"

namespace Norvu::Module::Resolution {

void ZoomInOutManager::OnCreate() {
    if (cameraAutoAspect) camera_ = cameraAutoAspect->Owner().GetComponent<engine::Camera>();
    if (zoomInOutButton) label_ = zoomInOutButton->Owner().GetComponentInChildren<engine::UiText>(true);
    // Captured once and used for both targets, so repeated zooms cannot drift: a start size of 5
    // goes to 2.5, then back to exactly 5.
    if (camera_) _startCamSize = camera_->OrthographicSize();
    Label(_isZoomIn ? "Zoom In" : "Zoom Out");
}

void ZoomInOutManager::Label(const char* text) {
    if (label_) label_->SetText(text);
}

void ZoomInOutManager::OnZoomInOut() {
    if (!camera_) return;
    // Disabled until completion, so a second press cannot start a competing tween while the flag
    // still holds the old direction.
    if (zoomInOutButton) zoomInOutButton->SetInteractable(false);
    _endCamSize = _isZoomIn ? _startCamSize * 0.5f : _startCamSize;
    engine::Ref<engine::Camera> camera = camera_;
    engine::Ref<ZoomInOutManager> self(this);
    engine::tween::ToFloat(
        GetEngine().Tweens(), [camera] { return camera ? camera->OrthographicSize() : 0.0f; },
        [camera](float size) { if (camera) camera->SetOrthographicSize(size); }, _endCamSize, 1.0f)
        .OnComplete([self] {
            if (!self) return;
            if (self->zoomInOutButton) self->zoomInOutButton->SetInteractable(true);
            self->_isZoomIn = !self->_isZoomIn;
            self->Label(self->_isZoomIn ? "Zoom In" : "Zoom Out");
        });
}

}  // namespace Norvu::Module::Resolution
