#pragma once

#include <string_view>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "framework/core/singleton.h"

namespace Norvu::Module::Resolution {

/// The visible game area that CameraAutoAspect publishes; raises OnChangedResolution when it changes.
class ResolutionManager : public Core::PersistentSingleton<ResolutionManager> {
public:
    static constexpr std::string_view kObjectName = "ResolutionManager";
    static constexpr int PPU = 100;
    static constexpr float MAX_ASPECT = 13.0f / 6.0f;
    static constexpr float MIN_ASPECT = 4.0f / 3.0f;
    static constexpr float DEFAULT_ASPECT = 16.0f / 9.0f;
    static constexpr int DEFAULT_SAFETY_AREA_WIDTH = 1280;
    static constexpr int DEFAULT_SAFETY_AREA_HEIGHT = 720;

    /// Raised before a new, different GameRealSize or GameRealResolution is stored.
    engine::Event<> OnChangedResolution;
    engine::Vec2 currentSafetyArea{DEFAULT_SAFETY_AREA_WIDTH, DEFAULT_SAFETY_AREA_HEIGHT};

    /// Half width and half height of the visible game area in world units.
    engine::Vec2 GameRealSize() const { return gameRealSize_; }
    void SetGameRealSize(engine::Vec2 size);
    /// Width and height in pixels of the visible game area.
    engine::Vec2 GameRealResolution() const { return gameRealResolution_; }
    void SetGameRealResolution(engine::Vec2 resolution);

protected:
    void OnCreate() override;

private:
    engine::Vec2 gameRealSize_;
    engine::Vec2 gameRealResolution_;
};

}  // namespace Norvu::Module::Resolution
