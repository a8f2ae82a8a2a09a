#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/common_object.h"

/// The tub's plug in the popup: it stays where it is and stretches upwards as the finger pulls
/// it; pulled 1.4 units up it pops out, flies off and the water drains in a spiral. Let go
/// earlier it springs back.
class BathtubPlug : public CommonControlObject {
public:
    static constexpr const char* kPullSound = "bathroom_2_stopper_pull";
    /// Stretch per world unit pulled, and the stretch at which the plug pops (1.4 units).
    static constexpr float kStretchPerUnit = 0.05f;
    static constexpr float kPopStretch = 0.07f;

    engine::Vec3 _posOrg{};
    engine::Vec3 _posPickOrg{};
    /// The inner part, stretching half as much.
    engine::Ref<engine::Object> plug;
    /// The draining water, hidden until the plug pops.
    engine::Ref<engine::SkeletonAnimation> animSpiral;
    bool _isPlayingEffect = false;
    /// Whether the plug has popped.
    bool IsOut() const { return out_; }

    /// The pulling sound, one at a time.
    void CPlayEffect();

    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

private:
    void Pop();

    bool out_ = false;
};
