#pragma once

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/common_object.h"

/// The living room's older grandparents character: idles clean or dirty by the room's saved
/// state (three "_01" clips, then two "_02" clips, repeating) and reacts to a press with a happy
/// or worried clip. No scene of the game carries it today.
class GrandParents : public CommonControlObject {
public:
    engine::Ref<engine::SkeletonAnimation> _animation;
    /// Counts the idle clips, 0..4.
    int _grandParentsAnimation = 0;

    void StartAdditional() override;
    void OnPressedAdditional() override;
    /// The next idle clip; also the handler of the skeleton's completions.
    void SetGrandParentsIdle();

private:
    void ListenForCompletion();
    bool listening_ = false;
};
