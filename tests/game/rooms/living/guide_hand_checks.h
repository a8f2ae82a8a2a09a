#pragma once

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/guide_hand.h"

namespace lumeko::testing {

/// The main camera's visible world rectangle now.
inline engine::Rect ViewNow(engine::Engine& engine) {
    return Norvu::Module::ScreenEffect::FindMainCamera(engine)->WorldRect();
}
/// Whether the hand's whole picture lies inside the view.
inline bool HandInView(engine::Engine& engine, const engine::Object& hand) {
    const engine::Rect view = ViewNow(engine);
    const engine::Rect picture = hand.GetComponent<engine::SpriteRenderer>()->WorldBounds();
    return picture.x >= view.x && picture.y >= view.y && picture.XMax() <= view.XMax() &&
           picture.YMax() <= view.YMax();
}
/// Whether none of the hand's picture shows.
inline bool HandOutOfView(engine::Engine& engine, const engine::Object& hand) {
    return !hand.GetComponent<engine::SpriteRenderer>()->WorldBounds().Overlaps(ViewNow(engine));
}
/// The world point of the hand's fingertip, mirrored as its picture is.
inline engine::Vec2 Fingertip(const engine::Object& hand) {
    const auto* picture = hand.GetComponent<engine::SpriteRenderer>();
    engine::Vec2 tip = hand.GetComponent<GuideHand>()->fingertip;
    if (picture->FlipX())
        tip.x = -tip.x;
    if (picture->FlipY())
        tip.y = -tip.y;
    return hand.Position().XY() + tip;
}

}  // namespace lumeko::testing
