#pragma once

#include "engine/core/component.h"

namespace Norvu::Module::Analytics {

/// Applies the service's ad switches to the native bridge.
class AdsController {
public:
    AdsController() = delete;
    /// Hides the banner ("off") when the init record's "use_admob" has "banner" 1; any missing
    /// level (no record, data, init or use_admob) does nothing.
    static void HideBannerAds();
};

/// Marks where the ad set-up sits in a scene; no behaviour.
class AdsBuild final : public engine::Component {};

}  // namespace Norvu::Module::Analytics
