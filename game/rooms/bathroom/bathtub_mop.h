#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"

/// The towel that dries the floor's water spots: each spot its inner collider reaches shrinks
/// away once, with a drying sound that never overlaps itself; the 16th ends the step.
class BathtubMop : public CommonControlObject {
public:
    static constexpr const char* kDrySound = "bathroom_2_towel";

    engine::Ref<engine::SkeletonAnimation> _anim;
    engine::Ref<InOutObject> _inOut;
    /// The spots already dried, each once.
    std::vector<engine::Ref<engine::Object>> listWater;
    bool _isPlayingEffect = false;
    /// Shown while the towel is pressed.
    engine::Ref<engine::Object> particle;
    /// The spots that end the step: all 16, or every spot the scene has when it has fewer.
    int waterCount = 16;

    /// Its sound, then the slide in (0.5 s).
    engine::Tween Show();
    /// Its sound, then the slide out.
    engine::Tween Hide();
    /// Dries `obj` unless it was dried already: the sound, a 1 s shrink and no more contact;
    /// the last spot lets go of the finger and starts the Drain step.
    void CheckCollision(engine::Object& obj);
    /// The drying sound, one at a time.
    void CPlayEffect();

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
};

/// The towel's inner collider: every spot it starts touching goes to the towel.
class BathtubMopInner : public CommonNonControlObject {
public:
    engine::Ref<BathtubMop> mop;

    void OnCollisionAdditional() override;
};
