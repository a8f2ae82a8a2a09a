#pragma once

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"

namespace house_detail {

inline constexpr const char* kResetParticleStays = "04_contents_select/particle/contents_reset_confetti";
inline constexpr const char* kResetParticleFollows = "04_contents_select/particle/contents_reset_stars";

/// Shows a place's dirt while its animation is "dirty" (the placeholder skeletons draw one picture).
class PlaceDirtOverlay : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> place;
    engine::Ref<engine::SpriteRenderer> dirt;

protected:
    void OnLateFrame() override {
        if (place && dirt) dirt->SetEnabled(place->CurrentAnimationName(0) == "dirty");
    }
};

/// Registers the scene "contents_select" and its particle templates.
void RegisterContentsSelectScene(engine::Engine& engine);

}  // namespace house_detail
