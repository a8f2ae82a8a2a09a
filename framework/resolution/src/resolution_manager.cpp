/*
 * Stores the visible area and tells listeners when it changes. Listeners run before the new value
 * is stored, so they must put off reading it.
 */
#include "framework/resolution/resolution_manager.h"

namespace Norvu::Module::Resolution {

void ResolutionManager::OnCreate() {
    PersistentSingleton::OnCreate();
    // The base hook may have destroyed this instance, which must then be left alone.
    if (IsDestroyed()) return;
    currentSafetyArea = {DEFAULT_SAFETY_AREA_WIDTH, DEFAULT_SAFETY_AREA_HEIGHT};
}

void ResolutionManager::SetGameRealSize(engine::Vec2 size) {
    if (size == gameRealSize_) return;
    OnChangedResolution.Invoke();
    gameRealSize_ = size;
}

void ResolutionManager::SetGameRealResolution(engine::Vec2 resolution) {
    if (resolution == gameRealResolution_) return;
    // A change of screen shape can alter both values, so one camera refresh may raise the event
    // twice.
    OnChangedResolution.Invoke();
    gameRealResolution_ = resolution;
}

}  // namespace Norvu::Module::Resolution
