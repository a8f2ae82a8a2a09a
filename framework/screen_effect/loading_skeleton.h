#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/skeleton/skeleton_animation.h"

namespace Norvu::Module::ScreenEffect {

/// The skeletal loading screen; its animation data has "open" and "close".
class LoadingSkeleton final : public engine::Component {
public:
    using Callback = std::function<void()>;

    /// Plays `name` once on track 0; at its completion IsPlaying turns false, then `endCallback`.
    void PlayAnimation(std::string_view name, Callback endCallback = {});
    bool IsPlaying() const { return isPlaying_; }
    engine::SkeletonAnimation* SkeletonGraphic() const { return skeletonGraphic_.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnAnimationComplete(engine::TrackEntry& entry);

    engine::Ref<engine::SkeletonAnimation> skeletonGraphic_;
    bool isPlaying_ = false;
    const engine::TrackEntry* playing_ = nullptr;
    Callback endCallback_;
    engine::ListenerId listener_ = 0;
};

}  // namespace Norvu::Module::ScreenEffect
